/*
 * Drives RewardScreen through whole reward sequences by stepping engine time, then checks
 * balances, resource events and the order and spacing of the grants. A test hands DoChestReward a
 * list of rewards, and the coins and gems reach their managers some time later through currency
 * blasts or view by view. The fixture notes the time of each coin gain in coinChanges, which lets
 * tests measure the gaps between grants. Balances are therefore read only after enough seconds
 * have run, and a call made during a sequence waits in a queue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/GemManager.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardScreen.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/WinStreakChestRewardItem.h"
#include "game/ui/SharedUIBuilder.h"
#include "tests/game/economy/EconomyFixture.h"

using game::ResourceItemType;
using game::RewardData;
using game::RewardScreen;

namespace {

// Builds a reward in code without going through JSON. T needs a public count and has to derive
// from RewardData.
template <class T>
std::shared_ptr<RewardData> Reward(int count) {
  auto r = std::make_shared<T>();
  r->count = count;
  return r;
}

class RewardScreenTest : public economytest::EconomyTest {
 protected:
  RewardScreenTest() {
    // As in force at start: gems are shown and paid.
    game::ABTestManager::CurrencyTest.SetValue("currency");
    // The cosmetic test looks up "Neon" in the current catalogue, so the shipped one is loaded
    // before any reward is granted.
    game::CosmeticCatalog::LoadCurrent(game::AssetsRoot::Get() / "cosmetics");
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    auto* root = engine::ui::RectTransform::Of(*canvas);
    auto* coinTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("CoinTarget", root));
    auto* gemTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("GemTarget", root));
    game::SharedUIBuilder::BuildCurrencyBlasts(root, coinTarget, gemTarget);
    coins = Make<game::CoinManager>("Coins");
    gems = Make<game::GemManager>("Gems");
    screen = RewardScreen::Build(root);
    Frames(1);
    // The handler takes its own copy of the shared pointer, so the list outlives the fixture if
    // the detached subscription still runs. Subscribing after the first frame keeps changes made
    // during start-up out of the list.
    coinChanges = std::make_shared<std::vector<double>>();
    auto times = coinChanges;
    coins->OnCoinCountChange()
        .Subscribe([times](int64_t c) {
          // Losses and zero changes are skipped, so the list holds the time of each gain.
          if (c > 0) times->push_back(engine::Time::time());
        })
        .Detach();
  }
  // RewardOwners is shared by the whole process and a test here stores a callback that refers to
  // its locals, so it is emptied after each test.
  ~RewardScreenTest() override { game::RewardOwners::Get() = {}; }
  float ChestScale() const { return screen->chestContainer->transform().localScale().x; }

  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
  RewardScreen* screen = nullptr;
  std::shared_ptr<std::vector<double>> coinChanges;
};

TEST_F(RewardScreenTest, ACoinOnlyListIsOneBlastOfTheSumWithNoChest) {
  screen->DoChestReward(ResourceItemType::DailyReward, "daily_002",
                        {Reward<game::CoinRewardData>(25), Reward<game::CoinRewardData>(10)},
                        {100, 100, 0}, false);
  // Checked straight after the call, before any time has passed: a list of coins alone does not
  // open the chest view at all.
  EXPECT_FALSE(screen->mainContainer->activeSelf());
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount(), 235);
  ASSERT_EQ(Resources().size(), 1u);
  // The two rewards reach the balance as one payment, 25 + 10 = 35, which makes 235 coins and a
  // single event.
  EXPECT_EQ(Resources()[0]->args["amount"], 35.0);
  EXPECT_EQ(Resources()[0]->args["itemId"], "daily_002");
}

TEST_F(RewardScreenTest, CoinsAndAPowerUpRiseAFifthOfASecondApartThenTheChestShrinks) {
  double powerUpAt = -1;
  // The power-up's grant is timed by this callback, since it changes no balance that coinChanges
  // could record.
  game::RewardOwners::Get().addPowerUpCharge = [&](const std::string&, int) {
    powerUpAt = engine::Time::time();
  };
  auto powerUp = std::make_shared<game::PowerUpRewardData>();
  powerUp->count = 2;
  powerUp->powerUp = "Hint";
  screen->DoChestReward(ResourceItemType::LuckyWheel, "x",
                        {Reward<game::CoinRewardData>(5), powerUp}, {0, 0, 0}, false);
  EXPECT_TRUE(screen->mainContainer->activeSelf());
  double shrinkAt = -1;
  // The limit of 400 frames turns a chest that does not shrink into a failed check where the loop
  // would otherwise run on. The scale is looked at only after the power-up was granted, so an
  // earlier change of scale is not taken for the shrink.
  for (int f = 0; f < 400 && shrinkAt < 0; ++f) {
    Frames(1);
    if (powerUpAt > 0 && std::abs(ChestScale() - 1.0f) > 1e-4f) shrinkAt = engine::Time::time();
  }
  ASSERT_EQ(coinChanges->size(), 1u);
  ASSERT_GT(powerUpAt, 0);
  // The rewards follow each other by 0.2 s. Times are read once per frame, so the tolerance has to
  // cover a frame or two.
  EXPECT_NEAR(powerUpAt - coinChanges->front(), 0.2, 0.035);
  // The second view starts to rise 0.4 s before its grant; the chest shrinks 1.2 s after that.
  EXPECT_NEAR(shrinkAt - (powerUpAt - 0.4), 1.2, 0.05);
  ASSERT_EQ(Resources().size(), 1u);
  // The wheel's id is built from the coin count of 5, not from the "x" passed in. The power-up
  // adds no resource event of its own.
  EXPECT_EQ(Resources()[0]->args["itemId"], "wh_005");
  Seconds(1.0);
  EXPECT_FALSE(screen->IsRunning());
  EXPECT_EQ(ChestScale(), 0.0f);
}

TEST_F(RewardScreenTest, TheSequenceShowsOnlyTheCosmeticThenCallsBack) {
  auto cosmetic = std::make_shared<game::CosmeticRewardData>();
  cosmetic->count = 1;
  cosmetic->tab = "Skins";
  cosmetic->itemName = "Neon";
  bool ownedAtCallback = false;
  int callbacks = 0;
  // The coins and gems in the list are neither shown nor paid by this call, so the balances must
  // still be 200 and 300 at the end. A caller has to pay them by other means.
  screen->DoChestRewardSequence(
      ResourceItemType::DailyReward, "daily_007",
      {Reward<game::CoinRewardData>(50), Reward<game::GemRewardData>(20), cosmetic}, {0, 0, 0},
      [&] {
        ++callbacks;
        // Ownership is read inside the callback because the order matters: a caller may rely on
        // the item being owned by the time it is called back.
        ownedAtCallback = game::CosmeticCatalog::Current().Find("Skins", "Neon")->IsPurchased();
      });
  // At 1.2 s the cosmetic fills the first view and the callback has not run. By 4.2 s it has run
  // exactly once.
  Seconds(1.2);
  EXPECT_EQ(screen->rewardItems[0]->Reward(), cosmetic);
  EXPECT_EQ(screen->rewardItems[0]->ShownText(), "x1");
  EXPECT_EQ(callbacks, 0);
  Seconds(3.0);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(ownedAtCallback);
  EXPECT_EQ(coins->CoinCount(), 200);
  EXPECT_EQ(gems->GemCount(), 300);
}

TEST_F(RewardScreenTest, ChestOnlyCoinsArriveViewByView) {
  screen->DoChestReward(ResourceItemType::Mission, "mission_003",
                        {Reward<game::CoinRewardData>(5), Reward<game::CoinRewardData>(7)},
                        {0, 0, 0}, true);
  Seconds(4.0);
  EXPECT_EQ(coins->CoinCount(), 212);
  ASSERT_EQ(Resources().size(), 2u);
  EXPECT_EQ(Resources()[0]->args["amount"], 5.0);
  EXPECT_EQ(Resources()[1]->args["amount"], 7.0);
}

TEST_F(RewardScreenTest, AListLongerThanTheViewsGetsAViewPerEntry) {
  // The screen starts with a single view, so the four entries below force it to make three more.
  // The rewards of 1, 2, 3 and 4 add up to 10, which shows that no entry was dropped.
  ASSERT_EQ(screen->rewardItems.size(), 1u);
  std::vector<std::shared_ptr<RewardData>> list;
  for (int i = 1; i <= 4; ++i) list.push_back(Reward<game::CoinRewardData>(i));
  screen->DoChestReward(ResourceItemType::Mission, "m", list, {0, 0, 0}, true);
  Seconds(4.0);
  EXPECT_EQ(screen->rewardItems.size(), 4u);
  EXPECT_EQ(coins->CoinCount(), 210);
}

TEST_F(RewardScreenTest, GemsGivenToTheChestArePaidByAGemBlast) {
  screen->DoChestReward(ResourceItemType::DailyReward, "daily_003",
                        {Reward<game::CoinRewardData>(5), Reward<game::GemRewardData>(10)},
                        {0, 0, 0}, false);
  // A gem reward's own grant leaves the balance alone, so the 10 gems can arrive only if the
  // screen starts a gem blast for them.
  Seconds(6.0);
  EXPECT_EQ(coins->CoinCount(), 205);
  EXPECT_EQ(gems->GemCount(), 310);
}

TEST_F(RewardScreenTest, ACallDuringASequenceWaitsForItToEnd) {
  screen->DoChestReward(ResourceItemType::Mission, "a", {Reward<game::CoinRewardData>(5)},
                        {0, 0, 0}, true);
  // Half a second in, the first sequence is still running, so the next call is held back. Queued()
  // counts waiting calls without the running one.
  Seconds(0.5);
  screen->DoChestReward(ResourceItemType::Mission, "b",
                        {Reward<game::CoinRewardData>(7), Reward<game::CoinRewardData>(9)},
                        {0, 0, 0}, true);
  EXPECT_EQ(screen->Queued(), 1u);
  Seconds(8.0);
  EXPECT_EQ(coins->CoinCount(), 221);
  // One gain comes from the first list and two from the second: 5 + 7 + 9 = 21 on top of 200.
  ASSERT_EQ(coinChanges->size(), 3u);
  // The second list starts with a new chest jump, after the first has finished.
  EXPECT_GT((*coinChanges)[1] - (*coinChanges)[0], 1.5);
  EXPECT_FALSE(screen->IsRunning());
}

}  // namespace
