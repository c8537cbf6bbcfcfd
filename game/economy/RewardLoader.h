#pragma once
// Reads reward assets: assets/rewards/<name>.json, one reward each
// (docs/cosmetics.md): {"format": 1, "kind": "coins", "count": 25,
// "icon": "Coin"}; a power-up names its "powerUp", a cosmetic its "tab" and
// "itemName". A missing or malformed file, an unknown kind or key fails with
// the file and the field; a folder load logs each bad file and goes on.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"
#include "game/economy/RewardData.h"

namespace game {

class RewardLoader {
 public:
  RewardLoader() = delete;

  static engine::Result<std::shared_ptr<const RewardData>> Load(const std::filesystem::path& file);
  static engine::Result<std::shared_ptr<const RewardData>> Parse(const nlohmann::json& root,
                                                                 const std::filesystem::path& file);
  // Every *.json of the folder by file name without ".json"; bad files are
  // logged and left out.
  static std::map<std::string, std::shared_ptr<const RewardData>> LoadFolder(
      const std::filesystem::path& dir);
};

}  // namespace game
