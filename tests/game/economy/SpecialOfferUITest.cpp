// The special offer's side button and pop-up over a manual clock.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LimitedTimeOffer.h"
#include "game/economy/ShopOffer.h"
#include "game/economy/SpecialOfferUI.h"
#include "tests/game/economy/EconomyFixture.h"

using game::SpecialOfferHandler;
using game::SpecialOfferSideButton;
using game::SpecialOfferUI;
using namespace std::chrono_literals;

namespace {

class SpecialOfferUITest : public economytest::EconomyTest {
 protected:
  SpecialOfferUITest() {
    // The level is set before the handler is made, so everything the handler does in these tests
    // happens at level 14.
    game::GameManager::SetPlayerLevel(14);
    root = engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas());
    coins = Make<game::CoinManager>("Coins");
    handler = Make<SpecialOfferHandler>("SpecialOffer");
    auto offers = game::LoadShopOffers(game::AssetsRoot::Get() / "shop" / "offers.json",
                                       game::AssetsRoot::Get() / "rewards");
    // The pop-up shows the first offer of the list loaded from the assets; front() needs that list
    // to hold at least one entry.
    popUp = SpecialOfferUI::Build(root, offers.front());
    engine::GameObject* b = engine::ui::UIFactory::CreateUIObject("SpecialOfferButton", root);
    button = b->AddComponent<SpecialOfferSideButton>();
    // The button component is added bare, so its text and clock image are wired by hand here,
    // before the first frame and before OnGameStateInitialize run.
    button->timerText = engine::ui::UIFactory::CreateText(
        "Timer", engine::ui::RectTransform::Of(*b), {200.0f, 50.0f}, "");
    button->timeImg =
        engine::ui::UIFactory::CreateUIObject("Clock", engine::ui::RectTransform::Of(*b));
    Frames(1);
    button->OnGameStateInitialize(nullptr);
  }
  std::string Side() const { return button->timerText->text(); }
  std::string PopUp() const { return popUp->timerText->text(); }

  engine::ui::RectTransform* root = nullptr;
  game::CoinManager* coins = nullptr;
  SpecialOfferHandler* handler = nullptr;
  SpecialOfferUI* popUp = nullptr;
  SpecialOfferSideButton* button = nullptr;
};

TEST_F(SpecialOfferUITest, TheSideButtonShowsOnlyWhileTheOfferIsActiveAndCountsDown) {
  button->OnEnterGameState(nullptr);
  EXPECT_FALSE(button->gameObject().activeSelf()) << "not shown before a win at level 14";
  handler->OnLevelCompleted(nullptr);
  clock.Advance(1min);
  button->OnEnterGameState(nullptr);
  EXPECT_TRUE(button->gameObject().activeSelf());
  EXPECT_TRUE(button->timeImg->activeSelf());
  EXPECT_EQ(Side(), "23:59");
  // The win started a 24 hour offer. 1 minute plus 21 h 54 min is 21 h 55 min used, which leaves 2
  // h 5 min.
  clock.Advance(21h + 54min);  // 2 h 5 min left
  Seconds(1.1);
  EXPECT_EQ(Side(), "02:05");
  // Another 2 h 4 min brings the time used to 23 h 59 min. The last minute already counts as
  // ended, so no "00:01" is ever expected.
  clock.Advance(2h + 4min);  // a minute left: ended
  Seconds(1.1);
  EXPECT_EQ(Side(), "Offer Ended");
  EXPECT_FALSE(button->timeImg->activeSelf());
  EXPECT_FALSE(button->TimerRunning());
  button->OnExitGameState(nullptr);
  EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(SpecialOfferUITest, ThePopUpCountsHoursAndMinutesListsThePackAndSellsNothing) {
  handler->OnLevelCompleted(nullptr);
  // 1440 minutes is the whole 24 hours, so this stops 125 minutes before the end, shown as "2h
  // 5m".
  clock.Advance(1440min - 125min);
  popUp->Open();
  EXPECT_TRUE(popUp->IsOpen());
  EXPECT_EQ(PopUp(), "2h 5m");
  // 125 less 80 leaves 45 minutes; below one hour the hours part is dropped from the text.
  clock.Advance(80min);
  Seconds(1.1);
  EXPECT_EQ(PopUp(), "45m");
  // 45 less 44 leaves one minute, which the pop-up treats as ended just as the side button does.
  clock.Advance(44min);
  Seconds(1.1);
  EXPECT_EQ(PopUp(), "Offer Ended");
  engine::GameObject* price = engine::FindGameObject("PriceButton");
  ASSERT_NE(price, nullptr);
  auto* b = price->GetComponent<engine::ui::Button>();
  EXPECT_FALSE(b->interactable());
  // The balance is taken before the press and compared two seconds after it, so coins paid with a
  // short delay would be noticed too.
  const int64_t before = coins->CoinCount();
  b->Press();
  Seconds(2.0);
  EXPECT_EQ(coins->CoinCount(), before);
  // The pack's lines, each a reward that only tells the log.
  auto* list = engine::FindObjectOfType<game::SpecialOffer>();
  ASSERT_NE(list, nullptr);
  list->GetReward();
  EXPECT_TRUE(logs.Contains("1000 Coin reward"));
  EXPECT_TRUE(logs.Contains("2 Hint Reward"));
  Seconds(1.0);
  EXPECT_EQ(coins->CoinCount(), before);
  popUp->Close();
  EXPECT_FALSE(popUp->IsOpen());
}

}  // namespace
