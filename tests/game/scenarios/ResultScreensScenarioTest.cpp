// The main road through the result screens, played through the player's
// path: the bot clears levels, and the screens' buttons are tapped where
// they show on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "sdk/CallLog.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using H = GameHarness;

// The kit's own start-up lines ("TW-> ") are the kit's business.
void ExpectNoGameErrors(GameHarness& game) {
  // ADD_FAILURE does not end the test, so each offending line is reported, not just the first.
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    if (!line.starts_with("TW-> ")) ADD_FAILURE() << line;
}

// Looks the manager up at each call, so the helper also works after Restart() has built a new
// game.
int64_t Coins() {
  return game::CoinManager::Instance()->CoinCount();
}

// Counts the rewarded videos asked for under one placement. Service and name are compared first,
// so the placement is read just from the arguments of a video call.
size_t Placements(GameHarness& game, const std::string& placement) {
  size_t n = 0;
  for (const auto& r : game.Calls().Records())
    if (r.service == "ads" && r.name == "showRewardedAd" && r.args["placement"] == placement) ++n;
  return n;
}

TEST(ResultScreensScenario, AWinIsDoubledByAVideoAndTheNextLevelFollows) {
  GameHarness game(
      {.levels = std::vector{H::SixFreeWorms("Level_Six"), H::SixFreeWorms("Level_Next")}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.PlayCurrentLevel());
  // Still the starting 200 on the complete screen: the win is paid when one of its buttons is
  // tapped.
  EXPECT_EQ(Coins(), 200);

  ASSERT_TRUE(TapButton(game, "LevelCompleteDoubleButton"));
  EXPECT_EQ(Placements(game, "LEVEL_COMPLETE_DOUBLE_COIN"), 1u);
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_Next");
  EXPECT_EQ(game::GameManager::PlayerLevel(), 2);
  // The plain claim is worth 2 coins, as the next level shows (204 to 206), so the doubled one
  // adds 4 to the 200.
  EXPECT_EQ(Coins(), 204);
  // The doubled win must be reported as a single gain of 4, not as two gains of 2; any other coin
  // or gem source in this stretch would fail the checks too.
  size_t gains = 0;
  for (const auto& r : game.Calls().Records())
    if (r.service == "analytics" && r.name == "resource" && r.args["flow"] == "source") {
      ++gains;
      EXPECT_EQ(r.args["currency"], "coin");
      EXPECT_EQ(r.args["amount"], 4.0);
      EXPECT_EQ(r.args["itemType"], "levelcomplete");
      EXPECT_EQ(r.args["itemId"], "level_025");
    }
  EXPECT_EQ(gains, 1u);
  EXPECT_EQ(game.Store().GetInt("levelIdx_", -1), 1);

  // The plain claim of the next level, and the wallets across a restart.
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(Coins(), 206);
  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(Coins(), 206);
  EXPECT_EQ(game::GemManager::Instance()->GemCount(), 300);
  EXPECT_EQ(game::GameManager::PlayerLevel(), 3);
  ExpectNoGameErrors(game);
}

// One way to pay for the ten moves: a stored reward, a video or coins. The test body is shared,
// and these fields set up the start and choose the expected numbers.
struct ExtraMovesCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  int storedRewards;
  bool coinVariant;
  // Null where no video is expected; the count of video calls must then be 0, otherwise 1.
  const char* expectedPlacement;  // the video asked for, if any
};

class TenMoreMovesScenario : public ::testing::TestWithParam<ExtraMovesCase> {};

TEST_P(TenMoreMovesScenario, ALostLevelGoesOnWithTenMoreMovesAndIsCleared) {
  const ExtraMovesCase& c = GetParam();
  HarnessOptions options;
  options.levels = {H::MakeLevel("Level_Moves", levels::StayingPair())};
  // Level 6 is the first at which running out of moves loses the level, which LoseTheLevel relies
  // on.
  options.prefs = {{"level_", 6}, {"extra_move_reward", c.storedRewards}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  // Set before play begins, so the variant is in force by the time the failed screen offers the
  // moves.
  if (c.coinVariant) game::ABTestManager::ExtraMoveCoinTest.SetValue("coin");
  ASSERT_TRUE(game.RunUntilPlaying());
  game::CoinManager::Instance()->SetCoinCount(1000);
  ASSERT_TRUE(LoseTheLevel(game));
  // Kept to compare the pointer after the tap: going on must continue this very level, not load a
  // fresh copy.
  game::Level* level = game.CurrentLevel();
  EXPECT_EQ(level->MovesLeft(), 0);

  ASSERT_TRUE(TapButton(game, "ExtraMoveButton"));
  ASSERT_TRUE(game.RunUntilPlaying(600));
  EXPECT_EQ(game.CurrentLevel(), level) << "the same level goes on";
  EXPECT_EQ(level->MovesLeft(), 10);
  EXPECT_EQ(level->ExtraMoveBoughtCount(), 1);
  // A stored reward is used up (1 becomes 0), while an empty store stays at 0 instead of falling
  // to -1.
  EXPECT_EQ(game.Store().GetInt("extra_move_reward", -1), std::max(c.storedRewards - 1, 0));
  EXPECT_EQ(Placements(game, "LEVEL_FAIL_EXTRA_MOVE"), c.expectedPlacement ? 1u : 0u);
  // With the coin variant the moves cost 600, so 1000 becomes 400; the other two ways leave the
  // wallet alone.
  EXPECT_EQ(Coins(), c.coinVariant ? 400 : 1000);
  ASSERT_TRUE(game.PlayCurrentLevel());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 7);
  ExpectNoGameErrors(game);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TenMoreMovesScenario,
    ::testing::Values(ExtraMovesCase{"FromAStoredReward", 1, false, nullptr},
                      ExtraMovesCase{"ForAVideo", 0, false, "LEVEL_FAIL_EXTRA_MOVE"},
                      ExtraMovesCase{"ForCoins", 0, true, nullptr}),
    [](const ::testing::TestParamInfo<ExtraMovesCase>& p) { return p.param.name; });

TEST(ResultScreensScenario, GivingUpToNoLivesOpensTheBuyALifePopUpAndABoughtLifePlaysOn) {
  HarnessOptions options;
  options.levels = {H::MakeLevel("Level_Moves", levels::StayingPair())};
  // Two lives give both outcomes in one run: the first give-up leaves 1 and restarts the level,
  // the second leaves 0 and opens the pop-up.
  options.prefs = {{"level_", 6}, {"CurrentLives", 2}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();

  ASSERT_TRUE(LoseTheLevel(game));
  ASSERT_TRUE(TapButton(game, "GiveUpButton"));
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 1);
  EXPECT_EQ(game.CurrentLevel()->MovedCount(), 0) << "the level starts again";

  ASSERT_TRUE(LoseTheLevel(game));
  ASSERT_TRUE(TapButton(game, "GiveUpButton"));
  // A fixed wait instead of RunUntilPlaying, since without lives play must not resume: the state
  // has to remain LevelFailed behind the pop-up.
  game.RunSeconds(0.5);
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 0);
  ASSERT_TRUE(game::RefillLives::Instance()->IsOpen());
  EXPECT_EQ(game.State(), GameState::LevelFailed);

  ASSERT_TRUE(TapButton(game, "CoinGreenButton"));
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 1);
  // The life costs 100 of the starting 200 coins; the gems, checked after the restart, stay at
  // 300.
  EXPECT_EQ(Coins(), 100);
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->MovedCount(), 0);

  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 1);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(game::GemManager::Instance()->GemCount(), 300);
  ExpectNoGameErrors(game);
}

}  // namespace
}  // namespace gametest
