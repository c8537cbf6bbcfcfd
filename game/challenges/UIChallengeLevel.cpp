/*
 * Fills the intro panel for a challenge level, fades it in, and on a tap fades it out and
 * announces the close. isTouchable_ is true only between the end of the fade-in and the first tap,
 * which keeps taps out of both fades.
 */
#include "game/challenges/UIChallengeLevel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeRun.h"
#include "game/challenges/TimeRushClock.h"
#include "game/core/FadeExtension.h"
#include "game/core/GameSettings.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void UIChallengeLevel::ShowChallengeLevel(const ChallengeLevelData* data) {
  if (!data) return;
  const ChallengeLevelType kind = data->Kind();
  Show(time, kind == ChallengeLevelType::Time);
  Show(color, kind == ChallengeLevelType::ColorBox);
  Show(king, kind == ChallengeLevelType::KingWorm);
  Show(friend_, kind == ChallengeLevelType::Friend);
  const bool playmate = kind == ChallengeLevelType::Friend;
  if (auto* t = mission_text.get()) t->SetText(playmate ? "PLAYMATES" : "MISSION");
  if (auto* t = tapToStart_text.get()) t->SetText(playmate ? "Complete 3 stages" : "TAP TO START");
  // Hidden for every mode first; SetTimer turns it back on for Time Rush alone.
  if (auto* t = challengeLevelTimer_text.get()) t->gameObject().SetActive(false);
  if (const auto* rush = dynamic_cast<const TimeRushData*>(data)) {
    // The inner cast drops the fraction, so 90.5 shows as 1:30. After a continue the text is
    // replaced by the extra seconds, rounded up.
    SetTimer(static_cast<float>(static_cast<int>(rush->Time())));
    // After a continue the intro shows the seconds the continue gives.
    if (ChallengeRun::Get().adWatched)
      SetTimer(std::ceil(rush->Time() * GameSettings::CHALLENGE_EXTRA_TIME));
  }
  shown_ = true;
  isTouchable_ = false;
  Show(mainContainer, true);
  // A panel that isn't active in the scene skips the fade and finishes at once, so the intro still
  // becomes touchable.
  if (engine::GameObject* panel = mainContainer.get(); panel && panel->activeInHierarchy())
    FadeExtension::Show(panel, true, backgroundFadeDuration, [this] { UIShowed(); });
  else
    UIShowed();
}

void UIChallengeLevel::SetTimer(float seconds) {
  if (auto* t = challengeLevelTimer_text.get()) {
    t->gameObject().SetActive(true);
    t->SetText(TimeRushClock::Format(seconds));
  }
}

void UIChallengeLevel::UIShowed() {
  isTouchable_ = true;
}

// The flag drops before the fade starts, so a second tap can't raise the close event again.
void UIChallengeLevel::Close() {
  if (!isTouchable_) return;
  isTouchable_ = false;
  if (engine::GameObject* panel = mainContainer.get(); panel && panel->activeInHierarchy())
    FadeExtension::Show(panel, false, backgroundFadeDuration, [this] { UIClosed(); });
  else
    UIClosed();
}

void UIChallengeLevel::UIClosed() {
  // State and panel are settled before the event, so its listeners find the intro already closed.
  shown_ = false;
  Show(mainContainer, false);
  ChallengeRun::Get().challengeLevelClosed.Raise();
}

}  // namespace game
