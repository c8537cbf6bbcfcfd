#pragma once
// The weekly league: the player and the simulated players (bots), their
// trophies, the daily growth of the bots and the end of the week. Saved in
// the record "leaguedata" and a few keys of the key-value store; dates are
// instants written as ISO 8601 UTC, so a change of language, zone or
// daylight-saving time moves none of them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/storage/Result.h"
#include "game/core/IPersistentData.h"
#include "game/core/Singleton.h"
#include "game/leagues/LeagueConfig.h"
#include "game/leagues/UserProfile.h"

namespace game {

struct LeagueUser {
  int userID = 0;
  int TrophyCount = 0;
  UserProfile Profile;
};

class LeagueData : public IPersistentData {
 public:
  static constexpr const char* FILE_NAME = "leaguedata";

  std::vector<LeagueUser> leaderboard;
  std::string endDateString;
  int leagueIndex = 0;

  // What a file must hold to be read: this many users and a tier below
  // tierCount. Not saved.
  int expectedUserCount = 200;
  int tierCount = 1;

  std::string FileName() const override { return FILE_NAME; }
  void ToJson(nlohmann::json& out) const override;
  // Throws on a file that is no league of this configuration: another user
  // count, no player or two, a bot id outside the name table or twice, a
  // negative trophy count, an unknown tier.
  void FromJson(const nlohmann::json& in) override;
  // nullopt when the text is no date.
  std::optional<engine::SystemTime> GetEndDate() const;
};

// The league's assets: names, avatars and tiers.
struct LeagueAssets {
  std::vector<std::string> names;
  std::shared_ptr<UserProfileResources> profiles;
  std::vector<LeagueConfig> tiers;
  // assets/leagues/{names,avatars,tiers}.json under `root`; the first problem
  // names the file and the field.
  static engine::Result<LeagueAssets> Load(const std::filesystem::path& leaguesDir);
};

class LeagueManager : public Singleton<LeagueManager> {
 public:
  static constexpr int PLAYER_USER_ID = -1;
  static constexpr int LEAGUE_DURATION_IN_DAYS = 7;
  static constexpr double BOT_TROPHY_INCREASE_HOURS = 24.0;
  static constexpr int MIN_USER_COUNT = 4;
  // An end further ahead than this was made under a clock set forward.
  static constexpr int MAX_END_DAYS_AHEAD = 8;

  struct PrefKeys {
    static constexpr const char* LEAGUE_ID = "league_id";
    static constexpr const char* PlAYER_RANK = "league_player_rank";
    static constexpr const char* NOTIFY_LEAGUE_ENDED = "notify_league";
    static constexpr const char* SHOW_LEAGUE_INTRO = "show_league_intro";
    static constexpr const char* PREVIOUS_LEAGUE_INDEX = "prev_league_idx";
    static constexpr const char* PREVIOUS_LEAGUE_RANK = "prev_league_rank";
    static constexpr const char* LAST_BOT_TROPHY_INCR_DATE = "bot_trophy_incr_date";
    static constexpr const char* CURRENT_LEAGUE_INDEX = "curr_league_idx";
  };

  // From the scene, before the object is switched on. The user count is
  // clamped to MIN_USER_COUNT … the name count.
  int _userCount = 200;
  std::shared_ptr<const UserProfileResources> userProfileResources;
  std::vector<LeagueConfig> leagueConfigs;
  bool testLeagueEnding = false;
  bool testLeaguePromotion = false;
  LeagueData leagueData;

  void Awake() override { Initialize(); }
  void Initialize();

  int LEAGUE_USER_COUNT() const { return _userCount; }
  int LeagueIndex() const { return leagueData.leagueIndex; }
  int LeaguePromoteThreshold() const { return 60; }
  const std::vector<LeagueUser>& Leaderboard() const { return leagueData.leaderboard; }
  const std::vector<LeagueUser>& GetLeaderboard() const { return leagueData.leaderboard; }

  void CreateNewLeague();
  void EndCurrentLeague();
  void TryIncreaseBotTrophies();
  void AddTrophyToPlayer(int trophyCount);

  int GetPlayerRank() const;
  int GetPlayerTrophyCount() const;
  bool IsCurrentLeagueEnded() const;
  // The end instant; nullopt when the stored text is no date.
  std::optional<engine::SystemTime> GetCurrentLeagueEndDate() const {
    return leagueData.GetEndDate();
  }
  const LeagueConfig& GetCurrentLeagueConfig() const { return GetLeagueConfig(LeagueIndex()); }
  const LeagueConfig& GetLeagueConfig(int idx) const;
  int TierCount() const { return static_cast<int>(leagueConfigs.size()); }

  // The last ended league's tier and 0-based place, clamped into range.
  int PreviousLeagueIndex() const;
  int PreviousLeagueRank() const;

  // Today (local, at now's offset) + days, at 23:59:59, as an instant.
  static engine::SystemTime GetNextDate(int days);
  static std::vector<int> ShuffledIndexList(int count);
  static void Log(const std::string& text);

  void CheckLeagueEnd() {}

 private:
  void Save();
  int PlayerIndex() const;
  void ApplyProfiles();
  void SetAside();
};

}  // namespace game
