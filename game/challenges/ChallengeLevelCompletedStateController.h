#pragma once
// The screen of ChallengeLevelCompleted (11), which the gameplay controller
// enters a second after a challenge level is won; the menu has recorded the
// win by then, so the win counter includes it. The first win pays the
// challenge's reward once (next) or doubled for a rewarded ad; a repeat win
// pays nothing. Coins and gems fly to their counters, lucky spins grant
// themselves and fill the wheel, whose closing leads on; otherwise the screen
// returns to the home screen with the menu open (a second later for Treasure
// Hunt, whose chest flies to the reward first).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/GameStateController.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ChallengeAsset;
class RewardData;
enum class TideRVResult : int;

class ChallengeLevelCompletedStateController : public GameStateController {
 public:
  static constexpr const char* CHALLENGE_COMPLETE_RV_PLACEMENT = "CHALLENGE_LEVEL_COMPLETE_DOUBLE_";

  // What a win pays.
  struct Payment {
    enum class Kind { Nothing, Coins, Gems, Paintballs, LuckySpins, Other };
    Kind kind = Kind::Nothing;
    int count = 0;
  };
  // `painted`: the painting collection is complete (Time Rush then pays its coins).
  static Payment PaymentFor(const ChallengeAsset& challenge, int multiplier, bool painted);
  // The reward shown and paid: Time Rush's coins in place of paint balls once painted.
  static std::shared_ptr<const RewardData> ShownReward(const ChallengeAsset& challenge,
                                                       bool painted);

  // ---- set by the scene ----
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Text> challengeLevelName_text, challengeLevelNumber_text;
  engine::Ref<engine::ui::Text> rewardCount_text, reward_text, noRewardTime_text;
  engine::Ref<engine::ui::Text> nextButton_reward_text, adButton_reward_text;
  engine::Ref<engine::GameObject> rewardParent, nextButton, adButton, noRewardButton;
  // Per kind (Color Box, Time Rush, Treasure Hunt, Playmate): mode picture and repeat-win text.
  std::vector<engine::Ref<engine::GameObject>> challengeSprites, challengeTexts;
  // Whether the painting collection is complete (none: it is not).
  std::function<bool()> collectionPainted;

  GameState State() const override { return GameState::ChallengeLevelCompleted; }
  void Enter() override;
  void Exit() override;
  void Disable() override { Exit(); }

  static int GetChallengeIndex(const ChallengeAsset* challenge);
  void OnNextButton();
  void OnAdButton();
  void RewardAd(TideRVResult result);
  bool IsInteractable() const { return interactable_; }
  ChallengeAsset* Challenge() const { return challenge_; }
  bool IsFirstWin() const;

 protected:
  void InitializeSpecific() override;

 private:
  void UpdateReward();
  void GiveReward(int multiplier, const engine::Transform* from);
  void ToHomeWithMenu();
  bool Painted() const { return collectionPainted && collectionPainted(); }

  ChallengeAsset* challenge_ = nullptr;
  bool interactable_ = false;
  int currentChallengeIdx_ = 0;
};

}  // namespace game
