/*
 * Shows at most a few hint overlays at the start of play and takes them down once the player has
 * done what they teach. When the game enters Playing, TutorialsManager compares its sorted list
 * with the player's level and calls Activate on the matches. Activate must switch the object on
 * first; the overlay then runs itself, through Update or a Run routine that waits frame by frame
 * on input, worms or pan events. Each overlay ends by deactivating its own object, and
 * deactivation also stops any routine still running on it. Tutorial_b stands apart from the
 * manager and starts its routine from Start.
 */
#include "game/puzzle/Tutorials.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/NavigationController.h"
#include "game/puzzle/Worm.h"

namespace game {

namespace {

Level* CurrentGameLevel() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CurrentLevel().get() : nullptr;
}

// The puzzle's camera controller has first say; the engine's main camera serves when there is no
// controller or it has no camera. The result can still be null, so callers test it.
engine::Camera* MainCamera() {
  if (CameraController* c = CameraController::Instance())
    if (engine::Camera* cam = c->MainCamera()) return cam;
  return engine::Camera::main();
}

// Accepts null, so an overlay with an unset reference simply skips that part.
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ---- Tutorial ----

void Tutorial::Activate() {
  gameObject().SetActive(true);
  IsShown = true;
}

// ---- TutorialsManager ----

void TutorialsManager::OnCloned(const engine::CloneMap& map) {
  for (auto& t : tutorials) map.Remap(t);
  map.Remap(tapHeadTutorial);
}

void TutorialsManager::Start() {
  // A second Start would sort and subscribe again.
  if (started_) return;
  started_ = true;
  // Dropped entries would leave holes in the level order.
  tutorials.erase(std::remove_if(tutorials.begin(), tutorials.end(),
                                 [](const engine::Ref<Tutorial>& t) { return !t; }),
                  tutorials.end());
  if (tutorials.empty()) {
    engine::log::Error("TUTORIALS::: The manager \"{}\" has no tutorials; it switches itself off",
                       gameObject().name());
    SwitchOff();
    return;
  }
  // OnState relies on this order: back() must hold the highest level. Being stable, the sort keeps
  // tutorials of the same level in their listed order.
  std::stable_sort(tutorials.begin(), tutorials.end(),
                   [](const engine::Ref<Tutorial>& a, const engine::Ref<Tutorial>& b) {
                     return a->levelToShow < b->levelToShow;
                   });
  if (Tutorial* head = tapHeadTutorial.get()) head->gameObject().SetActive(false);
  const bool misclick = !ABTestManager::MisclickTest.IsControlGroup();
  for (auto& t : tutorials) {
    // Must come before the swap below: once the entry is overwritten, OnState no longer reaches
    // the replaced tutorial and could not hide it. The swap needs equal levels, so the list stays
    // sorted.
    t->gameObject().SetActive(false);
    if (misclick && tapHeadTutorial && t->levelToShow == tapHeadTutorial->levelToShow)
      t = tapHeadTutorial;
  }
  stateChanged_ =
      GameManager::OnGameStateChange().Subscribe([this](GameState s) { OnState(s); }, this);
}

void TutorialsManager::OnDestroy() {
  stateChanged_.Reset();
}

void TutorialsManager::SwitchOff() {
  // The flag outlasts the subscription, so a state change that still arrives is ignored by
  // OnState.
  switchedOff_ = true;
  stateChanged_.Reset();
  gameObject().SetActive(false);
}

void TutorialsManager::OnState(GameState state) {
  if (switchedOff_ || state != GameState::Playing) return;
  const int level = GameManager::PlayerLevel();
  // The last entry has the highest level. With tutorials for levels 1, 2 and 4, level 3 merely
  // hides them all and keeps listening, while level 5 switches the manager off.
  if (tutorials.empty() || !tutorials.back() || tutorials.back()->levelToShow < level) {
    SwitchOff();
    return;
  }
  for (const auto& ref : tutorials) {
    Tutorial* t = ref.get();
    if (!t) continue;
    if (t->levelToShow == level)
      t->Activate();
    else
      t->gameObject().SetActive(false);
  }
}

// ---- CameraRotateTutorial ----

void CameraRotateTutorial::Activate() {
  Tutorial::Activate();
  isActivated_ = true;
}

// Measures the drag from the point of the press, not from frame to frame. With the default
// threshold of 10, a press at x = 100 followed by a move to 106 keeps the hint, and going on to
// 111 closes it.
void CameraRotateTutorial::Update() {
  if (!isActivated_) return;
  const glm::vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) mousePivot_ = glm::vec3(pointer, 0.0f);
  if (!engine::Input::GetMouseButton(0)) return;
  mouseDelta_ = glm::vec3(pointer, 0.0f) - mousePivot_;
  if (glm::length(mouseDelta_) > dragThreshold) {
    isActivated_ = false;
    gameObject().SetActive(false);
  }
}

// ---- PinchTutorial ----

void PinchTutorial::OnCloned(const engine::CloneMap& map) {
  map.Remap(pinchTutorial);
  map.Remap(panTutorial);
}

void PinchTutorial::Activate() {
  Tutorial::Activate();
  StartRoutine(Run());
}

void PinchTutorial::OnDestroy() {
  StopListening();
}

// Deactivating the object also ends Run, wherever it is waiting. Run starts this once for each of
// its two hints.
engine::Routine PinchTutorial::TimeOut() {
  co_await engine::Seconds{TIME_OUT};
  gameObject().SetActive(false);
}

// Polled once a frame by Run. It keeps pivot_ and startDistance_ between calls, so a pinch can
// begin in one frame and be recognised in a later one.
bool PinchTutorial::ZoomSeen() {
  // The desktop's pinch is the wheel.
  if (std::abs(engine::Input::mouseScrollDelta().y) > WHEEL_THRESHOLD) return true;
  const int touches = engine::Input::touchCount();
  if (touches < 1) return false;
  const engine::Touch t0 = engine::Input::GetTouch(0);
  if (t0.phase == engine::TouchPhase::Began) pivot_ = t0.position;
  if (touches < 2) return false;
  const engine::Touch t1 = engine::Input::GetTouch(1);
  // The reference is taken when the second finger lands. From a start of 200, a spread to 231 or a
  // squeeze to 169 counts as a zoom, but 230 does not, because the comparison is strict.
  if (t1.phase == engine::TouchPhase::Began) startDistance_ = glm::distance(pivot_, t1.position);
  const bool moved = t0.phase == engine::TouchPhase::Moved || t1.phase == engine::TouchPhase::Moved;
  return moved &&
         std::abs(glm::distance(t0.position, t1.position) - startDistance_) > PINCH_THRESHOLD;
}

engine::Routine PinchTutorial::Run() {
  SetActive(panTutorial.get(), false);
  SetActive(pinchTutorial.get(), true);
  hideTutorialRoutine_ = StartRoutine(TimeOut());
  // Clears the references left by an earlier activation before the polling starts.
  startDistance_ = 0.0f;
  pivot_ = glm::vec2(0.0f);
  while (!ZoomSeen()) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // The first time-out has to be stopped here. After a zoom at 9 seconds it would otherwise fire
  // at 10, during the pause, and the pan hint would never appear.
  StopRoutine(hideTutorialRoutine_);
  SetActive(pinchTutorial.get(), false);
  co_await engine::Seconds{PAN_HINT_DELAY};
  // The pan hint gets a full time-out of its own. Its id is not kept, as a successful pan
  // deactivates the object anyway.
  StartRoutine(TimeOut());
  // Reset before subscribing, so that a pan seen in an earlier activation does not close the hint
  // at once.
  isPanned_ = false;
  ListenToPan();
  SetActive(panTutorial.get(), true);
  while (!isPanned_) co_await engine::NextFrame{};
  StopListening();
  gameObject().SetActive(false);
}

void PinchTutorial::ListenToPan() {
  if (listeningToPan_) return;
  NavigationController* nav = NavigationController::Instance();
  // Without a navigation controller nothing can set isPanned_, and the hint stays until its
  // time-out.
  if (!nav) return;
  listeningToPan_ = true;
  pan_ = nav->OnPanInput.Subscribe(
      [this](const glm::vec3& delta) {
        // Each event is judged by its own delta; small deltas do not add up towards the threshold.
        if (glm::length(delta) > PAN_THRESHOLD) isPanned_ = true;
      },
      this);
}

void PinchTutorial::StopListening() {
  listeningToPan_ = false;
  pan_.Reset();
}

// ---- WormClickTutorial ----

void WormClickTutorial::OnCloned(const engine::CloneMap& map) {
  map.Remap(handTf);
  map.Remap(handImg);
}

void WormClickTutorial::Activate() {
  Tutorial::Activate();
  StartRoutine(Run());
}

// Needs rectTransform_, which Run sets first; without it or a camera the hand stays where it is.
// Viewport coordinates are shifted so that the middle becomes zero: v.x = 0.75 on an area 800 wide
// gives 200, and 0.25 gives -200.
void WormClickTutorial::Place(const Worm& worm) {
  engine::Camera* cam = MainCamera();
  engine::ui::RectTransform* area = rectTransform_.get();
  if (!cam || !area) return;
  const glm::vec3 v =
      cam->WorldToViewportPoint(worm.GetNormalizedPosition(WORM_NORMALIZED_POSITION));
  const engine::ui::Rect r = area->rect();
  canvasPos_ = {(v.x - 0.5f) * r.width, (v.y - 0.5f) * r.height};
  if (engine::ui::RectTransform* hand = handTf.get()) hand->SetAnchoredPosition(canvasPos_);
}

// Walks through the level's worms in order and points at one until it is found free or disappears.
// The index only moves forward, so a worm once passed is not pointed at again.
engine::Routine WormClickTutorial::Run() {
  engine::Transform* parent = transform().parent();
  rectTransform_ = parent ? engine::ui::RectTransform::Of(*parent) : nullptr;
  Level* level = CurrentGameLevel();
  std::vector<engine::Ref<Worm>> worms;
  // The list is a copy of references: it keeps its order during the waits, and an entry whose worm
  // is gone tests as null.
  if (level) worms = level->Worms();
  engine::ui::Graphic* img = handImg.get();
  if (img) img->SetAlpha(0.0f);
  size_t i = 0;
  while (true) {
    // The first worm from i on that is still there, not found free and not released.
    while (i < worms.size() && (!worms[i] || worms[i]->IsUnblocked() || worms[i]->IsReleased()))
      ++i;
    if (i >= worms.size()) {
      pointed_ = nullptr;
      gameObject().SetActive(false);
      co_return;
    }
    pointed_ = worms[i].get();
    // Fetched again for each worm, because the image may have gone during the waits of the
    // previous round.
    img = handImg.get();
    if (i > 0 && img) {
      engine::Tween out =
          engine::ui::UITweens::Fade(*img, 0.0f, fadeDuration).SetEase(engine::Ease::InSine);
      while (out.IsActive()) co_await engine::NextFrame{};
    }
    if (Worm* w = worms[i].get()) Place(*w);
    if (img) {
      // With the default fade of 0.5 seconds, moving to a later worm takes 0.5 out, a pause of
      // 0.25 and 0.5 in. Worm 0 skips the fade out and the pause.
      engine::Tween in = engine::ui::UITweens::Fade(*img, 1.0f, fadeDuration)
                             .SetEase(engine::Ease::InSine)
                             .SetDelay(i > 0 ? 0.25f : 0.0f);
      while (in.IsActive()) co_await engine::NextFrame{};
    }
    while (true) {
      Worm* w = worms[i].get();
      if (!w || w->IsUnblocked()) break;
      // Repeated every frame, so the hand stays on the worm while the camera or the object turns.
      Place(*w);
      co_await engine::NextFrame{};
    }
    ++i;
  }
}

// ---- Tutorial_b ----

void Tutorial_b::OnCloned(const engine::CloneMap& map) {
  map.Remap(clickTutorial);
  map.Remap(dragTutorial);
}

void Tutorial_b::Start() {
  StartRoutine(Run());
}

// Leaves *out untouched when it returns false: the worm is gone, or pointidx lies outside its
// points.
bool Tutorial_b::PointWorld(glm::vec3* out) const {
  const Worm* w = worm_.get();
  if (!w || pointidx < 0 || pointidx >= static_cast<int>(w->Points().size())) return false;
  *out = w->transform().TransformPoint(w->Points()[static_cast<size_t>(pointidx)].position);
  return true;
}

engine::Routine Tutorial_b::Run() {
  engine::ui::RectTransform* own = engine::ui::RectTransform::Of(gameObject());
  co_await engine::NextFrame{};
  const int level = GameManager::PlayerLevel();
  isShown_ = level > 2;
  // From level 3 on the overlay has nothing to teach. Level 1 goes through the tap hint and then
  // the drag hint; level 2 goes straight to the drag hint.
  if (level >= 3) {
    gameObject().SetActive(false);
    co_return;
  }
  Level* current = CurrentGameLevel();
  worm_ = current ? current->GetWormAt(wormIdx) : nullptr;
  glm::vec3 p;
  engine::Camera* cam = MainCamera();
  if (!worm_ || !PointWorld(&p) || !cam) {
    engine::log::Error(
        "TUTORIALS::: \"{}\" has no worm {} (control point {}) to point at; it switches itself "
        "off",
        gameObject().name(), wormIdx, pointidx);
    gameObject().SetActive(false);
    co_return;
  }
  engine::ui::RectTransform* tap = clickTutorial.get();
  if (tap) {
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    tap->SetAnchoredPosition({s.x, s.y});
    tap->gameObject().SetActive(true);
  }
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) store->SetInt(PrefKey, 1);
  if (level >= 2) {
    if (tap) tap->gameObject().SetActive(false);
  } else {
    // Ends on release, or when the worm is destroyed, since the reference then tests as null.
    while (worm_ && !worm_->IsReleased()) {
      if (tap && own && PointWorld(&p)) {
        const glm::vec3 v = cam->WorldToViewportPoint(p);
        const engine::ui::Rect r = own->rect();
        // Counted from the viewport's zero corner: v.x = 0.5 on a width of 800 gives 400, where
        // WormClickTutorial::Place would give 0.
        tap->SetAnchoredPosition({v.x * r.width, v.y * r.height});
      }
      co_await engine::NextFrame{};
    }
    if (tap) tap->gameObject().SetActive(false);
  }
  SetActive(dragTutorial.get(), true);
  bool pressed = false;
  while (!pressed) {
    // The press is read before the wait, so the overlay closes one frame after the finger goes
    // down.
    pressed = engine::Input::GetMouseButtonDown(0);
    co_await engine::NextFrame{};
  }
  gameObject().SetActive(false);
}

}  // namespace game
