#pragma once
// Builds the cosmetics shop panel in code from this run's tabs
// (CosmeticCatalog): the tab buttons, one page of cards per tab, the ad
// button for 300 coins or gems and the close button. The panel starts hidden.
namespace engine::ui {
class RectTransform;
}

namespace game {

class SkinShop;

class SkinShopBuilder {
 public:
  SkinShopBuilder() = delete;
  static SkinShop* Build(engine::ui::RectTransform* parent);
};

}  // namespace game
