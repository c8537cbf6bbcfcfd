// Missions: the settings' list as read, the manager's choice of active
// missions, and the counting kinds.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/JsonReader.h"
#include "engine/ui/SpriteFactory.h"
#include "game/core/AssetsRoot.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerRankSource.h"
#include "game/economy/CoinManager.h"
#include "game/economy/MissionKinds.h"
#include "game/economy/MissionLoader.h"
#include "game/economy/MissionManager.h"
#include "game/ui/GameIcons.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using game::Mission;
using game::MissionManager;

// Runs the mission manager without a panel. The hub exists before a mission activates, since the
// counting kinds are fed by its events.
class MissionsTest : public economytest::EconomyTest {
 protected:
  MissionsTest() { hub = Make<game::EventHub>("EventHub"); }
  // The rank source is set through a static call and would outlive the test, so it is emptied
  // here.
  ~MissionsTest() override { game::PlayerRankSource::Set({}); }

  static std::shared_ptr<Mission> Release(const std::string& title, int target) {
    auto m = std::make_shared<game::WormReleaseMission>();
    m->title = title;
    m->completionTarget = target;
    m->rewardAmount = 10;
    return m;
  }
  MissionManager* MakeManager(std::vector<std::shared_ptr<Mission>> list) {
    auto* manager = engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    manager->missions = std::move(list);
    return manager;
  }
  std::vector<std::string> ActiveTitles(const MissionManager* m) const {
    std::vector<std::string> out;
    for (const auto& a : m->ActiveMissions()) out.push_back(a->title);
    return out;
  }

  game::EventHub* hub = nullptr;
};

// The frame and the first load at level 4 choose nothing. At level 5 the manager takes the first
// three of the list and leaves D waiting.
TEST_F(MissionsTest, AtLevelFourNothingIsActiveAndTheFirstLoadAtFiveTakesThree) {
  game::GameManager::SetPlayerLevel(4);
  auto* manager = MakeManager({Release("A", 5), Release("B", 5), Release("C", 5), Release("D", 5)});
  Frames(1);
  game::GameManager::ChangeState(game::GameState::LevelLoading);
  EXPECT_EQ(manager->ActiveMissionCount(), 0);
  game::GameManager::SetPlayerLevel(5);
  // The state is LevelLoading already and no frame passes, yet the missions must be active by the
  // time this call returns.
  game::GameManager::ChangeState(game::GameState::LevelLoading);
  EXPECT_EQ(ActiveTitles(manager), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(store.GetInt("A_activated", 0), 1);
}

TEST_F(MissionsTest, ARefusingKindAndAPaidMissionAreSkipped) {
  game::GameManager::SetPlayerLevel(7);
  // This kind refuses to activate, so the manager must go on to the next entry and not give it a
  // place.
  auto refusing = std::make_shared<game::FindPaintBallMission>();
  refusing->title = "Paint";
  auto paid = Release("Paid", 5);
  paid->ObtainReward();
  // Of five entries only A and B can be used. Two active missions are fewer than the usual three,
  // which is allowed, and the null entry, as the loader leaves for a bad one, is passed over.
  auto* manager = MakeManager({refusing, nullptr, paid, Release("A", 5), Release("B", 5)});
  Frames(1);
  EXPECT_EQ(ActiveTitles(manager), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->GetNextMission(), nullptr);
}

TEST_F(MissionsTest, AfterAPaymentTheNextEligibleMissionBecomesActive) {
  game::GameManager::SetPlayerLevel(7);
  auto* manager = MakeManager({Release("A", 5), Release("B", 5), Release("C", 5), Release("D", 5)});
  Frames(1);
  const Mission* first = manager->ActiveMissions().front().get();
  // The payment comes first: A must carry its paid mark before the manager is told and looks for a
  // successor.
  first->ObtainReward();
  manager->MissionCompleted(first);
  // MissionCompleted only takes A out. The free place is filled by GetNextMission, which both
  // returns D and makes it active, so calling it is not a mere query.
  EXPECT_EQ(manager->ActiveMissionCount(), 2);
  ASSERT_NE(manager->GetNextMission(), nullptr);
  EXPECT_EQ(ActiveTitles(manager), (std::vector<std::string>{"B", "C", "D"}));
  // IndexOf counts in the full list: D is 3 there, though it is at 2 among the active ones.
  EXPECT_EQ(manager->IndexOf(manager->ActiveMissions().back().get()), 3);
}

TEST_F(MissionsTest, CountingKindsStopAtTheTargetAndSaveEachStep) {
  game::GameManager::SetPlayerLevel(7);
  // Saved before the mission activates, so it starts at 3; the four releases below would make 7,
  // and the target holds it at 5.
  store.SetInt("Rel_progress", 3);
  auto release = Release("Rel", 5);
  auto rank = std::make_shared<game::RankUpMission>();
  rank->title = "Ranks";
  rank->completionTarget = 2;
  auto reach = std::make_shared<game::ReachLevelMission>();
  reach->title = "Reach";
  reach->completionTarget = 10;
  auto* manager = MakeManager({release, rank, reach});
  Frames(1);
  EXPECT_EQ(release->Progress(), 3);
  for (int i = 0; i < 4; ++i) hub->OnWormReleased.InvokeEvent(nullptr);
  EXPECT_EQ(release->Progress(), 5);
  EXPECT_TRUE(release->IsCompleted());
  EXPECT_EQ(store.GetInt("Rel_progress", 0), 5);
  for (int i = 0; i < 3; ++i) hub->OnRankUp.InvokeEvent(i + 1);
  EXPECT_EQ(rank->Progress(), 2);
  // This kind shows the player's level, set to 7 above, without waiting for an event.
  EXPECT_EQ(reach->Progress(), 7);
  engine::Destroy(&manager->gameObject());
  // The frame lets the destruction take place. The test still holds the missions through its own
  // shared pointers, so they outlive the manager when the next event is raised.
  Frames(1);
  hub->OnRankUp.InvokeEvent(9);
  EXPECT_EQ(store.GetInt("Ranks_progress", 0), 2);
}

// The mission is not activated here: the saved value is read straight from the store, and a
// negative one becomes 0 with its key in the log.
TEST_F(MissionsTest, ANegativeSavedProgressReadsAsZero) {
  store.SetInt("Rel_progress", -7);
  EXPECT_EQ(Release("Rel", 5)->GetSavedProgress(), 0);
  EXPECT_TRUE(logs.Contains("Rel_progress"));
}

TEST(MissionLoaderTest, BadEntriesAreReportedWithTheFieldAndSkipped) {
  engine::LogCapture logs;
  // Entry 1 has an unknown kind, 2 an unknown field, 3 a title already taken by 0, 4 a target of 0
  // and 5 a negative reward. Entries 7 and 13 have positive targets that their kinds refuse all
  // the same. Titles must differ because progress and payment are saved under them.
  const nlohmann::json list = nlohmann::json::parse(R"([
    {"kind": "WormReleaseMission", "title": "Free 20", "icon": "WormIcon", "target": 20,
     "reward": 30, "isABTest": true},
    {"kind": "FlyMission", "title": "Fly", "target": 1, "reward": 1},
    {"kind": "WormBumpMission", "title": "Bumps", "target": 5, "reward": 5, "colour": 1},
    {"kind": "WormBumpMission", "title": "Free 20", "target": 5, "reward": 5},
    {"kind": "RankUpMission", "title": "Zero", "target": 0, "reward": 5},
    {"kind": "RankUpMission", "title": "Neg", "target": 2, "reward": -1},
    {"kind": "ReachRankMission", "title": "Rank 3", "target": 3, "reward": 40},
    {"kind": "FinishLevelWithinBumpMission", "title": "Calm", "target": 2, "reward": 5},
    {"kind": "ReleaseWormsInSecondsMission", "title": "Burst", "target": 1, "reward": 5,
     "targetTimeInSeconds": 4, "wormCount": 6},
    {"kind": "CompleteLevelInTimeMission", "title": "Quick", "target": 1, "reward": 5,
     "wormCount": 6},
    {"kind": "CompleteLevelInTimeMission", "title": "Quick 2", "target": 1, "reward": 5,
     "targetTimeInSeconds": 0},
    {"kind": "CompletePaintingMission", "title": "Paint", "target": 1, "reward": 5},
    {"kind": "CollectSpecialWormsMission", "title": "Special", "target": 4, "reward": 5},
    {"kind": "WinWithoutBumpMission", "title": "Clean", "target": 3, "reward": 5}
  ])");
  const auto missions = game::MissionLoader::Load(list, "settings/GameSettings.json");
  // A bad entry leaves a null in its place, so all 14 keep their index and the log's path, such as
  // missions/9/wormCount, points at the same entry.
  ASSERT_EQ(missions.size(), 14u);
  // Own fields of a kind are read; a field of another kind is unknown here.
  auto* burst = dynamic_cast<game::ReleaseWormsInSecondsMission*>(missions[8].get());
  // The cast gives null for a skipped entry as well as for a wrong kind, so this one check covers
  // both.
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->targetTimeInSeconds, 4);
  EXPECT_EQ(burst->wormCount, 6);
  EXPECT_EQ(missions[9], nullptr);
  EXPECT_TRUE(logs.Contains("missions/9/wormCount"));
  EXPECT_EQ(missions[10], nullptr);
  EXPECT_TRUE(logs.Contains("missions/10/targetTimeInSeconds"));
  // The painting kinds load, to be offered once the painting meta is in.
  ASSERT_NE(missions[11], nullptr);
  EXPECT_STREQ(missions[11]->Kind(), "CompletePaintingMission");
  ASSERT_NE(missions[12], nullptr);
  EXPECT_EQ(missions[12]->CompletionTarget(), 4);
  EXPECT_EQ(missions[13], nullptr);
  EXPECT_TRUE(logs.Contains("missions/13/target"));
  EXPECT_EQ(missions[7], nullptr);
  EXPECT_TRUE(logs.Contains("missions/7/target"));
  ASSERT_NE(missions[0], nullptr);
  EXPECT_EQ(missions[0]->CompletionTarget(), 20);
  EXPECT_EQ(missions[0]->RewardAmount(), 30);
  EXPECT_TRUE(missions[0]->isABTest);
  for (size_t i = 1; i <= 5; ++i) EXPECT_EQ(missions[i], nullptr) << i;
  ASSERT_NE(missions[6], nullptr);
  EXPECT_STREQ(missions[6]->Kind(), "ReachRankMission");
  EXPECT_TRUE(logs.Contains("GameSettings.json: missions/1/kind"));
  EXPECT_TRUE(logs.Contains("missions/2/colour"));
  EXPECT_TRUE(logs.Contains("missions/3/title"));
  EXPECT_TRUE(logs.Contains("missions/4/target"));
  EXPECT_TRUE(logs.Contains("missions/5/reward"));
}

TEST(MissionLoaderTest, TheShippedListReadsWholeWithEveryKindThatCanActivate) {
  engine::LogCapture logs;
  const auto file = game::AssetsRoot::Get() / "settings" / "GameSettings.json";
  const nlohmann::json root = engine::JsonReader::ParseFile(file);
  const auto missions = game::MissionLoader::Load(root["missions"], file);
  ASSERT_GE(missions.size(), 12u);
  std::set<std::string> kinds;
  bool gems = false;
  game::AddGameIcons();
  const engine::ui::SpriteFactory& sprites = engine::ui::SpriteFactory::Default();
  for (const auto& m : missions) {
    ASSERT_NE(m, nullptr);
    kinds.insert(m->Kind());
    gems = gems || m->isABTest;
    // Every icon is one drawn in code, and so is each kind's own.
    EXPECT_TRUE(sprites.Has(m->icon)) << m->title << ": " << m->icon;
    EXPECT_TRUE(sprites.Has(game::KindIcon(m->Kind()))) << m->Kind();
  }
  // One marked mission at least, or the gem group would have nothing that pays in gems.
  EXPECT_TRUE(gems);
  // FindPaintBallMission is absent from these because it refuses to activate. The set keeps a kind
  // once however often the list uses it, so 1 means present.
  for (const char* kind :
       {"WormReleaseMission", "WormBumpMission", "RankUpMission", "ReachLevelMission",
        "CompleteLevelMission", "ReachRankMission", "CollectCoinMission",
        "FinishLevelWithinBumpMission", "CompleteLevelInTimeMission",
        "ReleaseWormsInSecondsMission", "FinishLevelsInSingleDayMission",
        "FinishLevelWithMovesLeftMission", "WinStreakMission", "WinWithoutBumpMission",
        "WithoutBumpingRelease", "CompletePaintingMission", "CollectSpecialWormsMission"})
    EXPECT_EQ(kinds.count(kind), 1u) << kind;
  EXPECT_FALSE(logs.Contains("skipped"));
}

}  // namespace

namespace {

// Activates single missions by hand, with no manager, so the hub and the coin manager act on one
// kind at a time.
class MissionKindsTest : public economytest::EconomyTest {
 protected:
  MissionKindsTest() {
    hub = Make<game::EventHub>("EventHub");
    coins = Make<game::CoinManager>("Coins");
  }
  game::EventHub* hub = nullptr;
  game::CoinManager* coins = nullptr;
};

TEST_F(MissionKindsTest, TheLevelsCoinsCountOnceAtNextAndTheBlastIsAbsorbed) {
  auto m = std::make_shared<game::CollectCoinMission>();
  m->title = "Coins";
  m->completionTarget = 100;
  store.SetInt("Coins_progress", 90);
  m->Activate();
  coins->AddCoinNoResourceEvent(25);  // capped at the target
  EXPECT_EQ(m->Progress(), 100);
  coins->RemoveCoin(50);
  EXPECT_EQ(m->Progress(), 100);

  store.SetInt("Coins_progress", 10);
  // Disable and Activate make the mission read the store again, so it goes on from 10.
  m->Disable();
  m->Activate();
  m->AddLevelCompletedCoin(4);  // Next: the level's 4 coins
  EXPECT_EQ(m->Progress(), 14);
  // The 1 and the 3 use up the 4 coins counted in advance, so progress stays at 14. From then on
  // credits count again, and 5 more make 19.
  coins->AddCoinNoResourceEvent(1);  // the blast lands in steps
  coins->AddCoinNoResourceEvent(3);
  EXPECT_EQ(m->Progress(), 14) << "the blast's credits are the same coins";
  coins->AddCoinNoResourceEvent(5);  // other coins count
  EXPECT_EQ(m->Progress(), 19);
  // 19 and 4 make 23. The next 2 are taken from the blast, which leaves 2 outstanding; the load
  // drops those, so the last 2 count and make 25. Without the drop they would be swallowed in the
  // new level.
  m->AddLevelCompletedCoin(4);
  coins->AddCoinNoResourceEvent(2);
  hub->OnLevelLoaded.InvokeEvent(nullptr);  // the rest is dropped
  coins->AddCoinNoResourceEvent(2);
  EXPECT_EQ(m->Progress(), 25);
  EXPECT_EQ(store.GetInt("Coins_progress", 0), 25);
}

TEST_F(MissionKindsTest, FinishingWithinTheBumpsIsKeptAcrossARestart) {
  auto m = std::make_shared<game::FinishLevelWithinBumpMission>();
  m->title = "Calm";
  m->bumpThreshold = 2;
  m->Activate();
  hub->OnLevelLoaded.InvokeEvent(nullptr);
  for (int i = 0; i < 3; ++i) hub->OnWormBumped.InvokeEvent(nullptr);
  hub->OnLevelCompleted.InvokeEvent(nullptr);
  EXPECT_EQ(m->Progress(), 0);
  // The load starts the bump count again. Kept, it would reach 5 and fail; now 2 bumps equal the
  // threshold, and that still counts as within.
  hub->OnLevelLoaded.InvokeEvent(nullptr);
  for (int i = 0; i < 2; ++i) hub->OnWormBumped.InvokeEvent(nullptr);
  hub->OnLevelCompleted.InvokeEvent(nullptr);
  EXPECT_EQ(m->Progress(), 1);
  m->Disable();

  // A fresh run: the achieved, unpaid mission is still achieved.
  auto again = std::make_shared<game::FinishLevelWithinBumpMission>();
  // The same title leads to the same saved progress. The threshold is not set again, since the
  // achievement is read back and not judged anew.
  again->title = "Calm";
  again->Activate();
  EXPECT_EQ(again->Progress(), 1);
  EXPECT_TRUE(again->IsCompleted());
}

}  // namespace
