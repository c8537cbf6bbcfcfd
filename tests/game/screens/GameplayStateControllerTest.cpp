/*
 * Boots the game anew for each test with one or two small levels and checks how the gameplay state
 * turns a win or a loss into later changes of state. The helpers play a level by tapping its
 * worms. The tests then run time forward and read the current state, the trace of states, the log
 * and the stored values. Most of the checks are about the delay between the end of a level and the
 * state that follows, so the trace is cleared just before the stretch that matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/MainGameServices.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/screens/GameplayStateController.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::GameplayStateController;
using game::GameState;
using H = GameHarness;

// Nothing stands in this worm's way, so one tap wins the level. The name matters where a test
// checks which level was loaded next.
game::LevelFile OneWorm(const std::string& name) {
  return H::MakeLevel(name, {H::StraightWorm({0, 0, 0}, {0, 1, 0}, 3)});
}

// Worm 0 is free; worm 1 is blocked by it and stays against it.
game::LevelFile BlockedPair() {
  // The order in the list counts: UseAllMoves finds the blocked worm by its index, 1.
  return H::MakeLevel("Level_Pair", {H::StraightWorm({1, 0, 0}, {1, 0, 0}),
                                     H::StraightWorm({0, 5, 0}, {0, -1, 0})});
}

// Looks the service up on every call, so a test that boots several games gets the controller of
// the current one. A game must be running.
GameplayStateController* Gameplay() {
  return game::MainGameServices::Instance()->GetService<GameplayStateController>();
}

// Taps the level's only worm and waits for the level to count as won.
void WinOneWormLevel(GameHarness& game) {
  // An ASSERT that fails in this helper ends the helper and not the calling test, which runs on
  // with the failure recorded.
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.TapWorm(*game.CurrentLevel()->GetWormAt(0)));
  // Returns as soon as the level counts as won. The state is still Playing then, and the delay
  // before LevelCompleted lies ahead.
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentLevel()->IsCompleted(); }, 600));
}

// Uses the pair's three moves on the blocked worm (from level 6 the level is then lost).
void UseAllMoves(GameHarness& game) {
  ASSERT_TRUE(game.RunUntilPlaying());
  // The reference belongs to the level loaded now, so it must not be used after a replay or a
  // restart.
  game::Worm& worm = *game.CurrentLevel()->GetWormAt(1);
  for (int i = 0; i < 3; ++i) {
    // Each tap waits for the worm to come to rest from the one before, so that three taps use
    // three moves.
    ASSERT_TRUE(game.RunUntil([&] { return !worm.IsMoving(); }, 600));
    ASSERT_TRUE(game.TapWorm(worm));
    // Gives the tap a few frames to take effect before the next pass asks whether the worm is
    // moving.
    game.RunFrames(3);
  }
}

TEST(GameplayState, AWonLevelRaisesThePlayerLevelAtOnceAndCompletesASecondLater) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A"), OneWorm("Level_B")}});
  WinOneWormLevel(game);
  // The small limit is the point: the number must rise right after the win, well before the state
  // changes.
  ASSERT_TRUE(game.RunUntil([] { return game::GameManager::PlayerLevel() == 2; }, 5));
  EXPECT_EQ(game.Store().GetInt("level_", 0), 2);
  game.ClearStateTrace();
  // 0.9 s is still inside the delay. The short wait that follows then catches the change near the
  // one-second mark.
  game.RunSeconds(0.9);
  EXPECT_EQ(game.State(), GameState::Playing);
  ASSERT_TRUE(game.RunUntilState(GameState::LevelCompleted, 12));
  EXPECT_EQ(game.StateTrace(), std::vector{GameState::LevelCompleted});
}

// The raise of the player level hangs on the same win as these listeners, so the order matters: a
// listener that ran after it would read 2 instead of 1.
TEST(GameplayState, EveryOtherListenerOfACompletedLevelReadsTheNumberOfTheLevelWon) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A"), OneWorm("Level_B")}});
  ASSERT_TRUE(game.RunUntilPlaying());
  std::vector<int> seen;
  game::EventHub* hub = game::EventHub::Instance();
  // Declared after the vector that the listeners write to, so the subscriptions are destroyed
  // before it when the test ends.
  std::vector<engine::Subscription> subs;
  // The priorities lie far apart on purpose, so that a listener at either end is covered as well
  // as one in the middle.
  for (int priority : {999, 0, -1000000})
    subs.push_back(hub->OnLevelCompleted.AddListener(
        [&](game::Level*) { seen.push_back(game::GameManager::PlayerLevel()); }, priority));
  WinOneWormLevel(game);
  game.RunFrames(2);
  // Three entries show that each listener ran once, and the 1s that the player level had not yet
  // risen from 1 to 2.
  EXPECT_EQ(seen, (std::vector{1, 1, 1}));
  EXPECT_EQ(game::GameManager::PlayerLevel(), 2);
}

TEST(GameplayState, AReplayInsideTheWinDelayKeepsTheNewLevelPlaying) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A"), OneWorm("Level_B")}});
  WinOneWormLevel(game);
  // Half of the one-second win delay, so the completion of Level_A is still pending when the
  // replay is asked for.
  game.RunSeconds(0.5);
  ASSERT_EQ(game.State(), GameState::Playing);
  Gameplay()->OnReplayButton();
  ASSERT_TRUE(game.RunUntilPlaying());
  game.ClearStateTrace();
  // Long enough for the pending completion of the old level to come due. It must not move the new
  // level out of Playing.
  game.RunSeconds(2.0);
  EXPECT_EQ(game.State(), GameState::Playing);
  EXPECT_TRUE(game.StateTrace().empty());
  // The win had already raised the player level to 2, so the replay loads the second level and not
  // the one just won.
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_B");
  // The log line shows that the delayed step did run and gave up because its level had been
  // replaced.
  EXPECT_TRUE(game.Logs().Contains("The won level is no longer played"));
}

TEST(GameplayState, AReplayInsideTheLossDelayKeepsTheNewLevelPlaying) {
  // Starts at level 6, because using up the moves loses a level only from there on.
  GameHarness game({.levels = std::vector{BlockedPair()}, .prefs = {{"level_", 6}}});
  UseAllMoves(game);
  ASSERT_TRUE(game.CurrentLevel()->IsOutOfMoves());
  ASSERT_EQ(game.State(), GameState::Playing);
  Gameplay()->OnReplayButton();
  ASSERT_TRUE(game.RunUntilPlaying());
  game.ClearStateTrace();
  // Outlasts the loss delay, which the test of two failures below places between 0.2 s and 0.7 s.
  game.RunSeconds(1.0);
  EXPECT_EQ(game.State(), GameState::Playing);
  EXPECT_TRUE(game.StateTrace().empty());
  EXPECT_TRUE(game.Logs().Contains("The lost level is no longer played"));
}

TEST(GameplayState, TwoFailuresInOneEntryMakeOneFailSequence) {
  GameHarness game({.levels = std::vector{BlockedPair()}});
  ASSERT_TRUE(game.RunUntilPlaying());
  game.ClearStateTrace();
  game::Level* level = game.CurrentLevel();
  // The event is raised by hand, twice for the same level and with no frame between, so no moves
  // need to be used up.
  game::EventHub::Instance()->OnLevelFailed.InvokeEvent(level);
  game::EventHub::Instance()->OnLevelFailed.InvokeEvent(level);
  game.RunSeconds(0.2);
  EXPECT_EQ(game.State(), GameState::Playing);
  // 0.7 s after the failures the sequence is over. A second sequence would add further entries to
  // the trace.
  game.RunSeconds(0.5);
  // Published by the gameplay state, then entered by the machine.
  EXPECT_EQ(game.StateTrace(), (std::vector{GameState::LevelFailed, GameState::LevelFailed}));
  EXPECT_TRUE(Gameplay()->IsLevelFailed());
}

TEST(GameplayState, SideButtonsFollowTheBalanceOfShowsAndHides) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A")}});
  ASSERT_TRUE(game.RunUntilPlaying());
  GameplayStateController* gameplay = Gameplay();
  engine::GameObject* button = engine::GameObject::Create("SideButton");
  // Added by hand after the entry, so the later toggles reach it although it belongs to no scene.
  gameplay->gameplayButtons.push_back(button);
  // Entering Playing showed the buttons once.
  ASSERT_EQ(gameplay->SideButtonsShowCount(), 1);
  gameplay->ToggleSideButtons(false, true);
  // The count goes 1, 0, 0: a hide too many does not take it below zero. That is why a single show
  // is enough to bring the button back.
  gameplay->ToggleSideButtons(false, true);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(gameplay->SideButtonsShowCount(), 0);
  gameplay->ToggleSideButtons(true, true);
  EXPECT_TRUE(button->activeSelf());
}

TEST(GameplayState, TheReplayButtonActsOnlyWhilePlaying) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A"), OneWorm("Level_B")}});
  WinOneWormLevel(game);
  ASSERT_TRUE(game.RunUntilState(GameState::LevelCompleted, 120));
  // Comparing the pointer afterwards shows that the level object was not replaced, which the state
  // alone would not tell.
  game::Level* won = game.CurrentLevel();
  Gameplay()->OnReplayButton();
  game.RunFrames(5);
  EXPECT_EQ(game.State(), GameState::LevelCompleted);
  EXPECT_EQ(game.CurrentLevel(), won);
}

TEST(GameplayState, TheTitleAndTheMoveCounterFollowThePlayerLevel) {
  // The rows sit on both sides of a change: the counter is hidden at 6 and shown at 7, and at 11
  // it has moved down to -118.
  struct Case {
    int playerLevel;
    bool counterShown;
    float counterY;
  } cases[] = {{6, false, 0.0f}, {7, true, 0.0f}, {11, true, -118.0f}};
  for (const Case& c : cases) {
    // Built inside the loop, so one game is gone before the next boots with its own stored level.
    GameHarness game(
        {.levels = std::vector{OneWorm("Level_A")}, .prefs = {{"level_", c.playerLevel}}});
    ASSERT_TRUE(game.RunUntilPlaying());
    game.RunFrames(2);
    GameplayStateController* gameplay = Gameplay();
    EXPECT_EQ(gameplay->levelText->text(), "Level " + std::to_string(c.playerLevel));
    EXPECT_EQ(gameplay->MoveCountUI()->activeSelf(), c.counterShown) << c.playerLevel;
    auto* counter = engine::ui::RectTransform::Of(*gameplay->MoveCountUI());
    EXPECT_EQ(counter->anchoredPosition().y, c.counterY) << c.playerLevel;
  }
}

TEST(GameplayState, AWonChallengeKeepsThePlayerLevelAndGoesToTheChallengeScreen) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A")}});
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* loader = game::MainGameServices::Instance()->GetService<game::LevelLoadStateController>();
  const std::filesystem::path level = game.AssetsDir() / "levels" / "Level_A.json";
  // The path is copied into the lambda because the loader keeps the function after this scope's
  // variable is gone.
  loader->challengeStageLevel = [level](const game::ChallengeLevelData&) { return level; };
  loader->LoadCustomLevel(
      std::make_shared<game::ChallengeLevelData>(game::ChallengeLevelType::Time, 4, 11));
  // The custom level has to be set before the restart, which is what loads it.
  game.Loop()->RestartLevel();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(Gameplay()->challengeLevelText->text(), "Time Rush 4");
  EXPECT_TRUE(Gameplay()->challengeLevelText->gameObject().activeSelf());
  EXPECT_FALSE(Gameplay()->levelText->gameObject().activeSelf());
  WinOneWormLevel(game);
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelCompleted, 120));
  // The game began at player level 1 with nothing stored. An ordinary win would have made it 2.
  EXPECT_EQ(game::GameManager::PlayerLevel(), 1);
}

TEST(GameplayState, ALostChallengePublishesLevelFailedThenEntersTheChallengeFailState) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A")}});
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* loader = game::MainGameServices::Instance()->GetService<game::LevelLoadStateController>();
  const std::filesystem::path level = game.AssetsDir() / "levels" / "Level_A.json";
  loader->challengeStageLevel = [level](const game::ChallengeLevelData&) { return level; };
  loader->LoadCustomLevel(
      std::make_shared<game::ChallengeLevelData>(game::ChallengeLevelType::ColorBox, 2, 11));
  game.Loop()->RestartLevel();
  ASSERT_TRUE(game.RunUntilPlaying());
  // Drops the states of the restart, so the comparison below sees the loss alone.
  game.ClearStateTrace();
  // The challenge modes decide a loss; here one is raised for them.
  game::EventHub::Instance()->OnLevelFailed.InvokeEvent(game.CurrentLevel());
  game.RunSeconds(0.5);
  // An ordinary loss leaves LevelFailed twice. Here the published state is the same, but the state
  // entered is the challenge's own.
  EXPECT_EQ(game.StateTrace(),
            (std::vector{GameState::LevelFailed, GameState::ChallengeLevelFailed}));
}

}  // namespace
}  // namespace gametest
