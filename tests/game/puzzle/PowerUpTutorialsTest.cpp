// The power-up tutorials in a booted game: the hand's line on its first use
// only, and the hint button's pointer once a fifth of the level is done.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/puzzle/powerups/PowerUpController.h"
#include "game/puzzle/powerups/PowerUpTutorials.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using H = GameHarness;

// One level of five parallel worms at x = -6, -3, 0, 3 and 6, all heading up, so none stands in
// another's way. With five, a single release is exactly a fifth of the level.
HarnessOptions Five(int playerLevel, std::map<std::string, int> prefs = {}) {
  HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 5; ++i)
    worms.push_back(H::StraightWorm({-6.0f + 3.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}));
  o.levels = std::vector{H::MakeLevel("Level_Tutorials", worms)};
  o.prefs = {{"level_", playerLevel}};
  // The caller's values are written last and so win over the default, even for "level_".
  for (const auto& [key, value] : prefs) o.prefs[key] = value;
  return o;
}

// Looks in the collection the booted game shares, so a test must boot a game first and ask for a
// name that exists.
game::PowerUp& Find(const char* name) {
  return *game::PowerUpCollection::Shared().Find(name);
}

TEST(WormPickTutorial, ShowsOnTheHandsFirstUseUntilThePickIsDoneAndNeverAgain) {
  // Level 20 is the level the shipped pick-up asset requires.
  GameHarness game(Five(20));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* tutorial = engine::FindObjectOfType<game::WormPickTutorial>();
  ASSERT_NE(tutorial, nullptr);
  // The tutorial object is active from the start and only its content is hidden, which is why the
  // plain search above finds it.
  EXPECT_FALSE(tutorial->content->activeSelf());
  auto* hand = engine::FindObjectOfType<game::HandPowerUpController>();
  Find("PickUp").Activate();
  EXPECT_TRUE(tutorial->content->activeInHierarchy());
  // The flag is stored as soon as the line shows, not when the pick is done, so a player who
  // leaves halfway does not get it again.
  EXPECT_EQ(game.Store().GetInt(game::WormPickTutorial::PREF_KEY, 0), 1);
  // Activating does not make the hand ready at once; the test waits until it accepts a tap, for
  // 120 frames at most.
  ASSERT_TRUE(game.RunUntil([&] { return hand->IsWaitingForTap(); }, 120));
  game.RunSeconds(1.0);
  EXPECT_TRUE(tutorial->content->activeInHierarchy()) << "no worm tapped yet";
  game.RunSeconds(0.2);
  ASSERT_TRUE(game.TapWorm(*game.CurrentLevel()->GetWormAt(2)));
  ASSERT_TRUE(game.RunUntil([&] { return !Find("PickUp").IsBeingUsed; }, 60));
  game.RunFrames(2);
  // At the end the whole object is switched off, not just its content.
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

TEST(WormPickTutorial, WithItsFlagStoredItNeverShows) {
  GameHarness game(Five(20, {{"hand_tutorial", 1}}));
  ASSERT_TRUE(game.RunUntilPlaying());
  // The argument true makes the search include inactive objects; with the flag stored the tutorial
  // has already switched its object off.
  auto* tutorial = engine::FindObjectOfType<game::WormPickTutorial>(true);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  Find("PickUp").Activate();
  game.RunFrames(2);
  EXPECT_FALSE(tutorial->content->activeInHierarchy());
}

TEST(HintButtonClickTutorial, PointsAtTheButtonOnceAFifthIsDoneAndAPressHidesItAndStillHints) {
  // Level 12 is the level the shipped hint asset requires.
  GameHarness game(Five(12));
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* tutorial = engine::FindObjectOfType<game::HintButtonClickTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->IsActivated());
  game.RunSeconds(2.0);
  // Time alone does not bring the pointer up; it waits for progress in the level.
  EXPECT_FALSE(tutorial->tutorialObj->activeSelf()) << "no worm gone yet";
  // One worm of five is the fifth that the tutorial waits for.
  ASSERT_TRUE(game.TapWorm(*game.CurrentLevel()->GetWormAt(0)));
  game.RunSeconds(1.5);
  EXPECT_TRUE(tutorial->content->activeSelf());
  EXPECT_TRUE(tutorial->tutorialObj->activeSelf());
  EXPECT_EQ(game.Store().GetInt(game::HintButtonClickTutorial::SHOWN_PREF_KEY, 0), 1);
  // The press hides the pointer, and the button's own listener spends the charge.
  game.TapScreen(tutorial->button->rectTransform()->screenRect().center());
  game.RunFrames(2);
  EXPECT_FALSE(tutorial->tutorialObj->activeSelf());
  EXPECT_FALSE(tutorial->enabled());
  // The default of 1 makes this strict: had the press spent nothing, the key would be missing or
  // still 1, and the check would fail.
  EXPECT_EQ(game.Store().GetInt("powerup_Hint", 1), 0);
}

TEST(HintButtonClickTutorial, OnceShownItDoesNotShowAgain) {
  // The stored flag keeps the tutorial from activating at all, so the same first release that
  // brings up the pointer in the test above does nothing here.
  GameHarness game(Five(12, {{"is_hint_tutorial_shown", 1}}));
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* tutorial = engine::FindObjectOfType<game::HintButtonClickTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->IsActivated());
  ASSERT_TRUE(game.TapWorm(*game.CurrentLevel()->GetWormAt(0)));
  game.RunSeconds(1.5);
  EXPECT_FALSE(tutorial->tutorialObj->activeSelf());
  EXPECT_FALSE(tutorial->IsShowing());
}

}  // namespace
}  // namespace gametest
