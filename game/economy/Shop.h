#pragma once
// The shop screen and its card of free daily coins: a fixed number of coins
// once per local calendar day for free, and once more per day after a
// rewarded ad. A claim's day is stored before its coin blast, so an
// interrupted claim is not repeated; a stored day after today (the clock was
// set back) counts as claimed. Days are the local date as YYYY-MM-DD.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/Singleton.h"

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

class ShopOffer;
struct SpecialOfferSO;
class UIPanelAnimation;

class ShopCoinReward : public engine::Component {
 public:
  static constexpr std::string_view LAST_FREE_CLAIM_KEY = "DailyFreeCoinClaim";
  static constexpr std::string_view LAST_AD_CLAIM_KEY = "DailyFreeCoinAdClaim";

  engine::Ref<engine::ui::Button> freeButton;
  engine::Ref<engine::ui::Button> watchAdButton;
  engine::Ref<engine::ui::Text> coinCountText;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Image> coinImage;
  int coinAmount = 100;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;

  // The local date, "2026-03-02".
  static std::string Today();
  bool HasFreeToday() const;
  bool HasAdToday() const;
  void RefreshButtons();
  // The texts and the buttons.
  void Refresh();
  void OnFreeButtonClicked();
  void OnAdButtonClicked();
  // Pays one claim of its kind unless already made today.
  void ClaimSequence(bool isAd);

 private:
  bool ClaimedToday(std::string_view key) const;
};

// The shop's scrolling panel: the starter-pack card while the special offer
// has time left, else the safety-net card; the free-coins card; a more-offers
// button that unfolds the extra offer cards. Offer cards show a price only.
class Shop : public Singleton<Shop>, public IShop {
 public:
  static constexpr float COLLAPSED_HEIGHT = 900.0f;
  static constexpr float EXPANDED_HEIGHT = 2100.0f;

  // The panel in code (hidden) with the free-coins card.
  static Shop* Build(engine::ui::RectTransform* parent);
  // The same with the offer cards of `offers` (a card per offer of its slot;
  // a slot without an offer has no card).
  static Shop* Build(engine::ui::RectTransform* parent,
                     const std::vector<std::shared_ptr<const SpecialOfferSO>>& offers);

  engine::Ref<UIPanelAnimation> shopPanelAnimation;
  engine::Ref<ShopCoinReward> coinReward;
  engine::Ref<engine::GameObject> safetyNetOfferButton;
  engine::Ref<engine::GameObject> starterPackObject;
  std::vector<engine::Ref<engine::GameObject>> extraOfferItems;
  engine::Ref<engine::ui::RectTransform> allShopItemsParent;
  engine::Ref<engine::ui::RectTransform> gridLayoutParent;
  engine::Ref<engine::GameObject> moreOffersButton;
  float slideDuration = 0.3f;
  float itemDelay = 0.1f;
  float slideOffset = 200.0f;
  bool offersVisible = false;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;
  void Open() override;
  void Close();
  bool IsOpen() const;
  void RefreshOfferUI();
  void OnMoreOffersClicked();
  void RefreshAllBonusUI();
  // Each active card slides in from the right and fades in, one after another.
  void AnimateShopItems(const std::vector<engine::GameObject*>& items);
  float GridHeight() const;

 private:
  void SetGridHeight(float h);
};

}  // namespace game
