/*
 * Checks how challenges save their progress, how failed ones are reopened by a daily reset, and
 * how the catalogue reads challenge entries from JSON. The first two groups use a test store, a
 * settable clock and recorded service calls from the economy fixture, and compare literal store
 * keys and event names. The catalogue tests write the few files that entries refer to into a
 * temporary directory and pass the entries in as text. Stored keys are the link between the parts:
 * a failure is a key holding a date, and the reset removes it together with its own clock key.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeDailyReset.h"
#include "game/economy/RewardData.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using namespace std::chrono_literals;
using game::ChallengeAsset;

// Builds the data class that belongs to a kind, with the given number and a fixed unlock level. A
// new kind needs its own case here, because c is dereferenced right after the switch.
std::shared_ptr<ChallengeAsset> MakeChallenge(game::ChallengeLevelType kind, int number) {
  std::shared_ptr<ChallengeAsset> c;
  switch (kind) {
    case game::ChallengeLevelType::Time:
      c = std::make_shared<game::TimeRushData>();
      break;
    case game::ChallengeLevelType::ColorBox:
      c = std::make_shared<game::ColorBoxData>();
      break;
    case game::ChallengeLevelType::KingWorm:
      c = std::make_shared<game::EscapeData>();
      break;
    case game::ChallengeLevelType::Friend:
      c = std::make_shared<game::FriendShipIsMagic>();
      break;
  }
  c->challengeNumber = number;
  c->unlockLevel = 11;
  return c;
}

class ChallengeData : public economytest::EconomyTest {};

// One operation on one challenge and the store key it must write. The keys are spelled out rather
// than built, so a change to their format, which would lose saved progress, fails the test.
struct KeyCase {
  game::ChallengeLevelType kind;
  int number;
  std::function<void(ChallengeAsset&)> act;
  std::string key;
  // The key that must not appear (a near miss), if any.
  std::string notKey;
};

TEST_F(ChallengeData, EachOperationWritesItsKindsKey) {
  const std::vector<KeyCase> cases = {
      {game::ChallengeLevelType::Friend, 12, [](ChallengeAsset& c) { c.Failed(); },
       "friend_failed12", "friend_failed_12"},
      {game::ChallengeLevelType::Time, 3, [](ChallengeAsset& c) { c.Failed(); }, "time_failed_3",
       "time_failed3"},
      {game::ChallengeLevelType::Time, 4, [](ChallengeAsset& c) { c.Play(); }, "time__4try_", ""},
      {game::ChallengeLevelType::KingWorm, 1, [](ChallengeAsset& c) { c.Completed(); },
       "save__1completed_", ""},
      {game::ChallengeLevelType::ColorBox, 2, [](ChallengeAsset& c) { c.Unlock(); },
       "color_unlocked_2", ""},
  };
  for (const KeyCase& k : cases) {
    // Emptied for each row so that a key written by an earlier row cannot satisfy this one.
    store.DeleteAll();
    auto c = MakeChallenge(k.kind, k.number);
    k.act(*c);
    EXPECT_TRUE(store.HasKey(k.key)) << k.key;
    if (!k.notKey.empty()) {
      EXPECT_FALSE(store.HasKey(k.notKey)) << k.notKey;
    }
  }
  // The failure key holds the wall clock's ISO 8601 text and makes the challenge failed.
  store.DeleteAll();
  auto friendly = MakeChallenge(game::ChallengeLevelType::Friend, 12);
  friendly->Failed();
  EXPECT_TRUE(friendly->IsFailed());
  EXPECT_EQ(friendly->FailedDate(), engine::FormatIso8601(clock.Now()));
}

TEST_F(ChallengeData, TheFirstPlaySendsItsStartEventAndMarksChallengesPlayed) {
  auto c = MakeChallenge(game::ChallengeLevelType::Time, 4);
  // A stage left over from an earlier run; Play must go back to stage 0.
  c->stageLevelCount = 2;
  // The card number is static state used in event names, while store keys use the challenge's own
  // number. Here the event says time_002 and the key says 4.
  ChallengeAsset::SetActiveCardNumber(2);
  c->Play();
  EXPECT_EQ(c->StageLevel(), 0);
  EXPECT_EQ(store.GetInt("time__4try_"), 1);
  EXPECT_EQ(Designs("Start:time_002:try_001"), 1u);
  EXPECT_EQ(store.GetInt("challenge_played"), 1);
  // A second play raises the try number in the event but leaves the general played marker at 1.
  c->Play();
  EXPECT_EQ(Designs("Start:time_002:try_002"), 1u);
  EXPECT_EQ(store.GetInt("challenge_played"), 1);
  // Two plays have been made by now, but the service call with the value "null" must have been
  // recorded once.
  size_t dimensions = 0;
  for (const auto& r : services->calls().Records())
    if (r.name == "setCustomDimension02" && r.args["value"] == "null") ++dimensions;
  EXPECT_EQ(dimensions, 1u) << "only the very first start sets the dimension";
}

TEST_F(ChallengeData, WinsCountEveryTimeAndAFailureAfterAWinRaisesNoFailedEvent) {
  auto c = MakeChallenge(game::ChallengeLevelType::ColorBox, 1);
  ChallengeAsset::SetActiveCardNumber(1);
  int failedEvents = 0;
  auto sub = c->FailedEvent.Subscribe([&] { ++failedEvents; });
  c->Failed();
  EXPECT_EQ(failedEvents, 1);
  c->Completed();
  c->Completed();
  EXPECT_EQ(c->CompletedCount(), 2);
  // This key holds 1 after two wins, so it marks that the challenge was won, while CompletedCount
  // gives the number of wins.
  EXPECT_EQ(store.GetInt("color_completed_1"), 1);
  EXPECT_EQ(Designs("Complete:color_001"), 2u);
  // After a win, a failure is still stored and still sent to analytics, giving the second Fail
  // record. Only FailedEvent stays silent.
  c->Failed();
  EXPECT_EQ(failedEvents, 1);
  EXPECT_TRUE(c->IsFailed());
  EXPECT_EQ(Designs("Fail:color_001"), 2u);
}

TEST_F(ChallengeData, AFailureDateThatCannotBeReadStillCountsAsFailed) {
  auto c = MakeChallenge(game::ChallengeLevelType::Time, 3);
  // Being failed depends on the key being there, not on its text being a valid date. The text is
  // returned unchanged.
  store.SetString("time_failed_3", "29.12.2026 22:30:00");
  EXPECT_TRUE(c->IsFailed());
  EXPECT_EQ(c->FailedDate(), "29.12.2026 22:30:00");
}

TEST_F(ChallengeData, ACounterBelowZeroReadsAsZeroAndSaysSo) {
  auto c = MakeChallenge(game::ChallengeLevelType::Time, 5);
  store.SetInt("time__5try_", -3);
  EXPECT_EQ(c->PlayedCount(), 0);
  EXPECT_TRUE(logs.Contains("time__5try_", engine::LogLevel::Error));
  // Counting goes on from the corrected 0, so the stored value becomes 1 and not -2.
  c->ChallengePlayed();
  EXPECT_EQ(store.GetInt("time__5try_"), 1);
}

TEST_F(ChallengeData, StagesEndAtTheirListAndAnIndexPastItGivesNoStage) {
  auto c = MakeChallenge(game::ChallengeLevelType::Friend, 1);
  c->levels = {"a.json", "b.json", "c.json"};
  for (int stage : {0, 1, 2}) {
    c->stageLevelCount = stage;
    // With three stages, indexes 0 and 1 have a next one and index 2 is the last.
    EXPECT_EQ(c->HasNextLevel(), stage < 2);
    ASSERT_TRUE(c->GetLevel().has_value());
    EXPECT_EQ(*c->GetLevel(), c->levels[static_cast<size_t>(stage)]);
  }
  // The loop left the stage at index 2, so this moves it to 3, past the list. The log message
  // counts from one and therefore says stage 4.
  c->LevelCompleted();
  EXPECT_FALSE(c->GetLevel().has_value());
  EXPECT_TRUE(logs.Contains("Challenge 1 has no stage 4", engine::LogLevel::Error));
  // Clearing returns to index 0, which makes a finished challenge playable from its first stage.
  c->ClearStage();
  EXPECT_EQ(*c->GetLevel(), "a.json");
}

// ---- the daily reset ----

class DailyReset : public economytest::EconomyTest {
 protected:
  // One challenge that the tests make fail and one that stays untouched, to show that the reset
  // affects only the former.
  DailyReset() {
    failed = MakeChallenge(game::ChallengeLevelType::Time, 1);
    open = MakeChallenge(game::ChallengeLevelType::ColorBox, 1);
    all = {failed, open};
  }
  // The times share one month, so a row needs only day, hour and minute.
  engine::SystemTime At(int day, int hour, int minute) {
    return engine::MakeUtc(2026, 3, day, hour, minute);
  }
  std::shared_ptr<ChallengeAsset> failed, open;
  std::vector<std::shared_ptr<ChallengeAsset>> all;
};

// The reset is due at the midnight after the first play plus the minutes part of that play's time.
// A play at 22:30 makes it due at 00:30, so 00:20 is too early and 00:31 is late enough. A play at
// 10:00 makes it due at 00:00, which is 55 minutes away at 23:05.
TEST_F(DailyReset, FallsAtTheFirstMidnightAfterTheFirstPlayPlusItsMinutes) {
  struct Case {
    const char* name;
    // Unset: no clock stored; empty text: an unreadable one.
    std::optional<engine::SystemTime> played;
    engine::SystemTime now;
    bool reset;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {"22:30 then 00:20", At(2, 22, 30), At(3, 0, 20), false, "Reset in: 24h"},
      {"22:30 then 00:31", At(2, 22, 30), At(3, 0, 31), true, std::nullopt},
      {"10:00 then 23:05", At(3, 10, 0), At(3, 23, 5), false, "Reset in: 55m"},
      {"absent", std::nullopt, At(3, 12, 0), false, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    store.DeleteAll();
    failed->Failed();
    if (k.played) {
      // The clock is set first because SetChallengePlayed stores the current time.
      clock.Set(*k.played);
      game::ChallengeDailyReset::SetChallengePlayed();
    }
    clock.Set(k.now);
    // This call does more than look: when the reset is due it clears the failures, unlocks those
    // challenges and removes the stored clock.
    const auto check = game::ChallengeDailyReset::CheckChallengePlayed(all);
    EXPECT_EQ(check.reset, k.reset);
    EXPECT_EQ(check.resetText, k.text);
    EXPECT_EQ(failed->IsFailed(), !k.reset);
    EXPECT_EQ(failed->IsUnlocked(), k.reset);
    EXPECT_FALSE(open->IsUnlocked()) << "only failed challenges are unlocked by the reset";
    // The key exists only if a play was stored and the reset has not used it up. In the "absent"
    // row it must not be created by the check.
    EXPECT_EQ(store.HasKey("CHALLENGE_PLAYED_TIME"), k.played && !k.reset);
  }
}

TEST_F(DailyReset, AnUnreadableClockCountsAsDue) {
  failed->Failed();
  // Written as a language's own date text, which no longer parses.
  store.SetString("CHALLENGE_PLAYED_TIME", "29.12.2026 22:30:00");
  // An unreadable time differs from an absent one: with no clock nothing is reset, but with a
  // broken one the reset happens at once. Otherwise a failed challenge could stay locked for good.
  const auto check = game::ChallengeDailyReset::CheckChallengePlayed(all);
  EXPECT_TRUE(check.reset);
  EXPECT_FALSE(check.resetText.has_value());
  EXPECT_FALSE(store.HasKey("CHALLENGE_PLAYED_TIME"));
  EXPECT_FALSE(failed->IsFailed());
  EXPECT_TRUE(logs.Contains("CHALLENGE_PLAYED_TIME", engine::LogLevel::Error));
}

TEST_F(DailyReset, TheClockStartsOnceUntilTheReset) {
  clock.Set(At(2, 22, 30));
  game::ChallengeDailyReset::SetChallengePlayed();
  clock.Set(At(2, 23, 50));
  // A later play must not move the time. Storing 23:50 would shift the reset from 00:30 to 00:50.
  game::ChallengeDailyReset::SetChallengePlayed();
  EXPECT_EQ(store.GetString("CHALLENGE_PLAYED_TIME"), engine::FormatIso8601(At(2, 22, 30)));
}

// ---- the settings entries ----

class Catalog : public ::testing::Test {
 protected:
  Catalog() {
    // The directories must exist before the files are written. Coins100 and t1.json are the only
    // reward and stage that entries can refer to.
    std::filesystem::create_directories(dir / "rewards");
    std::filesystem::create_directories(dir / "levels/challenges");
    testsupport::WriteFile(dir / "rewards/Coins100.json",
                           R"({"format": 1, "kind": "coins", "count": 100, "icon": "Coin"})");
    testsupport::WriteFile(dir / "levels/challenges/t1.json", "{}");
  }
  // Parses the entries and loads them as if they came from GameSettings.json. That file is not
  // created here; its path is passed along and must show up in error messages. Text that is not
  // valid JSON makes parse throw instead of returning an error result.
  engine::Result<std::shared_ptr<game::ChallengeCatalog>> Load(const std::string& entries) {
    return game::ChallengeCatalog::Load(dir / "settings/GameSettings.json",
                                        nlohmann::json::parse(entries), dir.path());
  }
  testsupport::TempDir dir;
};

TEST_F(Catalog, ReadsEachKindWithItsOwnFields) {
  auto r = Load(R"([
    {"kind": "time", "number": 1, "unlockLevel": 11, "reward": "Coins100",
     "stages": ["t1.json"], "time": 45.9, "coinReward": "Coins100"},
    {"kind": "colorBox", "number": 1, "unlockLevel": 12, "reward": "Coins100",
     "stages": ["t1.json"], "boxes": ["blue", "teal"]},
    {"kind": "treasureHunt", "number": 1, "unlockLevel": 13, "reward": "Coins100",
     "stages": ["t1.json"]},
    {"kind": "time", "number": 2, "unlockLevel": 14, "reward": "Coins100",
     "stages": ["t1.json"], "time": 60, "coinReward": "Coins100"}])");
  ASSERT_TRUE(r) << r.error;
  const auto& all = r.value->Challenges();
  ASSERT_EQ(all.size(), 4u);
  // The cast gives null for any other class, so the ASSERT below must come before the pointer is
  // used.
  auto* time = dynamic_cast<game::TimeRushData*>(all[0].get());
  ASSERT_NE(time, nullptr);
  EXPECT_FLOAT_EQ(time->Time(), 45.9f);
  EXPECT_EQ(time->Reward()->Count(), 100);
  auto* box = dynamic_cast<game::ColorBoxData*>(all[1].get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ContainerDatas(),
            (std::vector{game::ContainerType::Blue, game::ContainerType::Teal}));
  // The kind written "treasureHunt" in the settings is KingWorm in the code.
  EXPECT_EQ(all[2]->Kind(), game::ChallengeLevelType::KingWorm);
  // Stage names in an entry are relative to levels/challenges and come back as full paths.
  EXPECT_EQ(all[0]->LevelDatas().front(), dir / "levels/challenges/t1.json");
  // The fourth entry is the second of its kind, so its card number is 2 and not 4.
  EXPECT_EQ(r.value->CardNumber(*all[3]), 2);
  EXPECT_EQ(r.value->OfKind(game::ChallengeLevelType::Time).size(), 2u);
}

TEST_F(Catalog, ABadEntryStopsTheStartNamingFileAndField) {
  // Fragments of a JSON object, joined with the part under test. good goes last and has no
  // trailing comma; time ends with one because more fields follow it.
  const std::string good =
      R"("number": 1, "unlockLevel": 11, "reward": "Coins100", "stages": ["t1.json"])";
  const std::string time = R"("kind": "time", "coinReward": "Coins100", )";
  struct Case {
    std::string entries;
    std::string field;
  };
  // Each row holds one mistake and the path of the field to blame, with entries and list items
  // counted from 0. In the repeated-number row the second entry is blamed, hence index 1.
  const std::vector<Case> cases = {
      {"[{" + time + R"("time": 30, "colour": 1, )" + good + "}]", "challengeLevelDatas/0/colour"},
      {R"([{"kind": "race", )" + good + "}]", "challengeLevelDatas/0/kind"},
      {R"([{"kind": "treasureHunt", "number": 1, "unlockLevel": 11, "reward": "Coins100",
            "stages": ["t1.json", "missing.json"]}])",
       "challengeLevelDatas/0/stages/1"},
      {R"([{"kind": "treasureHunt", "number": 1, "unlockLevel": 11, "reward": "Coins100",
            "stages": []}])",
       "challengeLevelDatas/0/stages"},
      {R"([{"kind": "treasureHunt", )" + good + R"(}, {"kind": "treasureHunt", )" + good + "}]",
       "challengeLevelDatas/1/number"},
      {"[{" + time + R"("time": 0.5, )" + good + "}]", "challengeLevelDatas/0/time"},
      {R"([{"kind": "treasureHunt", "number": 1, "unlockLevel": 11, "reward": "Nothing",
            "stages": ["t1.json"]}])",
       "challengeLevelDatas/0/reward"},
      {R"([{"kind": "colorBox", "boxes": ["blue", "pink"], )" + good + "}]",
       "challengeLevelDatas/0/boxes/1"},
  };
  for (const Case& k : cases) {
    auto r = Load(k.entries);
    EXPECT_FALSE(r) << k.entries;
    EXPECT_NE(r.error.find("GameSettings.json"), std::string::npos) << r.error;
    // The quotes are part of the match, so "stages" does not pass for "stages/1".
    EXPECT_NE(r.error.find("'" + k.field + "'"), std::string::npos) << r.error;
    // The message must fit on one line.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
  // The same number in two kinds is fine: their keys differ.
  auto r =
      Load(R"([{"kind": "treasureHunt", )" + good + R"(}, {"kind": "playmate", )" + good + "}]");
  EXPECT_TRUE(r) << r.error;
}

}  // namespace
