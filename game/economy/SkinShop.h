#pragma once
// The cosmetics shop panel: one page per tab (skins, trails, backgrounds),
// the tab buttons, and a rewarded-ad button that pays 300 coins, or gems in
// the currency test's variant. Closing it during play restarts the level
// when the equipped skin changed since it opened (or last restarted).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class SkinShopTab;
class IUIPanel;

class SkinShop : public Singleton<SkinShop> {
 public:
  static constexpr const char* AD_PLACEMENT = "SKINSHOP_EXTRA_COIN_RV";
  static constexpr int AD_REWARD = 300;

  // The tab pages and their buttons, in the same order.
  std::vector<engine::Ref<SkinShopTab>> tabs;
  std::vector<engine::Ref<engine::ui::Button>> tabButtons;
  engine::Ref<engine::ui::Button> defaultOpenedButton;
  engine::Ref<engine::ui::Button> adButton;
  engine::Ref<engine::GameObject> gem_icon;
  // The panel shown and hidden; its object is switched on and off.
  engine::Ref<engine::GameObject> mainPanel;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Open();
  void Close();
  bool IsOpen() const;
  void OnButtonClicked(engine::ui::Button* clicked);
  void InitializeTab(SkinShopTab& tab);
  void OnRewardedAdSuccess();
  // The tab with that title (the last one when several), or null.
  SkinShopTab* FindTab(const std::string& title) const;
  SkinShopTab* CurrentTab() const;

  const std::string& StartWormSkinName() const { return startWormSkinName_; }

 private:
  void CheckNotification(int64_t change);
  void ChangeTab(engine::ui::Button* clicked);

  std::string startWormSkinName_;
  engine::Ref<engine::ui::Button> currentButton_;
  engine::Ref<engine::ui::Button> prevButton_;
  float baseTabHeight_ = 0.0f;  // the tab buttons' height, from the first one at start
  std::shared_ptr<engine::Subscription> coinListener_;
  bool started_ = false;
};

}  // namespace game
