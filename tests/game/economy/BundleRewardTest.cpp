/*
 * Plays the reward bundle screen from opening to closing and checks its layout, its texts and the
 * moment at which each reward is really paid. The fixture builds a canvas, the currency blasts,
 * the coin and lives managers and the bundle; a test then shows a bundle, continues, and lets game
 * time run in steps. Payment is tied to the arrival of the flying icons, so the checks between the
 * steps matter as much as the final totals. Lives are handed over before coins, whatever their
 * order in the list.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/BundleReward.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/LivesUI.h"
#include "game/economy/RewardData.h"
#include "game/economy/WinStreakChestRewardItem.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UIWorldPosition.h"
#include "tests/game/economy/EconomyFixture.h"

using game::BundleReward;
using game::ResourceItemType;
using game::RewardData;

namespace {

// Creates a reward of type T with only its count set, returned as the base type the bundle's list
// holds.
template <class T>
std::shared_ptr<RewardData> Reward(int count) {
  auto r = std::make_shared<T>();
  r->count = count;
  return r;
}

class BundleRewardTest : public economytest::EconomyTest {
 protected:
  BundleRewardTest() {
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    auto* root = engine::ui::RectTransform::Of(*canvas);
    auto* coinTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("CoinTarget", root));
    auto* gemTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("GemTarget", root));
    game::SharedUIBuilder::BuildCurrencyBlasts(root, coinTarget, gemTarget);
    coins = Make<game::CoinManager>("Coins");
    lives = Make<game::LivesManager>("Lives");
    bundle = BundleReward::Build(root);
    // Lets the newly made objects run one frame before the balance is read.
    Frames(1);
    startCoins = coins->CoinCount();
  }
  // Drops the hooks a test has set. They capture that test's locals by reference, so none may be
  // called by a later test.
  ~BundleRewardTest() override { game::RewardOwners::Get() = {}; }
  glm::vec2 CoinAt() const {
    return engine::ui::RectTransform::Of(*bundle->coin)->anchoredPosition();
  }

  game::CoinManager* coins = nullptr;
  game::LivesManager* lives = nullptr;
  BundleReward* bundle = nullptr;
  // Balance before any reward. Tests check the gain against it and so don't depend on what a new
  // player starts with.
  int64_t startCoins = 0;
};

TEST_F(BundleRewardTest, CoinsAloneSitCentredWithNoRow) {
  bundle->ShowBundle(ResourceItemType::IAP, "bundle_coins", {Reward<game::CoinRewardData>(1000)});
  EXPECT_TRUE(bundle->IsShown());
  // With no row of other rewards below, the coins stay in the middle; the next test has a row and
  // finds them 350 higher.
  EXPECT_EQ(CoinAt(), glm::vec2(0.0f, 0.0f));
  EXPECT_FALSE(bundle->rewardContainer->activeSelf());
  EXPECT_EQ(bundle->coinText->text(), "1000");
}

TEST_F(BundleRewardTest, LivesThenCoinsAreHandedOverInTurnAndTheScreenCloses) {
  bundle->ShowBundle(
      ResourceItemType::IAP, "bundle_a",
      {Reward<game::CoinRewardData>(1000), Reward<game::UnlimitedLifeRewardData>(30)});
  EXPECT_EQ(CoinAt(), glm::vec2(0.0f, 350.0f)) << "the coins move up over the row";
  EXPECT_TRUE(bundle->extraLife->activeSelf());
  EXPECT_EQ(bundle->lifeText->text(), "30m");
  bundle->continueButton->Press();
  // The button goes off within the press itself, before anything has been paid.
  EXPECT_FALSE(bundle->continueButton->interactable());
  Seconds(1.1);
  EXPECT_TRUE(lives->IsPaused()) << "the heart has landed";
  EXPECT_EQ(coins->CoinCount(), startCoins) << "the coins wait their turn";
  // Brings the time since the press to 3.6 s, by when the coins have been paid; the screen is
  // still given another second to close.
  Seconds(2.5);
  EXPECT_EQ(coins->CoinCount(), startCoins + 1000);
  Seconds(1.0);
  EXPECT_FALSE(bundle->IsShown());
}

TEST_F(BundleRewardTest, EveryCoinAndEveryLifeRewardIsPaid) {
  bundle->ShowBundle(
      ResourceItemType::IAP, "bundle_b",
      {Reward<game::CoinRewardData>(500), Reward<game::CoinRewardData>(250),
       Reward<game::UnlimitedLifeRewardData>(30), Reward<game::UnlimitedLifeRewardData>(90)});
  EXPECT_EQ(bundle->coinText->text(), "750");
  // Rewards of one kind share a view that shows their sum: 30 + 90 = 120 minutes, written as "2h".
  // The pause below is the same 120 minutes in seconds, 7200.
  EXPECT_EQ(bundle->lifeText->text(), "2h");
  bundle->OnContinueButton();
  Seconds(6.0);
  EXPECT_EQ(coins->CoinCount(), startCoins + 750);
  EXPECT_EQ(lives->PausedDuration(), 120 * 60) << "both life rewards, in seconds";
}

TEST_F(BundleRewardTest, EachRowRewardHasItsViewAndIsGrantedOnArrival) {
  std::vector<std::string> granted;
  game::RewardOwners::Get().addPowerUpCharge = [&](const std::string& name, int n) {
    granted.push_back(name + " " + std::to_string(n));
  };
  // Unlike Reward, this also sets the power-up's name, which the hook receives together with the
  // count.
  auto power = [](const char* name, int n) {
    auto r = std::make_shared<game::PowerUpRewardData>();
    r->count = n;
    r->powerUp = name;
    return std::shared_ptr<RewardData>(r);
  };
  bundle->ShowBundle(ResourceItemType::IAP, "bundle_c",
                     {power("Hint", 1), power("Hand", 2), power("Hint", 3)});
  // Two Hint rewards keep a view each: rewards in the row aren't added up as coins and lives are.
  EXPECT_EQ(bundle->rewardItems.size(), 3u);
  EXPECT_FALSE(bundle->coin->activeSelf());
  bundle->OnContinueButton();
  // Nothing is granted at 0.9 s, the first reward at 1.1 s and all three by 1.6 s, so the grants
  // are staggered and follow the order of the list.
  Seconds(0.9);
  EXPECT_TRUE(granted.empty());
  Seconds(0.2);
  EXPECT_EQ(granted, std::vector<std::string>{"Hint 1"});
  Seconds(0.5);
  EXPECT_EQ(granted, (std::vector<std::string>{"Hint 1", "Hand 2", "Hint 3"}));
}

TEST(BundleLifeText, MinutesBelowAnHourElseWholeHours) {
  EXPECT_EQ(BundleReward::LifeText(30), "30m");
  EXPECT_EQ(BundleReward::LifeText(120), "2h");
  // Hours are cut, not rounded: 150 minutes is two and a half hours and still reads "2h".
  EXPECT_EQ(BundleReward::LifeText(150), "2h");
}

}  // namespace

namespace {

TEST_F(BundleRewardTest, TheHeartFliesToTheLivesDisplaySetWhenItStarts) {
  auto* root = engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas());
  engine::GameObject* display = engine::ui::UIFactory::CreateUIObject("LivesDisplay", root);
  engine::ui::RectTransform::Of(*display)->SetAnchoredPosition({-300.0f, 700.0f});
  auto* livesUi = display->AddComponent<game::LivesUI>();
  livesUi->lifeTf = display;
  Frames(1);
  // The display was made after the bundle, yet the bundle has it as its target once it has
  // started.
  EXPECT_EQ(bundle->lifeTarget.get(), display);
  bundle->ShowBundle(ResourceItemType::IAP, "bundle_life",
                     {Reward<game::UnlimitedLifeRewardData>(30)});
  bundle->OnContinueButton();
  Seconds(1.1);
  ASSERT_TRUE(lives->IsPaused());
  const glm::vec3 landed = game::UIWorldPosition::Of(bundle->extraLife->transform());
  const glm::vec3 target = game::UIWorldPosition::Of(display->transform());
  EXPECT_LT(glm::length(landed - target), 1.0f) << "not the origin";
  // Guards the check above: were the target near the origin, a heart that flew to the origin by
  // mistake would pass as well.
  EXPECT_GT(glm::length(target), 100.0f);
}

}  // namespace
