/*
 * Drives the seven-day reward calendar through a settable clock and checks which card is open,
 * what collecting it pays and what is written to the store. Progress lives in three stored keys:
 * the time of the first start, the time of the last collection and the index of the next card. A
 * test sets these keys and the clock, then launches the panel, which works out its state from
 * them. Launching again with the same store plays a restart of the game, and since payments are
 * animated, frames have to run before balances are compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/DailyReward.h"
#include "game/economy/GemManager.h"
#include "game/economy/RewardScreen.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UIPanelAnimation.h"
#include "tests/game/economy/EconomyFixture.h"

using game::DailyReward;
using namespace std::chrono_literals;

namespace {

class DailyRewardTest : public economytest::EconomyTest {
 protected:
  DailyRewardTest() {
    // As in force at start: the calendar is on, gems are shown and paid.
    game::ABTestManager::HomeScreenTest.SetValue("home_screen");
    game::ABTestManager::CurrencyTest.SetValue("currency");
    game::CosmeticCatalog::LoadCurrent(game::AssetsRoot::Get() / "cosmetics");
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    root = engine::ui::RectTransform::Of(*canvas);
    auto* coinTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("CoinTarget", root));
    auto* gemTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("GemTarget", root));
    game::SharedUIBuilder::BuildCurrencyBlasts(root, coinTarget, gemTarget);
    coins = Make<game::CoinManager>("Coins");
    gems = Make<game::GemManager>("Gems");
    game::RewardScreen::Build(root);
    Frames(1);
    startCoins = coins->CoinCount();
  }
  // Removes the power-up hook a test may have set, as it refers to that test's locals.
  ~DailyRewardTest() override { game::RewardOwners::Get() = {}; }

  // A start of the game: the panel is built anew and starts.
  void Launch(const std::filesystem::path& days = game::AssetsRoot::Get() / "dailyreward" /
                                                  "days.json") {
    // Only the panel is replaced, with a frame in between for the old one to go. The store and the
    // clock stay as they are and carry the progress over to the new panel.
    if (daily) engine::Destroy(&daily->gameObject());
    Frames(1);
    daily = DailyReward::Build(root, days, game::AssetsRoot::Get() / "rewards");
    Frames(1);
  }
  // Day 0 is 2 March 2026, so At(1, 9, 59) is 3 March, 09:59 UTC.
  void At(int day, int hour, int minute = 0) {
    clock.Set(engine::MakeUtc(2026, 3, 2 + day, hour, minute));
  }
  // -1 means that the key was never written, which is different from a stored 0, the first card.
  int StoredDay() const { return store.GetInt(DailyReward::COLLECTED_DAY_KEY, -1); }
  bool PanelShown() const { return daily->mainPanel->IsShown(); }
  bool ButtonsOn() const {
    return daily->collectButton->interactable() && daily->adButton->interactable();
  }
  // Not the opposite of ButtonsOn: with just one of the two buttons on, both return false, so a
  // half-updated pair fails either check.
  bool ButtonsOff() const {
    return !daily->collectButton->interactable() && !daily->adButton->interactable();
  }
  // Collected as of day 0 at 09:00, `k` cards so far, last at day `day` `hour`.
  void Collected(int k, int day, int hour) {
    // The first start lies ten days before day 0, so the wait of the very first day is long over
    // and only the last collection decides.
    store.SetString(DailyReward::FIRST_COLLECTEDTIME_KEY,
                    engine::FormatIso8601(engine::MakeUtc(2026, 2, 20, 9)));
    store.SetString(DailyReward::COLLECTEDTIME_KEY,
                    engine::FormatIso8601(engine::MakeUtc(2026, 3, 2 + day, hour)));
    // The count of cards taken is also the index of the next one: 2 makes the third card current.
    store.SetInt(DailyReward::COLLECTED_DAY_KEY, k);
  }

  engine::ui::RectTransform* root = nullptr;
  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
  DailyReward* daily = nullptr;
  int64_t startCoins = 0;
};

TEST_F(DailyRewardTest, TheFirstDayShowsNothingAndCountsDownToADayAfterTheFirstStart) {
  At(0, 9);
  Launch();
  EXPECT_TRUE(store.HasKey(DailyReward::FIRST_COLLECTEDTIME_KEY));
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(ButtonsOff());
  EXPECT_FALSE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->TimeLeft(), 24h);
  clock.Advance(5h);
  EXPECT_EQ(daily->TimeLeft(), 19h);
  daily->OnCollectButtonClick();  // refused
  EXPECT_EQ(StoredDay(), -1);
  // 5 h + 19 h is exactly 24 h after the first start; the limit itself already counts as open.
  clock.Advance(19h);
  Launch();
  EXPECT_TRUE(daily->IsRewardAvailable());
  EXPECT_TRUE(PanelShown()) << "the second day's start shows the panel";
  EXPECT_TRUE(ButtonsOn());
}

TEST_F(DailyRewardTest, TheNextCardOpensADayAfterACollectionAndAMissedDayRestartsAtDayOne) {
  Collected(0, 0, 10);  // never collected before day 0; card 1 taken at 10:00
  // Collected has just written a collection time as well. Without it the player has never
  // collected, and the first card is open at once.
  store.DeleteKey(DailyReward::COLLECTEDTIME_KEY);
  At(0, 10);
  Launch();
  ASSERT_TRUE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->CurrentCard(), 0);
  daily->OnCollectButtonClick();
  EXPECT_EQ(StoredDay(), 1);
  EXPECT_TRUE(ButtonsOff());
  EXPECT_FALSE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->TimeLeft(), 24h);
  // Gives the flying coins time to land; the stored day above had already changed in the click
  // itself.
  Frames(120);
  EXPECT_EQ(coins->CoinCount(), startCoins + 25);
  ASSERT_EQ(Resources().size(), 1u);
  EXPECT_EQ(Resources()[0]->args["itemId"], "daily_001");

  // One minute short of 24 h: the next card is still closed, and the card just taken stays marked
  // as the current day.
  At(1, 9, 59);
  Launch();
  EXPECT_FALSE(daily->IsRewardAvailable());
  EXPECT_TRUE(daily->dailyRewardItems[0]->isCollected);
  EXPECT_TRUE(daily->dailyRewardItems[0]->isCurrentDay);
  At(1, 10);
  Launch();
  EXPECT_TRUE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->CurrentCard(), 1);

  At(2, 10, 30);  // 48 h 30 m after the collection
  Launch();
  EXPECT_TRUE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->CurrentCard(), 0);
  // The launch alone puts the stored day back to 0; nothing has been collected yet.
  EXPECT_EQ(StoredDay(), 0);
}

TEST_F(DailyRewardTest, AfterDaySevenAllCardsAreCollectedForADayThenDayOneComesBack) {
  Collected(6, 0, 10);
  At(1, 11);
  Launch();
  ASSERT_EQ(daily->CurrentCard(), 6);
  daily->OnCollectButtonClick();
  // Taking the last card wraps the day from 6 to 0, the value a new calendar has as well. The
  // recent collection is what sets the two apart: for the next 24 h there is no current card and
  // all seven look collected.
  EXPECT_EQ(StoredDay(), 0);
  Launch();
  EXPECT_FALSE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->CurrentCard(), -1);
  for (const auto& card : daily->dailyRewardItems) {
    EXPECT_TRUE(card->isCollected);
    EXPECT_FALSE(card->isCurrentDay);
  }
  clock.Advance(24h);
  Launch();
  EXPECT_TRUE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->CurrentCard(), 0);
}

TEST_F(DailyRewardTest, AClockSetBackWaitsNoMoreThanADay) {
  Collected(2, 5, 10);
  At(3, 10);  // two days before the stored collection
  Launch();
  EXPECT_FALSE(daily->IsRewardAvailable());
  // Counted from the stored time the wait would be 72 h: two days to reach day 5 and one more
  // after it. It is held to one day instead.
  EXPECT_EQ(daily->TimeLeft(), 24h);
  EXPECT_TRUE(logs.Contains("after now"));
  // The clock now shows day 4, still before the stored collection on day 5, yet the card opens.
  // The progress is kept too: card 2, not a restart.
  clock.Advance(24h);
  EXPECT_TRUE(daily->IsRewardAvailable());
  EXPECT_EQ(daily->CurrentCard(), 2);
}

TEST_F(DailyRewardTest, OnePressCollectsOnceAndALateAdAnswerIsRefused) {
  Collected(1, 0, 10);
  At(1, 10);
  Launch();
  daily->OnCollectButtonClick();
  daily->OnCollectButtonClick();
  daily->OnRewardedAd();  // an ad answer arriving after the plain collect
  // From 1 to 2 in spite of three attempts; a second one that got through would have stored 3 and
  // lost the player a card.
  EXPECT_EQ(StoredDay(), 2) << "one day collected, none skipped";
  Frames(120);
  EXPECT_EQ(Resources().size(), 1u);
}

TEST_F(DailyRewardTest, AnAdThatDoesNotPayTurnsTheButtonsBackOn) {
  Collected(1, 0, 10);
  At(1, 10);
  Launch();
  daily->OnAdButtonClick();  // no video is ready here
  // The failed attempt must leave nothing pending, or the player could no longer collect the day
  // in either way.
  EXPECT_FALSE(daily->IsAdPending());
  EXPECT_TRUE(ButtonsOn());
  EXPECT_EQ(StoredDay(), 1);
}

TEST_F(DailyRewardTest, ADoubledDayThreePaysOneHundredAsDaily003) {
  Collected(2, 0, 10);
  At(1, 10);
  Launch();
  ASSERT_EQ(daily->CurrentCard(), 2);
  // Calls the handler for a finished ad directly, without showing one. The doubled pay has to come
  // as one record of 100, not as two records.
  daily->OnRewardedAd();
  Frames(120);
  EXPECT_EQ(coins->CoinCount(), startCoins + 100);
  ASSERT_EQ(Resources().size(), 1u);
  EXPECT_EQ(Resources()[0]->args["amount"], 100.0);
  EXPECT_EQ(Resources()[0]->args["itemId"], "daily_003");
}

TEST_F(DailyRewardTest, DaySevenInTheGemVariantShowsThePowerUpThenBlastsGemsAndCoins) {
  std::vector<std::string> granted;
  game::RewardOwners::Get().addPowerUpCharge = [&](const std::string& name, int n) {
    granted.push_back(name + " " + std::to_string(n));
  };
  Collected(6, 0, 10);
  At(1, 10);
  Launch();
  const int64_t gemsBefore = gems->GemCount();
  daily->OnCollectButtonClick();
  // Long enough for the power-up's screen and then both currency blasts to finish.
  Seconds(12.0);
  EXPECT_EQ(granted, std::vector<std::string>{"Hint 2"});
  EXPECT_EQ(gems->GemCount(), gemsBefore + 20);
  EXPECT_EQ(coins->CoinCount(), startCoins + 150);
  // Gems and coins are recorded under the same id, whose number is one above the stored index of
  // 6.
  for (const auto* r : Resources()) EXPECT_EQ(r->args["itemId"], "daily_007");
}

TEST_F(DailyRewardTest, UnreadableStoredValuesAreLoggedAndReadAsTheRulesSay) {
  // Both values are bad at once: 9 is read as day 0 and the text as no collection, so the first
  // card is open and collecting it stores a plain 1.
  Collected(9, 0, 10);  // a day outside 0..6
  store.SetString(DailyReward::COLLECTEDTIME_KEY, "yesterday");
  At(1, 10);
  Launch();
  EXPECT_TRUE(logs.Contains("outside 0..6"));
  EXPECT_TRUE(logs.Contains("not a date"));
  EXPECT_TRUE(daily->IsRewardAvailable()) << "an unreadable collection counts as none";
  EXPECT_EQ(daily->CurrentCard(), 0);
  daily->OnCollectButtonClick();
  EXPECT_EQ(StoredDay(), 1);
}

TEST_F(DailyRewardTest, AMalformedDayIsReportedWithItsFieldAndItsCardHides) {
  const std::filesystem::path file = dataDir.path() / "days.json";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // Launch reads it. Only the first day names an unknown reward; the other six are valid and keep
  // their cards.
  std::ofstream(file) << R"({"format": 1, "days": [
    {"rewards": ["NoSuchReward"]}, {"rewards": ["Coins50"]}, {"rewards": ["Coins50"]},
    {"rewards": ["Coins50"]}, {"rewards": ["Coins50"]}, {"rewards": ["Coins50"]},
    {"rewards": ["Coins150"], "chest": true}]})";
  Collected(0, 0, 10);
  store.DeleteKey(DailyReward::COLLECTEDTIME_KEY);
  At(1, 10);
  Launch(file);
  EXPECT_TRUE(logs.Contains("days.json"));
  EXPECT_TRUE(logs.Contains("days/0"));
  EXPECT_FALSE(daily->dailyRewardItems[0]->gameObject().activeSelf());
  EXPECT_TRUE(daily->dailyRewardItems[1]->gameObject().activeSelf());
  EXPECT_FALSE(daily->IsRewardAvailable()) << "a hidden card is never collected";
  daily->OnCollectButtonClick();
  // Still 0: a click on a hidden card must not move the calendar on either.
  EXPECT_EQ(StoredDay(), 0);
}

TEST(DailyRewardCollectButton, ShowsCollectOrTheTimeToTheNextReward) {
  using game::DailyRewardCollectButton;
  // The 3 h are ignored while a reward is ready.
  EXPECT_EQ(DailyRewardCollectButton::Label(true, 3h, "COLLECT", "COLLECT IN"), "COLLECT");
  // Seconds are dropped, not rounded up: 5 h 12 min 30 s reads "5H 12M", and the last minute of a
  // wait reads "0H 0M".
  EXPECT_EQ(DailyRewardCollectButton::Label(false, 5h + 12min + 30s, "COLLECT", "COLLECT IN"),
            "COLLECT IN\n5H 12M");
  EXPECT_EQ(DailyRewardCollectButton::Label(false, 0s, "COLLECT", "COLLECT IN"),
            "COLLECT IN\n0H 0M");
}

}  // namespace
