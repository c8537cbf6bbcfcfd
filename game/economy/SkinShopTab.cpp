/*
 * Fills one shop tab with cards and carries a click on a card through to payment or an ad,
 * ownership and equipping. Load walks the flat item list and the groups side by side, so card i
 * belongs to item i. A click ends in EquipShopItem once the item is owned, either at once or later
 * through OnRewardedAd. The name stored there is what the next Load reads to mark the equipped
 * card.
 */
#include "game/economy/SkinShopTab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/PlayerRankSource.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/ShopItemButton.h"
#include "game/economy/SkinShopDataSo.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"

namespace game {
namespace {

// A static list, because ItemDatas returns a reference that must outlive the call when the tab has
// no data.
const std::vector<std::shared_ptr<ShopItemData>>& NoItems() {
  static const std::vector<std::shared_ptr<ShopItemData>> none;
  return none;
}

}  // namespace

const std::vector<std::shared_ptr<ShopItemData>>& SkinShopTab::ItemDatas() const {
  return skinData ? skinData->ShopItemDatas() : NoItems();
}

std::string SkinShopTab::PurchaseId(const ShopItemData& item) {
  std::string name = item.itemName;
  const auto first = name.find_first_not_of(" \t");
  const auto last = name.find_last_not_of(" \t");
  // A name of only blanks has no first character to find and becomes empty, so the id then ends in
  // the underscore; " Red Hat " gives "Red Hat".
  name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  return item.AnalyticID() + "_" + name;
}

void SkinShopTab::Load() {
  itemButtons_.clear();
  grids_.clear();
  currentItemButton_ = nullptr;
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  activeItemName_ = store ? store->GetString(title, "") : std::string();
  const auto& items = ItemDatas();
  // With nothing stored yet, the first item of the first group counts as the equipped one. This
  // only sets the name in memory; the store is written when something is equipped by a click.
  if (activeItemName_.empty() && skinData && !skinData->Groups().empty() &&
      !skinData->Groups().front().items.empty() && skinData->Groups().front().items.front())
    activeItemName_ = skinData->Groups().front().items.front()->itemName;

  const size_t n = items.size();
  size_t g = 0;
  // The flat index just past the current group. With groups of 3 and 2 items it starts at 3; after
  // card 2 the second grid is made and it becomes 5, so cards 3 and 4 go there.
  size_t groupEnd =
      skinData && !skinData->Groups().empty() ? skinData->Groups()[0].items.size() : 0;
  const int rank = PlayerRankSource::CurrentRank();
  const bool gems = !ABTestManager::CurrencyTest.IsControlGroup();
  engine::GameObject* parent = itemsParent.get() ? itemsParent.get() : &gameObject();
  auto makeGrid = [&](size_t group) {
    const std::string groupTitle = skinData ? skinData->Groups()[group].groupTitle : "";
    engine::GameObject* grid = gridTemplate ? gridTemplate(*parent, groupTitle) : nullptr;
    if (!grid) grid = engine::GameObject::Create(groupTitle, &parent->transform());
    grids_.emplace_back(grid);
    return grid;
  };
  if (n > 0) makeGrid(0);
  for (size_t i = 0; i < n; ++i) {
    engine::GameObject* grid = grids_[g].get();
    ShopItemButton* card = cardTemplate ? cardTemplate(*grid) : nullptr;
    if (!card)
      card = engine::GameObject::Create("Card", &grid->transform())->AddComponent<ShopItemButton>();
    // Added for a null item too, which keeps the card indexes equal to the item indexes; such a
    // card gets no data and its clicks are ignored.
    itemButtons_.emplace_back(card);
    if (items[i]) {
      card->gameObject().SetName("Card_" + items[i]->itemName);
      card->LoadData(items[i], this, i == 0, rank, gems);
      if (items[i]->itemName == activeItemName_) {
        currentItemButton_ = card;
        card->Equip();
      }
    }
    // Every place closes its group, an empty one too, so each group keeps its grid.
    if (i + 1 == groupEnd && g + 1 < skinData->Groups().size()) {
      ++g;
      groupEnd += skinData->Groups()[g].items.size();
      makeGrid(g);
    }
  }
}

void SkinShopTab::OnItemButtonClicked(ShopItemButton* card) {
  if (!card || !card->ItemData()) return;
  ShopItemData* item = card->ItemData();
  // An unowned ad item leaves before the payment code, so it can't be bought with currency.
  if (item->IsAd() && !item->IsPurchased()) {
    if (card->placementID == RewardedAdPlacementID::None) return;
    // The answer comes through a callback, so both are held as refs and looked up again then,
    // rather than as raw pointers.
    engine::Ref<ShopItemButton> clicked(card);
    engine::Ref<SkinShopTab> self(this);
    TideWrapper::ShowRewardedVideo(PlacementName(card->placementID),
                                   [self, clicked](TideRVResult result) {
                                     if (SkinShopTab* tab = self.get())
                                       tab->OnRewardedAd(result, clicked.get());
                                   });
    return;
  }
  if (!item->IsPurchased()) {
    bool paid = false;
    // The test group picks the currency, and Load passes the same choice to the cards, so the two
    // must agree.
    if (ABTestManager::CurrencyTest.IsControlGroup()) {
      CoinManager* coins = CoinManager::Instance();
      paid = coins && coins->CanPay(item->Price()) &&
             coins->TryPay(item->Price(), ResourceItemType::Cosmetics, PurchaseId(*item));
    } else {
      GemManager* gems = GemManager::Instance();
      paid = gems && gems->CanPay(item->Price()) &&
             gems->TryPay(item->Price(), ResourceItemType::Cosmetics, PurchaseId(*item));
    }
    if (paid) card->Purchase();
  }
  // Asked again after the payment: an item owned before and one just bought both get equipped,
  // while a failed payment leaves the current card as it was.
  if (item->IsPurchased()) {
    // Comes before the new card is equipped, so clicking the current card again still ends with it
    // shown as equipped.
    if (ShopItemButton* current = currentItemButton_.get()) current->ShowOwned();
    currentItemButton_ = card;
    EquipShopItem();
  }
}

void SkinShopTab::EquipShopItem() {
  ShopItemButton* current = currentItemButton_.get();
  if (!current || !current->ItemData()) return;
  current->Equip();
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetString(title, current->ItemData()->itemName);
}

void SkinShopTab::OnRewardedAd(TideRVResult result, ShopItemButton* card) {
  switch (result) {
    case TideRVResult::Success:
      if (!card || !card->ItemData()) return;
      card->Purchase();
      // The player may have equipped another card while the ad ran, so the current card is read
      // now and not at the click.
      if (ShopItemButton* current = currentItemButton_.get())
        if (current != card) current->ShowOwned();
      currentItemButton_ = card;
      EquipShopItem();
      return;
    case TideRVResult::NoInternet:
      if (NoInternetUI* ui = NoInternetUI::Instance()) ui->ShowPanel();
      return;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      return;
  }
}

// Matches the rank exactly: at rank 5 a locked item for rank 5 is found, but one for rank 4 is
// not. Null when there is none.
ShopItemData* SkinShopTab::GetUnlockableItem() const {
  const int rank = PlayerRankSource::CurrentRank();
  for (const auto& ref : itemButtons_)
    if (ShopItemButton* card = ref.get())
      if (ShopItemData* item = card->ItemData())
        if (item->UnlockRank() == rank && item->IsLocked()) return item;
  return nullptr;
}

// Finds the card by item name, not by object, and unlocks the first match only.
void SkinShopTab::CheckUnlockAbleItem(const ShopItemData& data) {
  for (const auto& ref : itemButtons_)
    if (ShopItemButton* card = ref.get())
      if (ShopItemData* item = card->ItemData())
        if (item->itemName == data.itemName) {
          card->Unlock();
          return;
        }
}

}  // namespace game
