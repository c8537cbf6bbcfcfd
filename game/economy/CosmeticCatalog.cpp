/*
 * Keeps the run's shop tabs in a GameContext slot and rebuilds them from JSON on each Load.
 * Current loads on demand, while LoadCurrent reloads whatever is there. Raw pointers handed out by
 * the lookups belong to the tabs, so a later Load can leave them dangling unless the caller shares
 * ownership.
 */
#include "game/economy/CosmeticCatalog.h"

#include "engine/core/Log.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameContext.h"

namespace game {

CosmeticCatalog& CosmeticCatalog::Current() {
  CosmeticCatalog& catalog = GameContext::Current().Slot<CosmeticCatalog>();
  if (!catalog.loaded) catalog.Load(AssetsRoot::Get() / "cosmetics");
  return catalog;
}

CosmeticCatalog& CosmeticCatalog::LoadCurrent(const std::filesystem::path& dir,
                                              const std::string& skinsFile) {
  CosmeticCatalog& catalog = GameContext::Current().Slot<CosmeticCatalog>();
  catalog.Load(dir, skinsFile);
  return catalog;
}

std::vector<std::string> CosmeticCatalog::TabFiles(const std::string& skinsFile) {
  return {skinsFile.empty() ? std::string("skins.json") : skinsFile, "trails.json",
          "backgrounds.json"};
}

void CosmeticCatalog::Load(const std::filesystem::path& dir, const std::string& skinsFile) {
  tabs_.clear();
  errors_.clear();
  // Set before any file is read, so a run whose tabs all fail does not read the folder again at
  // every Current call.
  loaded = true;
  for (const std::string& name : TabFiles(skinsFile)) {
    auto file = CosmeticTabFile::Load(dir / name);
    if (!file) {
      engine::log::Error("SHOP::: {}; the tab is left out", file.error);
      errors_.push_back(file.error);
      continue;
    }
    for (const std::string& e : file.value.entryErrors) {
      engine::log::Error("SHOP::: {}; the entry gets an empty card", e);
      errors_.push_back(e);
    }
    tabs_.push_back(SkinShopDataSo::FromFile(file.value));
  }
}

SkinShopDataSo* CosmeticCatalog::FindTab(const std::string& title) const {
  // The loop runs on after a match, so of two tabs with one title the later wins; the lookup by
  // kind stops at the first.
  SkinShopDataSo* found = nullptr;
  for (const auto& tab : tabs_)
    if (tab->title == title) found = tab.get();
  return found;
}

SkinShopDataSo* CosmeticCatalog::FindTab(CosmeticKind kind) const {
  for (const auto& tab : tabs_)
    if (tab->kind == kind) return tab.get();
  return nullptr;
}

ShopItemData* CosmeticCatalog::Find(const std::string& tabTitle,
                                    const std::string& itemName) const {
  SkinShopDataSo* tab = FindTab(tabTitle);
  if (!tab) return nullptr;
  for (const auto& item : tab->ShopItemDatas())
    if (item && item->itemName == itemName) return item.get();
  return nullptr;
}

}  // namespace game
