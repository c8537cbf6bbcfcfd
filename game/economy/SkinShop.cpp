/*
 * Runs the cosmetics panel: loads the tab pages, switches between them and hands out the reward
 * for the extra ad. Start loads the tabs and then opens the first page through OnButtonClicked,
 * the same path a tap on a tab button takes. The two lists of pages and buttons are paired by
 * index, so both must be filled in the same order before Start. The equipped skin is read from the
 * key-value store, and startWormSkinName_ holds the name Close compares it with to decide on a
 * restart.
 */
#include "game/economy/SkinShop.h"

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/SkinShopTab.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIWorldPosition.h"

namespace game {
namespace {

std::string StoredSkin() {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  return store ? store->GetString(SkinShopItem::SKIN_KEY, "") : std::string();
}

// The selected tab stands 50 taller in full colour; the one it replaced goes back to the base
// height, greyed and half transparent, its inner pictures at three quarters.
void TintTabButton(engine::ui::Button* b, bool selected, float baseHeight) {
  if (!b) return;
  auto* rect = engine::ui::RectTransform::Of(b->gameObject());
  // A base height of 0 means none has been measured, and the size is left alone. With a base of
  // 100 the selected button becomes 150 tall.
  if (rect && baseHeight > 0.0f)
    rect->SetSizeDelta({rect->sizeDelta().x, baseHeight + (selected ? 50.0f : 0.0f)});
  auto* own = b->gameObject().GetComponent<engine::ui::Image>();
  if (own) own->SetColor(selected ? glm::vec4(1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 0.5f));
  for (engine::ui::Image* img : b->gameObject().GetComponentsInChildren<engine::ui::Image>()) {
    // The button's own picture already has its colour; without this skip its unselected alpha of
    // 0.5 would be raised to 0.75.
    if (img == own) continue;
    glm::vec4 c = img->color();
    c.a = selected ? 1.0f : 0.75f;
    img->SetColor(c);
  }
}

}  // namespace

void SkinShop::Awake() {
  startWormSkinName_ = StoredSkin();
}

void SkinShop::Start() {
  started_ = true;
  // The gem is shown for the same group that OnRewardedAdSuccess pays in gems.
  if (gem_icon) gem_icon->SetActive(!ABTestManager::CurrencyTest.IsControlGroup());
  for (auto& tab : tabs)
    if (SkinShopTab* t = tab.get()) InitializeTab(*t);
  // Loading the tabs wears each tab's item again (the first one on a fresh
  // start), so the skin to compare with on closing is the one worn now.
  startWormSkinName_ = StoredSkin();
  engine::ui::Button* first = defaultOpenedButton.get() ? defaultOpenedButton.get()
                              : tabButtons.empty()      ? nullptr
                                                        : tabButtons.front().get();
  // Measured before the first click below, because that click makes the button 50 taller and the
  // raised height would then become the base.
  if (first)
    if (auto* rect = engine::ui::RectTransform::Of(first->gameObject()))
      baseTabHeight_ = rect->sizeDelta().y;
  OnButtonClicked(defaultOpenedButton.get() ? defaultOpenedButton.get()
                  : tabButtons.empty()      ? nullptr
                                            : tabButtons.front().get());
}

void SkinShop::OnEnable() {
  if (CoinManager* coins = CoinManager::Instance())
    coinListener_ = std::make_shared<engine::Subscription>(coins->OnCoinCountChange().Subscribe(
        [this](int64_t change) { CheckNotification(change); }, this));
}

void SkinShop::OnDisable() {
  coinListener_.reset();
}

void SkinShop::CheckNotification(int64_t) {}

void SkinShop::InitializeTab(SkinShopTab& tab) {
  tab.Load();
}

void SkinShop::Open() {
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(true);
}

bool SkinShop::IsOpen() const {
  const engine::GameObject* panel = mainPanel.get();
  return panel && panel->activeSelf();
}

void SkinShop::Close() {
  const std::string skin = StoredSkin();
  if (GameManager::IsInPlayingState() && skin != startWormSkinName_) {
    if (IGameStateManager* loop = IGameStateManager::Find())
      loop->ChangeState(GameState::LevelLoading);
    // Remembered so that closing again with the same skin does not restart the level a second
    // time.
    startWormSkinName_ = skin;
  }
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(false);
}

void SkinShop::OnButtonClicked(engine::ui::Button* clicked) {
  if (!clicked) return;
  currentButton_ = clicked;
  // Tapping the open tab again changes nothing. prevButton_ moves on only after ChangeTab, which
  // needs the old value to know which button to grey.
  if (clicked != prevButton_.get()) ChangeTab(clicked);
  if (!prevButton_ || prevButton_.get() != currentButton_.get()) prevButton_ = currentButton_;
}

void SkinShop::ChangeTab(engine::ui::Button* clicked) {
  // On the first call there is no previous button, so the loop greys each button but the clicked
  // one; later calls grey just the previous one, after the loop. The double bound leaves out a
  // button without a page, or a page without a button.
  for (size_t i = 0; i < tabButtons.size() && i < tabs.size(); ++i) {
    const bool on = tabButtons[i].get() == clicked;
    if (SkinShopTab* t = tabs[i].get()) t->gameObject().SetActive(on);
    if (on)
      TintTabButton(clicked, true, baseTabHeight_);
    else if (!prevButton_)
      TintTabButton(tabButtons[i].get(), false, baseTabHeight_);
  }
  if (prevButton_) TintTabButton(prevButton_.get(), false, baseTabHeight_);
}

SkinShopTab* SkinShop::CurrentTab() const {
  for (size_t i = 0; i < tabButtons.size() && i < tabs.size(); ++i)
    if (tabButtons[i].get() == currentButton_.get()) return tabs[i].get();
  return nullptr;
}

SkinShopTab* SkinShop::FindTab(const std::string& title) const {
  SkinShopTab* found = nullptr;
  // The loop goes on after a hit, which is what lets the last of several equal titles win.
  for (const auto& tab : tabs)
    if (SkinShopTab* t = tab.get(); t && t->Title() == title) found = t;
  return found;
}

void SkinShop::OnRewardedAdSuccess() {
  // The blast starts at the ad button, or at the origin when there is none. The amount is
  // AD_REWARD in both branches; the test group decides only the currency.
  const glm::vec3 from =
      adButton ? UIWorldPosition::Of(adButton->gameObject().transform()) : glm::vec3(0.0f);
  if (ABTestManager::CurrencyTest.IsControlGroup()) {
    if (UICoinBlast* blast = UICoinBlast::Instance())
      blast->DoBlast(ResourceItemType::RewardedVideo, AD_PLACEMENT, from, AD_REWARD,
                     UICoinBlast::BLAST_RADIUS);
  } else if (UIGemBlast* blast = UIGemBlast::Instance()) {
    blast->DoBlast(ResourceItemType::RewardedVideo, AD_PLACEMENT, from, AD_REWARD,
                   UIGemBlast::BLAST_RADIUS);
  }
}

}  // namespace game
