/*
 * Drives the piggy bank and its two panels against a real coin manager. Boot makes the bank,
 * builds its interface and lets one frame pass; a test that needs a saved balance or level writes
 * it to the store before that. Coins from watched ads gather in the bank, apart from the player's
 * own, and move over when a full bank is claimed, which also raises the level and with it the
 * goal.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PiggyBank.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UIPanelAnimation.h"
#include "tests/game/economy/EconomyFixture.h"

using game::PiggyBank;
using game::PiggyBankUI;

namespace {

// The blast targets and the coin manager are made first, in the constructor, so that a claim in a
// test has somewhere to send its coins.
class PiggyBankTest : public economytest::EconomyTest {
 protected:
  PiggyBankTest() {
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    root = engine::ui::RectTransform::Of(*canvas);
    auto* coinTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("CoinTarget", root));
    auto* gemTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("GemTarget", root));
    game::SharedUIBuilder::BuildCurrencyBlasts(root, coinTarget, gemTarget);
    coins = Make<game::CoinManager>("Coins");
  }
  void Boot() {
    bank = Make<PiggyBank>("PiggyBank");
    ui = PiggyBankUI::Build(root);
    Frames(1);
    startCoins = coins->CoinCount();
  }
  bool FullShown() const { return ui->FullPanelAnim->IsShown(); }
  bool AdShown() const { return ui->ADPanelAnim->IsShown(); }

  engine::ui::RectTransform* root = nullptr;
  game::CoinManager* coins = nullptr;
  PiggyBank* bank = nullptr;
  PiggyBankUI* ui = nullptr;
  int64_t startCoins = 0;
};

TEST_F(PiggyBankTest, AnEmptyStoreFillsTowardsFifteenHundredAndTheAdOffersAFifth) {
  Boot();
  EXPECT_EQ(bank->CurrentCoins(), 0);
  EXPECT_EQ(bank->CurrentGoal(), 1500);
  EXPECT_EQ(bank->CurrentProgress(), 0.0f);
  EXPECT_EQ(ui->progressBar->coinText->text(), "0 / 1500");
  bank->ShowFullPanelAnim();
  EXPECT_TRUE(AdShown());
  EXPECT_FALSE(FullShown());
  // A fifth of the goal: 1500 / 5 = 300. After the claim in the next test the goal is 2000 and the
  // offer 400.
  EXPECT_EQ(ui->extraCoinText->text(), "+300");
  ui->ADPanelCoinsButton->onSuccess.Raise();
  EXPECT_EQ(bank->CurrentCoins(), 300) << "the watched ad's coins go into the bank";
  EXPECT_EQ(store.GetInt(PiggyBank::COINS_PREF_KEY), 300);
  EXPECT_FALSE(AdShown());
  EXPECT_EQ(coins->CoinCount(), startCoins) << "nothing paid while filling";
}

TEST_F(PiggyBankTest, AFullBankShowsTheClaimWhichPaysItsCoinsThenResets) {
  // 1800 is above the goal of 1500, so progress is held at 1.0, but the claim pays all 1800.
  store.SetInt(PiggyBank::COINS_PREF_KEY, 1800);
  Boot();
  EXPECT_EQ(bank->CurrentProgress(), 1.0f);
  bank->ShowFullPanelAnim();
  EXPECT_TRUE(FullShown());
  ui->FullPanelClaimButton->Press();
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount(), startCoins + 1800);
  EXPECT_EQ(bank->CurrentCoins(), 0);
  EXPECT_EQ(bank->CurrentGoal(), 2000);
  EXPECT_EQ(store.GetInt(PiggyBank::PIGGY_LEVEL_PREF_KEY), 1);
  EXPECT_TRUE(AdShown());
  EXPECT_EQ(ui->extraCoinText->text(), "+400");
  ui->FullPanelClaimButton->Press();  // empty now: nothing more
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount(), startCoins + 1800);
}

TEST_F(PiggyBankTest, ThePriceButtonSellsNothingAndOpensTheAdPanel) {
  // Above the level 1 goal of 2000, so the bank counts as full when its price button is pressed.
  store.SetInt(PiggyBank::COINS_PREF_KEY, 2600);
  store.SetInt(PiggyBank::PIGGY_LEVEL_PREF_KEY, 1);
  Boot();
  EXPECT_EQ(bank->CurrentGoal(), 2000);
  bank->ShowFullPanelAnim();
  ui->FullPanelPriceButton->Press();
  Seconds(3.0);
  EXPECT_TRUE(AdShown());
  EXPECT_FALSE(FullShown());
  EXPECT_EQ(coins->CoinCount(), startCoins);
  EXPECT_EQ(bank->CurrentCoins(), 2600);
}

TEST_F(PiggyBankTest, NegativeStoredValuesReadAsZero) {
  store.SetInt(PiggyBank::COINS_PREF_KEY, -40);
  store.SetInt(PiggyBank::PIGGY_LEVEL_PREF_KEY, -3);
  Boot();
  EXPECT_EQ(bank->CurrentCoins(), 0);
  EXPECT_EQ(bank->CurrentGoal(), 1500);
  EXPECT_TRUE(logs.Contains("piggy_coins"));
  // Each amount is 647 short of the 32-bit limit. The first fits, and the second would overflow,
  // so the sum has to stop at the limit.
  bank->AddCoins(2'147'483'000);
  bank->AddCoins(2'147'483'000);
  EXPECT_EQ(bank->CurrentCoins(), 2'147'483'647) << "saturates";
}

}  // namespace
