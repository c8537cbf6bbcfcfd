#pragma once
// The piggy bank: a coin store with a goal of 1500 + 500 per claim made.
// Each main-road win adds half the complete screen's coin reward (at least
// 1). Full, its panel claims the coins: they are paid by a coin blast from
// the piggy icon, then the bank empties and the goal grows. Filling, its ad
// panel adds a fifth of the goal to the bank for a rewarded ad. Its price
// button sells nothing: it opens the ad panel.
//
// "piggy_coins" and "piggy_level" live in the key-value store; a negative
// stored value reads as 0 (logged).
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UIPanelAnimation;
class RewardedAdButton;

class PiggyBank : public Singleton<PiggyBank>, public IPiggyBank {
 public:
  static constexpr std::string_view COINS_PREF_KEY = "piggy_coins";
  static constexpr std::string_view PIGGY_LEVEL_PREF_KEY = "piggy_level";
  static constexpr int BASE_CAPACITY = 1500;
  static constexpr int CAPACITY_INCREMENT = 500;
  static constexpr int RV_COIN_TO_CAPACITY = 5;

  void Awake() override;
  void Start() override;

  // IPiggyBank.
  int CurrentCoins() const override { return currentCoins_; }
  int CurrentGoal() const override { return currentGoal_; }
  float CurrentProgress() const override { return currentProgress_; }
  // Opens the bank's panels (PiggyBankUI).
  void ShowFullPanelAnim() override;
  engine::Event<int>& OnCoinCountUpdated() override { return onCoinCountUpdated_; }

  // Stores and announces.
  void SetCurrentCoins(int value);
  bool IsFull() const { return currentCoins_ >= currentGoal_; }
  int RVExtraCoinCount() const { return currentGoal_ / RV_COIN_TO_CAPACITY; }
  void AddCoins(int amount);
  // Level + 1, the new level's goal, coins 0.
  void OnCoinsClaimed();
  static int GoalFor(int level) { return BASE_CAPACITY + CAPACITY_INCREMENT * level; }

 private:
  static int ReadNonNegative(std::string_view key);
  int currentCoins_ = 0;
  int currentGoal_ = BASE_CAPACITY;
  float currentProgress_ = 0.0f;
  engine::Event<int> onCoinCountUpdated_;
};

class PiggyBankProgressBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> fillerImage;
  engine::Ref<engine::ui::Text> coinText;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;
  void OnDestroy() override;
  void Refresh();

 private:
  engine::Subscription updated_;
};

class PiggyBankUI : public engine::Component {
 public:
  // The panels in code (hidden), with `piggyIconPosition` the blast's start.
  static PiggyBankUI* Build(engine::ui::RectTransform* parent);

  engine::Ref<engine::ui::Button> FullPanelcloseButton;
  engine::Ref<engine::ui::Button> FullPanelPriceButton;
  engine::Ref<engine::ui::Button> FullPanelClaimButton;
  engine::Ref<engine::ui::Button> ADPanelcloseButton;
  engine::Ref<RewardedAdButton> ADPanelCoinsButton;
  engine::Ref<UIPanelAnimation> FullPanelAnim;
  engine::Ref<UIPanelAnimation> ADPanelAnim;
  engine::Ref<PiggyBankProgressBar> progressBar;
  engine::Ref<PiggyBankProgressBar> adProgressBar;
  engine::Ref<engine::ui::Text> extraCoinText;
  engine::Ref<engine::GameObject> piggyIconPosition;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;

  void ShowFullPanelAnim();
  void ShowADPanelAnim();
  void HideFullPanelAnim();
  void HideADPanelAnim();
  // Pays the bank's coins by a blast from the piggy icon, then empties it.
  void ClaimCoins();
  // The ad paid: a fifth of the goal goes into the bank.
  void OnRewardedAdSuccessful();
};

}  // namespace game
