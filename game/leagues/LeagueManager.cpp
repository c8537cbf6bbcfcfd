/*
 * Runs a weekly league between the player and simulated rivals. Initialize loads the saved record
 * and then creates a league when the data is missing or unfit, ends one whose time is up, or lets
 * the bots of a running one grow. The board is sorted by trophies, highest first, so an index is a
 * place; each method that changes trophies keeps that order and saves. Tier and last result live
 * in the key-value store, where EndCurrentLeague must write the tier before CreateNewLeague reads
 * it.
 */
#include "game/leagues/LeagueManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsDatabase.h"
#include "engine/util/Random.h"
#include "game/core/PersistentDataManager.h"
#include "game/leagues/LeagueCheats.h"

namespace game {
namespace {

using namespace std::chrono;

// Null when no store exists; the helpers below then return their defaults and drop writes, so a
// new league starts in tier 0.
engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}
int GetInt(const char* key, int def) {
  return Store() ? Store()->GetInt(key, def) : def;
}
void SetInt(const char* key, int v) {
  if (Store()) Store()->SetInt(key, v);
}
std::string GetString(const char* key) {
  return Store() ? Store()->GetString(key, "") : "";
}
void SetString(const char* key, const std::string& v) {
  if (Store()) Store()->SetString(key, v);
}

[[noreturn]] void Bad(const std::string& what) {
  throw std::runtime_error(what);
}

}  // namespace

// ---- LeagueData ----

void LeagueData::ToJson(nlohmann::json& out) const {
  // FromJson compares its whole input with this output, empty Profile objects included, so a
  // record's own contents must come out here in the same shape.
  nlohmann::json list = nlohmann::json::array();
  for (const LeagueUser& u : leaderboard)
    // The profile is rebuilt after loading, so none is written.
    list.push_back({{"userID", u.userID},
                    {"TrophyCount", u.TrophyCount},
                    {"Profile", nlohmann::json::object()}});
  out["leaderboard"] = std::move(list);
  out["endDateString"] = endDateString;
  out["leagueIndex"] = leagueIndex;
}

void LeagueData::FromJson(const nlohmann::json& in) {
  // The manager puts a record back from its own contents after a failed read;
  // those need no check.
  nlohmann::json current = nlohmann::json::object();
  ToJson(current);
  if (in == current) return;
  const nlohmann::json& list = in.at("leaderboard");
  if (!list.is_array()) Bad("leaderboard: not an array");
  if (static_cast<int>(list.size()) != expectedUserCount)
    Bad(fmt::format("leaderboard: {} users, expected {}", list.size(), expectedUserCount));
  // Members are gathered in a local list and assigned after the last check, so a throw before that
  // leaves the record as it was.
  std::vector<LeagueUser> users;
  std::set<int> ids;
  int players = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& u = list[i];
    if (!u.is_object()) Bad(fmt::format("leaderboard[{}]: not an object", i));
    const nlohmann::json& id = u.at("userID");
    const nlohmann::json& trophies = u.at("TrophyCount");
    if (!id.is_number_integer()) Bad(fmt::format("leaderboard[{}].userID: not an integer", i));
    if (!trophies.is_number_integer())
      Bad(fmt::format("leaderboard[{}].TrophyCount: not an integer", i));
    // Read as 64 bits so that a number too big for int meets the range checks uncut; 4294967295,
    // for instance, would otherwise turn into -1, the player.
    const int64_t idv = id.get<int64_t>();
    const int64_t tv = trophies.get<int64_t>();
    if (idv == -1) {  // the player
      ++players;
    } else if (idv < 0 || idv >= NameList::kNameCount) {
      Bad(fmt::format("leaderboard[{}].userID: {} is outside 0..{}", i, idv,
                      NameList::kNameCount - 1));
    } else if (!ids.insert(static_cast<int>(idv)).second) {
      Bad(fmt::format("leaderboard[{}].userID: {} appears twice", i, idv));
    }
    if (tv < 0 || tv > INT_MAX / 2)
      Bad(fmt::format("leaderboard[{}].TrophyCount: {} is out of range", i, tv));
    users.push_back({static_cast<int>(idv), static_cast<int>(tv), UserProfile()});
  }
  if (players != 1) Bad(fmt::format("leaderboard: {} players, expected 1", players));
  const nlohmann::json& end = in.at("endDateString");
  if (!end.is_string()) Bad("endDateString: not a string");
  const nlohmann::json& tier = in.at("leagueIndex");
  if (!tier.is_number_integer()) Bad("leagueIndex: not an integer");
  const int64_t t = tier.get<int64_t>();
  if (t < 0 || t >= tierCount)
    Bad(fmt::format("leagueIndex: {} is outside 0..{}", t, tierCount - 1));
  leaderboard = std::move(users);
  endDateString = end.get<std::string>();
  leagueIndex = static_cast<int>(t);
}

std::optional<engine::SystemTime> LeagueData::GetEndDate() const {
  return engine::ParseIso8601(endDateString);
}

// ---- LeagueAssets ----

engine::Result<LeagueAssets> LeagueAssets::Load(const std::filesystem::path& dir) {
  using R = engine::Result<LeagueAssets>;
  LeagueAssets out;
  auto names = NameList::Load(dir / "names.json");
  if (!names) return R::Failure(names.error);
  auto avatars = UserProfileResources::Load(dir / "avatars.json");
  if (!avatars) return R::Failure(avatars.error);
  auto tiers = LeagueConfig::Load(dir / "tiers.json");
  if (!tiers) return R::Failure(tiers.error);
  out.names = std::move(names.value);
  out.profiles = std::make_shared<UserProfileResources>(std::move(avatars.value));
  out.tiers = std::move(tiers.value);
  return R::Success(std::move(out));
}

// ---- LeagueManager ----

void LeagueManager::Log(const std::string& text) {
  engine::log::Info("LEAGUE_MANAGER::: {}", text);
}

engine::SystemTime LeagueManager::GetNextDate(int days) {
  // At the offset of now: a daylight-saving change within the week moves no end.
  const engine::SystemTime now = engine::WallClock::Now();
  engine::LocalDateTime end = engine::WallClock::ToLocal(now);
  end.day += days;
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  end.millisecond = 0;
  return engine::WallClock::FromLocal(end, engine::WallClock::Source().UtcOffsetMinutes(now));
}

std::vector<int> LeagueManager::ShuffledIndexList(int count) {
  std::vector<int> ids(std::max(count, 0));
  std::iota(ids.begin(), ids.end(), 0);
  engine::Random::Shared().Shuffle(ids.begin(), ids.end());
  return ids;
}

void LeagueManager::Initialize() {
  if (Instance() != this) {
    engine::log::Info("LeagueManager::: Deactivated duplicate instance: {}", gameObject().name());
    gameObject().SetActive(false);
    return;
  }
  // CreateNewLeague takes one distinct name id per place, so the count may not exceed kNameCount;
  // the lower bound keeps _userCount - 2 a valid index.
  _userCount = std::clamp(_userCount, MIN_USER_COUNT, NameList::kNameCount);
  // The cheat menu's switches add to the scene's flags.
  testLeagueEnding = testLeagueEnding || LeagueCheatToggle::IsOn(LeagueCheatToggle::Flag::Ending);
  testLeaguePromotion =
      testLeaguePromotion || LeagueCheatToggle::IsOn(LeagueCheatToggle::Flag::Promotion);
  // At least one tier must exist before tierCount is set: with 0 tiers, FromJson would refuse any
  // tier index.
  if (leagueConfigs.empty()) leagueConfigs.emplace_back();
  leagueData.expectedUserCount = _userCount;
  leagueData.tierCount = TierCount();
  // A file of another shape is moved aside and logged by the manager; the
  // new league starts in the stored tier and nothing is promoted.
  const bool loaded = PersistentDataManager::LoadData(leagueData);
  if (loaded && static_cast<int>(leagueData.leaderboard.size()) != _userCount) {
    // Members all missing read as the empty record, which passes no check.
    SetAside();
    CreateNewLeague();
  } else if (!loaded) {
    CreateNewLeague();
  } else if (!GetCurrentLeagueEndDate()) {
    Log(fmt::format("unreadable end date '{}': the league ends", leagueData.endDateString));
    EndCurrentLeague();
  } else if (IsCurrentLeagueEnded()) {
    // However many weeks have passed, one league is ended and the new one runs from today.
    EndCurrentLeague();
  } else {
    // An end beyond any new league's was written under a clock set forward.
    const engine::SystemTime latest = GetNextDate(LEAGUE_DURATION_IN_DAYS);
    // A league made just after midnight ends 7 days and nearly 24 hours later, still under 8 days,
    // so an end written under the present clock is not caught here.
    if (*GetCurrentLeagueEndDate() > engine::WallClock::Now() + days(MAX_END_DAYS_AHEAD)) {
      leagueData.endDateString = engine::FormatIso8601(latest);
      Log("end date too far ahead (clock set back); pulled back to " + leagueData.endDateString);
      Save();
    }
    ApplyProfiles();
    TryIncreaseBotTrophies();
  }
  const int p = PlayerIndex();
  if (p >= 0) leagueData.leaderboard[p].Profile = PlayerData::Profile();
}

// Must come before CreateNewLeague, which saves a record of the same name. A failed move is logged
// and does not stop the new league.
void LeagueManager::SetAside() {
  const std::filesystem::path file = engine::DataDirectory::Current() / LeagueData::FILE_NAME;
  std::string error;
  const std::filesystem::path aside = engine::PrefsDatabase::MoveAside(file, &error);
  if (aside.empty())
    engine::log::Error("LEAGUE_MANAGER::: {} holds no league and cannot be moved aside ({})",
                       file.string(), error);
  else
    engine::log::Error("LEAGUE_MANAGER::: {} holds no league; moved the damaged file to {}",
                       file.string(), aside.string());
}

void LeagueManager::ApplyProfiles() {
  for (LeagueUser& u : leagueData.leaderboard)
    if (u.userID != PLAYER_USER_ID && userProfileResources)
      u.Profile = userProfileResources->GetBotProfile(u.userID);
}

void LeagueManager::Save() {
  PersistentDataManager::SaveData(leagueData);
}

int LeagueManager::PlayerIndex() const {
  const auto& list = leagueData.leaderboard;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].userID == PLAYER_USER_ID) return static_cast<int>(i);
  return -1;
}

int LeagueManager::GetPlayerRank() const {
  return std::max(PlayerIndex(), 0);
}

int LeagueManager::GetPlayerTrophyCount() const {
  const int p = PlayerIndex();
  return p >= 0 ? leagueData.leaderboard[p].TrophyCount : 0;
}

// An unreadable date counts as ended, and so does the exact end instant.
bool LeagueManager::IsCurrentLeagueEnded() const {
  if (testLeagueEnding) return true;
  const auto end = GetCurrentLeagueEndDate();
  return !end || engine::WallClock::Now() >= *end;
}

const LeagueConfig& LeagueManager::GetLeagueConfig(int idx) const {
  static const LeagueConfig kNone;
  if (leagueConfigs.empty()) return kNone;
  return leagueConfigs[std::clamp(idx, 0, TierCount() - 1)];
}

int LeagueManager::PreviousLeagueIndex() const {
  return std::clamp(GetInt(PrefKeys::PREVIOUS_LEAGUE_INDEX, 0), 0, std::max(TierCount() - 1, 0));
}

int LeagueManager::PreviousLeagueRank() const {
  return std::clamp(GetInt(PrefKeys::PREVIOUS_LEAGUE_RANK, 0), 0, _userCount - 1);
}

void LeagueManager::CreateNewLeague() {
  auto& list = leagueData.leaderboard;
  list.clear();
  leagueData.endDateString = engine::FormatIso8601(GetNextDate(LEAGUE_DURATION_IN_DAYS));
  Log("league end date " + leagueData.endDateString);
  leagueData.leagueIndex =
      std::clamp(GetInt(PrefKeys::CURRENT_LEAGUE_INDEX, 0), 0, std::max(TierCount() - 1, 0));
  const std::vector<int> ids = ShuffledIndexList(NameList::kNameCount);

  engine::Random& rng = engine::Random::Shared();
  // Places for n trophies: the weights 16 - n for n = 15 to 0 add up to 136, so high counts are
  // rare. With 200 users, n = 15 gets floor(1 / 136 * 200) = 1 and n = 1 gets floor(15 / 136 *
  // 200) = 22, each plus a small random extra.
  auto levelCount = [&](int n) {
    return static_cast<int>(std::floor((16.0 - n) / 136.0 * _userCount)) + rng.Range(0, 4);
  };
  int n = 15;
  int left = levelCount(n);
  for (int i = 0; i < _userCount; ++i) {
    // A loop, since a level's share can be 0 in a small league: with 4 users, floor(4 / 136) = 0
    // and an extra of 0 skip level 15. Level 0 takes whoever remains, so it is not counted down.
    while (n > 0 && left == 0) {
      --n;
      left = n > 0 ? levelCount(n) : INT_MAX;
    }
    LeagueUser u{ids[i], n, UserProfile()};
    if (userProfileResources) u.Profile = userProfileResources->GetBotProfile(ids[i]);
    list.push_back(std::move(u));
    if (n > 0) --left;
  }
  // The player starts among the users with no trophy, or last when there are none.
  int k = -1;
  // Finds the lowest bot with trophies, leaving out the last place. If that is index 180 of 200,
  // the player lands somewhere from 181 to 199. The player replaces the bot there with 0 trophies,
  // which keeps both the member count and the order.
  for (int i = _userCount - 2; i >= 0 && k < 0; --i)
    if (list[i].TrophyCount > 0) k = i;
  const int p = k >= 0 ? rng.Range(k + 1, _userCount) : _userCount - 1;
  list[p] = LeagueUser{PLAYER_USER_ID, 0, PlayerData::Profile()};

  SetString(PrefKeys::LAST_BOT_TROPHY_INCR_DATE, engine::FormatIso8601(engine::WallClock::Now()));
  Save();
}

// Makes at most one growth step per call, however many days have passed. An empty or unreadable
// date counts as due; a future date brings no growth.
void LeagueManager::TryIncreaseBotTrophies() {
  const engine::SystemTime now = engine::WallClock::Now();
  const std::string text = GetString(PrefKeys::LAST_BOT_TROPHY_INCR_DATE);
  if (!text.empty()) {
    const auto last = engine::ParseIso8601(text);
    if (!last) {
      Log(fmt::format("unreadable growth date '{}': growth is due", text));
    } else if (*last > now) {
      // Written under a clock since set back: waiting for it could take weeks.
      Log(fmt::format("growth date {} is in the future; it becomes now", text));
      SetString(PrefKeys::LAST_BOT_TROPHY_INCR_DATE, engine::FormatIso8601(now));
      return;
    } else if (duration<double, std::ratio<3600>>(now - *last).count() <
               BOT_TROPHY_INCREASE_HOURS) {
      return;
    }
  }
  auto& list = leagueData.leaderboard;
  engine::Random& rng = engine::Random::Shared();
  for (LeagueUser& u : list) {
    if (u.userID == PLAYER_USER_ID) continue;
    const float v = rng.Value();
    u.TrophyCount += v < 0.1f ? 3 : v < 0.2f ? 2 : v < 0.3f ? 1 : 0;
  }
  std::stable_sort(list.begin(), list.end(), [](const LeagueUser& a, const LeagueUser& b) {
    return a.TrophyCount > b.TrophyCount;
  });
  const int p = PlayerIndex();
  if (p > 0) {
    // Puts the player ahead of bots with the same count: with 5, 3, 3 and the player's 3, the
    // player takes index 1 and the bot there drops to index 3. The swap spans equal counts, so the
    // order holds.
    for (int i = 0; i < p; ++i)
      if (list[i].TrophyCount == list[p].TrophyCount) {
        std::swap(list[i], list[p]);
        break;
      }
  }
  SetString(PrefKeys::LAST_BOT_TROPHY_INCR_DATE, engine::FormatIso8601(now));
  Save();
}

void LeagueManager::AddTrophyToPlayer(int trophyCount) {
  int p = PlayerIndex();
  if (p < 0) return;
  auto& list = leagueData.leaderboard;
  list[p].TrophyCount += trophyCount;
  // Equal counts are passed too: going from 4 to 7 passes a 7 and stops below an 8. The walk goes
  // upward alone, so trophyCount must not be negative.
  while (p > 0 && list[p - 1].TrophyCount <= list[p].TrophyCount) {
    std::swap(list[p - 1], list[p]);
    --p;
  }
  Save();
}

void LeagueManager::EndCurrentLeague() {
  // The place must be read first, because CreateNewLeague below replaces the board.
  const int rank = GetPlayerRank();
  SetInt(PrefKeys::PREVIOUS_LEAGUE_INDEX, leagueData.leagueIndex);
  SetInt(PrefKeys::PREVIOUS_LEAGUE_RANK, rank);
  SetInt(PrefKeys::NOTIFY_LEAGUE_ENDED, 1);
  Log(fmt::format("league {} ended at place {}", leagueData.leagueIndex, rank));
  // The place is 0-based and the threshold is included, so indexes 0 to 60, that is 61 members, go
  // up a tier. From the top tier the index stays the same; without promotion the stored tier is
  // left alone.
  if (rank <= LeaguePromoteThreshold() || testLeaguePromotion)
    SetInt(PrefKeys::CURRENT_LEAGUE_INDEX,
           std::min(leagueData.leagueIndex + 1, std::max(TierCount() - 1, 0)));
  CreateNewLeague();
}

}  // namespace game
