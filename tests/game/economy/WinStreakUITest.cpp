// The win-streak screen: its ladder of 100 steps, the delayed scroll, the
// shield beside the current step and by a rewarded ad, and the chest claim
// when the screen's state is entered with a chest reached.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/WinStreakTracker.h"
#include "game/economy/WinStreakUI.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/SharedUIBuilder.h"
#include "tests/game/economy/EconomyFixture.h"

using game::GameManager;
using game::GameState;
using game::WinStreakTracker;
using game::WinStreakUI;

namespace {

// Fixture that builds the screen under its own canvas beside a real tracker and coin and gem
// managers. The tests call the screen's state hooks and its side button directly, so each one
// decides when an entry or an opening happens.
class WinStreakUITest : public economytest::EconomyTest {
 protected:
  // The order matters: the player level is set before the tracker is made, because a tracker made
  // at level 5 stays uninitialized, as the last test shows. The chest data is filled in before the
  // screen is built and before the first frame runs.
  WinStreakUITest() {
    game::ABTestManager::HomeScreenTest.SetValue("home_screen");
    GameManager::SetPlayerLevel(12);
    auto* root = engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas());
    coins = Make<game::CoinManager>("Coins");
    gems = Make<game::GemManager>("Gems");
    tracker = Make<WinStreakTracker>("WinStreak");
    tracker->chestDatas = game::LoadWinStreakChests(
        game::AssetsRoot::Get() / "winstreak" / "chests.json", game::AssetsRoot::Get() / "rewards");
    sideButton = engine::ui::UIFactory::CreateUIObject("WinStreakButton", root);
    ui = WinStreakUI::Build(root, sideButton);
    Frames(1);
    ui->OnGameStateInitialize(nullptr);
  }
  // The reward owners are shared state reached through Get(), so they are reset here and nothing
  // registered by one test reaches the next.
  ~WinStreakUITest() override { game::RewardOwners::Get() = {}; }
  // Grows the streak by n through state changes, without touching the tracker. Going back to
  // Playing each time makes every completion a new entry into LevelCompleted.
  void Wins(int n) {
    for (int i = 0; i < n; ++i) {
      GameManager::ChangeState(GameState::Playing);
      GameManager::ChangeState(GameState::LevelCompleted);
    }
  }
  // Zero is the bottom of the ladder; the value turns negative as the content moves down to bring
  // higher steps into view.
  float ScrollY() const { return ui->scrollTf->anchoredPosition().y; }
  // Steps are numbered from 1 and stored from 0, so step 12 is steps[11]. The index is not
  // checked: pass 1 to 100.
  bool Green(int step) const { return ui->steps[step - 1]->stepIconGreen->activeSelf(); }
  bool ChestOpen(int step) const { return ui->steps[step - 1]->chestOpen->activeSelf(); }

  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
  WinStreakTracker* tracker = nullptr;
  engine::GameObject* sideButton = nullptr;
  WinStreakUI* ui = nullptr;
};

TEST_F(WinStreakUITest, TheLadderAtStreaksZeroTwelveAndAboveItsTop) {
  ASSERT_EQ(ui->steps.size(), 100u);
  ui->OnSideButton();
  EXPECT_TRUE(ui->IsOpen());
  for (int s = 1; s <= 100; ++s) {
    EXPECT_FALSE(Green(s)) << s;
    EXPECT_FALSE(ChestOpen(s)) << s;
  }
  EXPECT_EQ(ui->steps[99]->stepIndexText->text(), "100");
  EXPECT_TRUE(ui->steps[4]->chestContainer->activeSelf()) << "step 5 carries a chest";
  EXPECT_FALSE(ui->steps[3]->chestContainer->activeSelf());
  // Three frames are more than the two the delayed scroll takes below, so 0 here is the settled
  // position for a streak of zero.
  Frames(3);
  EXPECT_EQ(ScrollY(), 0.0f);

  Wins(12);
  ui->OnSideButton();
  Frames(1);
  EXPECT_EQ(ScrollY(), 0.0f) << "not yet on the first frame";
  Frames(1);
  // The formula used below for step 100 gives (5 - 12) steps here, so -1050 means 150 for each
  // step.
  EXPECT_EQ(ScrollY(), -1050.0f) << "on the second";
  EXPECT_TRUE(Green(12));
  EXPECT_FALSE(Green(13));
  EXPECT_TRUE(ChestOpen(10)) << "passed";
  EXPECT_FALSE(ChestOpen(15));
  EXPECT_EQ(ui->currentStreakStepIdx, 11);

  // Above 100 the top step is the current one and the shield sits there.
  store.SetInt(WinStreakTracker::STREAK_PREF_KEY, 130);
  // The 130 was written straight to the store, so the tracker has to be initialized again to pick
  // it up in place of 12.
  tracker->Initialize();
  tracker->AddShield();
  ui->OnSideButton();
  Frames(2);
  EXPECT_TRUE(Green(100));
  EXPECT_EQ(ui->currentStreakStepIdx, 99);
  EXPECT_EQ(ScrollY(), (5 - 100) * WinStreakUI::STEP_HEIGHT);
  EXPECT_TRUE(ui->shieldIcon->gameObject().activeSelf());
  EXPECT_EQ(ui->shieldIcon->anchoredPosition().y,
            100 * WinStreakUI::STEP_HEIGHT + ui->layoutBottomPadding);
}

TEST_F(WinStreakUITest, AShieldForAnAdIsHeldShownBesideTheStepAndItsButtonHides) {
  Wins(3);
  ui->OnEnterGameState(nullptr);
  EXPECT_TRUE(sideButton->activeSelf()) << "the tracker is initialized";
  EXPECT_TRUE(ui->saveStreakBtn->activeSelf());
  auto* rv = ui->saveStreakBtn->GetComponent<game::RewardedAdButton>();
  ASSERT_NE(rv, nullptr);
  EXPECT_EQ(rv->placementID, game::RewardedAdPlacementID::WINSTREAK_SHIELD_RV);
  ui->OnSideButton();
  EXPECT_FALSE(ui->shieldIcon->gameObject().activeSelf());
  // Hands the button a successful result directly, with no ad played. The ladder is already open,
  // so the shield must appear without opening it again.
  rv->OnRewardedAd(game::TideRVResult::Success);
  EXPECT_TRUE(tracker->HasShield());
  EXPECT_FALSE(ui->saveStreakBtn->activeSelf());
  EXPECT_TRUE(ui->shieldIcon->gameObject().activeSelf());
  EXPECT_EQ(ui->shieldIcon->anchoredPosition().y,
            3 * WinStreakUI::STEP_HEIGHT + ui->layoutBottomPadding);
  // The icon is already active but scaled to almost nothing, since 0.2 s falls inside the 0.25 s
  // delay. The further second takes it to 1.2 s, past the growth.
  Seconds(0.2);
  EXPECT_LT(ui->shieldIcon->transform().localScale().x, 0.01f) << "it grows in after 0.25 s";
  Seconds(1.0);
  EXPECT_NEAR(ui->shieldIcon->transform().localScale().x, 1.0f, 1e-3f);
  ui->OnEnterGameState(nullptr);
  EXPECT_FALSE(ui->saveStreakBtn->activeSelf()) << "a shield is held";
}

TEST_F(WinStreakUITest, AReachedChestIsPaidOnceOnEntryItsFlagClearedThenItPlays) {
  Wins(10);
  ASSERT_TRUE(tracker->IsChestAvailable());
  const int64_t coinsBefore = coins->CoinCount();
  ui->OnEnterGameState(nullptr);
  // The step-10 chest of the file: 100 coins and five extra moves.
  EXPECT_FALSE(tracker->IsChestAvailable()) << "cleared in the same frame";
  // Checked before any time passes: the payment belongs to the entry and does not wait for the
  // chest animation.
  EXPECT_EQ(coins->CoinCount(), coinsBefore + 100);
  ASSERT_EQ(ui->LastChestRewards().size(), 2u);
  Seconds(0.5);
  EXPECT_TRUE(ui->rewardChest->gameObject().activeSelf());
  EXPECT_TRUE(ui->rewardChest->IsPlaying());
  Seconds(6.0);
  EXPECT_FALSE(ui->rewardChest->IsPlaying());
  EXPECT_FALSE(ui->rewardChest->gameObject().activeSelf());
  ui->OnEnterGameState(nullptr);
  Seconds(1.0);
  EXPECT_EQ(coins->CoinCount(), coinsBefore + 100) << "paid once";
  EXPECT_FALSE(ui->rewardChest->gameObject().activeSelf());
}

TEST_F(WinStreakUITest, TheSideButtonHidesWhileTheStreakIsLocked) {
  // The extra frame lets the old tracker go before its replacement is made, and the level is
  // lowered in between. The fixture's tracker pointer must not be used after this.
  engine::Destroy(&tracker->gameObject());
  Frames(1);
  GameManager::SetPlayerLevel(5);
  auto* locked = Make<WinStreakTracker>("Locked");
  Frames(1);
  ASSERT_FALSE(locked->IsInitialized());
  ui->OnEnterGameState(nullptr);
  EXPECT_FALSE(sideButton->activeSelf());
}

}  // namespace
