/*
 * Feeds three in-level displays from the current level and the hub's worm events. Nothing is
 * counted here: the level holds the misclick and star numbers, and the handlers read them again
 * after a bump, a release or a change to Playing. The star bar works in two stages, an event
 * setting a target and the frame update easing the shown value towards it. Its entry method must
 * run first, because that is what hooks the events and measures the bar.
 */
#include "game/puzzle/PlayAllowances.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/StringUtils.h"
#include "game/puzzle/Level.h"
#include "game/ui/InfoPopUp.h"

namespace game {

namespace {
// Null without a game manager or without a loaded level, so callers have to check the result.
Level* CurrentGameLevel() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CurrentLevel().get() : nullptr;
}
}  // namespace

// ---- MisclickCountText ----

void MisclickCountText::OnCloned(const engine::CloneMap& map) {
  map.Remap(misclickLeftText);
  map.Remap(minusOneAnimation);
}

void MisclickCountText::OnEnable() {
  // The clip's object stays hidden until OnBump first needs it.
  if (engine::ClipPlayer* anim = minusOneAnimation.get()) anim->gameObject().SetActive(false);
  if (EventHub* hub = EventHub::Instance())
    bumped_ = hub->OnWormBumped.AddListener([this](Worm*) { OnBump(); }, 0, this);
  stateChanged_ = GameManager::OnGameStateChange().Subscribe(
      [this](GameState s) {
        if (s == GameState::Playing) Refresh();
      },
      this);
  // When play is already running no further change to Playing may come, so the number is filled in
  // at once.
  if (CurrentGameLevel()) Refresh();
}

void MisclickCountText::OnDisable() {
  bumped_.Reset();
  stateChanged_.Reset();
}

void MisclickCountText::OnDestroy() {
  // The handlers capture a bare `this`, so the subscriptions must not outlive the component.
  OnDisable();
}

void MisclickCountText::Refresh() {
  Level* level = CurrentGameLevel();
  engine::ui::Text* text = misclickLeftText.get();
  if (!level || !text) return;
  // Turns negative past the allowance: 3 allowed and 4 made gives -1, which is shown as "0".
  const int left = level->AllowedMisclickCount() - level->MisclickedCount();
  // The label's present string goes in and the result is written back, so the label acts as its
  // own template.
  text->SetText(StringUtils::ReplaceDigits(text->text(), left < 0 ? "0" : std::to_string(left)));
}

void MisclickCountText::OnBump() {
  Refresh();
  Level* level = CurrentGameLevel();
  // The bump that uses up the allowance still plays the clip: with 3 allowed, a count of 3 passes
  // and a count of 4 stops here.
  if (!level || level->MisclickedCount() > level->AllowedMisclickCount()) return;
  engine::ClipPlayer* anim = minusOneAnimation.get();
  if (!anim) return;
  // Shown before playing, since OnEnable left the object inactive.
  anim->gameObject().SetActive(true);
  anim->Play(minusOneClip);
}

// ---- MisclickIntroPopUp ----

void MisclickIntroPopUp::OnCloned(const engine::CloneMap& map) {
  map.Remap(infoPopUp);
}

// Without a store this reads as not confirmed, so the pop-up is shown.
bool MisclickIntroPopUp::IsConfirmed() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  return store && store->GetInt(PREF_KEY, 0) != 0;
}

void MisclickIntroPopUp::OnEnterGameplay() {
  // Player level 5 still hides the pop-up; level 6 is the first that can show it.
  if (ABTestManager::MisclickTest.IsControlGroup() ||
      GameManager::PlayerLevel() < SHOW_FROM_LEVEL) {
    gameObject().SetActive(false);
    return;
  }
  const bool show = !IsConfirmed();
  gameObject().SetActive(show);
  if (!show) return;
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) group->SetBlocksRaycasts(true);
  // The callback may run after this component is gone, so it holds a Ref it can test instead of
  // `this`.
  engine::Ref<MisclickIntroPopUp> self(this);
  // Once confirmed and closed it is gone for good, its dimmed backdrop too.
  if (InfoPopUp* p = infoPopUp.get())
    p->Activate([self] {
      // Closing without the button leaves the flag unset, and then the object stays active.
      if (self && IsConfirmed()) self->gameObject().SetActive(false);
    });
}

void MisclickIntroPopUp::OnButton() {
  // Stores the flag only; hiding the object is left to the callback given to Activate.
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) store->SetInt(PREF_KEY, 1);
}

// ---- StarProgressBar ----

void StarProgressBar::OnCloned(const engine::CloneMap& map) {
  map.Remap(fillImg);
  map.Remap(rectTransform);
  for (auto& s : stars) map.Remap(s);
}

void StarProgressBar::OnEnterGameplayState() {
  if (ABTestManager::LivesTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  level_ = CurrentGameLevel();
  // Guarded to run once, because a second run would add the event listeners again.
  if (!isInitialized_) Initialize();
  const float star = level_ ? level_->StarProgress() : 0.0f;
  // Both values start equal, so the bar opens at the level's value instead of sliding there from
  // the previous one.
  currentProgress_ = targetProgress_ = star;
  Show();
}

void StarProgressBar::Initialize() {
  isInitialized_ = true;
  if (EventHub* hub = EventHub::Instance()) {
    released_ = hub->OnWormReleased.AddListener([this](Worm*) { OnTargetChanged(); }, 0, this);
    bumped_ = hub->OnWormBumped.AddListener([this](Worm*) { OnTargetChanged(); }, 0, this);
  }
  width_ = rectTransform ? rectTransform->rect().width : 0.0f;
  const auto& percents = GameSettings::STARS_PERCENTS;
  for (size_t i = 0; i < stars.size() && i < percents.size(); ++i) {
    engine::ui::RectTransform* mark = stars[i].get();
    if (!mark) continue;
    // The percents are fractions of the bar's width: on a bar 400 wide, 0.5 puts the mark at x =
    // 200.
    mark->SetAnchoredPositionX(percents[i] * width_);
    if (engine::Transform* child = mark->transform().GetChild(1))
      child->gameObject().SetActive(false);
  }
}

void StarProgressBar::Show() {
  if (engine::ui::Image* img = fillImg.get()) img->SetFillAmount(currentProgress_);
  const auto& percents = GameSettings::STARS_PERCENTS;
  for (size_t i = 0; i < stars.size() && i < percents.size(); ++i) {
    engine::ui::RectTransform* mark = stars[i].get();
    if (!mark) continue;
    // The 0.01 margin lights a mark slightly early: one at 0.5 lights once progress exceeds 0.49.
    if (engine::Transform* child = mark->transform().GetChild(1))
      child->gameObject().SetActive(percents[i] - 0.01f < currentProgress_);
  }
}

// Only records the new target and raises the flag; Update does the moving, so several events
// within a frame merge into one motion.
void StarProgressBar::OnTargetChanged() {
  Level* level = level_.get();
  if (!level) level = CurrentGameLevel();
  if (!level) return;
  targetProgress_ = level->StarProgress();
  isTargetProgressUpdated_ = true;
}

void StarProgressBar::Update() {
  if (!isTargetProgressUpdated_) return;
  // The velocity is kept between frames, so a target that changes midway bends the motion without
  // a jerk.
  currentProgress_ = engine::SmoothDamp(currentProgress_, targetProgress_, &currentVelocity_,
                                        fillSmoothTime, engine::Time::deltaTime());
  // Damping closes in on the target without surely landing on it, so the last 0.0001 is snapped
  // and the per-frame work ends.
  if (std::fabs(currentProgress_ - targetProgress_) < 0.0001f) {
    currentProgress_ = targetProgress_;
    isTargetProgressUpdated_ = false;
  }
  Show();
}

void StarProgressBar::OnDestroy() {
  released_.Reset();
  bumped_.Reset();
}

}  // namespace game
