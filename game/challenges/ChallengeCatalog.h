#pragma once
// The challenges of the game settings ("challengeLevelDatas" in
// assets/settings/GameSettings.json, docs/challenges.md), read and checked at
// boot. An entry:
//   {"kind": "time", "number": 1, "unlockLevel": 11, "reward": "Coins100",
//    "stages": ["time_01.json"], "time": 90, "coinReward": "Coins100"}
// "kind" is "time", "colorBox", "treasureHunt" or "playmate"; rewards name
// assets of assets/rewards, stages files of assets/levels/challenges. Time
// Rush adds "time" (seconds, at least 1) and "coinReward"; Color Box adds
// "boxes" (colour names, in order of appearance). An unknown key or kind, a
// missing stage file or reward, no stage, a number used twice in one kind or
// a Time Rush time below 1 s fails the load with one line naming the file and
// the field.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"
#include "game/challenges/ChallengeAsset.h"

namespace game {

class ChallengeCatalog {
 public:
  // `settingsFile` is named in errors; stages and rewards are looked up under `assetsDir`.
  static engine::Result<std::shared_ptr<ChallengeCatalog>> Load(
      const std::filesystem::path& settingsFile, const nlohmann::json& entries,
      const std::filesystem::path& assetsDir);

  // In the settings' order.
  const std::vector<std::shared_ptr<ChallengeAsset>>& Challenges() const { return challenges_; }
  // The challenges of one kind, in the settings' order (a tab's cards).
  std::vector<std::shared_ptr<ChallengeAsset>> OfKind(ChallengeLevelType kind) const;
  // Card number (1-based position among its kind), 0 when not listed.
  int CardNumber(const ChallengeAsset& challenge) const;

  // This run's catalog (empty until the boot sets one).
  static ChallengeCatalog& Shared();
  static void SetShared(std::shared_ptr<ChallengeCatalog> catalog);

  void Add(std::shared_ptr<ChallengeAsset> challenge) {
    challenges_.push_back(std::move(challenge));
  }

 private:
  std::vector<std::shared_ptr<ChallengeAsset>> challenges_;
};

// The folder of the challenge stage files.
std::filesystem::path ChallengeLevelsDir(const std::filesystem::path& assetsDir);

}  // namespace game
