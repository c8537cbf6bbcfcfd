// The daily features tap by tap, as a new player at level 14 meets them: a
// win starts the starter pack's countdown on the home screen and in the shop;
// the next day the calendar and the free coins pay; three wins fill the
// piggy bank and climb the win-streak ladder to its first chest.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/DailyReward.h"
#include "game/economy/PiggyBank.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopOffer.h"
#include "game/economy/SpecialOfferUI.h"
#include "game/economy/WinStreakTracker.h"
#include "game/economy/WinStreakUI.h"
#include "game/screens/PiggyBankFiller.h"
#include "game/screens/SettingsButton.h"
#include "game/ui/UIPanelAnimation.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using H = GameHarness;
using game::GameState;
using namespace std::chrono_literals;

bool WinAndGoHome(GameHarness& game) {
  if (!game.PlayCurrentLevel()) return false;
  if (!TapButton(game, "LevelCompleteNextButton")) return false;
  if (!game.RunUntilState(GameState::HomeScreen, 1200)) return false;
  game.RunSeconds(1.5);
  return true;
}

bool PlayFromHome(GameHarness& game) {
  return TapButton(game, "HomePlayButton") && game.RunUntilPlaying();
}

std::string TextOf(const char* name) {
  engine::GameObject* o = engine::FindGameObject(name);
  auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
  return t ? t->text() : std::string("<missing>");
}

TEST(DailyShopScenario, StarterPackThenTheNextDaysRewardsThenThreeWinsOnTheLadder) {
  HarnessOptions options;
  options.levels = {H::MakeLevel("Level_A", {H::StraightWorm({0, 0, 0}, {0, 1, 0})}),
                    H::MakeLevel("Level_B", {H::StraightWorm({0, 0, 0}, {0, 1, 0})})};
  options.prefs = {{"level_", 14}, {"RANK_LEVEL_", 14}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());

  // Level 14 won: the starter pack's countdown shows on the home screen.
  ASSERT_TRUE(WinAndGoHome(game));
  engine::GameObject* offerButton = engine::FindGameObject("SpecialOfferButton");
  ASSERT_NE(offerButton, nullptr) << "the special offer's side button shows";
  EXPECT_EQ(TextOf("SpecialOfferTimer"), "24:00");
  game.WallClock().Advance(1min);
  game.RunSeconds(1.1);
  EXPECT_EQ(TextOf("SpecialOfferTimer"), "23:59");
  ASSERT_TRUE(TapButton(game, "SpecialOfferButton"));
  game.RunSeconds(0.6);
  ASSERT_TRUE(game::SpecialOfferUI::Instance()->IsOpen());
  EXPECT_EQ(TextOf("OfferTimer"), "23h 59m");
  ASSERT_TRUE(TapButton(game, "CloseButton"));
  game.RunSeconds(0.6);
  EXPECT_FALSE(game::SpecialOfferUI::Instance()->IsOpen());
  ASSERT_TRUE(TapButton(game, "HomeShopButton"));
  game.RunSeconds(0.8);
  game::Shop* shop = game::Shop::Instance();
  ASSERT_TRUE(shop->IsOpen());
  ASSERT_TRUE(shop->starterPackObject && shop->starterPackObject->activeInHierarchy());
  EXPECT_FALSE(shop->safetyNetOfferButton->activeInHierarchy());
  EXPECT_EQ(shop->starterPackObject->GetComponent<game::ShopOffer>()->timerText->text(), "23h 59m");
  // The settings button is out of the way while the shop is open.
  game::SettingsButton* settings = game::SettingsButton::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->gameObject().activeSelf());
  shop->Close();
  EXPECT_TRUE(settings->gameObject().activeSelf());
  game.RunSeconds(0.5);

  // The next day: the calendar opens at the start and day 1 is collected;
  // the shop's free coins pay once.
  game.WallClock().Advance(24h + 10min);
  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::CoinManager* coins = game::CoinManager::Instance();
  game::DailyReward* daily = game::DailyReward::Instance();
  ASSERT_TRUE(daily->IsRewardAvailable());
  const int64_t beforeDaily = coins->CoinCount();
  ASSERT_TRUE(TapButton(game, "CollectButton"));
  game.RunSeconds(4.0);
  EXPECT_GT(coins->CoinCount(), beforeDaily) << "day 1 paid";
  EXPECT_FALSE(daily->IsRewardAvailable());
  if (daily->mainPanel && daily->mainPanel->IsShown()) daily->Close();
  game.RunSeconds(0.5);

  ASSERT_TRUE(WinAndGoHome(game));
  ASSERT_TRUE(TapButton(game, "HomeShopButton"));
  game.RunSeconds(0.8);
  const int64_t beforeFree = coins->CoinCount();
  ASSERT_TRUE(TapButton(game, "FreeButton"));
  game.RunSeconds(3.0);
  EXPECT_EQ(coins->CoinCount(), beforeFree + 100);
  game::Shop::Instance()->Close();
  game.RunSeconds(0.5);

  // Three wins more: the piggy bank fills and the ladder climbs.
  game::PiggyBank* bank = game::PiggyBank::Instance();
  game::WinStreakTracker* streak = game::WinStreakTracker::Instance();
  const int piggyBefore = bank->CurrentCoins();
  const int streakBefore = streak->CurrentStreak();
  int added = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(PlayFromHome(game)) << i;
    added += game::PiggyBankFiller::CoinsFor(*game.CurrentLevel());
    ASSERT_TRUE(WinAndGoHome(game)) << i;
  }
  EXPECT_EQ(bank->CurrentCoins(), piggyBefore + added);
  EXPECT_EQ(streak->CurrentStreak(), streakBefore + 3);
  // The fifth win reached the first chest: paid on entering the home screen,
  // it plays over everything, and the ladder opens once it has gone.
  game::WinStreakUI* ladder = game::WinStreakUI::Instance();
  EXPECT_EQ(streak->CurrentStreak(), 5);
  EXPECT_FALSE(streak->IsChestAvailable());
  EXPECT_FALSE(ladder->LastChestRewards().empty());
  ASSERT_TRUE(game.RunUntil([&] { return !ladder->rewardChest->IsPlaying(); }, 600));
  ASSERT_TRUE(TapButton(game, "WinStreakButton"));
  game.RunSeconds(0.8);
  ASSERT_TRUE(ladder->IsOpen());
  const int s = streak->CurrentStreak();
  EXPECT_TRUE(ladder->steps[s - 1]->stepIconGreen->activeSelf());
  EXPECT_FALSE(ladder->steps[s]->stepIconGreen->activeSelf());
  EXPECT_EQ(TextOf("StreakText"), std::to_string(s) + " wins in a row");
}

}  // namespace
}  // namespace gametest
