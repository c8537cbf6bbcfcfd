#pragma once
// The screen of ChallengeLevelFailed (10), entered 0.35 s after a challenge
// level fails (the menu has recorded the failure). One continue per run for a
// rewarded ad: Time Rush gets a fifth of its time (rounded up), Color Box one
// more stock slot, Treasure Hunt three moves; after it the next failure offers
// a retry from the first stage for an ad instead. Giving up returns home with
// the menu open. Every ad answer but success leaves the screen usable.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/GameStateController.h"
#include "game/core/IHomeFeatures.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ChallengeAsset;
enum class TideRVResult : int;

class ChallengeLevelFailedStateController : public GameStateController,
                                            public IChallengeFailedScreen {
 public:
  static constexpr const char* CHALLENGE_RETRY_RV_PLACEMENT = "CHALLENGE_LEVEL_RETRY_RV";
  static constexpr const char* CHALLENGE_EXTRE_MOVE_RV_PLACEMENT = "CHALLENGE_EXTRE_MOVE_RV";
  static constexpr float HIDE_DURATION = 0.3f;

  // ---- set by the scene ----
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Text> challengeLevelName_text, challengeLevelNumber_text;
  engine::Ref<engine::ui::Text> extraMove_text, extraTime_text, timer_text;
  engine::Ref<engine::GameObject> chest_0, chest_1, chest_2;
  engine::Ref<engine::GameObject> retryButton;
  // Per panel index (Color Box, Treasure Hunt, Time Rush, other): the mode's
  // part of the panel and its continue button.
  std::vector<engine::Ref<engine::GameObject>> challengeObjects, buttons;

  GameState State() const override { return GameState::ChallengeLevelFailed; }
  void Enter() override;
  void Exit() override;
  void Disable() override { Exit(); }

  bool AdWatched() const;
  void SetAdWatched(bool watched) override;

  // Also fills the mode's texts.
  int GetChallengeIdx(const ChallengeAsset* challenge);
  void OnRetryButton();
  void OnGiveUpButton();
  void OnRewardedAd(TideRVResult result);
  bool IsInteractable() const { return interactable_; }
  // The placement the next ad request asks for.
  std::string Placement() const;

  // "+9 sec" for 45 s: a fifth of the time, rounded up.
  static int ExtraSeconds(float time);

 protected:
  void InitializeSpecific() override;

 private:
  void SetActiveOnly(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* on);

  ChallengeAsset* challenge_ = nullptr;
  bool interactable_ = false;
};

}  // namespace game
