/*
 * Runs one use of the vacuum as a coroutine: the model slides in, worms are chosen and launched
 * one by one, a loop waits until each is in the tube, gone or over its time, and the model slides
 * out. ProcessWorm takes a worm's curve to world space, lets RewriteCurve lay it on the nodes that
 * BuildModel placed, and writes it back before the crawl starts. The lists moving_ and
 * movingSince_ run in parallel, so entries are added, erased and cleared in pairs. The slide must
 * be over before the first worm is processed, because the nodes are read where they stand at that
 * moment.
 */
#include "game/puzzle/powerups/VacuumPowerUpController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineNode.h"
#include "engine/spline/TubeMesh.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormCollider.h"
#include "game/puzzle/WormTags.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {
namespace {

// Lengths up to this count as zero, so a direction is never got by dividing by next to nothing.
constexpr float kTiny = 1e-5f;
// Past this share of its curve a worm is inside the tube.
constexpr double kInsidePercent = 0.95;
// Handed to the InOutBack ease of both slides, which makes the model swing slightly past its ends.
constexpr float kOvershoot = 2.2f;

// A zero vector stays zero instead of turning into NaN. RewriteCurve relies on this when a run
// starts straight in front of the mouth: it then gets no bulge.
glm::vec3 UnitOr0(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > kTiny ? v / len : glm::vec3(0.0f);
}

// Released, or on its way out already (a free worm crawling off, the hand's
// or the double release's worm): the level has counted it out.
bool IsLeaving(const Worm& w) {
  // ProcessWorm sets this tag itself, so a worm taken by one use is passed over by ChooseWorms and
  // by the launch loop of the next.
  return w.IsReleased() || w.IsUnblocked() || w.HasTag(WormTags::ReleasedByPowerUp) ||
         !w.gameObject().activeInHierarchy();
}

// Null without a manager or a level. The pointer is not owning, so UseRoutine asks for it afresh
// after its wait instead of carrying one across.
Level* CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

std::shared_ptr<engine::Material> Flat(const std::string& name, glm::vec4 color) {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, name);
  m->SetColor(color);
  return m;
}

// Mesh and material are shared pointers, so BuildModel can give one sphere to several parts and
// shape each by its scale alone.
engine::GameObject* Part(const std::string& name, engine::Transform& parent,
                         std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, glm::vec3 position,
                         glm::vec3 scale = glm::vec3(1.0f)) {
  engine::GameObject* g = engine::GameObject::Create(name, &parent);
  g->transform().SetLocalPosition(position);
  g->transform().SetLocalScale(scale);
  g->AddComponent<engine::MeshFilter>(std::move(mesh));
  g->AddComponent<engine::MeshRenderer>(std::move(material));
  return g;
}

// The hidden side buttons of play: a pause task runs from play, so there
// the machine shows Paused.
bool HideSideButtonsOfPlay() {
  // The result tells UseRoutine whether the buttons were hidden here; only then does it bring them
  // back at the end.
  IGameStateManager* loop = IGameStateManager::Find();
  if (!loop) return false;
  const GameState state = loop->CurrentState();
  if (state != GameState::Playing && state != GameState::Paused) return false;
  loop->ToggleSideButtons(false, true);
  return true;
}

}  // namespace

// The curve peaks at 0.5 halfway. With the default wormMoveCurveScale of 5 the middle of a run is
// pushed 0.5 * 5 = 2.5 units sideways, while both ends stay on the straight line.
VacuumPowerUpController::VacuumPowerUpController() {
  // A bulge that rises and falls back to the straight path at the mouth.
  wormMoveCurve = engine::AnimationCurve(
      {{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f, 0.0f}});
}

void VacuumPowerUpController::Start() {
  if (!model) BuildModel();
  // BuildModel has rebuilt its own curve already; this covers a model and curve that were set
  // before the start.
  tubeCurve.Rebuild();
  if (engine::GameObject* m = model.get()) {
    m->transform().SetLocalPosition(hidePos);
    m->SetActive(false);
  }
  for (const auto& node : nodes)
    if (node) node->gameObject().SetActive(false);
}

void VacuumPowerUpController::Update() {
  // A developer's key: the effect alone, with no charge, price or report.
  if (engine::Input::GetKeyDown(engine::Key::V)) ActivatePowerUp();
}

// A null level gives the normal count, so ActivatePowerUp can pass on what CurrentLevel returns
// without a test.
int VacuumPowerUpController::WormCountFor(const Level* level) const {
  const ChallengeLevelData* challenge = level ? level->ChallengeData() : nullptr;
  if (level && level->IsChallengeLevel() && challenge && challenge->IsPlaymate())
    return friendshipChallengeWormCount;
  return wormCount;
}

std::vector<Worm*> VacuumPowerUpController::ChooseWorms(const Level& level, int count) {
  std::vector<Worm*> worms;
  for (const engine::Ref<Worm>& ref : level.Worms())
    if (Worm* w = ref.get(); w && !IsLeaving(*w)) worms.push_back(w);
  // Squared lengths sort like lengths and spare the root. The stable sort keeps worms at equal
  // distance in the level's order.
  auto far = [](const Worm* w) {
    const glm::vec3 h = w->HeadPosition();
    return glm::dot(h, h);
  };
  std::stable_sort(worms.begin(), worms.end(),
                   [&](const Worm* a, const Worm* b) { return far(a) > far(b); });
  // Cast to size_t, a negative count would become huge and let every worm through. With 14
  // candidates and a count of 10, the 4 nearest the middle are dropped.
  if (count < 0) count = 0;
  if (worms.size() > static_cast<size_t>(count)) worms.resize(static_cast<size_t>(count));
  return worms;
}

void VacuumPowerUpController::ActivatePowerUp() {
  const int count = WormCountFor(CurrentLevel());
  if (IGameStateManager* loop = IGameStateManager::Find())
    loop->AddPauseTask(UseRoutine(count), "Vacuum");
  else
    StartRoutine(UseRoutine(count));
}

engine::Routine VacuumPowerUpController::UseRoutine(int count) {
  engine::Ref<VacuumPowerUpController> self(this);
  inUse_ = true;
  if (powerUp) powerUp->IsBeingUsed = true;
  const bool hidden = HideSideButtonsOfPlay();
  // The slide must be over first: ProcessWorm reads the nodes in world space, and a model still on
  // its way would give the wrong places.
  co_await ShowRoutine();

  // Chosen now: a use queued behind another finds the worms that one left.
  std::vector<engine::Ref<Worm>> chosen;
  if (Level* level = CurrentLevel())
    for (Worm* w : ChooseWorms(*level, count)) chosen.emplace_back(w);
  moving_.clear();
  movingSince_.clear();
  for (size_t i = 0; i < chosen.size(); ++i) {
    Worm* w = chosen[i].get();
    // Gone meanwhile (the double release's worm, a tap before the pause).
    if (!w || IsLeaving(*w)) continue;
    ProcessWorm(*w);
    moving_.emplace_back(w);
    // Every worm has its own start time, so crawlTimeLimit is measured from its launch and not
    // from the start of the use.
    movingSince_.push_back(static_cast<float>(engine::Time::time()));
    // A skipped worm costs no wait and nothing follows the last one: ten worms are launched over 9
    // * 0.15 = 1.35 seconds.
    if (i + 1 < chosen.size()) co_await engine::Seconds{interval};
  }

  while (!moving_.empty()) {
    const float now = static_cast<float>(engine::Time::time());
    // Goes backwards so that erasing entry i does not shift the ones still to be visited. The test
    // comes before the decrement, so the unsigned index does not wrap inside the body.
    for (size_t i = moving_.size(); i-- > 0;) {
      Worm* w = moving_[i].get();
      const bool inside = w && w->HeadPercent() > kInsidePercent;
      const bool gone = !w || !w->gameObject().activeInHierarchy();
      const bool stalled = now - movingSince_[i] > crawlTimeLimit;
      if (!inside && !gone && !stalled) continue;
      // A destroyed worm is merely dropped from the lists; one that is inside, inactive or over
      // its time is also disabled.
      if (w) w->Disable(true);
      moving_.erase(moving_.begin() + static_cast<std::ptrdiff_t>(i));
      movingSince_.erase(movingSince_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (moving_.empty()) break;
    co_await engine::NextFrame{};
  }

  co_await HideRoutine();
  if (hidden)
    if (IGameStateManager* loop = IGameStateManager::Find()) loop->ToggleSideButtons(true, true);
  inUse_ = false;
  if (self && powerUp) powerUp->IsBeingUsed = false;
}

engine::Routine VacuumPowerUpController::ShowRoutine() {
  engine::GameObject* m = model.get();
  if (!m) co_return;
  m->transform().SetLocalPosition(hidePos);
  m->SetActive(true);
  // Local zero is the place of rest, because the holder above the model carries the offset in the
  // view.
  engine::Tween slide = engine::Tweens::LocalMove(m->transform(), glm::vec3(0.0f), showDuration)
                            .SetEase(engine::Ease::InOutBack, kOvershoot);
  while (slide.IsActive()) co_await engine::NextFrame{};
  // Puts the model exactly in place however the tween ended. The Ref is read again since the model
  // may have been destroyed during the wait.
  if (engine::GameObject* still = model.get()) still->transform().SetLocalPosition(glm::vec3(0.0f));
}

engine::Routine VacuumPowerUpController::HideRoutine() {
  engine::GameObject* m = model.get();
  if (!m) co_return;
  engine::Tween slide = engine::Tweens::LocalMove(m->transform(), hidePos, showDuration)
                            .SetEase(engine::Ease::InOutBack, kOvershoot);
  while (slide.IsActive()) co_await engine::NextFrame{};
  if (engine::GameObject* still = model.get()) still->SetActive(false);
}

// A snapshot in world space, in the order of `nodes`, mouth first, which RewriteCurve depends on.
// Destroyed nodes are left out, so the result can be shorter.
std::vector<VacuumPowerUpController::TubeNode> VacuumPowerUpController::TubeNodes() const {
  std::vector<TubeNode> out;
  for (const auto& ref : nodes) {
    const engine::SplineNode* node = ref.get();
    if (!node) continue;
    const engine::Transform& t = node->transform();
    out.push_back({t.position(), t.forward()});
  }
  return out;
}

void VacuumPowerUpController::RewriteCurve(std::vector<engine::SplinePoint>& world, int headIndex,
                                           const std::vector<TubeNode>& tube,
                                           const engine::AnimationCurve& bulge, float bulgeScale) {
  const int p = static_cast<int>(world.size());
  // With 20 points, 4 nodes and the head at index 5, points 16 to 19 go on the nodes; then s = 7
  // and q = 16 - 7 = 9, so points 7 to 15 form the run to the mouth.
  const int m = std::min(static_cast<int>(tube.size()), p);
  if (m == 0) return;
  // The last m points lie on the tube, the last on its end. Moving a point
  // keeps its tangent, so each takes its node's way first.
  for (int k = 1; k <= m; ++k) {
    engine::SplinePoint& point = world[static_cast<size_t>(p - k)];
    const TubeNode& node = tube[static_cast<size_t>(m - k)];
    point.tangent = node.forward;
    point.position = node.position;
  }
  const int s = headIndex + 2;
  const int q = (p - m) - s;
  // Tested before world[s] is read: a positive q also proves that s lies inside the curve.
  if (s < 0 || q <= 0) return;
  const glm::vec3 a = world[static_cast<size_t>(s)].position;
  const glm::vec3 n = tube.front().position;
  const float distance = glm::distance(a, n);
  const glm::vec3 d = distance > kTiny ? (n - a) / distance : glm::vec3(0.0f);
  // Points from the mouth back towards the start of the run, flattened to the world's XY plane, so
  // the bulge leaves the depth alone.
  const glm::vec3 w = UnitOr0(glm::vec3((a - n).x, (a - n).y, 0.0f));
  // t begins at 0 and stops short of 1. With q = 4 the points lie at 0, 1/4, 1/2 and 3/4 of the
  // way; the point already laid on the mouth closes the run.
  for (int c = 0; c < q; ++c) {
    const float t = static_cast<float>(c) / static_cast<float>(q);
    world[static_cast<size_t>(s + c)].position =
        a + d * (distance / static_cast<float>(q) * static_cast<float>(c)) +
        w * (bulge.Evaluate(t) * bulgeScale);
  }
}

void VacuumPowerUpController::ProcessWorm(Worm& worm) {
  // The worm is blocked and tagged before the level hears of it, so whatever runs inside
  // WormUnblocked finds it marked as leaving.
  worm.BlockAction();
  worm.Tag(WormTags::ReleasedByPowerUp);
  if (Level* level = worm.GetLevel()) level->WormUnblocked(&worm);
  // On its way out it blocks nobody.
  if (WormCollider* collider = worm.GetCollider()) collider->Toggle(false);

  const engine::Transform& tf = worm.transform();
  // A copy, turned to world space because the nodes are given there. Positions go through the full
  // transform, tangents only through its rotation as directions.
  std::vector<engine::SplinePoint> points = worm.Points();
  for (engine::SplinePoint& point : points) {
    point.position = tf.TransformPoint(point.position);
    point.tangent = tf.TransformDirection(point.tangent);
  }
  // Read while the worm still has its old curve; after SetPoints the same percent could name
  // another point.
  const int head = worm.LocalSpline().PercentToPointIndex(static_cast<float>(worm.HeadPercent()));
  RewriteCurve(points, head, TubeNodes(), wormMoveCurve, wormMoveCurveScale);
  for (engine::SplinePoint& point : points) {
    point.position = tf.InverseTransformPoint(point.position);
    point.tangent = tf.InverseTransformDirection(point.tangent);
  }
  worm.SetPoints(points);

  // Started on the worm, not on this component. UseRoutine keeps no handle to it and follows the
  // crawl through HeadPercent alone.
  worm.StartRoutine(worm.MoveRoutine(1000.0f, wormMoveSpeedMultiplier));
  worm.Release();
}

void VacuumPowerUpController::BuildModel() {
  CameraController* cameras = CameraController::Instance();
  // Under the camera the model keeps its place in the view when the camera moves. Without a camera
  // it hangs on this component's own object.
  engine::Camera* camera = cameras ? cameras->MainCamera() : engine::Camera::main();
  engine::Transform& parent = camera ? camera->transform() : transform();
  // In the lower middle of the view, well in front of the level.
  engine::GameObject* holder = engine::GameObject::Create("Vacuum", &parent);
  holder->transform().SetLocalPosition({0.0f, -3.2f, 12.0f});
  engine::GameObject* root = engine::GameObject::Create("Model", &holder->transform());
  model = root;
  engine::Transform& m = root->transform();

  auto body = Flat("VacuumBody", {0.95f, 0.3f, 0.35f, 1.0f});
  auto trim = Flat("VacuumTrim", {0.25f, 0.25f, 0.3f, 1.0f});
  auto hose = Flat("VacuumHose", {0.75f, 0.78f, 0.85f, 1.0f});
  auto sphere = engine::MakeSphereMesh(0.5f, 24, 16);
  Part("Body", m, sphere, body, {0.0f, -0.6f, 0.6f}, {3.0f, 2.0f, 2.2f});
  Part("Lid", m, sphere, trim, {0.0f, 0.3f, 0.6f}, {1.6f, 0.6f, 1.4f});
  for (int side = -1; side <= 1; side += 2)
    Part(side < 0 ? "WheelL" : "WheelR", m, sphere, trim,
         {1.3f * static_cast<float>(side), -1.5f, 0.6f}, {0.3f, 0.8f, 0.8f});

  // The tube: from its mouth, raised towards the level, down into the body.
  const glm::vec3 along[] = {
      {0.0f, 2.6f, 2.4f}, {0.0f, 2.0f, 1.6f}, {0.0f, 1.2f, 1.0f}, {0.0f, 0.4f, 0.6f}};
  std::vector<engine::SplinePoint> tubePoints;
  nodes.clear();
  const int count = static_cast<int>(std::size(along));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* nodeObject = engine::GameObject::Create("TubeNode" + std::to_string(i), &m);
    nodeObject->transform().SetLocalPosition(along[i]);
    // Each node looks at the next one, and the last repeats the way from the one before it.
    // RewriteCurve takes these directions as tangents.
    const glm::vec3 next = i + 1 < count ? along[i + 1] - along[i] : along[i] - along[i - 1];
    nodeObject->transform().SetLocalRotation(
        engine::LookRotation(glm::normalize(next), glm::vec3(0.0f, 1.0f, 0.0f)));
    nodes.emplace_back(nodeObject->AddComponent<engine::SplineNode>());
    engine::SplinePoint point;
    point.position = along[i];
    point.size = i == 0 ? 1.3f : 1.0f;
    tubePoints.push_back(point);
  }
  tubeCurve.SetPoints(tubePoints);
  tubeCurve.Rebuild();
  auto tubeMesh = std::make_shared<engine::Mesh>("VacuumTube");
  engine::TubeSettings settings;
  settings.sides = 16;
  settings.radius = 0.45f;
  settings.caps = engine::TubeCap::None;
  engine::BuildTube(tubeCurve, settings, tubeMesh->data);
  // BuildTube wrote straight into the mesh's data, so the mesh has to be told that it changed.
  tubeMesh->MarkChanged();
  Part("Tube", m, tubeMesh, hose, glm::vec3(0.0f));
  // The nozzle round the mouth.
  Part("Nozzle", m, sphere, trim, along[0], {1.3f, 1.3f, 0.5f});
}

}  // namespace game
