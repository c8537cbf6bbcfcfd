#pragma once
// The root settings asset: the regular levels in play order, the challenge
// levels, missions, painting collections, power-ups and the worm-skin list,
// read from assets/settings/GameSettings.json (docs/settings.md). The type
// also names the game's fixed tuning numbers, which are not part of the asset.
//
// Lists whose element types belong to later parts of the game are kept as
// their JSON arrays here, checked only for being arrays, and read into their
// own types by their owners.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"

namespace game {

// One regular level: its file name in the levels folder and the resolved path.
struct LevelRef {
  std::string file;
  std::filesystem::path path;
};

class GameSettings {
 public:
  static constexpr int FORMAT_VERSION = 1;

  static constexpr std::array<float, 3> STARS_PERCENTS = {0.2f, 0.5f, 0.8f};

  static constexpr int LEVEL_INSTANT_LOAD_MAX_WORM_COUNT = 30;
  static constexpr int MISSION_START_LEVEL = 5;
  static constexpr int MAX_ACTIVE_MISSION_COUNT = 3;
  static constexpr int MOVE_COUNT_START_LEVEL = 6;
  static constexpr int RANKING_START_LEVEL = 11;
  static constexpr int SPECIAL_WORM_START_LEVEL = 8;
  static constexpr int RANK_UP_THRESHOLD = 75;
  static constexpr int REWARD_PER_RANK = 5;
  static constexpr int RANK_UP_RV_COIN_MULTIPLIER = 3;
  static constexpr int EXTRA_MOVE_BUY_COUNT = 20;
  static constexpr int EXTRA_MOVE_BASE_PRICE = 600;
  static constexpr int EXTRA_LIFE_BASE_PRICE = 100;
  static constexpr int HINT_UNLOCK_LEVEL = 12;
  static constexpr int HINT_BASE_PRICE = 100;
  static constexpr float HINT_BASE_COOLDOWN = 60.0f;
  static constexpr int WORM_PICK_POWERUP_UNLOCK_LEVEL = 20;
  static constexpr int WORM_PICK_POWERUP_BASE_PRICE = 100;
  static constexpr float WORM_PICK_POWERUP_COOLDOWN = 60.0f;
  static constexpr int ISLAND_META_START_LEVEL = 5;
  static constexpr int LEAGUE_UNLOCK_LEVEL = 6;
  static constexpr int LEVEL_COMPLETE_COIN_REWARD = 20;
  static constexpr int PROGRESSION_BAR_LAST_COIN_MULTIPLIER = 3;
  static constexpr int MISCLICK_START_LEVEL = 6;
  static constexpr int LEVEL_COMPLETE_WORM_COUNT_PER_COIN = 3;
  static constexpr int LEVEL_FAIL_EXTRA_MOVE_COUNT = 10;
  static constexpr int RV_EXTRA_PAINTBALL_COUNT = 8;
  static constexpr int SKINSHOP_RV_EXTRA_COIN_COUNT = 300;
  static constexpr int LUCKY_WHEEL_START_LEVEL = 11;
  static constexpr float PROGRESSIONBAR_INCREMENT = 0.11115f;
  static constexpr int HOMESCREEN_START_LEVEL = 11;
  static constexpr int MREC_START_LEVEL = 10;
  static constexpr int PLAYER_INITIAL_COIN = 200;
  static constexpr int PLAYER_INITIAL_GEM = 300;
  static constexpr int CHALLENGE_LEVEL_START_LEVEL = 11;
  static constexpr int CHALLENGE_EXTRA_MOVE = 3;
  static constexpr float CHALLENGE_EXTRA_TIME = 0.2f;
  static constexpr int SPECIAL_OFFER_DAY_INTERVAL = 3;
  static constexpr int OFFER_REQUIRED_LEVEL = 14;

  // Reads and checks the asset; level files are looked up in `levelsDir`.
  // A missing or malformed file, a wrong type, an unknown or a missing field
  // fails with one line naming the file and the field.
  static engine::Result<GameSettings> Load(const std::filesystem::path& file,
                                           const std::filesystem::path& levelsDir);

  // The worm-skin tab of the cosmetics shop (its JSON object).
  const nlohmann::json& WormSkin() const { return wormData_; }
  const std::vector<LevelRef>& LevelDatas() const { return levelDatas_; }
  const nlohmann::json& ChallengeLevelDatas() const { return challengeLevelDatas_; }
  const nlohmann::json& Missions() const { return missions_; }
  const nlohmann::json& PaintingCollections() const { return paintingCollections_; }
  const nlohmann::json& PowerUps() const { return powerUpCollection_; }

  // For tests and tools that build settings in code.
  void SetLevelDatas(std::vector<LevelRef> levels) { levelDatas_ = std::move(levels); }

 private:
  nlohmann::json wormData_ = nlohmann::json::object();
  std::vector<LevelRef> levelDatas_;
  nlohmann::json challengeLevelDatas_ = nlohmann::json::array();
  nlohmann::json missions_ = nlohmann::json::array();
  nlohmann::json paintingCollections_ = nlohmann::json::array();
  nlohmann::json powerUpCollection_ = nlohmann::json::array();
};

}  // namespace game
