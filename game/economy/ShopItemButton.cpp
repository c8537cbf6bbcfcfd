/*
 * Turns an item's stored flags into one of the card's looks and passes purchases, unlocks and
 * equips on to the item. LoadData subscribes to the item's events first, then picks the look.
 * Purchase and Unlock may take two passes: the first has the item write its flag and raise its
 * event, the event calls the same method again, and the second pass finds the flag set and draws
 * the look.
 */
#include "game/economy/ShopItemButton.h"

#include <fmt/format.h>

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/economy/BackgroundSetter.h"
#include "game/economy/ShopItemData.h"

namespace game {
namespace {

using Parts = std::initializer_list<const engine::Ref<engine::GameObject>*>;

// Takes pointers so that the lists copy no Refs; an unset part is skipped. A part in neither list
// keeps its state from the previous look.
void Switch(Parts on, Parts off) {
  for (const auto* p : off)
    if (engine::GameObject* g = p->get()) g->SetActive(false);
  for (const auto* p : on)
    if (engine::GameObject* g = p->get()) g->SetActive(true);
}

}  // namespace

void ShopItemButton::SetInteractable(bool on) {
  interactable_ = on;
  if (engine::ui::Button* b = button.get()) b->SetInteractable(on);
}

// Keeps the colour without the tint, so LoadData can combine it with a new item's tint.
void ShopItemButton::SetIconColor(const glm::vec4& c) {
  iconColor_ = c;
  // The icons are white shapes: the item's own tint, darkened with the card.
  if (engine::ui::Image* img = iconImg.get()) img->SetColor(c * itemTint_);
}

void ShopItemButton::LoadData(std::shared_ptr<ShopItemData> itemData, SkinShopTab* shop,
                              bool isDefault, int currentRank, bool gemVariant) {
  if (!itemData) return;
  itemData_ = std::move(itemData);
  ShopItemData* item = itemData_.get();
  // Subscribed before any Purchase or Unlock below, since their first pass draws nothing itself
  // and relies on the event coming back.
  purchaseListener_ = std::make_shared<engine::Subscription>(
      item->PurchaseEvent.Subscribe([this] { Purchase(); }, this));
  unlockListener_ = std::make_shared<engine::Subscription>(
      item->UnlockEvent.Subscribe([this] { Unlock(); }, this));
  shop_ = shop;
  gemVariant_ = gemVariant;
  if (gemVariant)
    if (engine::GameObject* g = gemImage.get()) g->SetActive(true);

  if (item->UnlockMethod() == ShopItemData::UnlockType::Rank)
    priceString_ = fmt::format("Rank {}", item->UnlockRank());
  else if (item->UnlockMethod() == ShopItemData::UnlockType::LuckyWheel)
    priceString_ = "Lucky Wheel";
  else
    priceString_ = fmt::format("{}", item->Price());
  if (engine::ui::Text* t = priceText.get()) t->SetText(priceString_);

  itemTint_ = item->IconColor();
  auto* background = dynamic_cast<BackgroundShopItem*>(item);
  if (background && background->icon.empty()) {
    // A background shows a small copy of its own picture, upright like the screen.
    if (engine::ui::Image* img = iconImg.get()) {
      engine::Sprite thumb;
      thumb.texture = BackgroundSetter::Draw(background->picture, 54, 96);
      thumb.size = {54.0f, 96.0f};
      thumb.name = "Background_" + item->itemName;
      img->SetSprite(thumb);
      img->rectTransform()->SetSizeDelta({84.0f, 150.0f});
      // The thumbnail already carries the picture's colours, so the item's blended tint must not
      // be applied on top.
      itemTint_ = glm::vec4(1.0f);
      img->SetColor(iconColor_);
    }
  } else if (!item->Icon().empty()) {
    if (engine::ui::Image* img = iconImg.get()) {
      img->SetSprite(engine::ui::SpriteFactory::Default().Get(item->Icon()));
      img->SetColor(iconColor_ * itemTint_);
    }
  }
  if (engine::GameObject* g = purchasedBg.get()) g->SetActive(false);

  if (isDefault) Purchase();
  if (item->IsPurchased()) Purchase();
  // The rank has to be passed, not just reached: with UnlockRank 5, a currentRank of 6 unlocks the
  // item, while 5 locks it unless its flag is set.
  if (!item->IsPurchased() && item->IsLocked()) {
    // An unlock flag already written (by the rank reward or the wheel) keeps
    // the item for sale at every build, whatever the rank says.
    if (item->UnlockRank() < currentRank || item->IsUnlocked())
      Unlock();
    else
      Lock();
  }
  // Comes after the lock check, so an ad item replaces the look chosen there and a price of 0
  // makes the item owned at once.
  if (!item->IsPurchased()) {
    if (item->IsAd())
      Ad();
    else if (item->Price() == 0)
      Purchase();
    else if (!item->IsLocked())
      Unlock();  // a coin item's for-sale look; it writes no flag
  }
}

void ShopItemButton::Purchase() {
  if (itemData_ && !itemData_->IsPurchased()) {
    // The item's event comes back here; the look follows below.
    itemData_->Purchase();
    return;
  }
  ShowOwned();
}

void ShopItemButton::ShowOwned() {
  state_ = State::Owned;
  SetInteractable(true);
  Switch({&purchasedBg, &equip_text}, {&lockImage, &lockedBg, &unlockBg, &equippedBg,
                                       &purchase_text, &equippedOutline, &adImage});
  SetIconColor(glm::vec4(1.0f));
}

void ShopItemButton::Unlock() {
  if (itemData_ && itemData_->IsLocked() && !itemData_->IsUnlocked()) {
    itemData_->Unlock();
    return;
  }
  state_ = State::ForSale;
  SetInteractable(true);
  // The lock Lock showed goes with it.
  Switch({&unlockBg, &purchase_text}, {&lockedBg, &lockImage, &purchasedBg, &equippedBg,
                                       &equip_text, &equippedOutline, &adImage});
  SetIconColor(glm::vec4(1.0f));
  if (engine::GameObject* g = gemImage.get()) g->SetActive(gemVariant_);
  // Replaces a text such as "Rank 5" with the price, now that the item can be bought.
  if (itemData_) priceString_ = fmt::format("{}", itemData_->Price());
  if (engine::ui::Text* t = priceText.get()) t->SetText(priceString_);
}

void ShopItemButton::Lock() {
  state_ = State::Locked;
  SetInteractable(false);
  Switch({&lockedBg, &lockImage}, {&purchasedBg, &unlockBg, &equippedOutline, &equip_text});
  // "Rank n" or "Lucky Wheel" in place of a price: no currency beside it.
  if (engine::GameObject* g = gemImage.get()) g->SetActive(false);
  // Black times the tint stays black: (0.75, 0.75, 0.78, 1) gives (0, 0, 0, 1), a silhouette of
  // the icon.
  SetIconColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// Shares the locked background but stays clickable, undoing the disabled button of a Lock that
// LoadData may have called just before.
void ShopItemButton::Ad() {
  state_ = State::Ad;
  SetInteractable(true);
  Switch({&lockedBg, &adImage},
         {&purchasedBg, &unlockBg, &purchase_text, &equippedOutline, &equip_text});
}

// Ownership is not checked here, so the caller has to ensure it. The button stays disabled until
// another look, such as ShowOwned, enables it.
void ShopItemButton::Equip() {
  if (itemData_) itemData_->EquipSkin();
  state_ = State::Equipped;
  SetInteractable(false);
  Switch({&equippedBg, &equippedOutline},
         {&lockedBg, &lockImage, &unlockBg, &purchasedBg, &purchase_text, &equip_text, &adImage});
}

// The listeners hold a raw pointer to this card, and the shared item can outlive it.
void ShopItemButton::OnDestroy() {
  purchaseListener_.reset();
  unlockListener_.reset();
}

}  // namespace game
