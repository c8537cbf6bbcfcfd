#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/IActiveMissions.h"
#include "game/core/IMissionsPanel.h"
#include "game/core/IResultScreenSounds.h"
#include "game/economy/CoinManager.h"
#include "game/economy/MissionManager.h"
#include "game/screens/LevelCompleteABHandler.h"
#include "game/screens/LevelCompleteController.h"
#include "game/screens/LevelCompleteControllerAd.h"
#include "game/screens/MainGameLoop.h"
#include "game/ui/UIPanelAnimation.h"
#include "sdk/CallLog.h"
#include "tests/game/core/FrameTestFixture.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::LevelCompleteController;
using H = GameHarness;

// ---- the numbers ----

TEST(LevelCompleteReward, AThirdOfTheWormsAtLeastOneAndTwiceAfterAVideo) {
  struct Case {
    int worms, coins, piggy;
  };
  // Worms are divided by three and rounded down, with a floor of one: 8 worms give 2 coins, 9 give
  // 3, and 0 still gives 1. The piggy bank takes half of those coins by the same rule, so 3 coins
  // give 1 and 10 give 5.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{5, 1, 1}, Case{6, 2, 1}, Case{8, 2, 1},
                        Case{9, 3, 1}, Case{12, 4, 2}, Case{30, 10, 5}}) {
    SCOPED_TRACE(c.worms);
    EXPECT_EQ(LevelCompleteController::CoinReward(c.worms), c.coins);
    EXPECT_EQ(game::LevelCompleteControllerAd::PiggyBankCoinCount(c.coins), c.piggy);
  }
}

class LevelIndexTest : public FrameTest {
 protected:
  // The default of -1 can't be mistaken for a list index, so a missing key shows up as a failure.
  int Stored() { return store.GetInt("levelIdx_", -1); }
};

TEST_F(LevelIndexTest, TheResourceIdRoundsTheCompletedLevelUpToTwentyFive) {
  struct Case {
    int playerLevel;
    const char* id;
  };
  // The completed level is the player level less one. Player level 26 has completed 25, which is
  // already a multiple of 25 and stays; 27 has completed 26 and rounds up to 50. The number is
  // padded to three digits and may grow to four.
  for (const Case& c : {Case{2, "level_025"}, Case{26, "level_025"}, Case{27, "level_050"},
                        Case{51, "level_050"}, Case{1001, "level_1000"}}) {
    game::GameManager::SetPlayerLevel(c.playerLevel);
    EXPECT_EQ(LevelCompleteController::GetCurrentLevelResourceID(), c.id) << c.playerLevel;
  }
}

TEST_F(LevelIndexTest, TheNextIndexIsStoredWhileTheListLasts) {
  game::GameManager::SetPlayerLevel(12);
  LevelCompleteController::UpdateLevelIndex(300);
  // Indexes start at zero, so player level 12 plays the twelfth entry, index 11.
  EXPECT_EQ(Stored(), 11);
  // A list of one level leaves the stored index alone.
  store.SetInt("levelIdx_", 7);
  // The stored 7 lies outside a list of one, so this also shows that the value isn't pulled back
  // to 0.
  LevelCompleteController::UpdateLevelIndex(1);
  EXPECT_EQ(Stored(), 7);
}

TEST_F(LevelIndexTest, PastTheEndAReplayIndexFromTheEleventhLevelOnNeverTheStoredOne) {
  // The next index would be 300, one past the last entry of a 300-level list (299), which is what
  // switches to the replay draw.
  game::GameManager::SetPlayerLevel(301);
  store.SetInt("levelIdx_", 150);
  LevelCompleteController::UpdateLevelIndex(300);
  const int first = Stored();
  EXPECT_GE(first, 10);
  EXPECT_LT(first, 300);
  EXPECT_NE(first, 150);
  // Each draw follows on from the last one stored.
  for (int i = 0; i < 50; ++i) {
    // Read before the draw, because the update overwrites the value that the new index must differ
    // from.
    const int before = Stored();
    LevelCompleteController::UpdateLevelIndex(300);
    EXPECT_NE(Stored(), before);
    EXPECT_GE(Stored(), 10);
  }
}

// The draw is one bounded step that always lands inside the list, short lists included.
TEST(ReplayDraw, EveryDrawEndsInsideTheListAndAvoidsTheStoredIndex) {
  struct Case {
    const char* name;
    int levelCount, stored;
    int lowest, highest;  // the range every draw must cover
  };
  // Candidates run from index 10 to the end, less the stored one. Twelve levels with 10 stored
  // leave just 11. Eleven levels with 10 stored leave nothing there, so the draw falls back to the
  // whole list, less the stored index: 0 to 9. Five levels have no index 10 at all and use the
  // whole list from the start.
  const Case cases[] = {
      {"long list", 300, 150, 10, 299},
      {"stored outside the range", 300, 3, 10, 299},
      {"stored outside the list", 300, 999, 10, 299},
      {"twelve levels", 12, 10, 11, 11},
      {"eleven levels, ten stored", 11, 10, 0, 9},
      {"eleven levels, three stored", 11, 3, 10, 10},
      {"five levels", 5, 2, 0, 4},
      {"two levels", 2, 1, 0, 0},
  };
  // A fixed seed repeats the same draws on each run. The generator carries on from case to case,
  // so adding or reordering cases changes the numbers that later ones get.
  engine::Random random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    // With about 290 candidates in the long lists, this many draws are needed to make hitting both
    // ends of the range likely.
    for (int i = 0; i < 2000; ++i) {
      const int index = LevelCompleteController::DrawReplayIndex(c.stored, c.levelCount, random);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, c.levelCount);
      ASSERT_NE(index, c.stored);
      seen.insert(index);
    }
    // A std::set is sorted, so its first and last elements are the smallest and largest index
    // drawn.
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
  }
}

// ---- the screen in the game ----

// Stands in for the mission list and the sound manager, and records their calls.
class FakeNeighbours : public engine::Component,
                       public game::IMissionsPanel,
                       public game::IActiveMissions,
                       public game::IResultScreenSounds {
 public:
  void UpdateHeight(int rows) override { calls.push_back("height " + std::to_string(rows)); }
  // The co_return makes this a coroutine, so a call can be recorded when the routine runs rather
  // than when it is created. The delay is noted in tenths of a second, and the frame is counted
  // from enteredFrame.
  engine::Routine ActivateRoutine(float delay) override {
    calls.push_back("activate " + std::to_string(static_cast<int>(delay * 10)) + " at " +
                    std::to_string(engine::Time::frameCount() - enteredFrame));
    co_return;
  }
  void AddLevelCompletedCoin() override { calls.push_back("coins"); }
  // This count comes back as the row number in the expected "height 3".
  int ActiveMissionCount() const override { return 3; }
  void LevelCompleteButtonSound() override { calls.push_back("sound"); }

  std::vector<std::string> calls;
  uint64_t enteredFrame = 0;
};

// Finds the plain screen through the A/B handler, whichever screen that handler has chosen.
// Returns null if the main loop holds no such handler.
LevelCompleteController* CompleteScreen() {
  for (auto& ref : game::MainGameLoop::Instance()->stateControllers)
    if (auto* ab = dynamic_cast<game::LevelCompleteABHandler*>(ref.get()))
      return ab->levelCompleteController.get();
  return nullptr;
}

// A game at `playerLevel` with its complete screen and the neighbours' stand-in.
class CompleteScreenTest : public ::testing::Test {
 protected:
  // Returns void because gtest's ASSERT macros need it. The player level goes in through the
  // stored preferences, so it is in place before the game starts.
  void Boot(int playerLevel) {
    HarnessOptions options;
    options.levels = std::vector{H::SixFreeWorms("Level_A"), H::SixFreeWorms("Level_B")};
    options.prefs = {{"level_", playerLevel}};
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
    screen = CompleteScreen();
    ASSERT_NE(screen, nullptr);
    // Differs from the base height of 1000, so a test can tell which of the two the panel took.
    screen->mainRectMissionHeight = 1400.0f;
    fakes = engine::GameObject::Create("Neighbours")->AddComponent<FakeNeighbours>();
    screen->missionsUIManager = fakes;
    // The stand-in also answers for the active missions: the real list goes.
    if (auto* missions = game::MissionManager::Instance())
      engine::DestroyImmediate(&missions->gameObject());
  }
  void Win() {
    ASSERT_TRUE(game_->PlayCurrentLevel());
    // Set once the level is won, as the zero point for the frame numbers in the recorded calls.
    fakes->enteredFrame = engine::Time::frameCount();
  }
  GameHarness& game() { return *game_; }
  // Counts the analytics events that report currency coming in, which shows whether a reward was
  // booked twice.
  size_t Gains() {
    size_t n = 0;
    for (const auto& r : game().Calls().Records())
      if (r.service == "analytics" && r.name == "resource" && r.args["flow"] == "source") ++n;
    return n;
  }

  std::optional<GameHarness> game_;
  LevelCompleteController* screen = nullptr;
  FakeNeighbours* fakes = nullptr;
};

TEST_F(CompleteScreenTest, EntryWritesTheRewardSizesThePanelAndOpensTheMissionList) {
  struct Case {
    int startLevel;
    float height;
  };
  // Level 4 won: player level 5, base height; level 5 won: player level 6, the missions' height.
  for (const Case& c : {Case{4, 1000.0f}, Case{5, 1400.0f}}) {
    SCOPED_TRACE(c.startLevel);
    Boot(c.startLevel);
    Win();
    // Six worms give 6 / 3 = 2 coins, and the button with the video offers 2 * 2 = 4.
    EXPECT_EQ(screen->coinText->text(), "2");
    EXPECT_EQ(screen->nextBtnCoinText->text(), "2");
    EXPECT_EQ(screen->doubleBtnCoinText->text(), "4");
    EXPECT_FLOAT_EQ(screen->mainRect->sizeDelta().y, c.height);
    EXPECT_FLOAT_EQ(screen->mainRect->sizeDelta().x, 920.0f);
    EXPECT_TRUE(screen->IsInteractable());
    ASSERT_EQ(fakes->calls.size(), 1u);
    EXPECT_EQ(fakes->calls[0], "height 3");
    // The list opens once the panel's opening has played (0.28 s, 17 frames).
    game().RunSeconds(0.5);
    ASSERT_EQ(fakes->calls.size(), 2u);
    EXPECT_EQ(fakes->calls[1], "activate 0 at 17");
    // Ends this game before the next case boots. The pointers screen and fakes must not be used
    // again until Boot has set them.
    game_.reset();
  }
}

TEST_F(CompleteScreenTest, NextPaysOnceCountsTheMissionCoinsAndGoesOnAfterItsDelay) {
  Boot(1);
  Win();
  game::CoinManager* coins = game::CoinManager::Instance();
  ASSERT_TRUE(TapButton(game(), "LevelCompleteNextButton"));
  // A second press is not taken.
  FindButton("LevelCompleteNextButton")->Press();
  EXPECT_FALSE(screen->IsInteractable());
  EXPECT_EQ(Gains(), 1u);
  EXPECT_EQ(std::count(fakes->calls.begin(), fakes->calls.end(), "coins"), 1);
  EXPECT_EQ(std::count(fakes->calls.begin(), fakes->calls.end(), "sound"), 0);
  game().RunSeconds(1.2);
  // The one reward of 2 on top of a balance of 200.
  EXPECT_EQ(coins->CoinCount(), 202) << "the icons have landed";
  EXPECT_EQ(game().State(), GameState::LevelCompleted);
  // The panel closes before the change of state.
  game().RunSeconds(0.2);
  EXPECT_FALSE(screen->panelAnimation->IsShown());
  EXPECT_EQ(game().State(), GameState::LevelCompleted);
  ASSERT_TRUE(game().RunUntilPlaying(60));
  EXPECT_EQ(game().CurrentLevel()->Name(), "Level_B");
  game().RunSeconds(0.3);
  // The screen's object goes inactive a little after play has resumed, hence the extra 0.3 s
  // before this check.
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(Gains(), 1u);
}

TEST_F(CompleteScreenTest, TheChoiceLeadsHomeFromLevelElevenWhenTheSceneHasAHomeScreen) {
  struct Case {
    const char* name;
    int startLevel;
    bool homeScreen;
    bool variant;
    GameState next;
  };
  // The level is won first, so a start at 10 chooses at player level 11 and a start at 7 chooses
  // at 8. Just one condition is missing in each of the last three cases.
  for (const Case& c : {Case{"home screen from level 11", 10, true, true, GameState::HomeScreen},
                        Case{"no home screen yet", 10, false, true, GameState::LevelLoading},
                        Case{"control group", 10, true, false, GameState::LevelLoading},
                        Case{"below level 11", 7, true, true, GameState::LevelLoading}}) {
    SCOPED_TRACE(c.name);
    Boot(c.startLevel);
    // "Main" lists its home screen; without it the choice falls back to a level.
    if (!c.homeScreen)
      std::erase_if(game::MainGameLoop::Instance()->stateControllers,
                    [](auto& r) { return r && r->State() == GameState::HomeScreen; });
    if (!c.variant) game::ABTestManager::HomeScreenTest.SetValue("control");
    Win();
    ASSERT_TRUE(TapButton(game(), "LevelCompleteNextButton"));
    // Cleared after the tap and before the delay runs out, so the first entry is the change that
    // the choice caused. Later states may follow within the 1.6 s, which is why front() is
    // compared.
    game().ClearStateTrace();
    game().RunSeconds(1.6);
    ASSERT_FALSE(game().StateTrace().empty());
    EXPECT_EQ(game().StateTrace().front(), c.next);
    game_.reset();
  }
}

}  // namespace
}  // namespace gametest
