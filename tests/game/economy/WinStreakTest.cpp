/*
 * Drives the win streak by changing the game's state and moving a manual clock. Each win counts
 * inside a window that ends at 23:59:59 local time three days on; a win at or after that end opens
 * a new window at one. Giving up clears the streak unless a shield absorbs it, and reaching a
 * chest step raises a flag that stays until the chest is claimed. Boot has to come first in a
 * test, after any change to level, variant, clock or store that the tracker should see at startup.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/WinStreakTracker.h"
#include "tests/game/economy/EconomyFixture.h"

using game::GameManager;
using game::GameState;
using game::WinStreakTracker;
using namespace std::chrono_literals;

namespace {

class WinStreakTest : public economytest::EconomyTest {
 protected:
  // Level 12 with this variant is the unlocked setting; a test that needs the feature locked
  // overrides one of the two.
  WinStreakTest() {
    game::ABTestManager::HomeScreenTest.SetValue("home_screen");
    GameManager::SetPlayerLevel(12);
  }
  // A test may install a callback that refers to its own local variables, so the shared owners are
  // emptied before the next test can reach them.
  ~WinStreakTest() override { game::RewardOwners::Get() = {}; }
  // Each call makes a new tracker over the same store and points the member at it, so a test can
  // seed the store and boot again.
  void Boot() {
    tracker = Make<WinStreakTracker>("WinStreak");
    tracker->chestDatas = game::LoadWinStreakChests(
        game::AssetsRoot::Get() / "winstreak" / "chests.json", game::AssetsRoot::Get() / "rewards");
  }
  void Win() {
    GameManager::ChangeState(GameState::Playing);
    GameManager::ChangeState(GameState::LevelCompleted);
  }
  void GiveUp() {
    GameManager::ChangeState(GameState::Playing);
    GameManager::ChangeState(GameState::LevelFailed);
    GameManager::ChangeState(GameState::HomeScreen);
  }
  // The default of -1 tells a streak that was never saved from one saved as 0.
  int Stored() const { return store.GetInt(WinStreakTracker::STREAK_PREF_KEY, -1); }

  WinStreakTracker* tracker = nullptr;
};

TEST_F(WinStreakTest, AnEmptyStoreOpensAWindowEndingAt235959ThreeDaysOn) {
  clock.Set(engine::MakeUtc(2026, 3, 2, 9));
  // At two hours ahead of UTC, the local end of 5 March at 23:59:59 is 21:59:59 in UTC.
  clock.SetUtcOffsetMinutes(120);
  Boot();
  EXPECT_TRUE(tracker->IsInitialized());
  EXPECT_EQ(tracker->CurrentStreak(), 0);
  EXPECT_EQ(tracker->ResetDate(), engine::MakeUtc(2026, 3, 5, 21, 59, 59));
  EXPECT_EQ(store.GetString(WinStreakTracker::RESET_DATE_PREF_KEY),
            engine::FormatIso8601(tracker->ResetDate()));
}

TEST_F(WinStreakTest, WinsCountInTheWindowAndTheFirstAfterItsEndStartsAgainAtOne) {
  Boot();
  Win();
  Win();
  EXPECT_EQ(Stored(), 2);
  // One second before the end still counts, giving 3; at the end itself the window is over, so the
  // next win gives 1.
  clock.Set(tracker->ResetDate() - 1s);
  Win();
  EXPECT_EQ(tracker->CurrentStreak(), 3);
  clock.Set(tracker->ResetDate());
  Win();
  EXPECT_EQ(tracker->CurrentStreak(), 1);
  EXPECT_EQ(tracker->TimeLeft(), 24h * 3) << "the new window ends three days on at 23:59:59";
}

TEST_F(WinStreakTest, NothingCountsWhileLockedOrOnAChallenge) {
  struct Case {
    const char* name;
    int level;
    const char* variant;
  };
  // Each case breaks just one condition: the level is too low, or the variant is the control
  // group.
  for (const Case& c : {Case{"level 9", 9, "home_screen"}, Case{"control", 12, "control"}}) {
    SCOPED_TRACE(c.name);
    GameManager::SetPlayerLevel(c.level);
    game::ABTestManager::HomeScreenTest.SetValue(c.variant);
    Boot();
    Win();
    EXPECT_EQ(tracker->CurrentStreak(), 0);
    EXPECT_FALSE(tracker->IsInitialized());
  }
  GameManager::SetPlayerLevel(12);
  game::ABTestManager::HomeScreenTest.SetValue("home_screen");
  Boot();
  GameManager::ChangeState(GameState::ChallengeLevelCompleted);
  EXPECT_EQ(tracker->CurrentStreak(), 0);
}

TEST_F(WinStreakTest, GivingUpResetsTheStreakUnlessAShieldIsHeldWhichIsThenUsed) {
  Boot();
  Win();
  Win();
  tracker->AddShield();
  // The second shield is not stacked, so the first loss uses up the only one and keeps the streak
  // at 2, and the second loss resets it.
  tracker->AddShield();
  EXPECT_EQ(store.GetInt(WinStreakTracker::SHIELD_PREF_KEY), 1) << "one shield at most";
  GiveUp();
  EXPECT_EQ(tracker->CurrentStreak(), 2);
  EXPECT_FALSE(tracker->HasShield());
  GiveUp();
  EXPECT_EQ(tracker->CurrentStreak(), 0);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(WinStreakTest, TheChestStepSetsTheFlagWhichStays) {
  Boot();
  // Four wins fall one short of the first chest at step 5; the fifth raises the flag.
  for (int i = 0; i < 4; ++i) Win();
  EXPECT_FALSE(tracker->IsChestAvailable());
  Win();
  EXPECT_TRUE(tracker->IsChestAvailable());
  // The win after the window's end restarts the streak at 1, below any chest step, yet the earned
  // chest remains available.
  clock.Set(tracker->ResetDate());
  Win();
  EXPECT_TRUE(tracker->IsChestAvailable());
  EXPECT_EQ(tracker->chestDatas.size(), 20u);
  EXPECT_EQ(tracker->chestDatas.back().StepIndex(), 100);
}

TEST_F(WinStreakTest, AnUnreadableOrFarEndStartsTheWindowToday) {
  struct Case {
    const char* name;
    std::string stored;
    const char* log;
  };
  // The time is taken once, so the stored far date and the expected window are worked out from the
  // same moment.
  const engine::SystemTime now = clock.Now();
  // The first text is a date in another format than the ISO 8601 one the tracker writes; the
  // second is readable, but nine days ahead is past the four-day limit.
  for (const Case& c :
       {Case{"unreadable", "3/5/2026 11:59:59 PM", "not a date"},
        Case{"far ahead", engine::FormatIso8601(now + 24h * 9), "more than 4 days ahead"}}) {
    SCOPED_TRACE(c.name);
    store.SetInt(WinStreakTracker::STREAK_PREF_KEY, 4);
    store.SetString(WinStreakTracker::RESET_DATE_PREF_KEY, c.stored);
    Boot();
    EXPECT_TRUE(logs.Contains(c.log));
    EXPECT_EQ(tracker->ResetDate(), WinStreakTracker::WindowEnd(now));
  }
}

TEST_F(WinStreakTest, TheChestReachedPaysItsOwnRewardsOnce) {
  auto* coins = Make<game::CoinManager>("Coins");
  auto* gems = Make<game::GemManager>("Gems");
  std::vector<std::string> granted;
  // Power-up rewards go out through this callback, so recording its calls shows exactly which were
  // granted.
  game::RewardOwners::Get().addPowerUpCharge = [&](const std::string& name, int n) {
    granted.push_back(name + " " + std::to_string(n));
  };
  Boot();
  EXPECT_FALSE(tracker->ClaimChest()) << "no chest yet";
  // No chest is claimed on the way through the earlier steps, so the claim at 25 must pay that
  // step's chest alone: 150 coins, 10 gems and 2 hints.
  for (int i = 0; i < 25; ++i) Win();
  const int64_t c0 = coins->CoinCount(), g0 = gems->GemCount();
  EXPECT_TRUE(tracker->ClaimChest());
  EXPECT_FALSE(tracker->IsChestAvailable()) << "cleared with the claim";
  EXPECT_EQ(coins->CoinCount(), c0 + 150) << "step 25's chest, not the first one";
  EXPECT_EQ(gems->GemCount(), g0 + 10);
  EXPECT_EQ(granted, std::vector<std::string>{"Hint 2"});
  // With the flag cleared, a second claim is refused and the coins stay as they were.
  EXPECT_FALSE(tracker->ClaimChest());
  EXPECT_EQ(coins->CoinCount(), c0 + 150);
}

}  // namespace
