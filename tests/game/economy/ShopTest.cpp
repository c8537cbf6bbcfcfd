/*
 * Checks the shop's coin card, which gives 100 free coins once per calendar day and 100 more the
 * same day for a watched ad. A claim first stores the day under its own key and then starts a
 * blast, so the coins arrive only after some seconds of engine time. The calendar day comes from
 * the fixture's clock, which is moved separately from those seconds. Tests either press the
 * buttons or call ClaimSequence directly, with true for the ad claim and false for the free one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/CoinManager.h"
#include "game/economy/Shop.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UIPanelAnimation.h"
#include "tests/game/economy/EconomyFixture.h"

using game::Shop;
using game::ShopCoinReward;
using namespace std::chrono_literals;

namespace {

class ShopTest : public economytest::EconomyTest {
 protected:
  ShopTest() {
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    auto* root = engine::ui::RectTransform::Of(*canvas);
    auto* coinTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("CoinTarget", root));
    auto* gemTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("GemTarget", root));
    game::SharedUIBuilder::BuildCurrencyBlasts(root, coinTarget, gemTarget);
    coins = Make<game::CoinManager>("Coins");
    shop = Shop::Build(root);
    Frames(1);
    card = shop->coinReward.get();
    // Read after the first frame, so whatever the managers do at start-up is already in the number
    // the tests compare with.
    startCoins = coins->CoinCount();
  }
  bool FreeOffered() const { return card->freeButton->gameObject().activeSelf(); }
  // An ad button that is visible but disabled counts as not offered, so both states are asked.
  bool AdOffered() const {
    return card->watchAdButton->gameObject().activeSelf() && card->watchAdButton->interactable();
  }

  game::CoinManager* coins = nullptr;
  Shop* shop = nullptr;
  ShopCoinReward* card = nullptr;
  int64_t startCoins = 0;
};

TEST_F(ShopTest, FreeCoinsOnceADayThenOnceMoreAfterAnAdAndAgainTheNextDay) {
  shop->Open();
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_TRUE(FreeOffered());
  EXPECT_EQ(card->coinCountText->text(), "100 Coins");
  card->freeButton->Press();
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount(), startCoins + 100);
  EXPECT_EQ(store.GetString(ShopCoinReward::LAST_FREE_CLAIM_KEY), "2026-03-02");
  EXPECT_FALSE(FreeOffered());
  EXPECT_TRUE(AdOffered());
  card->ClaimSequence(true);  // the ad's success
  // A second ad claim on the same day must add nothing: the balance ends at 200 above the start,
  // not 300.
  card->ClaimSequence(true);
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount(), startCoins + 200);
  EXPECT_FALSE(AdOffered());
  clock.Advance(15h);  // 00:00 the next day
  // Opening again makes the card compare the stored day with the new one. Both claims were stored
  // as 2026-03-02, so the free coins are back.
  shop->Open();
  EXPECT_TRUE(FreeOffered());
}

TEST_F(ShopTest, AnAdThatDoesNotPayOffersTheAdAgain) {
  // The free claim is used up first, because the ad is offered in its place.
  card->ClaimSequence(false);
  card->watchAdButton->Press();  // no video is ready here
  EXPECT_TRUE(AdOffered());
  // The ad's day is stored only when the ad pays, so a failed attempt does not use up the day's ad
  // claim.
  EXPECT_TRUE(store.GetString(ShopCoinReward::LAST_AD_CLAIM_KEY).empty());
}

TEST_F(ShopTest, AnInterruptedClaimIsNotRepeated) {
  card->ClaimSequence(false);
  // Cut off before the blast lands: the day is already kept.
  EXPECT_EQ(coins->CoinCount(), startCoins);
  EXPECT_EQ(store.GetString(ShopCoinReward::LAST_FREE_CLAIM_KEY), "2026-03-02");
  // The second call finds today's date already stored and does nothing, although no coins have
  // landed yet. The total is 100, not 200.
  card->ClaimSequence(false);
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount(), startCoins + 100);
}

TEST_F(ShopTest, AStoredDayAfterTodayCountsAsClaimedAndAMalformedOneAsNone) {
  store.SetString(ShopCoinReward::LAST_FREE_CLAIM_KEY, "2026-03-05");
  // HasFreeToday answers true when the day's free coins have already been taken. A stored day
  // later than today, here the 5th against the 2nd, counts as taken, so turning the clock back
  // wins no second claim.
  EXPECT_TRUE(card->HasFreeToday()) << "the clock was set back";
  store.SetString(ShopCoinReward::LAST_FREE_CLAIM_KEY, "3/2/2026");
  // The text names today's date but not in the stored year-month-day form. It is logged and
  // treated as no claim, so a damaged key does not lock the player out.
  EXPECT_FALSE(card->HasFreeToday());
  EXPECT_TRUE(logs.Contains("not a day"));
  store.SetString(ShopCoinReward::LAST_FREE_CLAIM_KEY, "2026-03-01");
  EXPECT_FALSE(card->HasFreeToday());
}

}  // namespace
