/*
 * Keeps purchases and unlocks as integer flags in the key-value store, builds items from records
 * and equips them by kind. Purchase and Unlock write a flag, then raise an event through which a
 * shop card redraws itself. A trail or background is equipped through its live controller or
 * setter if there is one, with a fallback otherwise.
 */
#include "game/economy/ShopItemData.h"

#include "engine/storage/KeyValueStore.h"
#include "game/economy/BackgroundSetter.h"
#include "game/economy/CoinManager.h"
#include "game/economy/TrailController.h"
#include "game/puzzle/WormAssets.h"

namespace game {
namespace {

// Without a store or an entry for the key, an item reads as not purchased and not unlocked.
int Flag(const std::string& key) {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  return store ? store->GetInt(key, 0) : 0;
}

void SetFlag(const std::string& key) {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) store->SetInt(key, 1);
}

}  // namespace

bool ShopItemData::CanUnlock() const {
  const CoinManager* coins = CoinManager::Instance();
  return coins && coins->CanPay(price);
}

// The item's name is part of the saved key, so renaming an item loses its stored purchase.
bool ShopItemData::IsPurchased() const {
  return Flag(PurchaseID() + itemName) != 0;
}

bool ShopItemData::IsUnlocked() const {
  return Flag(UnlockID() + itemName) != 0;
}

void ShopItemData::PurchaseSkin() {
  SetFlag(PurchaseID() + itemName);
}

void ShopItemData::UnlockSkin() {
  SetFlag(UnlockID() + itemName);
}

// The flag goes first because the card's listener checks IsPurchased and would otherwise ask for
// the purchase again. No coins are taken here.
void ShopItemData::Purchase() {
  PurchaseSkin();
  PurchaseEvent.Raise();
}

void ShopItemData::Unlock() {
  UnlockSkin();
  UnlockEvent.Raise();
}

std::shared_ptr<ShopItemData> ShopItemData::FromRecord(CosmeticKind kind,
                                                       const CosmeticItemRecord& record) {
  std::shared_ptr<ShopItemData> item;
  switch (kind) {
    case CosmeticKind::Skin:
      item = std::make_shared<SkinShopItem>();
      break;
    case CosmeticKind::Trail: {
      auto trail = std::make_shared<ParticleSkinItem>();
      trail->trail = record.trail;
      item = trail;
      break;
    }
    case CosmeticKind::Background: {
      auto background = std::make_shared<BackgroundShopItem>();
      background->isTextWhite = record.isTextWhite;
      background->picture = record.picture;
      item = background;
      break;
    }
  }
  item->itemName = record.itemName;
  item->price = record.price;
  // The cast is unchecked, so the record's numbers have to match the values of UnlockType.
  item->unlockType = static_cast<UnlockType>(record.unlockType);
  item->unlockRank = record.unlockRank;
  item->icon = record.icon;
  return item;
}

// Uses the first colour of the skin's palette; an empty palette gives white, which leaves the
// icon's own colours unchanged.
glm::vec4 SkinShopItem::IconColor() const {
  const WormAssets& assets = WormAssets::Shared();
  const WormSkinData* skin = assets.FindSkin(itemName);
  const auto& palette = assets.Palette(skin ? skin->palette : std::string());
  return palette.empty() ? glm::vec4(1.0f) : palette.front();
}

void SkinShopItem::EquipSkin() {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetString(SKIN_KEY, itemName);
}

glm::vec4 ParticleSkinItem::IconColor() const {
  return trail ? trail->colorA : glm::vec4(0.75f, 0.75f, 0.78f, 1.0f);
}

void ParticleSkinItem::EquipSkin() {
  if (TrailController* controller = TrailController::Instance())
    controller->EquipItem(this);
  else
    TrailController::StoreEquipped(*this);
}

// The even blend of both ends: a channel of 0.2 at the top and 0.6 at the bottom gives 0.4.
glm::vec4 BackgroundShopItem::IconColor() const {
  return glm::mix(picture.top, picture.bottom, 0.5f);
}

// Without a setter only the name is stored, so the picture and text colour have to be looked up
// from it later.
void BackgroundShopItem::EquipSkin() {
  if (BackgroundSetter* setter = BackgroundSetter::Instance())
    setter->SetBackground(picture, itemName, isTextWhite);
  else if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetString(BackgroundSetter::BACKGROUND_KEY, itemName);
}

}  // namespace game
