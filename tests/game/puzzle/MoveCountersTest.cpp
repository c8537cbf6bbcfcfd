// The in-level counters on the real play screen: the move counter and its
// level-6 pop-up, the misclick counter and the star bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/MoveCountUI.h"
#include "game/puzzle/PlayAllowances.h"
#include "game/puzzle/Worm.h"
#include "game/ui/InfoPopUp.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;

// The true argument takes in inactive objects as well: the star bar's test finds a bar whose game
// object is switched off. Returns the first match, or null when there is none.
template <class T>
T* Find() {
  auto all = engine::FindObjectsOfType<T>(true);
  return all.empty() ? nullptr : all.front();
}

// Both levels share one layout, so a test can win the first and go on to the second with the same
// worms. Pass false for closePopUps when the test has to see an info pop-up open, since the
// harness then leaves it alone.
HarnessOptions AtLevel(int playerLevel, bool closePopUps = true) {
  HarnessOptions o;
  o.levels = {GameHarness::MakeLevel("Level_A", levels::StayingPair()),
              GameHarness::MakeLevel("Level_B", levels::StayingPair())};
  // This is the player's level number, not an index into the two level files; the tests use 5, 6
  // and 7 with just these two files loaded.
  o.prefs = {{"level_", playerLevel}};
  o.closeInfoPopUps = closePopUps;
  return o;
}

// Taps the blocked worm of the staying pair once it is at rest.
bool TapBlocked(GameHarness& game) {
  game::Worm* blocked = game.CurrentLevel()->GetWormAt(1);
  // A tap sets the blocked worm moving, so callers that tap in a loop rely on this wait to let one
  // bump end before the next begins. It gives up after 600 frames, and the false result fails the
  // caller's assertion.
  if (!game.RunUntil([&] { return !blocked->IsMoving() && game.State() == GameState::Playing; },
                     600))
    return false;
  if (!game.TapWorm(*blocked)) return false;
  // A few frames for the tap to go through the game before the caller reads the counter.
  game.RunFrames(3);
  return true;
}

std::string CounterText() {
  game::MoveCountUI* counter = Find<game::MoveCountUI>();
  return counter && counter->textObj ? counter->textObj->text() : std::string("<none>");
}

// The new number comes from the level and not from the text on screen. With 3 moves at the start,
// "12 moves" becomes "2 moves" after one tap, not "11 moves", while the words around the digits
// stay as they were. At level 5 four taps give 3 - 4 = -1, sign included.
TEST(MoveCounter, ACountedTapRewritesTheNumberAndKeepsTheWords) {
  struct Case {
    int playerLevel;
    std::string before;
    int taps;
    std::string after;  // {} for the moves left
  };
  // Two worms give 3 moves; below level 6 they go on below zero.
  const Case cases[] = {
      {7, "12 moves", 1, "2 moves"},
      {7, "Moves: 12 left", 2, "Moves: 1 left"},
      {5, "12 moves", 4, "-1 moves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " at level " + std::to_string(c.playerLevel));
    GameHarness game(AtLevel(c.playerLevel));
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
    ASSERT_EQ(game.CurrentLevel()->MovesLeft(), 3);
    EXPECT_EQ(CounterText(), "3 moves") << "the load wrote the count";
    // The text is made to disagree with the level on purpose: counting down the shown 12 would
    // then give a different answer from reading the level's count.
    Find<game::MoveCountUI>()->textObj->SetText(c.before);
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(TapBlocked(game));
    EXPECT_EQ(CounterText(), c.after);
    // The counter's own number has to agree with the level too, not just the text it writes.
    EXPECT_EQ(Find<game::MoveCountUI>()->MoveCount(), game.CurrentLevel()->MovesLeft());
  }
}

// The click event is raised by hand, so no move is spent and a refresh must show the full 3. The
// placeholder 99 tells the two outcomes apart: it survives when the event is ignored and is
// replaced when it is handled.
TEST(MoveCounter, ATapOnAWormTakenByAPowerUpAloneRefreshesNothing) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Worm* worm = game.CurrentLevel()->GetWormAt(0);
  game::MoveCountUI* counter = Find<game::MoveCountUI>();
  counter->textObj->SetText("99 moves");
  worm->Tag(game::WormTags::ReleasedByPowerUp);
  game::EventHub::Instance()->OnWormClicked.InvokeEvent(worm);
  EXPECT_EQ(CounterText(), "99 moves");
  // The first tag is not taken off. A worm released by a power-up refreshes the counter once it is
  // tagged as king worm as well.
  worm->Tag(game::WormTags::KingWorm);
  game::EventHub::Instance()->OnWormClicked.InvokeEvent(worm);
  EXPECT_EQ(CounterText(), "3 moves");
  EXPECT_TRUE(counter->IsPunching());
}

// Both calls go to the level and the counter has to follow without a tap: 3 + 10 = 13, then 13 - 2
// = 11.
TEST(MoveCounter, GrantsAndRemovalsRefreshTheCounterThroughTheLevel) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* level = game.CurrentLevel();
  game.RunSeconds(0.5);  // the load's punch is over
  level->AddMoveCount(10);
  EXPECT_EQ(CounterText(), "13 moves");
  EXPECT_TRUE(Find<game::MoveCountUI>()->IsPunching());
  // Lets the grant's punch run out, otherwise the check after the removal would still see it.
  game.RunSeconds(0.5);
  level->RemoveMoveCount(2);
  EXPECT_EQ(CounterText(), "11 moves");
  EXPECT_FALSE(Find<game::MoveCountUI>()->IsPunching()) << "a removal does not punch";
}

// EnableWarning only arms the warning. The image and its pulse start with the next refresh, here
// caused by a tap on the blocked worm, and loading another level clears both the armed state and
// the pulse.
TEST(MoveCounter, TheWarningPulsesFromTheNextRefreshUntilTheNextLoad) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.RunUntilPlaying());
  game::MoveCountUI* counter = Find<game::MoveCountUI>();
  counter->EnableWarning();
  EXPECT_FALSE(counter->IsWarningPulsing());
  EXPECT_FALSE(counter->warning_img->gameObject().activeSelf());
  ASSERT_TRUE(TapBlocked(game));
  EXPECT_TRUE(counter->IsWarningPulsing());
  EXPECT_TRUE(counter->warning_img->gameObject().activeSelf());
  game.RunSeconds(1.0);
  EXPECT_TRUE(counter->IsWarningPulsing()) << "it loops";

  // Winning and pressing the next button loads Level_B. The counter pointer taken on Level_A is
  // used again afterwards, so the counter has to outlive the change of level.
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->Name(), "Level_B");
  EXPECT_FALSE(counter->IsWarningEnabled());
  EXPECT_FALSE(counter->IsWarningPulsing());
  EXPECT_FALSE(counter->warning_img->gameObject().activeSelf());
}

// Levels 5 and 7 stand on either side of the one level that shows the pop-up. The component exists
// at all three, so what differs is whether it opens, the state it leaves the game in and its shown
// count.
TEST(MoveCountIntro, OpensOnEveryEntryOfPlayAtLevelSixOnlyAndFliesIntoTheCounter) {
  for (int playerLevel : {5, 6, 7}) {
    SCOPED_TRACE("level " + std::to_string(playerLevel));
    GameHarness game(AtLevel(playerLevel, false));
    // Waits for the end of loading rather than for Playing, because at level 6 the open pop-up has
    // the game in Paused.
    ASSERT_TRUE(game.RunUntil(
        [&] {
          return game.CurrentLevel() && game.State() != GameState::LevelLoading &&
                 game.State() != GameState::Starting;
        },
        3600));
    game.RunFrames(5);
    game::MoveCountIntroPopUp* intro = Find<game::MoveCountIntroPopUp>();
    ASSERT_NE(intro, nullptr);
    if (playerLevel != 6) {
      EXPECT_EQ(game.OpenInfoPopUp(), nullptr);
      EXPECT_EQ(game.State(), GameState::Playing);
      EXPECT_EQ(intro->ShownCount(), 0);
      continue;
    }
    EXPECT_EQ(game.State(), GameState::Paused) << "the pop-up holds play";
    EXPECT_EQ(game.OpenInfoPopUp(), intro->popUp.get());
    EXPECT_FALSE(intro->moveCountTf->activeSelf()) << "the counter waits for the pop-up";
    ASSERT_TRUE(game.CloseInfoPopUp());
    // Time for the pop-up to fly into the counter. After it the counter is visible, the pop-up is
    // switched off and play goes on.
    game.RunSeconds(1.0);
    EXPECT_EQ(game.State(), GameState::Playing);
    EXPECT_TRUE(intro->moveCountTf->activeSelf());
    EXPECT_FALSE(intro->popUp->gameObject().activeSelf());
    EXPECT_EQ(intro->ShownCount(), 1);
    EXPECT_EQ(CounterText(), "3 moves");
  }
}

// Bumps the worm until the count is one past the allowance. There the plain difference would be
// -1, but the text has to stop at 0.
TEST(MisclickCounter, ShowsZeroPastTheAllowanceAndStopsTheMinusOne) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.ok());
  // Set after the boot and before play starts, so that the level entered next runs as the misclick
  // variant, which the assertion on IsMisclickTest confirms.
  game::ABTestManager::MisclickTest.SetValue("01");
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* level = game.CurrentLevel();
  ASSERT_TRUE(level->IsMisclickTest());
  game::MisclickCountText* text = Find<game::MisclickCountText>();
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->gameObject().activeInHierarchy()) << "shown in the misclick variant";
  const int allowed = level->AllowedMisclickCount();
  EXPECT_EQ(text->misclickLeftText->text(), std::to_string(allowed) + " misclicks left");
  engine::ClipPlayer* anim = text->minusOneAnimation.get();
  // The bumps as the level hears them (the variant's taps want colliders of
  // its own layer, which the worm templates do not carry).
  game::Worm* worm = level->GetWormAt(1);
  // The condition is tested before the bump, so the last pass starts with the count equal to the
  // allowance and ends one above it.
  while (level->MisclickedCount() <= allowed) {
    game::EventHub::Instance()->OnWormBumped.InvokeEvent(worm);
    // Read again after the bump: on the last pass the allowance is already exceeded, and neither
    // the animation nor a positive remainder is expected.
    if (level->MisclickedCount() <= allowed) {
      EXPECT_TRUE(anim->IsPlaying());
      EXPECT_EQ(text->misclickLeftText->text(),
                std::to_string(allowed - level->MisclickedCount()) + " misclicks left");
    }
    // Gives the minus-one clip time to end, so that IsPlaying on the next pass is due to that
    // pass's bump.
    game.RunSeconds(1.0);
  }
  ASSERT_GT(level->MisclickedCount(), allowed);
  EXPECT_EQ(text->misclickLeftText->text(), "0 misclicks left");
  EXPECT_FALSE(anim->IsPlaying()) << "no minus-one past the allowance";
}

// The stored value works as a flag, not a count: 2 and -1 confirm just as 1 does, and 0 alone does
// not.
TEST(MisclickIntro, AnyStoredValueButZeroCountsAsConfirmed) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.RunUntilPlaying());
  for (int value : {0, 1, 2, -1}) {
    game.Store().SetInt(game::MisclickIntroPopUp::PREF_KEY, value);
    EXPECT_EQ(game::MisclickIntroPopUp::IsConfirmed(), value != 0) << value;
  }
  // The control group hides it whatever was stored.
  game::MisclickIntroPopUp* intro = Find<game::MisclickIntroPopUp>();
  // Back to unconfirmed, so a stored confirmation cannot be what hides the intro below.
  game.Store().SetInt(game::MisclickIntroPopUp::PREF_KEY, 0);
  intro->OnEnterGameplay();
  EXPECT_FALSE(intro->gameObject().activeSelf());
}

// The bar is hidden in the control group, so the test switches the variant, activates the object
// itself and calls the entry hook by hand to make it read the level's progress.
TEST(StarBar, AtHalfTheFirstTwoMarksAreLit) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.RunUntilPlaying());
  game::StarProgressBar* bar = Find<game::StarProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->gameObject().activeSelf()) << "hidden in the control group";
  game::ABTestManager::LivesTest.SetValue("01");
  bar->gameObject().SetActive(true);
  // Has to be written before OnEnterGameplayState, which takes the bar's progress from the level's
  // state.
  game.CurrentLevel()->StateData().starProgress = 0.5f;
  bar->OnEnterGameplayState();
  // A mark counts as lit when the second child of its star is active.
  auto lit = [&](size_t i) {
    return bar->stars[i]->transform().GetChild(1)->gameObject().activeSelf();
  };
  EXPECT_TRUE(lit(0));
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(2));
  EXPECT_FLOAT_EQ(bar->CurrentProgress(), 0.5f);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Follows the confirmation through the store: closing the pop-up writes 1, and the replay finds
// that value and keeps the pop-up shut.
TEST(MisclickIntro, InTheVariantItOpensOnceAndItsButtonConfirmsIt) {
  GameHarness game(AtLevel(7, false));
  ASSERT_TRUE(game.ok());
  game::ABTestManager::MisclickTest.SetValue("01");
  // Waits for the pop-up and not for Playing, since the game is in Paused while it is open.
  ASSERT_TRUE(game.RunUntil([&] { return game.OpenInfoPopUp() != nullptr; }, 3600));
  game::InfoPopUp* popUp = game.OpenInfoPopUp();
  EXPECT_EQ(popUp->gameObject().name(), "MisclickIntroPopUp");
  EXPECT_EQ(game.State(), GameState::Paused);
  ASSERT_TRUE(game.CloseInfoPopUp());
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.Store().GetInt(game::MisclickIntroPopUp::PREF_KEY, 0), 1);
  EXPECT_FALSE(popUp->gameObject().activeSelf()) << "gone with its backdrop";
  // Played again: confirmed, so it stays away.
  ASSERT_TRUE(TapButton(game, "ReplayButton"));
  // Lets the replay get going first; otherwise the wait below could be met by the play state from
  // before the button was pressed.
  game.RunFrames(30);
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.OpenInfoPopUp(), nullptr);
  EXPECT_FALSE(popUp->gameObject().activeSelf());
}

}  // namespace
}  // namespace gametest
