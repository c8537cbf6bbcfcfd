// The home screen in the booted game: what an entry stores and builds, its
// timeline on the harness's fixed clock, the play button's lives check and
// the level path's challenge marks.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IChallengeMenu.h"
#include "game/economy/BackgroundSetter.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/puzzle/Level.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/HomeScreenPathItems.h"
#include "game/screens/LevelProgressionBar.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::DefaultHomeScreen;
using game::GameState;

// Stands in for the challenge modes: a list of challenges, nothing else.
class FixtureChallenges : public engine::Component, public game::IChallengeMenu {
 public:
  // Filled by the test before it enters the home screen, since the path's marks are checked right
  // after the entry.
  std::vector<game::ChallengeMark> list;
  void FailCurrentChallenge() override {}
  void OpenChallengeMenu() override {}
  std::vector<game::ChallengeMark> Challenges() const override { return list; }
};

// Booting is left to each test because the stored values differ and have to be in place before the
// game starts. Boot must come first: the other helpers use game_ without checking that it holds a
// game.
class HomeScreenTest : public ::testing::Test {
 protected:
  void Boot(std::map<std::string, int> prefs) {
    HarnessOptions options;
    options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair()),
                      GameHarness::MakeLevel("Level_Two", levels::StayingPair())};
    options.prefs = std::move(prefs);
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    // The game boots into a level and not into the home screen, so a test reaches the latter
    // through GoHome.
    ASSERT_TRUE(game_->RunUntilPlaying());
  }
  GameHarness& game() { return *game_; }
  // The argument includes inactive objects. The screen can then be found before it is entered and
  // after it is left.
  DefaultHomeScreen* Home() { return engine::FindObjectOfType<DefaultHomeScreen>(true); }
  // The state changes within the call, with no frame run, so the moment GoHome returns is time
  // zero for the timelines tested below.
  void GoHome() {
    game::MainGameLoop::Instance()->ChangeState(GameState::HomeScreen);
    ASSERT_EQ(game().State(), GameState::HomeScreen);
  }
  std::vector<int> ItemLevels() {
    std::vector<int> out;
    for (auto* item : Home()->LevelItems()) out.push_back(item->Level());
    return out;
  }
  std::optional<GameHarness> game_;
};

// One row per relation between the stored level and the player's level. When they differ, the path
// begins one level lower so that the screen can advance to the new one: 12 with 11 stored starts
// at 11. When they are equal it starts at the level itself.
struct EntryCase {
  const char* name;
  std::optional<int> rankLevel;  // stored before the entry
  int playerLevel;
  bool updated;
  int base;  // the first level on the path
};

class HomeScreenEntry : public HomeScreenTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(HomeScreenEntry, StoresTheLevelShownAndBuildsThePathFromIt) {
  const EntryCase& c = GetParam();
  std::map<std::string, int> prefs{{"level_", c.playerLevel}};
  // Without a rank level the key stays out of the store altogether, which is what makes a first
  // visit.
  if (c.rankLevel) prefs["RANK_LEVEL_"] = *c.rankLevel;
  Boot(prefs);
  GoHome();
  // Read before any time passes: the new level is stored on entry and not once the advance has
  // finished.
  EXPECT_EQ(game().Store().GetInt("RANK_LEVEL_", -1), c.playerLevel);
  std::vector<int> expected;
  // The path has six items, so a base of 10 means levels 10 to 15.
  for (int i = 0; i < 6; ++i) expected.push_back(c.base + i);
  EXPECT_EQ(ItemLevels(), expected);
  auto* text = engine::FindGameObject("HomeLevelText")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(text->text(), "Level " + std::to_string(c.playerLevel));
  game().RunSeconds(0.75);
  // At 0.75 s a screen at rest has stopped scrolling and its button is green, so the expression is
  // false. After a change the advance has just begun and the button is not green yet, so it is
  // true.
  EXPECT_EQ(Home()->IsScrolling() || !Home()->IsPlayButtonGreen(), c.updated)
      << "the advance runs only after a change";
}

// The last argument names each test after its row. GoogleTest accepts letters and digits there, so
// the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Table, HomeScreenEntry,
                         ::testing::Values(EntryCase{"FirstVisit", std::nullopt, 11, true, 10},
                                           EntryCase{"SameLevel", 11, 11, false, 11},
                                           EntryCase{"LevelRose", 11, 12, true, 11},
                                           EntryCase{"StoredBelowOne", -4, 11, true, 10}),
                         [](const ::testing::TestParamInfo<EntryCase>& p) { return p.param.name; });

// Follows one entry along its timeline: fade-in, advance from 0.7 s, routines from 2.2 s, green
// button at the end. The waits add up, so changing one of them moves every check after it.
TEST_F(HomeScreenTest, AnEntryAfterALevelChangeAdvancesThenRunsTheRoutinesInOrderThenGoesGreen) {
  Boot({{"level_", 12}, {"RANK_LEVEL_", 11}});
  DefaultHomeScreen* home = Home();
  std::vector<std::string> order;
  double first = -1.0;
  // Both routines are registered before the entry that is to run them.
  for (const char* name : {"first", "second"})
    home->AddOnEnterSequenceItem([&order, &first, name]() -> engine::Routine {
      // The coroutine takes its data as parameters, which are copied into its frame. Captures
      // would live in the lambda object, and that temporary is gone by the time the routine
      // resumes.
      return [](std::vector<std::string>* out, double* at, std::string n) -> engine::Routine {
        // Only the first routine to start sets the time; the second finds it set already.
        if (*at < 0) *at = engine::Time::time();
        co_await engine::Seconds{0.3f};
        out->push_back(n);
      }(&order, &first, name);
    });
  GoHome();
  const double start = engine::Time::time();
  EXPECT_FALSE(home->IsPlayButtonGreen());
  auto* group = home->GetComponent<engine::ui::CanvasGroup>();
  // Partway through the fade: alpha has left 0 and not reached 1.
  game().RunSeconds(0.25);
  EXPECT_GT(group->alpha(), 0.0f) << "fading in from the start";
  EXPECT_LT(group->alpha(), 1.0f);
  EXPECT_FALSE(home->IsScrolling());
  game().RunSeconds(0.5);
  EXPECT_TRUE(home->IsScrolling()) << "the advance starts 0.7 s in";
  EXPECT_LT(first, 0.0) << "no routine before the flight lands";
  // 2.2 s in the routines start in the order registered: the progression
  // bar's first (its own 0.5 s delay, then its step), then the two above.
  game().RunSeconds(1.45);
  // 0.25 + 0.5 + 1.45 gives 2.2 s. The bar's routine is due but still in its own delay, so neither
  // its value nor the first start time has been written.
  EXPECT_LT(first, 0.0);
  // The default of -1 stands for a key that was not written.
  EXPECT_EQ(game().Store().GetFloat("progressionbar_pct", -1.0f), -1.0f);
  // Brings the clock to 2.8 s, just past the bar's step and the start of the first routine at
  // about 2.7 s.
  game().RunSeconds(0.6);
  EXPECT_NEAR(game().Store().GetFloat("progressionbar_pct", -1.0f), 0.11115f, 1e-4f);
  ASSERT_GE(first, 0.0);
  // 2.2 s until the routines begin plus the bar's 0.5 s delay.
  EXPECT_NEAR(first - start, 2.7, 0.1);
  EXPECT_FALSE(home->IsPlayButtonGreen());
  // Up to 3.5 s. The two routines wait 0.3 s each, one after the other, so they end at about 3.3
  // s.
  game().RunSeconds(0.7);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(home->IsPlayButtonGreen()) << "green after the last routine";
}

TEST_F(HomeScreenTest, AtRestThePlayButtonIsGreenAt0Point7Seconds) {
  Boot({{"level_", 12}, {"RANK_LEVEL_", 12}});
  GoHome();
  // 0.65 s and then 0.75 s close in on the 0.7 s mark from both sides.
  game().RunSeconds(0.65);
  EXPECT_FALSE(Home()->IsPlayButtonGreen());
  game().RunSeconds(0.1);
  EXPECT_TRUE(Home()->IsPlayButtonGreen());
  EXPECT_FALSE(Home()->IsScrolling());
}

TEST_F(HomeScreenTest, LeavingMidEntryRunsNoMoreOfItAndHidesTheScreen) {
  Boot({{"level_", 12}, {"RANK_LEVEL_", 11}});
  // A known value to compare with: if the bar's routine ran after all, it would overwrite 0.2.
  game().Store().SetFloat("progressionbar_pct", 0.2f);
  GoHome();
  // One second in, the advance has begun and the routines have not, so the entry is cut off in the
  // middle.
  game().RunSeconds(1.0);
  game::MainGameLoop::Instance()->ChangeState(GameState::LevelLoading);
  // Four seconds after the entry, well past the point at which the bar would have stepped.
  game().RunSeconds(3.0);
  EXPECT_FALSE(Home()->gameObject().activeSelf());
  EXPECT_FALSE(Home()->IsPlayButtonGreen());
  EXPECT_FLOAT_EQ(game().Store().GetFloat("progressionbar_pct", -1.0f), 0.2f)
      << "the bar's step is lost with the entry";
  // The level was stored at the start of the entry, so it stays 12 although the advance was cut
  // short. The next visit at level 12 counts as unchanged.
  EXPECT_EQ(game().Store().GetInt("RANK_LEVEL_", -1), 12);
}

TEST_F(HomeScreenTest, EnteringRaisesDarkTextAndLeavingTheEquippedBackgroundsColour) {
  Boot({{"level_", 12}, {"RANK_LEVEL_", 12}});
  std::vector<bool> raised;
  // The token is held to the end of the test so that the listener stays subscribed.
  auto token = game::EventHub::Instance()->BackgroundChanged.AddListener(
      [&](bool white) { raised.push_back(white); });
  GoHome();
  ASSERT_FALSE(raised.empty());
  EXPECT_FALSE(raised.back()) << "the home screen has dark text";
  // A dark background equipped meanwhile (as in the shop): leaving asks for light text.
  game::BackgroundSetter* setter = game::BackgroundSetter::Instance();
  ASSERT_NE(setter, nullptr);
  game::BackgroundLook night;
  night.top = night.bottom = {0.05f, 0.05f, 0.2f, 1.0f};
  setter->SetBackground(night, "Night", true);
  // Drops whatever was raised while the background was being set, leaving the values raised by the
  // exit.
  raised.clear();
  game::MainGameLoop::Instance()->ChangeState(GameState::LevelLoading);
  ASSERT_FALSE(raised.empty());
  // The first value is the one that leaving raises; the loading that follows may add others.
  EXPECT_TRUE(raised.front()) << "leaving raises the equipped background's colour";
  ASSERT_TRUE(game().RunUntilPlaying());
  // With the default background, the way out is dark again.
  setter->SetBackground(game::BackgroundLook{}, "", false);
  GoHome();
  raised.clear();
  game::MainGameLoop::Instance()->ChangeState(GameState::LevelLoading);
  ASSERT_FALSE(raised.empty());
  EXPECT_FALSE(raised.front());
}

// One row per way through the play button. buyALife has a meaning only where popUp is true.
struct PlayCase {
  const char* name;
  bool lifeVariant;
  int lives;
  bool buyALife;  // in the pop-up, when it opens
  bool popUp;     // the buy-a-life pop-up opens
  bool levelStarts;
};

class HomePlay : public HomeScreenTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(HomePlay, AsksForALifeInTheLivesControlGroup) {
  const PlayCase& c = GetParam();
  Boot({{"level_", 12}, {"RANK_LEVEL_", 12}, {"CurrentLives", c.lives}});
  // Set after the boot and before the button is tapped, as it is the tap that asks whether a life
  // is needed.
  if (c.lifeVariant) game::ABTestManager::LifeTest.SetValue("no_life");
  // Gives the purchase a known balance to draw on.
  game::CoinManager::Instance()->SetCoinCount(500);
  GoHome();
  ASSERT_TRUE(TapButton(game(), "HomePlayButton"));
  EXPECT_EQ(game::RefillLives::Instance()->IsOpen(), c.popUp);
  if (c.popUp) {
    // Buying a life goes on to the level without a second tap on the play button; closing the
    // pop-up stays on the home screen.
    ASSERT_TRUE(TapButton(game(), c.buyALife ? "CoinGreenButton" : "CloseButton"));
  }
  if (c.levelStarts) {
    ASSERT_TRUE(game().RunUntilPlaying());
    EXPECT_EQ(game::GameManager::PlayerLevel(), 12);
  } else {
    // Time for a level to start if one were going to, so that the check below means something.
    game().RunSeconds(1.0);
    EXPECT_EQ(game().State(), GameState::HomeScreen) << "the home screen stays";
  }
}

// The last row has no lives either, yet the level starts with no pop-up, because the variant does
// not ask for a life.
INSTANTIATE_TEST_SUITE_P(
    Table, HomePlay,
    ::testing::Values(PlayCase{"WithALife", false, 3, false, false, true},
                      PlayCase{"NoLifeBuysOne", false, 0, true, true, true},
                      PlayCase{"NoLifeClosesThePopUp", false, 0, false, true, false},
                      PlayCase{"LivesVariantNoLife", true, 0, false, false, true}),
    [](const ::testing::TestParamInfo<PlayCase>& p) { return p.param.name; });

TEST(HomeScreenPath, KeepsOneChallengePerUnlockLevelInOrder) {
  // Level 15 appears twice and the list is out of order, so both the sorting and the dropping of
  // duplicates are tested. Which of the two challenges at 15 is kept is not checked.
  std::vector<game::ChallengeMark> list{
      {1, 15, "Time Rush"}, {2, 12, "Color Box"}, {3, 15, "Treasure Hunt"}, {4, 20, "Playmate"}};
  std::vector<int> unlocks;
  for (const auto& c : DefaultHomeScreen::SortByUnlockLevel(list)) unlocks.push_back(c.unlockLevel);
  EXPECT_EQ(unlocks, (std::vector<int>{12, 15, 20}));
}

TEST(HomeScreenPath, ShortNamesAreTheFirstWord) {
  EXPECT_EQ(game::ChallengeShortName("Time Rush"), "Time");
  EXPECT_EQ(game::ChallengeShortName("Color Box"), "Color");
  EXPECT_EQ(game::ChallengeShortName("Treasure Hunt"), "Treasure");
  // A name without a space is returned whole.
  EXPECT_EQ(game::ChallengeShortName("Playmate"), "Playmate");
}

// A locked challenge is marked too: the cover lies over the mark and does not replace it.
struct MarkCase {
  const char* name;
  bool challengeVariant;
  int unlockLevel;  // of the one challenge
  bool marked;      // the item at that level has a mark
  bool locked;      // and its locked cover shows
};

class HomePathMarks : public HomeScreenTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(HomePathMarks, ShowOnTheLevelThatUnlocksAChallenge) {
  const MarkCase& c = GetParam();
  Boot({{"level_", 12}, {"RANK_LEVEL_", 12}});
  // The group must be chosen before the entry, when the items get their marks.
  if (c.challengeVariant) game::ABTestManager::ChallengeTest.SetValue("challenge");
  // The fixture stands in for the scene's own challenge menu.
  if (auto* menu = game::ChallengeLevel::Instance()) menu->gameObject().SetActive(false);
  auto* fixture = engine::GameObject::Create("Challenges")->AddComponent<FixtureChallenges>();
  fixture->list = {{7, c.unlockLevel, "Treasure Hunt"}};
  GoHome();
  for (game::HomeScreenLevelItem* item : Home()->LevelItems()) {
    // The other items are checked as well: a mark on the wrong level fails just as a missing one
    // does.
    const bool here = item->Level() == c.unlockLevel;
    SCOPED_TRACE(item->Level());
    EXPECT_EQ(item->HasChallengeLevel, here && c.marked);
    EXPECT_EQ(item->challengeLevel_active->activeSelf(), here && c.marked);
    EXPECT_EQ(item->challengeLevel->activeSelf(), here && c.locked);
    if (here && c.marked) {
      EXPECT_EQ(item->challengeLevelName_text->text(), "Treasure");
      EXPECT_EQ(item->challengeActiveLevelNumber_text->text(), "7");
    }
  }
}

// With 12 stored and played, the path runs from 12 to 17. The unlock levels must lie in that
// range, or no item would match and the check for a mark would pass without testing one.
INSTANTIATE_TEST_SUITE_P(
    Table, HomePathMarks,
    ::testing::Values(MarkCase{"ControlGroupShowsNone", false, 14, false, false},
                      MarkCase{"AtTheCurrentLevelUnlocked", true, 12, true, false},
                      MarkCase{"AtAComingLevelLocked", true, 14, true, true}),
    [](const ::testing::TestParamInfo<MarkCase>& p) { return p.param.name; });

}  // namespace
}  // namespace gametest
