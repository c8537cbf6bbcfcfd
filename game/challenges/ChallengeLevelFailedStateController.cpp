/*
 * Turns a failed challenge into a continue, a retry or a return home. Enter fills the texts and
 * picks one button from the challenge's kind and the run's ad flag; OnRetryButton asks for the ad,
 * and OnRewardedAd reads the flag again to tell a continue from a retry. The flag lives in
 * ChallengeRun, so it outlasts this screen. A continue resumes in Playing, while a retry goes
 * through LevelLoading.
 */
#include "game/challenges/ChallengeLevelFailedStateController.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ChallengeLevelTimer.h"
#include "game/challenges/ChallengeModes.h"
#include "game/challenges/ChallengeRun.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/EventHub.h"
#include "game/core/GameSettings.h"
#include "game/core/IGameStateManager.h"
#include "game/core/RefSetters.h"
#include "game/services/TideRVResult.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"

namespace game {
namespace {

std::string Upper(std::string s) {
  // std::toupper is undefined for a negative value, which a plain char may hold for bytes above
  // 127, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// With the factor at a fifth, 47 s gives 9.4 and so 10 extra seconds. The text on the screen and
// the time really added both come from here, so they cannot differ.
int ChallengeLevelFailedStateController::ExtraSeconds(float time) {
  return static_cast<int>(std::ceil(time * GameSettings::CHALLENGE_EXTRA_TIME));
}

void ChallengeLevelFailedStateController::InitializeSpecific() {
  gameObject().SetActive(false);
}

bool ChallengeLevelFailedStateController::AdWatched() const {
  return ChallengeRun::Get().adWatched;
}

void ChallengeLevelFailedStateController::SetAdWatched(bool watched) {
  ChallengeRun::Get().adWatched = watched;
}

std::string ChallengeLevelFailedStateController::Placement() const {
  return AdWatched() ? CHALLENGE_RETRY_RV_PLACEMENT : CHALLENGE_EXTRE_MOVE_RV_PLACEMENT;
}

// The whole list goes off first, so `on` may be a member of it or a separate object; null leaves
// the list hidden.
void ChallengeLevelFailedStateController::SetActiveOnly(
    std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* on) {
  for (auto& o : list) SetActive(o, false);
  if (on) on->SetActive(true);
}

// The result indexes both challengeObjects and buttons, so the scene must fill the two lists in
// the same order. A null challenge gets the last index, as does a kind without a case here.
int ChallengeLevelFailedStateController::GetChallengeIdx(const ChallengeAsset* challenge) {
  SetText(extraMove_text, fmt::format("+{} moves", GameSettings::CHALLENGE_EXTRA_MOVE));
  if (!challenge) return 3;
  switch (challenge->Kind()) {
    case ChallengeLevelType::ColorBox:
      return 0;
    case ChallengeLevelType::KingWorm: {
      const int keys = ChallengeModes::Get().KeysCollected();
      SetActive(chest_0, keys == 0);
      SetActive(chest_1, keys == 1);
      SetActive(chest_2, keys >= 2);
      return 1;
    }
    case ChallengeLevelType::Time: {
      const auto* rush = static_cast<const TimeRushData*>(challenge);
      // The fraction is cut before the split: 75.9 s becomes 75 and shows as 01:15.
      const int t = static_cast<int>(rush->Time());
      SetText(timer_text, fmt::format("{:02d}:{:02d}", t / 60, t % 60));
      SetText(extraTime_text, fmt::format("+{} sec", ExtraSeconds(rush->Time())));
      return 2;
    }
    default:
      return 3;
  }
}

void ChallengeLevelFailedStateController::Enter() {
  gameObject().SetActive(true);
  SetActive(panel, true);
  interactable_ = true;
  challenge_ = CurrentChallenge();
  if (challenge_) {
    SetText(challengeLevelName_text, Upper(challenge_->Name()));
    SetText(challengeLevelNumber_text, std::to_string(ChallengeAsset::ActiveCardNumber()));
    const int index = GetChallengeIdx(challenge_);
    const auto at = [](std::vector<engine::Ref<engine::GameObject>>& list, int i) {
      return i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
    };
    SetActiveOnly(challengeObjects, at(challengeObjects, index));
    SetActiveOnly(buttons, at(buttons, index));
  }
  if (AdWatched()) {
    // Only the retry is offered after a continue.
    SetActiveOnly(buttons, retryButton.get());
  } else {
    SetActive(retryButton, false);
  }
}

void ChallengeLevelFailedStateController::Exit() {
  SetActive(panel, false);
  gameObject().SetActive(false);
}

void ChallengeLevelFailedStateController::OnRetryButton() {
  if (!interactable_) return;
  interactable_ = false;
  // The answer may come after this object is gone, so the callback holds a Ref and tests it before
  // use.
  engine::Ref<ChallengeLevelFailedStateController> self(this);
  TideWrapper::ShowRewardedVideo(Placement(), [self](TideRVResult result) {
    if (self) self->OnRewardedAd(result);
  });
}

void ChallengeLevelFailedStateController::OnRewardedAd(TideRVResult result) {
  if (result != TideRVResult::Success) {
    if (result == TideRVResult::NoInternet)
      if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
    // OnRetryButton shut off the taps; without this the player could neither try again nor give
    // up.
    interactable_ = true;
    return;
  }
  SetActive(panel, false);
  IGameStateManager* manager = StateManager();
  if (!AdWatched()) {
    if (challenge_) {
      // The mode gets its extra before the intro is shown again, since the intro's close is the
      // signal on which the clock starts.
      switch (challenge_->Kind()) {
        case ChallengeLevelType::Time:
          if (ChallengeLevelTimer* timer = ChallengeLevelTimer::Instance())
            timer->AddExtraTime(ExtraSeconds(static_cast<TimeRushData*>(challenge_)->Time()));
          break;
        case ChallengeLevelType::ColorBox:
          ChallengeModes::Get().AddStock();
          break;
        case ChallengeLevelType::KingWorm:
          ChallengeModes::Get().AddExtraMove(GameSettings::CHALLENGE_EXTRA_MOVE);
          break;
        case ChallengeLevelType::Friend:
          break;
      }
      if (!challenge_->IsPlaymate())
        if (UIChallengeLevel* intro = UIChallengeLevel::Instance()) {
          // Set ahead of the call, so that anything reading ChallengeRun during it already sees
          // the continue as used.
          SetAdWatched(true);
          intro->ShowChallengeLevel(challenge_);
        }
    }
    SetAdWatched(true);
    if (manager) manager->ChangeState(GameState::Playing);
    return;
  }
  // The retry: the same challenge from its first stage, with a fresh continue.
  if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
  if (challenge_) challenge_->ClearStage();
  SetAdWatched(false);
  if (manager) manager->ChangeState(GameState::LevelLoading);
}

void ChallengeLevelFailedStateController::OnGiveUpButton() {
  if (!interactable_) return;
  interactable_ = false;
  SetActive(panel, false);
  engine::Ref<ChallengeLevelFailedStateController> self(this);
  // The panel is off at once, but the state changes 0.3 s later; interactable_ stays false, so a
  // second tap in that time starts nothing.
  engine::Tweens::NewSequence(this)
      .AppendInterval(HIDE_DURATION)
      .AppendCallback([self] {
        if (!self) return;
        if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
        if (IGameStateManager* manager = self->StateManager())
          manager->ChangeState(GameState::HomeScreen);
        if (ChallengeLevel* menu = ChallengeLevel::Instance()) menu->Open();
      })
      .SetUpdate(true);
}

}  // namespace game
