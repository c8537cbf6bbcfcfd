#pragma once
// The shop screen and its card of free daily coins: a fixed number of coins
// once per local calendar day for free, and once more per day after a
// rewarded ad. A claim's day is stored before its coin blast, so an
// interrupted claim is not repeated; a stored day after today (the clock was
// set back) counts as claimed. Days are the local date as YYYY-MM-DD.
#include <functional>
#include <string>
#include <string_view>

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

class Shop : public Singleton<Shop>, public IShop {
 public:
  // The panel in code (hidden) with the free-coins card.
  static Shop* Build(engine::ui::RectTransform* parent);

  engine::Ref<UIPanelAnimation> shopPanelAnimation;
  engine::Ref<ShopCoinReward> coinReward;

  void OnCloned(const engine::CloneMap& map) override;
  void Open() override;
  void Close();
  bool IsOpen() const;
};

}  // namespace game
