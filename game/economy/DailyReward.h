#pragma once
// The seven-day reward calendar. From the second day after the first start
// the player collects one card a day, plainly or doubled by a rewarded ad.
// The next card is collectable from 24 hours after the last collection until
// 48 hours after it; a later visit starts again at day 1, and so does the
// day after day 7. Days 1 to 6 pay through the reward screen (one coin blast
// for coins only) or, on a gem card in the gem variant, a gem blast; day 7
// opens a chest with its other rewards, then blasts its coins (and gems).
//
// The calendar lives in three keys; dates are ISO 8601 UTC text, read by the
// engine's wall clock. A stored date that cannot be read is logged: the first
// start is written anew, an unreadable collection counts as none. A stored
// date after now (the clock went back) is moved to now, so the wait never
// grows past one day. The cards are the days of assets/dailyreward/days.json
// (docs/shop.md); a malformed day is logged with its field and its card hides.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/Singleton.h"
#include "game/economy/RewardData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UIPanelAnimation;

// One day of the calendar as the asset gives it.
struct DailyRewardDay {
  std::vector<std::shared_ptr<const RewardData>> rewards;
  // The gem presentation's rewards; on day 7 the gems first, then the coins.
  std::vector<std::shared_ptr<const RewardData>> currencyRewards;
  bool isChest = false;
  bool isCurrencyTest = false;
  // False when the asset's day was malformed: its card hides.
  bool valid = true;
};

// Reads the days file: {"format": 1, "days": [{"rewards": ["Coins25"],
// "currencyRewards": ["Gems10"], "chest": false, "currencyTest": true}, ...]}
// naming reward assets of `rewardsDir`. Always seven days: a missing or
// malformed day (or a file that cannot be read) is logged with the file and
// the field and comes back not valid.
std::vector<DailyRewardDay> LoadDailyRewardDays(const std::filesystem::path& file,
                                                const std::filesystem::path& rewardsDir);

// One day card.
class DRewardItem : public engine::Component {
 public:
  std::vector<std::shared_ptr<RewardData>> rewardData;
  std::vector<std::shared_ptr<RewardData>> currencyRewardData;
  engine::Ref<engine::ui::Text> dayNumber;
  engine::Ref<engine::ui::Text> amountText;
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::GameObject> selectedBg;
  engine::Ref<engine::GameObject> collectedBg;
  bool isCollected = false;
  bool isCurrentDay = false;
  bool isRewardAvailable = true;
  bool isChest = false;
  bool isCurrencyTest = false;

  void OnCloned(const engine::CloneMap& map) override;

  // Sets the rewards and the presentation (the gem one in the gem variant).
  void Setup(const DailyRewardDay& day, int index);
  void Init(bool reward);
  // Pays the card's rewards, doubled or not; `index` 0..6.
  void GetReward(bool isDouble);
  int Index() const { return index_; }

 private:
  void GiveDay7Reward(int multiplier);
  // The rewards this card pays in force (the gem ones in the gem variant).
  const std::vector<std::shared_ptr<RewardData>>& Paid() const;
  bool GemVariant() const;
  int index_ = 0;
};

class DailyReward : public Singleton<DailyReward>, public IDailyReward {
 public:
  static constexpr std::string_view FIRST_COLLECTEDTIME_KEY = "First_CollectedTime_";
  static constexpr std::string_view COLLECTEDTIME_KEY = "CollectedTime_";
  static constexpr std::string_view COLLECTED_DAY_KEY = "CollectedDay_";
  static constexpr int DAY_COUNT = 7;

  // The panel in code, with its seven cards from `daysFile` (hidden).
  static DailyReward* Build(engine::ui::RectTransform* parent,
                            const std::filesystem::path& daysFile,
                            const std::filesystem::path& rewardsDir);

  std::vector<engine::Ref<DRewardItem>> dailyRewardItems;
  engine::Ref<engine::ui::Button> collectButton;
  engine::Ref<engine::ui::Button> adButton;
  engine::Ref<UIPanelAnimation> mainPanel;
  engine::Ref<engine::ui::Button> closeButton;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;

  // IDailyReward.
  bool IsRewardAvailable() const override;
  std::chrono::seconds TimeLeft() const override;
  void Open() override;
  engine::Event<>& OnRewardClaimed() override { return onRewardClaimed_; }

  void Close();
  bool IsSecondDay() const;
  // The moment the countdown runs from (the first start before the second day).
  engine::SystemTime LastCollectedDate() const;
  bool IsCurrentDayCollected() const { return isCurrentDayCollected_; }
  // The card to collect, or -1.
  int CurrentCard() const;

  // Collects the current day plainly; refused (logged) when nothing is
  // collectable or the doubling ad is on screen.
  void OnCollectButtonClick();
  // Asks for the doubling ad; both buttons are off until it answers.
  void OnAdButtonClick();
  // Collects the current day doubled, once the ad has paid.
  void OnRewardedAd();
  bool IsAdPending() const { return adPending_; }

 private:
  struct State {
    int current = -1;   // the current card, or -1
    int collected = 0;  // cards 0..collected-1 are collected
    bool available = false;
    bool resetDay = false;  // "CollectedDay_" goes back to 0
  };
  State Evaluate() const;
  void Refresh();
  void Collect(bool isDouble);
  void SetButtons(bool on);
  std::optional<engine::SystemTime> ReadDate(std::string_view key) const;
  int StoredDay() const;

  engine::Event<> onRewardClaimed_;
  bool isCurrentDayCollected_ = false;
  bool adPending_ = false;
};

// The collect button's label: the collect text, or the time to the next reward.
class DailyRewardCollectButton : public engine::Component {
 public:
  std::string collectText = "COLLECT";
  std::string collectInText = "COLLECT IN";
  engine::Ref<engine::ui::Text> textComp;

  void OnCloned(const engine::CloneMap& map) override;
  void OnEnable() override;
  void OnDisable() override;

  // "COLLECT", or "COLLECT IN\n5H 12M".
  static std::string Label(bool available, std::chrono::seconds timeLeft,
                           const std::string& collectText, const std::string& collectInText);
  void Refresh();

 private:
  engine::Routine TextUpdate();
  engine::RoutineId routine_;
};

}  // namespace game
