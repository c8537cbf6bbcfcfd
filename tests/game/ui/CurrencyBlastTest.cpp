/*
 * Checks that a currency blast pays exactly the promised amount, whatever number of icons carries
 * it. A blast reports the gain once to analytics, sends up to 30 icons to the counter and credits
 * the wallet as they land, with a last credit for the remainder. The fixture records those credits
 * through the wallets' change notifications, so both the sum and the individual steps can be
 * compared. Build must run before a blast is used, and the A/B variant must be chosen before
 * Build.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/ui/BlastFlight.h"
#include "game/ui/FadeCoin.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIWorldPosition.h"
#include "sdk/CallLog.h"
#include "sdk/Services.h"
#include "tests/game/core/FrameTestFixture.h"

using game::BlastFlight;
using game::ResourceItemType;

namespace {

// A canvas with the two counters, the wallets and both blasts, crediting
// recorded per landing.
class CurrencyBlastTest : public gametest::FrameTest {
 protected:
  CurrencyBlastTest() {
    services = &sdk::Services::Install(engine, sdk::ServicesConfig{});
    coins = engine::GameObject::Create("CoinManager")->AddComponent<game::CoinManager>();
    gems = engine::GameObject::Create("GemManager")->AddComponent<game::GemManager>();
    // The notifications carry the amount credited, not the new balance, which is why adding them
    // up gives the total paid.
    coins->OnCoinCountChange().Subscribe([this](int64_t c) { credits.push_back(c); }).Detach();
    gems->OnGemCountChange().Subscribe([this](int64_t c) { gemCredits.push_back(c); }).Detach();
  }

  // Kept apart from the constructor so that a test can set the currency variant first; the gem
  // blast decides when it starts whether to stay active.
  void Build() {
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    root = engine::ui::RectTransform::Of(*canvas);
    auto* coinCounter = engine::ui::UIFactory::CreateImage("CoinCounter", root, {80, 80});
    coinCounter->rectTransform()->SetAnchoredPosition({300, 800});
    auto* gemCounter = engine::ui::UIFactory::CreateImage("GemCounter", root, {80, 80});
    gemCounter->rectTransform()->SetAnchoredPosition({450, 800});
    blasts = game::SharedUIBuilder::BuildCurrencyBlasts(root, coinCounter->rectTransform(),
                                                        gemCounter->rectTransform());
    Frames(1);
  }
  // Counts the gains reported to analytics, not the credits. The name is tested first, so the
  // currency is looked up in resource records alone.
  size_t Gains(const char* currency) const {
    size_t n = 0;
    for (const auto& r : services->calls().Records())
      if (r.name == "resource" && r.args["currency"] == currency) ++n;
    return n;
  }
  int64_t Total(const std::vector<int64_t>& v) const {
    // The start value is an int64_t because accumulate sums in the type of its start value; a
    // plain 0 would add in int.
    return std::accumulate(v.begin(), v.end(), int64_t{0});
  }

  sdk::Services* services = nullptr;
  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
  engine::ui::RectTransform* root = nullptr;
  game::SharedUIBuilder::Blasts blasts;
  std::vector<int64_t> credits;
  std::vector<int64_t> gemCredits;
};

class BlastCountTest : public CurrencyBlastTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlastCountTest, TheCreditsAddUpToTheCount) {
  const int count = GetParam();
  Build();
  // Drops what was recorded while the scene was built, so the sum covers the blast alone.
  credits.clear();
  blasts.coins->DoBlast(ResourceItemType::LevelComplete, "level_025", {540, 300, 0}, count,
                        game::UICoinBlast::BLAST_RADIUS);
  EXPECT_EQ(Gains("coin"), 1u) << "reported once, before any icon lands";
  // Nothing to fly for a count of 0 or less: it is credited at once.
  EXPECT_EQ(credits.empty(), count > 0);
  EXPECT_LE(blasts.coins->PooledIconCount(), 30u);
  Frames(2 * 60);
  EXPECT_EQ(Total(credits), count);
  // The wallet starts with 200 coins. A negative count is taken off: -3 leaves 197.
  EXPECT_EQ(coins->CoinCount(), 200 + count);
  // For 100 coins the share is 4, so 25 icons pay and the last credit is 0, which makes 26
  // credits. For 31 the share is 2: 15 icons pay 30 and the last credit is 1. The test for a
  // positive share avoids a division by zero.
  const int perIcon = BlastFlight::CoinPerIcon(count);
  const int landing = perIcon > 0 ? count / perIcon : 0;
  ASSERT_EQ(credits.size(), static_cast<size_t>(landing + 1))
      << "one credit per paying icon, one at the end";
  for (int i = 0; i < landing; ++i) EXPECT_EQ(credits[i], perIcon);
  EXPECT_EQ(credits.back(), count - landing * perIcon);
  EXPECT_EQ(Gains("coin"), 1u);
}

// The counts lie around 30 and 60, one and two coins for each of the 30 icons, where a rounding
// mistake would show first. Zero and -3 take the path without icons.
INSTANTIATE_TEST_SUITE_P(AroundTheIconLimit, BlastCountTest,
                         ::testing::Values(1, 5, 29, 30, 31, 59, 60, 61, 100, 0, -3));

TEST(BlastPlan, IconsAndSharesAroundTheLimit) {
  EXPECT_EQ(BlastFlight::IconCount(5), 5);
  EXPECT_EQ(BlastFlight::CoinPerIcon(5), 1);
  // Beyond 30 the number of icons stays fixed and the share per icon grows instead.
  EXPECT_EQ(BlastFlight::IconCount(100), 30);
  EXPECT_EQ(BlastFlight::CoinPerIcon(100), 4);  // 25 icons pay 4, 5 pay nothing
  EXPECT_EQ(BlastFlight::CoinPerIcon(31), 2);   // 15 pay 2, the last coin at the end
  EXPECT_EQ(BlastFlight::IconCount(0), 0);
  // A negative count gives no icons, not a negative number of them.
  EXPECT_EQ(BlastFlight::IconCount(-4), 0);
}

TEST_F(CurrencyBlastTest, IconsFlyFromTheRewardToTheCounterAndGoBackToThePool) {
  Build();
  // Positions are compared through UIWorldPosition on both sides, so icon and counter are measured
  // in the same space.
  const glm::vec3 target = game::UIWorldPosition::Of(blasts.coins->coinTargetTf->transform());
  blasts.coins->DoBlast(ResourceItemType::Mission, "m", {100, 100, 0}, 3, 0.0f);
  Frames(70);  // every flight is over by 1 s
  for (engine::Transform* child : blasts.coins->coinsContainer->transform().children()) {
    // The container also holds other children, such as labels, so the icons are picked out by
    // name. Returned icons stay in it, inactive, at the place where they landed.
    if (child->gameObject().name() != "CoinIcon(Clone)") continue;
    EXPECT_FALSE(child->gameObject().activeSelf());
    const glm::vec3 at = game::UIWorldPosition::Of(*child);
    EXPECT_NEAR(at.x, target.x, 0.5f);
    EXPECT_NEAR(at.y, target.y, 0.5f);
  }
  EXPECT_EQ(blasts.coins->PooledIconCount(), 3u);
  blasts.coins->DoBlast(ResourceItemType::Mission, "m", {100, 100, 0}, 3, 0.0f);
  // Icons in flight still belong to this count; a fourth would mean that a new one was made while
  // three lay idle.
  EXPECT_EQ(blasts.coins->PooledIconCount(), 3u) << "icons are reused";
}

TEST_F(CurrencyBlastTest, TwoBlastsAtOnceBothPayInFull) {
  Build();
  credits.clear();
  blasts.coins->DoBlast(ResourceItemType::LevelComplete, "a", {200, 200, 0}, 31, 250.0f);
  Frames(10);
  // Starts after ten frames, while the first blast is still flying. Each must keep its own share
  // and remainder: 31 plus 100 gives 131.
  blasts.coins->DoBlast(ResourceItemType::LevelComplete, "b", {600, 200, 0}, 100, 250.0f);
  Frames(150);
  EXPECT_EQ(Total(credits), 131);
  EXPECT_EQ(Gains("coin"), 2u);
}

TEST_F(CurrencyBlastTest, AFloatingLabelCreditsAtOnceAndShowsTheAmount) {
  Build();
  credits.clear();
  blasts.coins->DoFadeCoin(ResourceItemType::DailyReward, "day_3", {540, 900, 0}, 7);
  // No frame has run yet: the label is decoration and the money does not wait for it.
  EXPECT_EQ(credits, std::vector<int64_t>{7});
  EXPECT_EQ(Gains("coin"), 1u);
  game::FadeCoin* label = nullptr;
  // The label is created by the blast, so the test has to look for it among the container's
  // children.
  for (engine::Transform* child : blasts.coins->coinsContainer->transform().children())
    if (child->gameObject().name() == "FadeCoin(Clone)")
      label = child->gameObject().GetComponent<game::FadeCoin>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->coinCountText->text(), "+7");
  Frames(60);
  EXPECT_FALSE(label->gameObject().activeSelf()) << "back in the pool once it has risen";
}

TEST_F(CurrencyBlastTest, TheGemBlastPaysOnlyInTheCurrencyVariant) {
  Build();  // control group: the gem blast switches itself off
  EXPECT_FALSE(blasts.gems->gameObject().activeSelf());
  gemCredits.clear();
  // Calling the inactive blast must be harmless: it neither credits gems nor reports a gain.
  blasts.gems->DoBlast(ResourceItemType::Rank, "rank_2", {0, 0, 0}, 20, 250.0f);
  Frames(90);
  EXPECT_TRUE(gemCredits.empty());
  EXPECT_EQ(Gains("gem"), 0u);
}

TEST_F(CurrencyBlastTest, InTheCurrencyVariantGemsFlyAndAddUp) {
  // Has to come before Build, since the blast reads the variant as it starts.
  game::ABTestManager::CurrencyTest.SetValue("currency");
  Build();
  ASSERT_TRUE(blasts.gems->gameObject().activeSelf());
  gemCredits.clear();
  blasts.gems->DoBlast(ResourceItemType::ProgressionBar, "star_1", {540, 300, 0}, 44, 250.0f);
  Frames(120);
  EXPECT_EQ(Total(gemCredits), 44);
  // The wallet starts with 300 gems, and 44 is above the icon limit, so the shares and the
  // remainder are tested for gems too.
  EXPECT_EQ(gems->GemCount(), 344);
  EXPECT_EQ(Gains("gem"), 1u);
}

}  // namespace
