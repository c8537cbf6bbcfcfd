#pragma once
// This run's shop tabs, read once from assets/cosmetics/: the worm-skin tab
// the settings' wormData names (skins.json unless it says otherwise), then
// trails.json and backgrounds.json, in that order. A tab file that is missing
// or malformed is logged with the file and field and left out; the tabs that
// loaded stay. Item data is shared by the shop, the rewards and the setters.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/SkinShopDataSo.h"

namespace game {

class CosmeticCatalog {
 public:
  // Loads on first use from the assets folder.
  static CosmeticCatalog& Current();
  // Replaces this run's tabs with the ones read from `dir`.
  static CosmeticCatalog& LoadCurrent(const std::filesystem::path& dir,
                                      const std::string& skinsFile = "skins.json");

  // The tab files in shop order.
  static std::vector<std::string> TabFiles(const std::string& skinsFile);

  void Load(const std::filesystem::path& dir, const std::string& skinsFile = "skins.json");

  const std::vector<std::shared_ptr<SkinShopDataSo>>& Tabs() const { return tabs_; }
  // The last tab with that title, or null.
  SkinShopDataSo* FindTab(const std::string& title) const;
  SkinShopDataSo* FindTab(CosmeticKind kind) const;
  // The first item of the tab with that name, or null.
  ShopItemData* Find(const std::string& tabTitle, const std::string& itemName) const;
  // Every problem met while loading, one line each.
  const std::vector<std::string>& Errors() const { return errors_; }
  bool loaded = false;

 private:
  std::vector<std::shared_ptr<SkinShopDataSo>> tabs_;
  std::vector<std::string> errors_;
};

}  // namespace game
