#pragma once
// The league tiers (assets/leagues/tiers.json, lowest first) and the rewards
// of a promotion out of a tier.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Result.h"

namespace game {

class LeagueReward {
 public:
  virtual ~LeagueReward() = default;
  // The icon's name in the game's icon atlas.
  std::string icon;
  const std::string& Icon() const { return icon; }
  // The file's "kind".
  virtual const char* Kind() const = 0;
  virtual void GrantReward(int amount) = 0;
};

// Adds to a power-up's stock in the key-value store (read with default 1).
class LeaguePowerUpStockReward : public LeagueReward {
 public:
  void GrantReward(int amount) override;
  virtual const char* PrefKey() const = 0;
};

class LeagueHintReward final : public LeaguePowerUpStockReward {
 public:
  static constexpr const char* PREF_KEY = "powerup_Hint";
  const char* Kind() const override { return "hint"; }
  const char* PrefKey() const override { return PREF_KEY; }
};

class LeagueWormPickReward final : public LeaguePowerUpStockReward {
 public:
  static constexpr const char* PREF_KEY = "powerup_PickUp";
  const char* Kind() const override { return "pickUp"; }
  const char* PrefKey() const override { return PREF_KEY; }
};

// Coins, under resource kind Rank with the tier's id ("league_000", …). A
// screen that shows the reward sets `payer` so that the coins arrive by a
// blast from its item; without one they are credited to the wallet at once.
class LeagueCoinReward final : public LeagueReward {
 public:
  std::string sourceId = "league_000";
  std::function<void(int amount, const std::string& sourceId)> payer;
  const char* Kind() const override { return "coins"; }
  void GrantReward(int amount) override;
};

struct LeagueRewardData {
  std::shared_ptr<LeagueReward> reward;
  int count = 1;
  LeagueReward* Reward() const { return reward.get(); }
  int Count() const { return count; }
};

class LeagueConfig {
 public:
  std::string name;
  float mainColor[3] = {1, 1, 1};
  float secondaryColor[3] = {0, 0, 0};
  // How the trophy is drawn ("cup", "star", …).
  std::string trophy;
  std::vector<int> rankRewards{300, 200, 100};
  std::vector<LeagueRewardData> rewards;

  const std::string& Name() const { return name; }
  const std::vector<LeagueRewardData>& GetRewards() const { return rewards; }
  // The number on the card of a 0-based place among the first few; else 0.
  int GetRankReward(int rank) const {
    return rank >= 0 && rank < static_cast<int>(rankRewards.size()) ? rankRewards[rank] : 0;
  }

  // Resource id of tier `index`'s coins: "league_000", "league_001", …
  static std::string CoinSourceId(int index);
  // {"format": 1, "tiers": [{"name", "mainColor", "secondaryColor", "trophy",
  // "rankRewards", "rewards": [{"kind": "hint"|"pickUp"|"coins", "count", "icon"}]}]}.
  static engine::Result<std::vector<LeagueConfig>> Load(const std::filesystem::path& file);
};

}  // namespace game
