#pragma once
// The shop's offer records and their cards. An offer is read from
// assets/shop/offers.json: its title, badges, a featured coin reward, the
// rewards and bonus rewards it lists, its store product id and the price text
// its card shows. Nothing is sold: there is no store in the game, so a card's
// price button shows the price and is not interactive, and no card grants
// anything. A malformed offer is reported with the file and the field and
// its card stays hidden.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

class RewardData;
class RewardItem;

// One line of an offer.
struct SpecialOfferItem {
  std::string title;
  std::string Icon;
  float reward = 0.0f;
};

// Which card of the shop shows an offer.
enum class ShopOfferSlot { StarterPack, SafetyNet, Extra };

struct SpecialOfferSO {
  // The record's own name in the file ("starter_pack").
  std::string id;
  ShopOfferSlot slot = ShopOfferSlot::Extra;
  std::string productId;
  std::string priceText;
  std::vector<SpecialOfferItem> rewardItems;
  std::string offerTitle = "Starter Pack";
  bool isPopular = false;
  std::string PopularText = "POPULAR!";
  bool isSale = false;
  int SalePercent = 50;
  bool isValue = false;
  int ValuePercent = 25;
  bool hasTimeLimit = false;
  std::shared_ptr<const RewardData> featuredCoin;
  std::vector<std::shared_ptr<const RewardData>> rewards;
  std::vector<std::shared_ptr<const RewardData>> bonus;
};

// {"format": 1, "offers": [{"id": "starter_pack", "card": "starterPack",
//   "productId": "...", "price": "$4.99", "title": "Starter Pack",
//   "featuredCoin": "Coins1000", "rewards": ["UnlimitedLife30"], "bonus": [],
//   "popular": "POPULAR!", "sale": 50, "value": 25, "timeLimit": true}]}
// naming reward assets of `rewardsDir`. A malformed offer is logged with the
// file and its field and left out; the others load.
std::vector<std::shared_ptr<const SpecialOfferSO>> LoadShopOffers(
    const std::filesystem::path& file, const std::filesystem::path& rewardsDir);

// The small row view of one offer line.
class OfferItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> title_text;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> reward_text;

  void OnCloned(const engine::CloneMap& map) override;
  // The reward text is "x" + the reward, set only when it is not 0.
  void SetOfferItem(const std::string& sprite, const std::string& title, float reward);
};

// An offer line's reward as a component: it keeps a whole number and only
// tells it to the log. Nothing here pays.
class RewardBase : public engine::Component {
 public:
  int64_t reward = 0;
  virtual void SetReward(float value) { reward = static_cast<int64_t>(value); }
  virtual void GetReward() = 0;
};

class CoinReward : public RewardBase {
 public:
  void GetReward() override;
};

class HintReward : public RewardBase {
 public:
  void GetReward() override;
};

class PickUpReward : public RewardBase {
 public:
  void GetReward() override;
};

// Lists the first offer's lines under `rewardsParent`, each an OfferItem from
// `itemPrefab` with a reward component by its title ("Coin...", "Hand",
// "Hint"). It grants nothing.
class SpecialOffer : public engine::Component {
 public:
  engine::Ref<OfferItem> itemPrefab;
  engine::Ref<engine::ui::RectTransform> rewardsParent;
  std::vector<std::shared_ptr<const SpecialOfferSO>> specialOffers;
  std::vector<engine::Ref<RewardBase>> rewards;
  // The rows' spacing, top to bottom.
  float rowStep = 110.0f;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;
  void GetReward();
};

class ShopOffer : public engine::Component {
 public:
  std::shared_ptr<const SpecialOfferSO> offerData;
  engine::Ref<engine::ui::Text> offerTitle;
  engine::Ref<engine::GameObject> popularBadge;
  engine::Ref<engine::GameObject> saleBadge;
  engine::Ref<engine::GameObject> valueBadge;
  engine::Ref<engine::ui::Text> popularText;
  engine::Ref<engine::ui::Text> saleBadgeText;
  engine::Ref<engine::ui::Text> valueBadgeText;
  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<engine::GameObject> timerBackground;
  engine::Ref<engine::ui::RectTransform> rewardContainer;
  engine::Ref<engine::ui::RectTransform> bonusContainer;
  // The reward view copied for each reward; inactive itself.
  engine::Ref<RewardItem> rewardItemTemplate;
  engine::Ref<engine::ui::Image> coinIcon;
  engine::Ref<engine::ui::Text> coinText;
  // Shows the price; never interactive, since nothing is sold.
  engine::Ref<engine::ui::Button> priceButton;
  engine::Ref<engine::ui::Text> priceText;
  bool isExpired = false;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;
  void Update() override;

  void ApplyOfferData();
  void RefreshBonusUI();
  // "5h 7m" of the time left; "00:00:00" once it is over.
  void UpdateTimer();

  static std::string TimerText(long long minutesLeft);

 private:
  void MakeViews(engine::ui::RectTransform* container,
                 const std::vector<std::shared_ptr<const RewardData>>& list);
};

}  // namespace game
