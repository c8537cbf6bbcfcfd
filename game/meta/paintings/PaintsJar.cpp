/*
 * Collects paint balls in an on-screen jar, keeps their number in the key-value store and plays
 * them into a painting through coroutines. Balls are made by SpawnBalls and enter either directly
 * through AddBall or after a flight that ends in BallArrived; both ways meet in Receive. They
 * leave through PopBall, and SaveCount follows these changes, so the stored count covers balls
 * inside and in flight. PaintRoutine is the main sequence: it waits for flights and pending
 * special worms, moves the jar, then runs ShootRoutine, WaitForShootingBalls and HideJarRoutine in
 * that order, repeating them if more balls turn up while the continue buttons are shown.
 */
#include "game/meta/paintings/PaintsJar.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/Level.h"

namespace game {
namespace {

engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}

// Reads 0 when the painting service is absent or unavailable. GetNextBallIndex clamps to this
// value, so both saved counters then read as 0 whatever the store holds.
int TotalItems() {
  PaintingService* s = PaintingService::Instance();
  return s && s->IsAvailable() ? s->TotalItemCount() : 0;
}

// A random horizontal offset at most 1 long: dropping y spreads balls sideways without lifting or
// sinking them.
glm::vec3 FlatRandom() {
  glm::vec3 r = engine::Random::Shared().InsideUnitSphere();
  r.y = 0.0f;
  return r;
}

// Recurses through the children, so a model built of several parts changes layer as a whole.
void SetLayerDeep(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  for (size_t i = 0; i < go->transform().childCount(); ++i)
    SetLayerDeep(&go->transform().GetChild(i)->gameObject(), layer);
}

engine::GameObject* Part(const char* name, engine::Transform* parent,
                         std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> mat,
                         glm::vec3 pos, glm::vec3 scale) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>(std::move(mat));
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalScale(scale);
  return go;
}

}  // namespace

PaintsJar* PaintsJar::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("PaintsJar", parent);
  auto* jar = root->AddComponent<PaintsJar>();
  // The glass: a tall rounded body, see-through, with a rim and a cork lid.
  engine::GameObject* model = engine::GameObject::Create("JarModel", &root->transform());
  auto glass = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTransparent, "JarGlass");
  glass->SetColor("_Color", {0.78f, 0.92f, 1.0f, 0.28f});
  // Queued after the opaque parts, so the see-through glass blends over what is already drawn.
  glass->SetRenderQueue(engine::RenderQueue::kOverlay + 10);
  auto rim = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "JarRim");
  rim->SetColor("_Color", {0.85f, 0.95f, 1.0f, 1.0f});
  rim->SetFloat("_Glossiness", 0.8f);
  auto cork = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "JarCork");
  cork->SetColor("_Color", {0.72f, 0.52f, 0.32f, 1.0f});
  auto sphere = engine::MakeSphereMesh(0.5f, 20, 14);
  auto cube = engine::MakeCubeMesh();
  // Glass and rim share one sphere mesh; the scale alone stretches it into a tall body or flattens
  // it into a ring-like disc.
  Part("Glass", &model->transform(), sphere, glass, {0, 0, 0}, {1.7f, 2.2f, 1.7f});
  Part("Rim", &model->transform(), sphere, rim, {0, 1.05f, 0}, {1.15f, 0.22f, 1.15f});
  Part("Cork", &model->transform(), cube, cork, {0, 1.25f, 0}, {0.8f, 0.3f, 0.8f});
  jar->model = engine::Ref<engine::GameObject>(model);
  engine::GameObject* opening = engine::GameObject::Create("BallsEnterPos", &root->transform());
  // Receive takes its entry velocity from this object's forward axis, so turning the opening
  // changes the way balls drop in.
  opening->transform().SetLocalPosition({0, 0.9f, 0});
  opening->transform().SetLocalRotation(
      engine::AngleAxis(90.0f, {1, 0, 0}));  // forward points down
  jar->ballsEnterPos = engine::Ref<engine::GameObject>(opening);
  engine::GameObject* container = engine::GameObject::Create("BallsContainer", &root->transform());
  jar->ballsContainerObj = engine::Ref<engine::GameObject>(container);
  auto* box = container->AddComponent<BoxConstraint>();
  box->bounds = engine::Bounds(glm::vec3(0, -0.15f, 0), glm::vec3(1.24f, 1.6f, 1.24f));
  auto* scaler = container->AddComponent<PaintsJarBallScaler>();
  scaler->boxConstraint = engine::Ref<BoxConstraint>(box);
  // Sized to the jar: a full jar's balls are a third of its width.
  scaler->maxScale = 0.5f;
  scaler->minScale = 0.34f;
  jar->ballScaler = engine::Ref<PaintsJarBallScaler>(scaler);
  auto* mover = root->AddComponent<PaintsJarBallMover>();
  mover->jar = engine::Ref<PaintsJar>(jar);
  jar->ballMover = engine::Ref<PaintsJarBallMover>(mover);
  jar->paintBallPf = engine::Ref<PaintBall>(PaintBall::CreateTemplate(&root->transform()));
  return jar;
}

void PaintsJar::Start() {
  // Taken before Show first moves the jar to the screen corner. PaintRoutine flies it back to this
  // pose, so the place the jar is created at is also its shooting place.
  startPos_ = transform().localPosition();
  startRotation_ = transform().localRotation();
  if (auto* m = model.get()) {
    // PaintRoutine tilts the model; Show uses this copy to undo the tilt.
    modelScreenRotation_ = m->transform().localRotation();
    m->SetActive(false);
  }
  if (EventHub* hub = EventHub::Instance()) {
    Own(hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this));
    Own(hub->OnRestartLevel.AddListener([] {}, 0, this));
    Own(hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
  }
  started_ = true;
  // Without its paintings the meta is off for the run, and what is saved stays as it is.
  PaintingService* service = PaintingService::Instance();
  // Leaving here also protects the store: with no service the counters read as 0, and going on to
  // write them would lose the real values.
  if (!service || !service->IsAvailable()) return;
  // The balls saved as the jar's are made again, with their numbers and colours.
  const int count = SavedBallCount();
  if (count > 0) {
    // SpawnBalls numbers from the saved index, so the index is stepped back first and InstantBalls
    // moves it forward again. With index 12 and count 5 it goes to 7, balls 7 to 11 are made, and
    // it ends at 12.
    SetIndex(GetNextBallIndex() - count);
    InstantBalls(count, true);
  }
}

engine::Transform* PaintsJar::BallsContainer() const {
  return ballsContainerObj ? &ballsContainerObj->transform() : nullptr;
}

engine::Transform* PaintsJar::BallsEnterPosTf() const {
  return ballsEnterPos ? &ballsEnterPos->transform() : nullptr;
}

void PaintsJar::OnDestroy() {
  engine::Tweens::Kill(this);
}

int PaintsJar::GetNextBallIndex() const {
  auto* s = Store();
  const int saved = s ? s->GetInt(BALL_SPAWN_INDEX_KEY, 0) : 0;
  return std::clamp(saved, 0, TotalItems());
}

// The upper limit keeps index minus count from going below 0, which Start relies on when it steps
// the index back.
int PaintsJar::SavedBallCount() const {
  auto* s = Store();
  const int saved = s ? s->GetInt(BALL_COUNT_KEY, 0) : 0;
  return std::clamp(saved, 0, GetNextBallIndex());
}

// Only the lower end is cut here; GetNextBallIndex cuts the upper end when reading.
void PaintsJar::SetIndex(int index) {
  if (auto* s = Store()) s->SetInt(BALL_SPAWN_INDEX_KEY, std::max(0, index));
}

// To be called after currentBalls_ and flyingCount_ are both up to date. Three balls inside and
// two flying are saved as 5.
void PaintsJar::SaveCount() {
  if (auto* s = Store()) s->SetInt(BALL_COUNT_KEY, BallCount() + flyingCount_);
}

// Numbers the new balls from the saved index and stops at the end of the sequence: with 20
// elements, index 18 and a count of 5, two balls come back, numbered 18 and 19. The result is
// empty when the service or the template is missing or the sequence is used up. Since the index
// stays put, a caller that keeps the balls has to advance it by the size of the result, not by the
// count it asked for.
std::vector<PaintBall*> PaintsJar::SpawnBalls(int count, engine::Transform* parent) {
  std::vector<PaintBall*> out;
  PaintingService* service = PaintingService::Instance();
  PaintBall* templ = paintBallPf.get();
  if (!service || !service->IsAvailable() || !templ) return out;
  const int k0 = GetNextBallIndex();
  const int total = service->TotalItemCount();
  if (k0 >= total) return out;
  count = std::min(count, total - k0);
  const glm::vec3 forward = BallsEnterPosTf() ? BallsEnterPosTf()->forward() : glm::vec3(0, 0, 1);
  for (int i = 0; i < count; ++i) {
    PaintBall* ball = engine::Instantiate(*templ, parent);
    ball->transform().SetPosition(forward + FlatRandom());
    ball->transform().SetRotation(glm::quat(1, 0, 0, 0));
    ball->gameObject().SetActive(true);
    // An element without data leaves the ball in its template colour.
    if (auto data = service->GetPaintItemData(k0 + i)) ball->SetColor(data->color);
    ball->SetBallIndex(k0 + i);
    ball->gameObject().SetName("PaintBall_" + std::to_string(k0 + i));
    out.push_back(ball);
  }
  return out;
}

// The common last step of AddBall and BallArrived. It needs a non-null ball and does not save;
// both callers do that afterwards.
void PaintsJar::Receive(PaintBall* ball) {
  currentBalls_.emplace_back(ball);
  ball->transform().SetParent(BallsContainer(), true);
  if (auto* body = ball->Rigidbody()) {
    // Physics takes over from here: the ball gets a push along the opening's forward axis plus
    // some sideways scatter, so balls do not all fall in one line.
    body->isKinematic = false;
    body->velocity =
        (BallsEnterPosTf() ? BallsEnterPosTf()->forward() : glm::vec3(0, -1, 0)) + FlatRandom();
  }
  if (auto* scaler = ballScaler.get()) {
    // The ball is already in currentBalls_, so the reference count includes it before the scaler
    // takes it on.
    scaler->SetScaleReferenceCount(BallCount());
    scaler->AddBall(&ball->transform());
  }
  if (auto* r = ball->Renderer()) r->SetFloat("_ZTest", 8.0f);
}

void PaintsJar::AddBall(PaintBall* ball) {
  if (!ball) return;
  Receive(ball);
  SaveCount();
}

// The flight count falls before the ball is added, so the saved sum is unchanged by a normal
// arrival: 3 inside and 2 flying become 4 and 1, still 5. A null ball still ends its flight, and
// the saved count then drops by one.
void PaintsJar::BallArrived(PaintBall* ball) {
  if (flyingCount_ > 0) --flyingCount_;
  if (ball) Receive(ball);
  SaveCount();
}

// Takes balls from the back and drops references whose ball is gone until a live one is found.
// ShootRoutine sorts the list to suit this order. When none is left, ball is null, the count is
// saved and the result is false.
bool PaintsJar::PopBall(PaintBall*& ball) {
  ball = nullptr;
  while (!currentBalls_.empty()) {
    engine::Ref<PaintBall> last = currentBalls_.back();
    currentBalls_.pop_back();
    if (!last.get()) continue;
    ball = last.get();
    if (auto* scaler = ballScaler.get()) scaler->RemoveBall(&ball->transform());
    SaveCount();
    return true;
  }
  SaveCount();
  return false;
}

// Each pointer must be non-null, as the loop uses it unchecked; SpawnBalls and the worm's Pop
// deliver lists like that. An empty list changes nothing.
void PaintsJar::AddBallsFromSpecialWorm(const std::vector<PaintBall*>& balls) {
  if (balls.empty()) return;
  for (PaintBall* b : balls) {
    b->transform().SetParent(BallsContainer(), true);
    if (auto* r = b->Renderer()) r->SetFloat("_ZTest", 8.0f);
  }
  // The balls are the jar's from now on: saved with the index, before they fly.
  SetIndex(GetNextBallIndex() + static_cast<int>(balls.size()));
  flyingCount_ += static_cast<int>(balls.size());
  SaveCount();
  // With no mover there is no flight: each ball arrives at once, and BallArrived takes back the
  // flight counted just above.
  if (auto* mover = ballMover.get())
    mover->MoveBalls(balls);
  else
    for (PaintBall* b : balls) BallArrived(b);
}

void PaintsJar::InstantBalls(int count, bool updateBallIndex) {
  if (auto* m = model.get()) {
    // HideJarRoutine leaves the model inactive at a quarter of its size, so both are reset before
    // new balls appear.
    m->transform().SetLocalScale(glm::vec3(1.0f));
    m->SetActive(true);
  }
  std::vector<PaintBall*> balls = SpawnBalls(count, BallsContainer());
  for (PaintBall* b : balls) {
    b->gameObject().SetLayer(kBallLayer);
    for (size_t c = 0; c < b->transform().childCount(); ++c)
      b->transform().GetChild(c)->gameObject().SetLayer(kBallLayer);
    // Starts the balls within 0.3 of the container's middle instead of where SpawnBalls put them,
    // so they begin inside the jar.
    b->transform().SetLocalPosition(FlatRandom() * 0.3f);
    AddBall(b);
  }
  // Advances by the number really made, which can be smaller than count near the end of the
  // sequence.
  if (updateBallIndex) SetIndex(GetNextBallIndex() + static_cast<int>(balls.size()));
}

int PaintsJar::MovingBallsCount() const {
  const PaintsJarBallMover* mover = ballMover.get();
  return mover ? mover->MovingBallsCount() : 0;
}

// Finds the local position that puts the jar near the top right of the view. The offset is scaled
// with the canvas and taken from the far corner: at 1080 by 1920 and factor 1, the default offset
// gives pixel (930, 1360) at depth 14. The point is then moved left and down by the jar's bounds.
// Without a camera the last position stays.
void PaintsJar::UpdateScreenPosition() {
  CameraController* cc = CameraController::Instance();
  engine::Camera* cam = cc ? cc->MainCamera() : nullptr;
  if (!cam) return;
  GameManager* gm = GameManager::Instance();
  const float f = gm ? gm->CanvasScaleFactor() : 1.0f;
  const glm::vec3 screen(static_cast<float>(cam->pixelWidth()) - f * screenOffset.x,
                         static_cast<float>(cam->pixelHeight()) - f * screenOffset.y,
                         screenOffset.z);
  glm::vec3 world = cam->ScreenToWorldPoint(screen);
  world -= cam->transform().right() * bounds.extents().x;
  world -= cam->transform().up() * (2.0f * bounds.extents().y);
  engine::Transform* parent = transform().parent();
  // Kept in the parent's space because Show applies it as a local position.
  screenPos_ = parent ? parent->InverseTransformPoint(world) : world;
}

// Undoes what PaintRoutine and HideJarRoutine did to the model: layer, tilt, scale and active
// state. The jar has to be placed before it is turned, as the direction to the camera is measured
// from its new position.
void PaintsJar::Show() {
  SetLayerDeep(model.get(), 0);
  UpdateScreenPosition();
  transform().SetLocalPosition(screenPos_);
  CameraController* cc = CameraController::Instance();
  if (engine::Camera* cam = cc ? cc->MainCamera() : nullptr) {
    const glm::vec3 dir = transform().position() - cam->transform().position();
    // A zero-length direction cannot be normalized, so a jar right at the camera keeps its
    // rotation.
    if (glm::length(dir) > 1e-4f)
      transform().SetRotation(engine::LookRotation(glm::normalize(dir), cam->transform().up()));
  }
  if (auto* m = model.get()) {
    m->transform().SetLocalRotation(modelScreenRotation_);
    m->transform().SetLocalScale(glm::vec3(1.0f));
    m->SetActive(true);
  }
}

void PaintsJar::OnLevelLoaded(Level* level) {
  if (level && level->IsChallengeLevel()) {
    if (auto* m = model.get()) m->SetActive(false);
    return;
  }
  if (BallCount() > 0) {
    // Shooting and InstantBalls put balls on kBallLayer; for play they go back to the layer Show
    // gives the model.
    for (auto& b : currentBalls_)
      if (PaintBall* ball = b.get()) ball->gameObject().SetLayer(0);
    Show();
  }
}

void PaintsJar::OnLevelCompleted(Level* level) {
  if (!level || level->IsChallengeLevel()) return;
  // A painting session needs balls inside, in flight, or still to come from a worm that has not
  // popped. The last case matters because a worm still blocked at completion pops only in response
  // to the same event.
  if (BallCount() == 0 && MovingBallsCount() == 0 && specialWormCount_ <= 0) return;
  if (paintRoutineRunning_) return;
  if (IGameStateManager* loop = IGameStateManager::Find())
    loop->AddPauseTask(PaintRoutine(), "PaintsJar.PaintRoutine");
}

// Unlike OnLevelCompleted it starts the routine itself instead of queuing a pause task. The check
// comes after the hand-over, so balls that have just taken off count too; false means there is
// nothing to paint with.
bool PaintsJar::ChallengePaint(int count, engine::Transform* at) {
  Show();
  AddBallsFromSpecialWorm(SpawnBalls(count, at ? at : BallsContainer()));
  if (BallCount() == 0 && MovingBallsCount() == 0 && specialWormCount_ <= 0) return false;
  StartRoutine(PaintRoutine());
  return true;
}

PaintsJar::ShootInput PaintsJar::ReadInput() const {
  if (input_) return input_();
  return {engine::Input::GetMouseButton(0), engine::Input::GetMouseButtonDown(0)};
}

engine::Routine PaintsJar::PaintRoutine() {
  // Set until the routine ends; OnLevelCompleted reads it to avoid a second session, so an exit
  // that leaves it set would block later ones.
  paintRoutineRunning_ = true;
  // In front of the painting screen the jar is drawn by its overlay camera.
  SetLayerDeep(model.get(), kBallLayer);
  while (MovingBallsCount() > 0 || specialWormCount_ > 0) co_await engine::NextFrame{};
  co_await engine::Seconds{levelCompleteDelay};
  // Jump in front of the painting screen.
  {
    // The start pose is read after the waits, so the jump begins from wherever the jar is by then.
    engine::Transform& t = transform();
    const glm::vec3 from = t.localPosition();
    const glm::quat fromRot = t.localRotation();
    engine::Transform* mt = model ? &model->transform() : nullptr;
    const glm::quat modelFrom = mt ? mt->localRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat modelTo = engine::AngleAxis(10.0f, {1, 0, 0});
    float time = 0.0f;
    while (time < jumpDuration) {
      time += engine::Time::deltaTime();
      const float u = std::clamp(time / jumpDuration, 0.0f, 1.0f);
      const float e = engine::Evaluate(engine::Ease::OutQuad, u);
      // The eased progress drives both the path and the arc. The arc term is 0 at both ends, so
      // the jar lands exactly on startPos_; at e = 0.5 with the default jumpPower it is 10 * 4 *
      // 0.25 * 0.1 = 1 unit high.
      t.SetLocalPosition(from + (startPos_ - from) * e +
                         glm::vec3(0, jumpPower * 4.0f * e * (1 - e) * 0.1f, 0));
      t.SetLocalRotation(glm::slerp(fromRot, startRotation_, e));
      if (mt) mt->SetLocalRotation(glm::slerp(modelFrom, modelTo, e));
      if (u >= 1.0f) break;
      co_await engine::NextFrame{};
    }
  }
  PaintingService* service = PaintingService::Instance();
  PaintUI* ui = PaintUI::Find();
  // The lowest ball number in the jar, which decides the painting to open. The waits above matter
  // here, because balls still in flight are missing from BallCount. With index 12 and 5 balls
  // inside, k is 7.
  const int k = GetNextBallIndex() - BallCount();
  const int p = service ? service->ItemIndexToPaintingIndex(k) : 0;
  if (auto* s = Store()) s->SetInt(PAINTING_IDX_KEY, p);
  PaintingObject* templ = service ? service->PaintingAt(p) : nullptr;
  // Held as a Ref because the painting can be destroyed while this routine is suspended; it is
  // looked up again after the waits.
  engine::Ref<PaintingObject> painting(ui && templ ? ui->LoadForPainting(templ) : nullptr);
  // With no painting to show, the balls stay in the jar and in the saved count.
  if (!painting.get()) {
    paintRoutineRunning_ = false;
    co_return;
  }
  // One pass is one round of shooting. The loop ends when the painting is complete or gone, when
  // the continue button is clicked, or when there is no UI to click it in.
  for (;;) {
    if (BallCount() > 0) {
      if (ui) ui->SwitchUI(PaintUI::UIState::Shooting);
      co_await ShootRoutine(painting);
      // Elements are marked painted when the shot is fired, so without this wait the completion
      // check could run while balls are still on their way.
      co_await WaitForShootingBalls();
      co_await HideJarRoutine();
    }
    PaintingObject* current = painting.get();
    if (!current) break;
    if (current->IsCompleted()) {
      if (ui) ui->CompleteCurrentPainting();
      break;
    }
    if (ui) ui->ShowContinueButtons();
    bool again = false;
    while (true) {
      if (!ui || ui->IsContinueButtonClicked()) break;
      // Balls can be added while the buttons are up, for instance through InstantBalls, which also
      // brings the hidden model back; they start another round.
      if (BallCount() > 0) {
        again = true;
        break;
      }
      co_await engine::NextFrame{};
    }
    if (!again) break;
  }
  paintRoutineRunning_ = false;
}

engine::Routine PaintsJar::ShootRoutine(engine::Ref<PaintingObject> painting) {
  constexpr float kHoldDelay = 0.3f;
  // Begins just under the firing threshold: with an interval of 1 it is 1.29 against 1.3, so a
  // finger already down fires almost at once. After a shot the count restarts at 0, and holding
  // then takes the full 1.3 seconds, while a new press fires immediately.
  float hold = 0.99f * shootInterval + kHoldDelay;
  PaintingObject* p = painting.get();
  if (!p) co_return;
  int i = p->GetCurrentItemIndex();
  const int n = p->ItemCount();
  if (BallCount() == 0 || i >= n) co_return;
  for (auto& b : currentBalls_)
    if (PaintBall* ball = b.get()) ball->gameObject().SetLayer(kBallLayer);
  // Highest number first, so the ball taken out next (the last) carries the lowest.
  std::sort(currentBalls_.begin(), currentBalls_.end(), [](const auto& a, const auto& b) {
    // A reference whose ball is gone counts as -1 and so sorts to the very back, where PopBall
    // throws it out first.
    const int ia = a.get() ? a->BallIndex() : -1, ib = b.get() ? b->BallIndex() : -1;
    return ia > ib;
  });
  // Everything a shot needs is made before the first one, so a frame of shooting allocates
  // nothing: the overlays of the elements these balls fill, and room in the queue.
  for (int k = i; k < std::min(n, i + BallCount()); ++k) p->GetPaintItem(k);
  shootingBalls_.reserve(shootingBalls_.size() + currentBalls_.size());
  while (BallCount() > 0) {
    const ShootInput in = ReadInput();
    if (in.held) hold += engine::Time::deltaTime();
    if (!in.began && hold < shootInterval + kHoldDelay) {
      co_await engine::NextFrame{};
      continue;
    }
    PaintBall* ball = nullptr;
    // BallCount includes dead references, so it can be above 0 with no live ball left to take.
    if (!PopBall(ball)) break;
    if ((p = painting.get()) == nullptr) break;
    if (auto* m = model.get()) engine::Tweens::PunchScale(m->transform(), glm::vec3(0.12f), 0.25f);
    ball->Shoot(p->GetPaintItem(i));
    shootingBalls_.emplace_back(ball);
    // Marked at the shot, not at the landing, so the painting's state already includes balls still
    // flying.
    p->SetPainted(i);
    ++i;
    hold = 0.0f;
    // The painting is full; balls left over stay in the jar for the next one.
    if (i >= n) break;
    co_await engine::NextFrame{};
  }
}

// Removes balls from the front only. One that finishes early waits behind the front ball, which
// does no harm since the whole queue has to empty. A destroyed ball counts as finished, otherwise
// the wait would not end.
engine::Routine PaintsJar::WaitForShootingBalls() {
  while (!shootingBalls_.empty()) {
    while (!shootingBalls_.empty() &&
           (!shootingBalls_.front().get() || shootingBalls_.front()->IsFinishedPainting()))
      shootingBalls_.erase(shootingBalls_.begin());
    if (shootingBalls_.empty()) break;
    co_await engine::NextFrame{};
  }
}

engine::Routine PaintsJar::HideJarRoutine() {
  engine::GameObject* m = model.get();
  if (!m) co_return;
  const glm::vec3 from = m->transform().localScale();
  float time = 0.0f;
  while (time < hideDuration) {
    time += engine::Time::deltaTime();
    const float u = std::clamp(time / hideDuration, 0.0f, 1.0f);
    // Ends at a quarter of the starting size, 1 - 0.75. InBack first dips below 0, so the model
    // swells a little before it shrinks.
    m->transform().SetLocalScale(from * (1.0f - 0.75f * engine::Evaluate(engine::Ease::InBack, u)));
    if (u >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  m->SetActive(false);
}

}  // namespace game
