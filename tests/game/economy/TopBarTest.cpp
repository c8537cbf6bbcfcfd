/*
 * Checks the economy's on-screen texts against the values behind them. One test builds the
 * managers and the top bar, changes each balance through its manager and reads the new values back
 * from the bar's texts, then compares the icons' places on the canvas. The other wires a reward
 * pop-up by hand while it is inactive, activates it to choose the coin or gem look, and sets an
 * amount. The currency test's value must be set before that activation.
 */
#include <gtest/gtest.h>

#include "engine/tween/ClipPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinText.h"
#include "game/economy/CurrencyAbtest.h"
#include "game/economy/EconomyUIBuilder.h"
#include "game/economy/GemManager.h"
#include "game/economy/GemText.h"
#include "game/economy/LivesManager.h"
#include "game/economy/LivesUI.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using game::EconomyUIBuilder;

class TopBarTest : public economytest::EconomyTest {};

TEST_F(TopBarTest, TheTopBarFollowsTheWalletsAndLives) {
  EconomyUIBuilder::Managers managers = EconomyUIBuilder::BuildManagers();
  engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
  EconomyUIBuilder::TopBar bar =
      EconomyUIBuilder::BuildTopBar(engine::ui::RectTransform::Of(*canvas));
  // The managers exist before the bar is built, and one frame runs before the opening texts are
  // read.
  Frames(1);
  EXPECT_EQ(bar.coins->TextComponent()->text(), "200");
  EXPECT_EQ(bar.gems->TextComponent()->text(), "300");
  EXPECT_EQ(bar.lives->livesText->text(), "5");
  EXPECT_EQ(bar.lives->rechargeTimerText->text(), "FULL");
  EXPECT_EQ(game::LivesUI::Instance(), bar.lives);

  // Starting from 200 coins, 300 gems and 5 lives, the three changes should give 1434, 250 and 4.
  managers.coins->AddCoinNoResourceEvent(1234);
  managers.gems->RemoveGem(50);
  managers.lives->LoseLife();
  EXPECT_TRUE(bar.lives->heartAnimator->IsPlaying()) << "the heart beats when a life goes";
  // The heart is checked right after the loss, while its beat still plays; the texts are read only
  // after this wait, when they must have reached their final values.
  Seconds(1.05);
  EXPECT_EQ(bar.coins->TextComponent()->text(), "1434");
  EXPECT_EQ(bar.gems->TextComponent()->text(), "250");
  EXPECT_EQ(bar.lives->livesText->text(), "4");
  EXPECT_EQ(bar.lives->rechargeTimerText->text(), "15:00");
  // The three pills lie side by side inside the screen's width.
  const float left = bar.heartIcon->canvasRect().x;
  const float right = bar.gemIcon->canvasRect().xMax();
  EXPECT_GT(left, 0.0f);
  EXPECT_LT(bar.heartIcon->canvasRect().xMax(), bar.coinIcon->canvasRect().x);
  EXPECT_LT(bar.coinIcon->canvasRect().xMax(), bar.gemIcon->canvasRect().x);
  EXPECT_LT(right, 1080.0f);
  EXPECT_TRUE(logs.Messages(engine::LogLevel::Error).empty());
}

TEST_F(TopBarTest, CurrencyPresentationFollowsTheCurrencyTestAndShowsBothRewards) {
  game::ABTestManager::CurrencyTest.SetValue("currency");
  engine::GameObject* holder = engine::GameObject::Create("RewardPopUp");
  // The holder stays inactive until its object lists and texts are assigned, so that activating it
  // works on complete fields.
  holder->SetActive(false);
  auto* ab = holder->AddComponent<game::CurrencyAbtest>();
  engine::GameObject* coinLook = engine::GameObject::Create("Coins", &holder->transform());
  engine::GameObject* gemLook = engine::GameObject::Create("Gems", &holder->transform());
  ab->defaultCurrencyObj = {coinLook};
  ab->testCurrencyObj = {gemLook};
  auto* root = engine::ui::UIFactory::CreateUIObject("Texts");
  auto* rt = engine::ui::RectTransform::Of(*root);
  ab->coinRewardText = engine::ui::UIFactory::CreateText("Coin", rt, {10, 10}, "");
  ab->gemRewardText = engine::ui::UIFactory::CreateText("Gem", rt, {10, 10}, "");
  ab->rv_coinRewardText = engine::ui::UIFactory::CreateText("RvCoin", rt, {10, 10}, "");
  holder->SetActive(true);
  EXPECT_FALSE(coinLook->activeSelf());
  EXPECT_TRUE(gemLook->activeSelf());

  // The gem text is the coin amount plus five percent: 100 coins become 105 gems.
  ab->SetText(100);
  EXPECT_EQ(ab->coinRewardText->text(), "100");
  EXPECT_EQ(ab->gemRewardText->text(), "105");
  EXPECT_EQ(ab->rv_coinRewardText->text(), "") << "one ad text unset: neither is written";
  ab->rv_gemRewardText = engine::ui::UIFactory::CreateText("RvGem", rt, {10, 10}, "");
  // With both ad texts present they show three times the plain rewards: 3 x 100 = 300 coins and 3
  // x 105 = 315 gems.
  ab->SetText(100);
  EXPECT_EQ(ab->rv_coinRewardText->text(), "300");
  EXPECT_EQ(ab->rv_gemRewardText->text(), "315");
}

}  // namespace
