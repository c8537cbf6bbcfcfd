/*
 * Counts down a Time Rush level by feeding frame time to a TimeRushClock and showing what it
 * reports. A level load sets the clock, the intro's close starts it, and Update advances it until
 * it freezes or runs out, which is sent on as OnLevelFailed. Loading any other level clears the
 * clock and hides the view, so Update then returns at once.
 */
#include "game/challenges/ChallengeLevelTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeRun.h"
#include "game/challenges/ChallengeWarning.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/EventHub.h"
#include "game/puzzle/Level.h"

namespace game {

// The listeners capture a bare `this`, so the subscriptions must not outlive the timer; OnDestroy
// drops them.
void ChallengeLevelTimer::Awake() {
  if (EventHub* hub = EventHub::Instance()) {
    subscriptions_.push_back(
        hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
    subscriptions_.push_back(
        hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this));
  }
  subscriptions_.push_back(
      ChallengeRun::Get().challengeLevelClosed.Subscribe([this] { OnChallengeUIClosed(); }, this));
  ClearTimer();
}

void ChallengeLevelTimer::OnDestroy() {
  subscriptions_.clear();
}

void ChallengeLevelTimer::OnLevelLoaded(Level* level) {
  // Every load starts without the frame.
  if (ChallengeWarning* warning = ChallengeWarning::Instance()) warning->StopChallengeWarning();
  // The cast doubles as the check for the kind: other challenges give null here, like ordinary
  // levels.
  const auto* rush = level && level->IsChallengeLevel()
                         ? dynamic_cast<TimeRushData*>(level->ChallengeData())
                         : nullptr;
  if (!rush) {
    ClearTimer();
    return;
  }
  if (UIChallengeLevel* intro = UIChallengeLevel::Instance()) intro->ShowChallengeLevel(rush);
  if (clock_.Duration() > 0.0f) ResetTimer();
  currentLevel_ = engine::Ref<Level>(level);
  clock_.Clear();
  SetTimer(static_cast<int>(rush->Time()));
}

void ChallengeLevelTimer::OnLevelCompleted(Level*) {
  if (clock_.IsActive() && !clock_.IsFrozen())
    if (ChallengeWarning* warning = ChallengeWarning::Instance()) warning->StopChallengeWarning();
  clock_.Freeze();
}

// A clock that is not set stays still when the intro of another kind of challenge closes.
void ChallengeLevelTimer::OnChallengeUIClosed() {
  if (clock_.IsActive()) clock_.Start();
}

// Unlike ClearTimer this keeps currentLevel_, which Update still needs for the worm check.
void ChallengeLevelTimer::AddExtraTime(int seconds) {
  ResetTimer();
  SetTimer(seconds);
}

void ChallengeLevelTimer::SetTimer(int seconds) {
  if (engine::GameObject* v = view.get()) v->SetActive(true);
  if (auto* border = border_img.get()) border->SetColor(defaultColor);
  clock_.Set(seconds);
  ShowText();
}

void ChallengeLevelTimer::ResetTimer() {
  clock_.Reset();
  ShowText();
}

void ChallengeLevelTimer::ClearTimer() {
  if (engine::GameObject* v = view.get()) v->SetActive(false);
  currentLevel_ = {};
  clock_.Clear();
}

void ChallengeLevelTimer::ShowText() {
  if (auto* t = timer_text.get()) t->SetText(clock_.Text());
}

void ChallengeLevelTimer::Update() {
  if (!clock_.IsActive() || clock_.IsFrozen()) return;
  Level* level = currentLevel_.get();
  // The status test keeps a level with no worms counted yet from passing for a finished one while
  // it loads.
  const bool lastWormFreed =
      level && level->Status() == LoadStatus::Loaded && level->CurrentWormCount() <= 0;
  const TimeRushClock::Step step = clock_.Advance(engine::Time::deltaTime(), lastWormFreed);
  ShowText();
  ChallengeWarning* warning = ChallengeWarning::Instance();
  // Only Advance can have frozen the clock since the test at the top; returning here lets a freeze
  // win over a time-up in the same frame.
  if (clock_.IsFrozen()) {
    if (warning) warning->StopChallengeWarning();
    return;
  }
  if (step.warning) {
    if (warning) warning->StartChallengeWarning();
    // The sine is moved from -1..1 to 0..1: a sine of 0 gives t = 0.5, a border halfway between
    // the two colours and a scale of 1.1.
    const float t = std::clamp(
        (std::sin(static_cast<float>(engine::Time::time()) * WarningScaleSpeed) + 1.0f) * 0.5f,
        0.0f, 1.0f);
    if (auto* border = border_img.get())
      border->SetColor(defaultColor + (warningColor - defaultColor) * t);
    if (engine::GameObject* v = view.get())
      v->transform().SetLocalScale(glm::vec3(1.0f + 0.2f * t));
  }
  if (step.timeUp) {
    if (warning) warning->StopChallengeWarning();
    if (EventHub* hub = EventHub::Instance()) hub->OnLevelFailed.InvokeEvent(level);
  }
}

}  // namespace game
