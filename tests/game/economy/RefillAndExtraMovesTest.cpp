/*
 * Covers the trades of coins or a watched video for lives, and of coins for extra moves. The tests
 * set a balance, open the pop-up or show the screen, press, and then compare coins, lives and the
 * callbacks that ran. The rule they share is that nothing is charged when the coins fall short or
 * there is nothing to buy. The price of extra moves is also checked alone, as plain arithmetic.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/EconomyUIBuilder.h"
#include "game/economy/ExtraMoveButton.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/economy/RefillLivesScreen.h"
#include "game/puzzle/Level.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/UIPanelAnimation.h"
#include "sdk/IAnalytics.h"
#include "tests/game/economy/EconomyFixture.h"

using game::CoinManager;
using game::ExtraMoveButton;
using game::LivesManager;
using game::RefillLives;

namespace {

// Builds the pop-up with a coin and a lives manager. Lives start full at 5, so a test that wants
// to buy one first calls LoseLife.
class RefillLivesTest : public economytest::EconomyTest {
 protected:
  RefillLivesTest() {
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    coins = Make<CoinManager>("CoinManager");
    lives = Make<LivesManager>("LivesManager");
    refill = game::EconomyUIBuilder::BuildRefillLivesPopUp(engine::ui::RectTransform::Of(*canvas));
    Frames(1);
  }
  // The callbacks write their names into calls, which shows both which of them ran and in what
  // order.
  void Open() {
    refill->Show([this] { calls.push_back("added"); }, [this] { calls.push_back("closed"); });
  }
  void SetCoins(int n) { coins->SetCoinCount(n); }

  CoinManager* coins = nullptr;
  LivesManager* lives = nullptr;
  RefillLives* refill = nullptr;
  std::vector<std::string> calls;
};

TEST_F(RefillLivesTest, TheCoinButtonIsGreenOnlyWhenTheCoinsCoverTheLife) {
  lives->LoseLife();
  // One coin below the price of 100; further down, exactly 100 is enough.
  SetCoins(99);
  Open();
  EXPECT_TRUE(refill->IsOpen());
  EXPECT_TRUE(refill->panelAnimation->IsShown());
  EXPECT_TRUE(refill->coinGrayButton->activeSelf());
  EXPECT_FALSE(refill->coinGreenButton->activeSelf());
  EXPECT_EQ(refill->coinGreenText->text(), "100");
  refill->Close();

  SetCoins(100);
  Open();
  EXPECT_TRUE(refill->coinGreenButton->activeSelf());
  EXPECT_FALSE(refill->coinGrayButton->activeSelf());
}

TEST_F(RefillLivesTest, BuyingALifeChargesOneHundredAddsTheLifeAndCallsBackInOrder) {
  services->analytics().Initialize();
  lives->LoseLife();
  SetCoins(100);
  Open();
  refill->coinGreenButton->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(coins->CoinCount(), 0);
  EXPECT_EQ(lives->CurrentLives(), 5);
  // A purchase closes the pop-up as well, so both callbacks run, the added life first.
  EXPECT_EQ(calls, (std::vector<std::string>{"added", "closed"}));
  EXPECT_FALSE(refill->IsOpen());
  EXPECT_FALSE(refill->panelAnimation->IsShown());
  EXPECT_EQ(Designs("extra_life_coin:level_001:play_"), 1u);
  ASSERT_EQ(Resources().size(), 1u);
  EXPECT_EQ(Resources()[0]->args["itemId"], "extralife");
}

TEST_F(RefillLivesTest, AtFullLivesNothingIsChargedAndThePlayerGoesOn) {
  SetCoins(500);
  Open();
  // With 5 of 5 lives there is nothing to sell. Both callbacks run all the same, so the caller
  // carries on as after a purchase.
  refill->OnBuyLifeButton();
  EXPECT_EQ(coins->CoinCount(), 500);
  EXPECT_EQ(lives->CurrentLives(), 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"added", "closed"}));
  EXPECT_TRUE(Resources().empty());
}

TEST_F(RefillLivesTest, ClosingWithoutBuyingCallsOnlyTheCloseCallbackOnce) {
  lives->LoseLife();
  SetCoins(40);
  Open();
  refill->OnBuyLifeButton();  // not covered: nothing happens
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(refill->IsOpen());
  refill->Close();
  // The pop-up is closed already, so this must not call back a second time.
  refill->Close();
  EXPECT_EQ(calls, std::vector<std::string>{"closed"});
  EXPECT_EQ(lives->CurrentLives(), 4);
}

TEST_F(RefillLivesTest, AWatchedVideoAddsTheLife) {
  lives->LoseLife();
  Open();
  // Raised by hand in place of a watched video. It ends the same way as a purchase, with no
  // balance set.
  refill->adButton->onSuccess.Raise();
  EXPECT_EQ(lives->CurrentLives(), 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"added", "closed"}));
}

TEST_F(RefillLivesTest, TheHoldingScreenDoesNotChargeAtFullLivesEither) {
  SetCoins(300);
  engine::GameObject* go = engine::GameObject::Create("RefillLivesScreen");
  auto* screen = go->AddComponent<game::RefillLivesScreen>();
  screen->Activate();  // no game loop here: logged, still open
  EXPECT_TRUE(screen->IsActivated());
  // Lives are full here too: the press keeps the 300 coins but still lets the player out, ending
  // the screen and switching its object off.
  screen->OnCoinButton();
  EXPECT_EQ(coins->CoinCount(), 300);
  EXPECT_FALSE(screen->IsActivated());
  EXPECT_FALSE(go->activeSelf());
}

TEST(ExtraMovePrice, DoublesPerPurchaseInSixtyFourBitsAndSaturates) {
  EXPECT_EQ(ExtraMoveButton::PriceFor(0), 600);
  EXPECT_EQ(ExtraMoveButton::PriceFor(1), 1200);
  EXPECT_EQ(ExtraMoveButton::PriceFor(2), 2400);
  EXPECT_EQ(ExtraMoveButton::PriceFor(31), int64_t{600} << 31) << "no longer wraps in 32 bits";
  EXPECT_EQ(ExtraMoveButton::PriceFor(32), int64_t{600} << 32) << "no longer back to 600";
  EXPECT_EQ(ExtraMoveButton::PriceFor(53), int64_t{600} << 53);
  // 600 lies between 2^9 and 2^10, so 53 doublings stay below 2^63 and the 54th goes past it. From
  // there on the price stays at the largest value.
  EXPECT_EQ(ExtraMoveButton::PriceFor(54), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ExtraMoveButton::PriceFor(100000), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ExtraMoveButton::PriceFor(-3), 600);
  // Past 63 a plain shift of a 64-bit value is undefined, so this also covers counts where the
  // price cannot come from shifting.
  for (int n = 0; n < 200; ++n) EXPECT_GT(ExtraMoveButton::PriceFor(n), 0) << n;
}

// Holds the button in a game-over screen that ShowScreen switches off and on, with a coin manager
// and a game manager that is told which level is played.
class ExtraMoveButtonTest : public economytest::EconomyTest {
 protected:
  ExtraMoveButtonTest() {
    manager = Make<game::GameManager>("GameManager");
    manager->SetEnabled(false);  // no scene switching here
    coins = Make<CoinManager>("CoinManager");
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    auto* root = engine::ui::RectTransform::Of(*canvas);
    // Built switched off, as the game-over screen is until it shows.
    holder = engine::ui::UIFactory::CreateUIObject("GameOver", root);
    holder->SetActive(false);
    auto* rt = engine::ui::RectTransform::Of(*holder);
    button = engine::ui::UIFactory::CreateButton("ExtraMove", rt, {300, 120}, "", {1, 1, 1, 1});
    extra = button->gameObject().AddComponent<ExtraMoveButton>();
    extra->moveCountText = engine::ui::UIFactory::CreateText("Moves", rt, {300, 80}, "+10 MOVES");
    extra->costText = engine::ui::UIFactory::CreateText("Cost", rt, {300, 80}, "0");
    extra->onBoughtExtraMove.AddListener([this] { ++returnsToPlay; });
  }
  ~ExtraMoveButtonTest() override { levels.clear(); }

  // The vector owns the levels because SetCurrentLevel gets a plain pointer; earlier levels stay
  // alive until the destructor.
  game::Level* NewLevel() {
    levels.push_back(std::make_shared<game::Level>(nullptr, nullptr));
    manager->SetCurrentLevel(levels.back().get());
    return levels.back().get();
  }
  // The screen shows the button.
  void ShowScreen() {
    // Off first, so that a screen already on is switched on anew and the button refreshes its
    // price.
    holder->SetActive(false);
    holder->SetActive(true);
  }

  game::GameManager* manager = nullptr;
  CoinManager* coins = nullptr;
  engine::GameObject* holder = nullptr;
  engine::ui::Button* button = nullptr;
  ExtraMoveButton* extra = nullptr;
  std::vector<std::shared_ptr<game::Level>> levels;
  int returnsToPlay = 0;
};

TEST_F(ExtraMoveButtonTest, ThePriceDoublesWithinALevelAndStartsAgainInTheNext) {
  coins->SetCoinCount(5000);
  game::Level* level = NewLevel();
  ShowScreen();
  EXPECT_EQ(extra->moveCountText->text(), "+20 MOVES");
  EXPECT_EQ(extra->costText->text(), "600");
  EXPECT_TRUE(button->interactable());
  button->Press();
  EXPECT_EQ(coins->CoinCount(), 4400);
  // The level counts its own purchases and the price follows from that: 600 for 0, 1200 for 1. A
  // new level starts at 0, hence 600 again.
  EXPECT_EQ(level->ExtraMoveBoughtCount(), 1);
  EXPECT_EQ(returnsToPlay, 1);
  ShowScreen();
  EXPECT_EQ(extra->costText->text(), "1200");
  NewLevel();
  ShowScreen();
  EXPECT_EQ(extra->costText->text(), "600");
}

TEST_F(ExtraMoveButtonTest, TwoPressesBeforeTheScreenShowsAgainBuyOnce) {
  coins->SetCoinCount(5000);
  NewLevel();
  ShowScreen();
  extra->OnButton();
  // A second sale would cost 1200 and leave 3200. The button is disabled after the first, so this
  // call must do nothing.
  extra->OnButton();
  EXPECT_EQ(coins->CoinCount(), 4400);
  EXPECT_FALSE(button->enabled());
}

TEST_F(ExtraMoveButtonTest, WithoutALevelNothingIsCharged) {
  coins->SetCoinCount(5000);
  ShowScreen();
  // No level means no purchase count to price from, so the press ends in a logged error with the
  // coins untouched.
  extra->OnButton();
  EXPECT_EQ(coins->CoinCount(), 5000);
  EXPECT_TRUE(Resources().empty());
  EXPECT_EQ(returnsToPlay, 0);
  EXPECT_TRUE(logs.Contains("ExtraMoveButton: no level is being played; nothing is charged",
                            engine::LogLevel::Error));
}

TEST_F(ExtraMoveButtonTest, TheButtonTakesTapsOnlyWhenThePriceIsCovered) {
  coins->SetCoinCount(599);
  NewLevel();
  ShowScreen();
  EXPECT_FALSE(button->interactable());
  // Called directly, past the button's own block on taps, so OnButton has to check the coins
  // itself.
  extra->OnButton();
  EXPECT_EQ(coins->CoinCount(), 599);
}

}  // namespace
