/*
 * Checks the league's rules on a live manager and across restarts: the making of a league, daily
 * growth, ranking, the end date, promotion, and what becomes of odd clocks and damaged saves. The
 * usual path is to start, alter the clock, the store, the file or the leaderboard, restart, and
 * read the result from the new manager, the stored keys or the JSON file. A Restart destroys the
 * old manager, so its pointer has to be taken anew. Changes made straight to leagueData need a
 * SaveData to live through one.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/ui/Toggle.h"
#include "game/core/PersistentDataManager.h"
#include "game/economy/CoinManager.h"
#include "game/leagues/LeagueCheats.h"
#include "tests/game/leagues/LeagueFixture.h"

namespace leaguetest {
namespace {

using game::LeagueManager;
using Keys = game::LeagueManager::PrefKeys;

// The player's index counted from 0, so one less than the rank shown to players; -1 if the list
// has no player.
int PlayerPlace(const LeagueManager& m) {
  const auto& l = m.Leaderboard();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i].userID == LeagueManager::PLAYER_USER_ID) return static_cast<int>(i);
  return -1;
}

// Puts the player at `place` with `trophies`, the others in order around it.
void SetPlayer(LeagueManager& m, int place, int trophies) {
  // Works in memory only and sorts nothing, so the caller picks a trophy count that suits the
  // place. The player must be in the list; the entry is copied before the erase makes the iterator
  // invalid.
  auto& l = m.leagueData.leaderboard;
  auto it = std::find_if(l.begin(), l.end(), [](auto& u) { return u.userID == -1; });
  game::LeagueUser p = *it;
  l.erase(it);
  p.TrophyCount = trophies;
  l.insert(l.begin() + place, p);
}

// The same search in the saved JSON. Row 0 is also the answer when there is no player, so call it
// on a file that still has one.
size_t PlayerAt(const nlohmann::json& j) {
  const auto& l = j["leaderboard"];
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i]["userID"] == -1) return i;
  return 0;
}
// A bot id no user of the file has.
int FreeId(const nlohmann::json& j) {
  // The smallest id from 0 up that is not taken. With 199 bots it is at most 199, well within the
  // valid ids, so replacing the player's id with it leaves the missing player as the file's one
  // defect.
  std::set<int> used;
  for (const auto& u : j["leaderboard"]) used.insert(u["userID"].get<int>());
  int id = 0;
  while (used.count(id)) ++id;
  return id;
}

TEST_F(LeagueTest, ProfileNameIsMadeOnceAndAnEmptyOneIsReplaced) {
  const std::string first = game::PlayerData::Profile().Name();
  ASSERT_EQ(first.rfind("User", 0), 0u);
  // stoi stops at the first character that is not a digit, so "123x" would pass as 123. Turning
  // the number back into text and comparing catches that, and leading zeros too.
  const int n = std::stoi(first.substr(4));
  EXPECT_GE(n, 111);
  EXPECT_LE(n, 99998);
  EXPECT_EQ(std::to_string(n), first.substr(4));
  EXPECT_EQ(store.GetString(game::PlayerData::PROFILE_NAME_KEY), first);
  // Two calls must give the same object, not two equal copies.
  EXPECT_EQ(&game::PlayerData::Profile(), &game::PlayerData::Profile());

  game::GameContext next;  // the next run reads the stored name
  EXPECT_EQ(game::PlayerData::Profile().Name(), first);
  store.SetString(game::PlayerData::PROFILE_NAME_KEY, "");
  // Another context makes the profile load again, this time from an empty name, which has to be
  // replaced by a made one.
  game::GameContext third;
  EXPECT_NE(game::PlayerData::Profile().Name(), "");
  EXPECT_EQ(game::PlayerData::Profile().AvatarID(), 0);
}

TEST_F(LeagueTest, BotProfilesAndStableAvatarHashes) {
  const auto& res = *assets.profiles;
  const int k = res.AvatarCount();
  ASSERT_GE(k, 12);
  // Avatars repeat after k ids while names do not: bot k has avatar 0 and bot k + 3 has avatar 3.
  // 406 is the highest bot id, so the name list needs at least 407 entries.
  for (int i : {0, 1, k, k + 3, 406}) {
    game::UserProfile p = res.GetBotProfile(i);
    EXPECT_EQ(p.Name(), game::NameList::Names()[i]);
    EXPECT_EQ(p.AvatarID(), res.avatars[i % k].id);
  }
  // FNV-1a's published values: ids stored in saves keep naming the same avatar.
  EXPECT_EQ(static_cast<uint32_t>(game::StableStringHash("")), 0x811c9dc5u);
  // The cast keeps the comparison unsigned, as these values have the top bit set and do not fit a
  // signed 32-bit integer.
  EXPECT_EQ(static_cast<uint32_t>(game::StableStringHash("a")), 0xe40c292cu);
  EXPECT_EQ(static_cast<uint32_t>(game::StableStringHash("foobar")), 0xbf9cf968u);
  // An id that matches no avatar falls back to the first one.
  EXPECT_EQ(res.GetAvatar(12345).id, res.avatars[0].id);
  std::set<int> levels;
  for (const auto& a : res.avatars) levels.insert(a.unlockLevel);
  // The set is sorted, so its two ends are the lowest and highest unlock levels.
  EXPECT_EQ(*levels.begin(), 1);
  EXPECT_EQ(*levels.rbegin(), 30);
}

TEST_F(LeagueTest, NamesAreCutAndControlCharactersDropped) {
  // Only control characters themselves go: the escape byte is dropped but the "[31m" after it
  // stays as plain text. The accented case is five bytes and three characters, and comes through
  // whole.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"<color=red>Bob</color>", "<color=red>Bob</"},  // kept as text, cut at 16
      {std::string(40, 'x'), std::string(16, 'x')},
      {"A\nB\tC\x1b[31mD\x7f", "ABC[31mD"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 counts characters
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(game::CleanProfileName(c.in), c.out) << c.in;
}

TEST_F(LeagueTest, NewLeaguesOverManySeeds) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::SeedShared(seed);
    LeagueManager* m = Restart();
    // From the second seed on, the restart finds the league saved in the round before, so a new
    // one has to be asked for to use this seed.
    m->CreateNewLeague();
    const auto& l = m->Leaderboard();
    ASSERT_EQ(l.size(), 200u);
    std::set<int> ids;
    int players = 0, lastBotWithTrophies = -1;
    for (size_t i = 0; i < l.size(); ++i) {
      if (l[i].userID == -1) {
        ++players;
        EXPECT_EQ(l[i].TrophyCount, 0);
        continue;
      }
      // insert reports false for an id already in the set, so this fails on a duplicate bot.
      EXPECT_TRUE(ids.insert(l[i].userID).second);
      EXPECT_GE(l[i].userID, 0);
      EXPECT_LT(l[i].userID, 407);
      if (l[i].TrophyCount > 0) lastBotWithTrophies = static_cast<int>(i);
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(l[0].TrophyCount, 15);
    std::vector<int> count(16, 0);
    int prev = 15;
    for (const auto& u : l) {
      if (u.userID == -1) continue;
      // Bots must come in falling order of trophies. The player is left out of this check and of
      // the counts per level.
      EXPECT_LE(u.TrophyCount, prev);
      prev = u.TrophyCount;
      ++count[u.TrophyCount];
    }
    // Every level but the last one reached is full: base + 0..3.
    for (int n = 15; n > prev + 1 && n > 0; --n) {
      // Stops at the lowest level above zero that was reached, which may be only partly filled
      // when the bots run out.
      if (n <= l[lastBotWithTrophies].TrophyCount) break;
      // The 136 is 1 + 2 + ... + 16, the sum of 16 - n over levels 15 down to 0. Level 15 gets
      // floor(200 / 136) = 1, so 1 to 4 bots, and level 10 gets floor(6 * 200 / 136) = 8, so 8 to
      // 11.
      const int base = static_cast<int>(std::floor((16.0 - n) / 136.0 * 200));
      EXPECT_GE(count[n], base) << "seed " << seed << " level " << n;
      EXPECT_LE(count[n], base + 3) << "seed " << seed << " level " << n;
    }
    EXPECT_GT(PlayerPlace(*m), lastBotWithTrophies == 199 ? 198 : lastBotWithTrophies);
  }
}

TEST_F(LeagueTest, TheEndIsLocalMidnightSevenDaysOnAtTheOffsetOfCreation) {
  // The end is 23:59:59 local time seven days after the local day of creation, stored in UTC. At
  // -300 minutes that is 9 March 23:59:59 local, five hours later in UTC, and so 04:59:59 on 10
  // March.
  struct Case {
    int offsetMinutes;
    const char* end;
  } cases[] = {
      {-300, "2026-03-10T04:59:59.000Z"},  // 04:00 local on 2 March
      {0, "2026-03-09T23:59:59.000Z"},
      {345, "2026-03-09T18:14:59.000Z"},  // 14:45 local
      {840, "2026-03-09T09:59:59.000Z"},  // 23:00 local
  };
  for (const Case& c : cases) {
    clock.SetUtcOffsetMinutes(c.offsetMinutes);
    // The restart loads the league of the case before, whose end keeps its old offset. Only the
    // league made next takes the new one.
    LeagueManager* m = Restart();
    m->CreateNewLeague();
    EXPECT_EQ(m->leagueData.endDateString, c.end) << c.offsetMinutes;
    EXPECT_EQ(ReadFile()["endDateString"], c.end);
  }
  // A zone change afterwards moves no instant.
  clock.SetUtcOffsetMinutes(-600);
  LeagueManager* m = Restart();
  // Equal to the end from the +840 case: it was loaded from the file and not worked out again for
  // the new offset.
  EXPECT_EQ(m->leagueData.endDateString, "2026-03-09T09:59:59.000Z");
}

// The player's count is included but does not grow by itself, so a change in the total between
// restarts comes from the bots.
int TotalTrophies(const LeagueManager& m) {
  int t = 0;
  for (const auto& u : m.Leaderboard()) t += u.TrophyCount;
  return t;
}

TEST_F(LeagueTest, BotsGrowOnceADay) {
  LeagueManager* m = Start();
  const int t0 = TotalTrophies(*m);
  clock.Advance(23h);
  EXPECT_EQ(TotalTrophies(*Restart()), t0);
  clock.Advance(30min);
  EXPECT_EQ(TotalTrophies(*Restart()), t0);
  // The restarts at 23 and 23.5 hours must not have moved the growth date. Had either done so,
  // nothing would be due now.
  clock.Advance(1h);  // 24.5 h since creation
  m = Restart();
  const int t1 = TotalTrophies(*m);
  EXPECT_GT(t1, t0);
  const auto& l = m->Leaderboard();
  for (size_t i = 1; i < l.size(); ++i) EXPECT_GE(l[i - 1].TrophyCount, l[i].TrophyCount);
  const int p = PlayerPlace(*m);
  // Growth may lift bots to the player's count. The entry just above the player must then have
  // strictly more, never the same.
  EXPECT_TRUE(p == 0 || l[p - 1].TrophyCount > l[p].TrophyCount) << "the player heads its tie";
  EXPECT_EQ(TotalTrophies(*Restart()), t1);  // growth date moved on
}

TEST_F(LeagueTest, EachBotGainsZeroToThree) {
  LeagueManager* m = Start();
  std::map<int, int> before;
  // Keyed by id, since growth reorders the list and places cannot be compared.
  for (const auto& u : m->Leaderboard()) before[u.userID] = u.TrophyCount;
  clock.Advance(25h);
  std::set<int> deltas;
  for (const auto& u : Restart()->Leaderboard()) {
    const int d = u.TrophyCount - before[u.userID];
    EXPECT_TRUE(d >= 0 && d <= 3);
    if (u.userID == -1) {
      EXPECT_EQ(d, 0);
    }
    deltas.insert(d);
  }
  // Besides the range, all four gains have to occur. With 199 bots and a fixed seed this is
  // repeatable.
  EXPECT_EQ(deltas, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(LeagueTest, ClockSetBackAndForward) {
  LeagueManager* m = Start();
  const std::string end = m->leagueData.endDateString;
  const int t0 = TotalTrophies(*m);

  // Back one day: the growth date lies ahead and becomes now; the end, now
  // more than 8 days ahead, is pulled back to a new league's.
  clock.Advance(-24h);
  // It is now 09:00 on 1 March and the saved end is 23:59:59 on 9 March, 8 days and almost 15
  // hours ahead. That is over the limit, so the end becomes seven days from the new date.
  m = Restart();
  EXPECT_EQ(TotalTrophies(*m), t0);
  EXPECT_TRUE(logs.Contains("is in the future"));
  EXPECT_EQ(m->leagueData.endDateString, "2026-03-08T23:59:59.000Z");
  EXPECT_NE(m->leagueData.endDateString, end);
  clock.Advance(24h + 1min);
  EXPECT_GT(TotalTrophies(*Restart()), t0) << "growth waited at most 24 h";

  // Back 30 days: the same.
  clock.Advance(-24h * 30);
  m = Restart();
  // Worked out from the clock rather than written down, so it holds for whatever day the steps
  // above arrive at.
  EXPECT_EQ(m->leagueData.endDateString, engine::FormatIso8601(LeagueManager::GetNextDate(7)));
  EXPECT_EQ(ReadFile()["endDateString"], m->leagueData.endDateString);
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 0);

  // Forward past the end: the league ends once.
  clock.Advance(24h * 8);
  // The clock reads 09:01 on 8 February, some nine hours after the corrected end at the close of 7
  // February.
  Restart();
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 1);
}

TEST_F(LeagueTest, UnreadableDates) {
  LeagueManager* m = Start();
  const int t0 = TotalTrophies(*m);
  store.SetString(Keys::LAST_BOT_TROPHY_INCR_DATE, "12/27/2026 11:59:59 PM");
  EXPECT_GT(TotalTrophies(*Restart()), t0) << "an unreadable growth date is due";
  // The date is also rewritten in a form that can be parsed. Otherwise growth would be due again
  // at each start.
  EXPECT_TRUE(engine::ParseIso8601(store.GetString(Keys::LAST_BOT_TROPHY_INCR_DATE)));

  nlohmann::json j = ReadFile();
  j["endDateString"] = "27.12.2026 23:59:59";
  WriteFile(j);
  Restart();
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 1) << "an unreadable end date ends the league";
  // The file now holds the new league, whose end can be read, so the next start does not end it
  // again.
  EXPECT_TRUE(engine::ParseIso8601(ReadFile()["endDateString"]));
}

TEST_F(LeagueTest, ATrophyPassesTiesAndKeepsTheOthersInOrder) {
  LeagueManager* m = Start();
  auto& l = m->leagueData.leaderboard;
  // Places 0 to 4 have 9 trophies, 5 to 9 have 4, and the rest 3. The player at place 12 goes from
  // 3 to 4, ties with places 5 to 9 and moves ahead of them, to place 5.
  for (size_t i = 0; i < l.size(); ++i) l[i].TrophyCount = i < 5 ? 9 : i < 10 ? 4 : 3;
  SetPlayer(*m, 12, 3);
  std::vector<int> order;
  for (const auto& u : l)
    if (u.userID != -1) order.push_back(u.userID);
  m->AddTrophyToPlayer(1);
  EXPECT_EQ(PlayerPlace(*m), 5);
  EXPECT_EQ(m->GetPlayerTrophyCount(), 4);
  std::vector<int> after;
  for (const auto& u : m->Leaderboard())
    if (u.userID != -1) after.push_back(u.userID);
  EXPECT_EQ(after, order);
  // Read without a restart or a SaveData in the test: AddTrophyToPlayer saves by itself.
  EXPECT_EQ(ReadFile()["leaderboard"][5]["userID"], -1);
}

TEST_F(LeagueTest, PromotionAtTheEnd) {
  const int last = static_cast<int>(assets.tiers.size()) - 1;
  struct Case {
    int tier, place, nextTier;
  } cases[] = {{0, 0, 1}, {0, 60, 1}, {0, 61, 0}, {last, 0, last}, {last, 60, last}};
  for (const Case& c : cases) {
    store.SetInt(Keys::CURRENT_LEAGUE_INDEX, c.tier);
    LeagueManager* m = Restart();
    m->CreateNewLeague();
    ASSERT_EQ(m->LeagueIndex(), c.tier);
    SetPlayer(*m, c.place, 0);
    m->EndCurrentLeague();
    // The two PREVIOUS keys record the tier that was left and the place held in it, also counted
    // from 0, whether or not the player moves up.
    EXPECT_EQ(Int(Keys::PREVIOUS_LEAGUE_INDEX), c.tier);
    EXPECT_EQ(Int(Keys::PREVIOUS_LEAGUE_RANK), c.place);
    EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 1);
    EXPECT_EQ(m->LeagueIndex(), c.nextTier) << c.tier << " " << c.place;
  }
}

TEST_F(LeagueTest, CheatSwitchesEndTheLeagueAtTheNextStartAndPromoteAnyPlace) {
  using Flag = game::LeagueCheatToggle::Flag;
  LeagueManager* m = Start();
  // Place 150 is far outside the promoted places, so the move to tier 1 below can come only from
  // the promotion switch.
  SetPlayer(*m, 150, 0);
  game::PersistentDataManager::SaveData(m->leagueData);
  std::map<Flag, engine::ui::Toggle*> toggles;
  for (Flag f : {Flag::Ending, Flag::Promotion}) {
    engine::GameObject* go = engine::GameObject::Create("Cheat");
    auto* t = go->AddComponent<engine::ui::Toggle>();
    auto* cheat = go->AddComponent<game::LeagueCheatToggle>();
    // Each switch gets its flag before Bind joins it to the toggle, so the binding is made for the
    // right flag.
    cheat->flag = f;
    cheat->Bind(t);
    toggles[f] = t;
  }
  toggles[Flag::Ending]->SetIsOn(true);
  toggles[Flag::Promotion]->SetIsOn(true);
  EXPECT_TRUE(m->testLeagueEnding);
  EXPECT_TRUE(m->testLeaguePromotion);
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 0);  // the end is noticed at start

  // The toggles are objects of their own and outlive the manager; the new one has to start with
  // both switches on.
  m = Restart();
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 1);
  EXPECT_EQ(Int(Keys::PREVIOUS_LEAGUE_RANK), 150);
  EXPECT_EQ(m->LeagueIndex(), 1);

  // Switched off, the next start keeps the new league.
  store.SetInt(Keys::NOTIFY_LEAGUE_ENDED, 0);
  toggles[Flag::Ending]->SetIsOn(false);
  toggles[Flag::Promotion]->SetIsOn(false);
  m = Restart();
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 0);
  EXPECT_EQ(m->LeagueIndex(), 1);
  EXPECT_FALSE(m->testLeaguePromotion);
}

TEST_F(LeagueTest, AnEndedFileAtStartEndsAndStartsANewLeague) {
  LeagueManager* m = Start();
  SetPlayer(*m, 3, 20);
  // About nine hours before the fixture's clock, so the end date alone, without a switch, ends the
  // league.
  m->leagueData.endDateString = "2026-03-01T23:59:59.000Z";
  game::PersistentDataManager::SaveData(m->leagueData);
  m = Restart();
  EXPECT_EQ(Int(Keys::PREVIOUS_LEAGUE_RANK), 3);
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 1);
  EXPECT_EQ(m->LeagueIndex(), 1);
  // The 20 trophies belonged to the old league; a count of 0 shows that a new one has taken its
  // place.
  EXPECT_EQ(m->GetPlayerTrophyCount(), 0);
  EXPECT_FALSE(m->IsCurrentLeagueEnded());
}

TEST_F(LeagueTest, RoundTripRebuildsProfiles) {
  LeagueManager* m = Start();
  m->AddTrophyToPlayer(3);
  // A copy, not a reference, since the restart destroys the manager that owns the list.
  const auto before = m->Leaderboard();
  nlohmann::json j = ReadFile();
  EXPECT_EQ(j["leaderboard"][0]["Profile"], nlohmann::json::object());
  // The file keeps an empty Profile object, as names and avatars follow from the user id. A name
  // planted there must be ignored on loading, which the comparison with the old names below shows.
  j["leaderboard"][0]["Profile"] = {{"Name", "Mallory"}};
  WriteFile(j);
  m = Restart();
  ASSERT_EQ(m->Leaderboard().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(m->Leaderboard()[i].userID, before[i].userID);
    EXPECT_EQ(m->Leaderboard()[i].TrophyCount, before[i].TrophyCount);
    EXPECT_EQ(m->Leaderboard()[i].Profile.Name(), before[i].Profile.Name());
  }
  EXPECT_EQ(m->Leaderboard()[PlayerPlace(*m)].Profile.Name(), game::PlayerData::Profile().Name());
}

TEST_F(LeagueTest, ADamagedFileIsSetAsideAndNothingIsPromoted) {
  using J = nlohmann::json;
  // `damage` edits the parsed file. It is null for the first two cases, which the loop handles by
  // name because they leave no JSON to edit.
  struct Case {
    const char* name;
    std::function<void(J&)> damage;
  } cases[] = {
      {"missing", nullptr},
      {"garbage", nullptr},
      {"tier 99", [](J& j) { j["leagueIndex"] = 99; }},
      {"tier -1", [](J& j) { j["leagueIndex"] = -1; }},
      {"no player", [](J& j) { j["leaderboard"][PlayerAt(j)]["userID"] = FreeId(j); }},
      {"two players", [](J& j) { j["leaderboard"][PlayerAt(j) == 0 ? 1 : 0]["userID"] = -1; }},
      {"id -2", [](J& j) { j["leaderboard"][PlayerAt(j) == 0 ? 1 : 0]["userID"] = -2; }},
      {"id 407", [](J& j) { j["leaderboard"][PlayerAt(j) == 0 ? 1 : 0]["userID"] = 407; }},
      {"duplicate",
       [](J& j) {
         // The player is at row 0 in this test, so row 1 takes the id of row 2: two bots with one
         // id, while the number of users and the player stay right.
         j["leaderboard"][PlayerAt(j) == 0 ? 1 : 0]["userID"] =
             j["leaderboard"][PlayerAt(j) == 2 ? 3 : 2]["userID"];
       }},
      {"199 users", [](J& j) { j["leaderboard"].erase(j["leaderboard"].size() - 1); }},
      {"negative trophies", [](J& j) { j["leaderboard"][0]["TrophyCount"] = -4; }},
      {"no leaderboard", [](J& j) { j.erase("leaderboard"); }},
      {"empty object", [](J& j) { j = J::object(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both keys are put back each round, so that a change made by one case cannot hide or cause a
    // failure in the next.
    store.SetInt(Keys::CURRENT_LEAGUE_INDEX, 2);
    store.SetInt(Keys::NOTIFY_LEAGUE_ENDED, 0);
    LeagueManager* m = Restart();
    SetPlayer(*m, 0, 50);  // first place: a wrong reading would promote
    game::PersistentDataManager::SaveData(m->leagueData);
    J j = ReadFile();
    if (std::string(c.name) == "missing") {
      std::filesystem::remove(LeagueFile());
    } else if (std::string(c.name) == "garbage") {
      // Cut off in the middle of the array, so the parser itself fails, unlike the later cases,
      // which are valid JSON with bad content.
      std::ofstream(LeagueFile()) << "{\"leaderboard\": [1, 2";
    } else {
      c.damage(j);
      WriteFile(j);
    }
    // Cleared so that "damaged" can only come from the restart that reads this file, not from an
    // earlier case.
    logs.Clear();
    m = Restart();
    EXPECT_EQ(m->Leaderboard().size(), 200u);
    // The tier comes from the stored key and not from the file, even when the file claims tier 99.
    // The count of 0 below shows that the 50 trophies went with the old league.
    EXPECT_EQ(m->LeagueIndex(), 2);
    EXPECT_EQ(m->GetPlayerTrophyCount(), 0);
    EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 0);
    EXPECT_EQ(Int(Keys::CURRENT_LEAGUE_INDEX), 2);
    // A file that is not there is what a first run finds, so no log entry is asked for in that
    // case.
    if (std::string(c.name) != "missing") {
      EXPECT_TRUE(logs.Contains("damaged"));
    }
  }
}

TEST_F(LeagueTest, SmallAndLargeUserCounts) {
  // The size asked for is held between 4 and 407. The second start also finds the saved league of
  // 4 users and must not keep it, as its size does not match.
  EXPECT_EQ(Start(2)->Leaderboard().size(), 4u);
  EXPECT_EQ(Restart(1000)->Leaderboard().size(), 407u);
}

TEST_F(LeagueTest, StoredKeysOutOfRangeAreClamped) {
  LeagueManager* m = Start();
  store.SetInt(Keys::PREVIOUS_LEAGUE_INDEX, 40);
  store.SetInt(Keys::PREVIOUS_LEAGUE_RANK, -3);
  // No restart lies between the writes and these reads, so the range is applied when the value is
  // read: 40 becomes the last tier and -3 becomes 0.
  EXPECT_EQ(m->PreviousLeagueIndex(), m->TierCount() - 1);
  EXPECT_EQ(m->PreviousLeagueRank(), 0);
  store.SetInt(Keys::CURRENT_LEAGUE_INDEX, 17);
  m->CreateNewLeague();
  EXPECT_EQ(m->LeagueIndex(), m->TierCount() - 1);
}

TEST_F(LeagueTest, RewardsGrantStockAndCoins) {
  const auto& tier = assets.tiers[1];
  ASSERT_EQ(tier.rewards.size(), 3u);
  auto* coins = engine::GameObject::Create("Coins")->AddComponent<game::CoinManager>();
  const int64_t before = coins->CoinCount();
  for (const auto& r : tier.rewards) r.reward->GrantReward(r.count);
  // Read with the default of 0, so this also shows that the key was written and that the grant
  // itself counts from a stock of one.
  EXPECT_EQ(Int(game::LeagueHintReward::PREF_KEY), 1 + tier.rewards[0].count);
  EXPECT_EQ(Int(game::LeagueWormPickReward::PREF_KEY), 1 + tier.rewards[1].count);
  EXPECT_EQ(coins->CoinCount(), before + tier.rewards[2].count);

  // The rewards are held through a common base, so the cast checks that the third one really is
  // the coin reward before its payer is replaced.
  auto* coin = dynamic_cast<game::LeagueCoinReward*>(tier.rewards[2].reward.get());
  ASSERT_NE(coin, nullptr);
  std::string paidId;
  coin->payer = [&](int, const std::string& id) { paidId = id; };
  coin->GrantReward(5);
  EXPECT_EQ(paidId, "league_001");
  // Ranks count from 0 here too: 300 for first place, 100 for third, and 0 from fourth place,
  // which has no entry of its own.
  EXPECT_EQ(tier.GetRankReward(0), 300);
  EXPECT_EQ(tier.GetRankReward(2), 100);
  EXPECT_EQ(tier.GetRankReward(3), 0);
}

}  // namespace
}  // namespace leaguetest
