/*
 * Boots a harness game on a small generated level list and checks which level becomes current,
 * under which index, and which errors get logged on the way. The first test calls the index choice
 * directly on plain numbers; the others run frames until the state machine reaches Playing and
 * then read the result through the harness and the controller service. Later tests cover how long
 * the loading screen stays, what a restart replaces, and how a handed-in challenge takes the place
 * of the regular level. The state under test lives in the booted game, so the harness has to exist
 * before the controller is looked up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/MainGameServices.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::GameState;
using game::LevelLoadStateController;
using H = GameHarness;

// Worm i starts at x = 2 * i, so a count of 3 gives starts at 0, 2 and 4. The count is the part
// that tests vary: it tells levels apart and decides whether the loading screen is held.
game::LevelFile FreeWorms(const std::string& name, int count) {
  // Straight worms side by side, all pointing up: nothing is in their way.
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < count; ++i)
    worms.push_back(H::StraightWorm({2.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}, 2));
  return H::MakeLevel(name, std::move(worms));
}

// Looks the service up in the running game on each call, so a test has to construct its harness
// first.
LevelLoadStateController* Controller() {
  return game::MainGameServices::Instance()->GetService<LevelLoadStateController>();
}

// Matches a part of the line, so callers can quote just the stable piece of a message. Lines of
// other log levels do not count.
bool HasError(GameHarness& game, const std::string& text) {
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(LevelLoadChoice, ThePlayerLevelPicksTheListedLevelAndTheStoredIndexPastTheList) {
  // Player levels count from 1 and indices from 0. With 5 levels, player level 5 gives index 4,
  // while level 6 is past the list and takes the stored index 3. A stored 5 or -2 is outside 0..4,
  // so it is logged and becomes 0. An empty list gives -1 without this error.
  struct Case {
    int playerLevel, stored, size, expected;
    bool logged;
  } cases[] = {
      {1, 0, 5, 0, false}, {5, 0, 5, 4, false}, {6, 3, 5, 3, false},  {40, 9, 10, 9, false},
      {6, 5, 5, 0, true},  {6, -2, 5, 0, true}, {1, 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so an error logged by one row cannot satisfy the check of the
    // next.
    engine::LogCapture logs;
    EXPECT_EQ(LevelLoadStateController::ChooseLevelIndex(c.playerLevel, c.stored, c.size),
              c.expected)
        << c.playerLevel << " " << c.stored << " " << c.size;
    EXPECT_EQ(logs.Contains("outside the level list", engine::LogLevel::Error), c.logged)
        << c.playerLevel << " " << c.stored << " " << c.size;
  }
}

TEST(LevelLoadState, AStoredIndexOutsideTheListFallsBackToTheFirstLevel) {
  // Player level 6 is past the two levels, which is what makes the stored index count at all. The
  // stored 7 is outside 0..1.
  GameHarness game({.levels = std::vector{FreeWorms("Level_A", 2), FreeWorms("Level_B", 2)},
                    .prefs = {{"level_", 6}, {"levelIdx_", 7}}});
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_A");
  EXPECT_EQ(Controller()->CurrentLevelIndex(), 0);
  EXPECT_TRUE(HasError(game, "Stored \"levelIdx_\" 7 is outside the level list of 2 levels"));
}

TEST(LevelLoadState, AnEmptyListPlaysTheBuiltInLevel) {
  GameHarness game({.levels = std::vector<game::LevelFile>{}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_BuiltIn");
  // -1 marks a level that does not come from the list; the challenge tests below rely on the same
  // value.
  EXPECT_EQ(Controller()->CurrentLevelIndex(), -1);
  EXPECT_TRUE(HasError(game, "The level list is empty"));
  EXPECT_TRUE(game.PlayCurrentLevel());
}

TEST(LevelLoadState, ALevelFileThatFailsToLoadIsSkippedForTheNextGoodOne) {
  GameHarness game({.levels = std::vector{FreeWorms("Level_A", 2), FreeWorms("Level_B", 2),
                                          FreeWorms("Level_C", 3)},
                    .editAssets =
                        [](const std::filesystem::path& assets) {
                          // Player level 2 picks index 1, which is this file. The search goes on
                          // forwards to index 2 instead of back to Level_A. The log message counts
                          // levels from 1, so index 1 is reported as "Level 2".
                          testsupport::WriteFile(assets / "levels" / "Level_B.json", "{ broken");
                        },
                    .prefs = {{"level_", 2}}});
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_C");
  EXPECT_EQ(Controller()->CurrentLevelIndex(), 2);
  EXPECT_TRUE(HasError(game, "Level 2 is skipped"));
  EXPECT_TRUE(HasError(game, "Level_B.json"));
}

TEST(LevelLoadState, WhenNoListedLevelLoadsTheBuiltInLevelIsPlayed) {
  GameHarness game({.levels = std::vector{FreeWorms("Level_A", 2)},
                    .editAssets = [](const std::filesystem::path& assets) {
                      // This text is well-formed JSON but holds just a format and a name, so the
                      // load fails on the content and not on the syntax as in the test above.
                      testsupport::WriteFile(assets / "levels" / "Level_A.json",
                                             R"({"format": 1, "name": "Level_A"})");
                    }});
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_BuiltIn");
  EXPECT_TRUE(HasError(game, "No listed level could be loaded"));
}

// Together with the next test this pins the limit from both sides: 30 worms go straight on to
// Playing, 31 hold the loading state.
TEST(LevelLoadState, UpToThirtyWormsThePlayStartsInTheSameFrame) {
  GameHarness game({.levels = std::vector{FreeWorms("Level_30", 30)}});
  // Stops at the first published state, within at most 600 frames. Running until Playing instead
  // would hide a frame spent in LevelLoading.
  ASSERT_TRUE(game.RunUntil([&] { return !game.StateTrace().empty(); }, 600));
  // LevelLoading was published in the frame just run; Playing came with it.
  EXPECT_EQ(game.State(), GameState::Playing);
  EXPECT_EQ(game.StateTrace(), (std::vector{GameState::LevelLoading, GameState::Playing}));
  EXPECT_FALSE(Controller()->gameObject().activeSelf());
  EXPECT_EQ(game.CurrentLevel()->TotalWormCount(), 30);
}

TEST(LevelLoadState, ALargerLevelShowsTheLoadingScreenUntilItHasLoaded) {
  GameHarness game({.levels = std::vector{FreeWorms("Level_31", 31)}});
  ASSERT_TRUE(game.RunUntil([&] { return !game.StateTrace().empty(); }, 600));
  EXPECT_EQ(game.State(), GameState::LevelLoading);
  // The level object already exists while it is still loading. The pointer is kept so that the
  // status check further down is about this same object.
  game::Level* level = game.CurrentLevel();
  ASSERT_NE(level, nullptr);
  // Ten further frames show that the state is really held and not just left one frame later.
  game.RunFrames(10);
  EXPECT_EQ(game.State(), GameState::LevelLoading);
  EXPECT_TRUE(Controller()->gameObject().activeSelf());
  ASSERT_TRUE(game.RunUntilState(GameState::Playing, 600));
  EXPECT_EQ(level->Status(), game::LoadStatus::Loaded);
  EXPECT_FALSE(Controller()->gameObject().activeSelf());
}

TEST(LevelLoadState, ARestartBuildsAFreshLevelAndTheOldOneIsUnloaded) {
  GameHarness game({.levels = std::vector{FreeWorms("Level_A", 3)}});
  ASSERT_TRUE(game.RunUntilPlaying());
  // Dereferenced before the restart only; afterwards the pointer serves as an address to compare
  // with.
  game::Level* first = game.CurrentLevel();
  auto* provider = game::MainGameServices::Instance()->GetService<game::ICurrentLevelProvider>();
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->GetCurrentLevel(), first);
  ASSERT_TRUE(game.TapWorm(*first->GetWormAt(0)));
  game.RunFrames(3);
  // The move has reached the saved state, which gives the later check for 0 something to reset.
  EXPECT_EQ(game.ReadLevelState("Level_A")["movedCount"], 1);

  game.Loop()->RestartLevel();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* second = game.CurrentLevel();
  EXPECT_NE(second, first);
  EXPECT_EQ(provider->GetCurrentLevel(), second);
  EXPECT_EQ(second->MovedCount(), 0);
  EXPECT_EQ(second->CurrentWormCount(), 3);
  EXPECT_EQ(game.ReadLevelState("Level_A")["movedCount"], 0);
  // The first level's objects go as it unloads.
  game.RunFrames(10);
  // Three worms and not six: the ones left belong to the new level alone.
  EXPECT_EQ(engine::FindObjectsOfType<game::Worm>().size(), 3u);
}

// Stage_1 is written to the levels folder but is not in the level list, so the regular choice
// cannot reach it. Its name in a test therefore proves that the challenge path loaded it.
class ChallengeLoad : public ::testing::Test {
 protected:
  ChallengeLoad()
      : game({.levels = std::vector{FreeWorms("Level_A", 2)},
              .editAssets = [](const std::filesystem::path& assets) {
                std::string error;
                // ASSERT_TRUE returns from the enclosing function, which has to return void. Here
                // that is the lambda, so a failure ends the edit but not the construction of the
                // fixture.
                ASSERT_TRUE(game::WriteLevelFile(assets / "levels" / "Stage_1.json",
                                                 FreeWorms("Stage_1", 3), &error))
                    << error;
              }}) {}
  // Done here and not in the constructor, because the fatal assertions cannot be used in a
  // constructor.
  void SetUp() override { ASSERT_TRUE(game.RunUntilPlaying()); }
  // Handing in a challenge leaves the current level alone; the choice is made again at the next
  // load, which this forces.
  void Reload() {
    game.Loop()->RestartLevel();
    ASSERT_TRUE(game.RunUntilPlaying());
  }
  GameHarness game;
};

TEST_F(ChallengeLoad, AHandedInChallengeIsPlayedAtEveryLoadUntilCleared) {
  LevelLoadStateController* controller = Controller();
  const std::filesystem::path stage = game.AssetsDir() / "levels" / "Stage_1.json";
  // The path is captured by value, so the callback does not depend on the local variable.
  controller->challengeStageLevel = [stage](const game::ChallengeLevelData&) { return stage; };
  controller->LoadCustomLevel(
      std::make_shared<game::ChallengeLevelData>(game::ChallengeLevelType::Time, 3, 11));
  // Two loads in a row show that loading does not use the challenge up. It stays until a null one
  // is handed in.
  for (int i = 0; i < 2; ++i) {
    Reload();
    EXPECT_EQ(game.CurrentLevel()->Name(), "Stage_1");
    EXPECT_TRUE(game.CurrentLevel()->IsChallengeLevel());
    EXPECT_EQ(controller->CurrentLevelIndex(), -1);
  }
  controller->LoadCustomLevel(nullptr);
  Reload();
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_A");
  EXPECT_FALSE(game.CurrentLevel()->IsChallengeLevel());
}

TEST_F(ChallengeLoad, AChallengeWithoutAStageLevelPlaysTheRegularLevel) {
  // Neither the stage callback nor the challenge's own list of levels is set here, so there is no
  // stage to find. The 3 passed to the constructor is the number that the error names.
  Controller()->LoadCustomLevel(
      std::make_shared<game::ChallengeLevelData>(game::ChallengeLevelType::Time, 3, 11));
  Reload();
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_A");
  EXPECT_FALSE(game.CurrentLevel()->IsChallengeLevel());
  EXPECT_TRUE(HasError(game, "Challenge 3 has no stage level to load"));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(ChallengeLoad, AStageIndexPastTheStageListPlaysTheRegularLevel) {
  auto challenge =
      std::make_shared<game::ChallengeLevelData>(game::ChallengeLevelType::Friend, 3, 11);
  // The challenge carries its own stage list here instead of using the callback.
  challenge->levels = {game.AssetsDir() / "levels" / "Stage_1.json"};
  Controller()->LoadCustomLevel(challenge);
  Reload();
  EXPECT_EQ(game.CurrentLevel()->Name(), "Stage_1");
  // The test and the controller share this object, so moving it on here changes what the next load
  // asks for. The list has one entry, so the second stage, counted from 1 in the message, is past
  // its end.
  challenge->LevelCompleted();
  Reload();
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_A");
  EXPECT_FALSE(game.CurrentLevel()->IsChallengeLevel());
  EXPECT_TRUE(HasError(game, "Challenge 3 has no stage 2"));
}

}  // namespace
}  // namespace gametest
