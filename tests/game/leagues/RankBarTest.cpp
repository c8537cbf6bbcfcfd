// The rank bar and the rank-up pop-up on the engine's fixed frames: the
// fill, the pop-up as a pause task, its two buttons and what they pay.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Animator.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/PlayerRankSource.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinShopDataSo.h"
#include "game/economy/SkinShopTab.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/leagues/PlayerRankUI.h"
#include "game/leagues/Rank.h"
#include "game/leagues/RankUIBuilder.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using game::GameState;

// Runs pause tasks one after another, as the state machine does, publishing
// Paused meanwhile.
class FakeLoop : public engine::Component, public game::IGameStateManager {
 public:
  void ChangeState(GameState next) override { state = next; }
  void AddPauseTask(engine::Routine task, std::string name) override {
    // The task is queued before Run starts, so Run finds it. While a run is under way it just
    // waits its turn; a second run would break the one-after-another order.
    tasks->push_back(std::move(task));
    names.push_back(std::move(name));
    if (!running) StartRoutine(Run());
  }
  GameState CurrentState() const override { return state; }
  void ToggleSideButtons(bool, bool) override {}

  engine::Routine Run() {
    running = true;
    // Saved once for the whole run: the loop looks at the queue again after each task, so tasks
    // added meanwhile share one pause and play resumes after the last.
    const GameState previous = state;
    state = GameState::Paused;
    game::GameManager::ChangeState(GameState::Paused);
    while (!tasks->empty()) {
      engine::Routine t = std::move(tasks->front());
      tasks->pop_front();
      co_await std::move(t);
    }
    // Cleared before the state is published: a listener that adds a task on hearing of it then
    // starts a new run, instead of leaving the task in a queue that no one drains.
    running = false;
    state = previous;
    game::GameManager::ChangeState(previous);
  }

  GameState state = GameState::Playing;
  bool running = false;
  // Shared so the component stays copyable, as components are.
  std::shared_ptr<std::deque<engine::Routine>> tasks =
      std::make_shared<std::deque<engine::Routine>>();
  std::vector<std::string> names;
};

class RankBarTest : public economytest::EconomyTest {
 protected:
  // Level 12 is high enough for the bar to show, and Playing is the state a rank-up interrupts.
  // Both are static game state, so a test that needs another level sets it again before Boot.
  RankBarTest() {
    hub = Make<game::EventHub>("EventHub");
    game::GameManager::SetPlayerLevel(12);
    game::GameManager::ChangeState(GameState::Playing);
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    root = engine::ui::RectTransform::Of(*canvas);
    auto target = [&](const char* n) {
      return engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject(n, root));
    };
    game::SharedUIBuilder::BuildCurrencyBlasts(root, target("CoinTarget"), target("GemTarget"));
    coins = Make<game::CoinManager>("Coins");
    gems = Make<game::GemManager>("Gems");
    loop = Make<FakeLoop>("Loop");
  }
  ~RankBarTest() override { game::PlayerRankSource::Set({}); }

  // The handler starts from the stored total, so that is written first, and the bar and the ladder
  // follow the handler. Test groups and shop items are set up before this call, while the bar
  // itself can be touched only after it.
  void Boot(int total) {
    store.SetInt(game::PlayerRankHandler::TOTAL_KEY, total);
    handler = Make<game::PlayerRankHandler>("PlayerRankHandler");
    bar = game::RankUIBuilder::BuildRankBar(root, root);
    Make<game::Rank>("Rank");
    Frames(2);
    // Taken after the start-up frames, so tests measure what a rank-up pays and not the amount the
    // player began with.
    coinsAtStart = coins->CoinCount();
    gemsAtStart = gems->GemCount();
  }
  void Release(int n = 1) {
    for (int i = 0; i < n; ++i) hub->OnWormReleased.InvokeEvent(nullptr);
  }
  // Frames until the pop-up's continue button takes presses.
  bool WaitForPopUp(int maxFrames = 240) {
    // Checks before running a frame, so no time passes if the button is ready already. The default
    // of 240 frames is four seconds at 60 frames a second; running out returns false, which the
    // caller has to assert.
    for (int i = 0; i < maxFrames; ++i) {
      if (bar->IsPopUpShown() && bar->popUpContinueBtn->enabled()) return true;
      Frames(1);
    }
    return false;
  }

  game::EventHub* hub = nullptr;
  engine::ui::RectTransform* root = nullptr;
  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
  FakeLoop* loop = nullptr;
  game::PlayerRankHandler* handler = nullptr;
  game::PlayerRankUI* bar = nullptr;
  int64_t coinsAtStart = 0;
  int64_t gemsAtStart = 0;
};

TEST_F(RankBarTest, TheBarFollowsReleasesAndShowsBothRanks) {
  Boot(80);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_EQ(bar->currentRankText->text(), "1");
  EXPECT_EQ(bar->nextRankText->text(), "2");
  // 80 is 5 worms past rank 1's start at 75, and rank 2 lies 75 further. The 30 releases below
  // make that 35, which the fill reaches over time.
  EXPECT_NEAR(bar->progressBar->Progress(), 5.0f / 75.0f, 1e-4f);
  Release(30);
  Frames(120);
  EXPECT_NEAR(bar->progressBar->Progress(), 35.0f / 75.0f, 1e-3f);
}

TEST_F(RankBarTest, BelowLevelElevenTheBarIsHidden) {
  // Replaces the constructor's 12 before the bar exists; 80 worms are enough for rank 1, so it is
  // the level that hides the bar.
  game::GameManager::SetPlayerLevel(10);
  Boot(80);
  EXPECT_FALSE(bar->gameObject().activeSelf());
}

// One way to leave the pop-up: ad picks the button, and currency puts the player in the group that
// is paid gems too. coins and gems are the expected gains; shown is the reward text, which counts
// the coins alone.
struct PayCase {
  const char* name;
  bool ad;
  bool currency;
  int coins;
  int gems;
  const char* shown;
};

class RankUpPayTest : public RankBarTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(RankUpPayTest, ARankUpPausesForThePopUpWhichPaysByItsButton) {
  const PayCase& c = GetParam();
  game::ABTestManager::CurrencyTest.SetValue(c.currency ? "currency" : "control");
  Boot(74);
  Release();
  EXPECT_TRUE(bar->IsRankingUp());
  ASSERT_TRUE(WaitForPopUp());
  EXPECT_EQ(game::GameManager::State(), GameState::Paused);
  EXPECT_EQ(loop->names.back(), "RankUpPopUp");
  EXPECT_EQ(bar->rankReachText->text(), "You reached rank 1");
  Release(3);  // released while the pop-up is up: counted, the bar waits
  // The bar stays full although the total is now 78: progress towards rank 2 is held back until
  // the reward is taken.
  EXPECT_FLOAT_EQ(bar->progressBar->Progress(), 1.0f);
  if (c.ad)
    bar->OnCoinRewardedAd();
  else
    bar->popUpContinueBtn->Press();
  Frames(1);
  // One frame after the press the rank-up counts as finished and the bar takes up the held-back
  // worms, 78 - 75 = 3, while the flying coins and the pop-up's exit still need the seconds below.
  EXPECT_FALSE(bar->IsRankingUp());
  EXPECT_EQ(bar->rewardAmountText->text(), c.shown);
  EXPECT_NEAR(bar->progressBar->Progress(), 3.0f / 75.0f, 1e-4f);
  Seconds(3.0);
  EXPECT_EQ(game::GameManager::State(), GameState::Playing);
  EXPECT_FALSE(bar->IsPopUpShown());
  EXPECT_EQ(coins->CoinCount() - coinsAtStart, c.coins);
  EXPECT_EQ(gems->GemCount() - gemsAtStart, c.gems);
  EXPECT_EQ(bar->currentRankText->text(), "1");
  EXPECT_EQ(bar->nextRankText->text(), "2");
  ASSERT_FALSE(Resources().empty());
  EXPECT_EQ(Resources().back()->args["itemId"], "rank_009");
}

// An ad triples both amounts, 5 coins to 15 and 10 gems to 30. The name field becomes part of the
// test name, so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, RankUpPayTest,
                         ::testing::Values(PayCase{"continue", false, false, 5, 0, "+5"},
                                           PayCase{"ad", true, false, 15, 0, "+15"},
                                           PayCase{"continue_gems", false, true, 5, 10, "+5"},
                                           PayCase{"ad_gems", true, true, 15, 30, "+15"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RankBarTest, WithoutAButtonPressThePopUpWaits) {
  Boot(74);
  Release();
  ASSERT_TRUE(WaitForPopUp());
  // Five idle seconds must neither close the pop-up nor pay the reward: play stays paused until a
  // button decides.
  Seconds(5.0);
  EXPECT_TRUE(bar->IsPopUpShown());
  EXPECT_EQ(game::GameManager::State(), GameState::Paused);
  EXPECT_EQ(coins->CoinCount(), coinsAtStart);
}

// A pause task (the vacuum) releasing worms while play is paused.
engine::Routine ReleasingTask(game::EventHub* hub, int n) {
  // The waits on both sides put the releases in the middle of the task, so the rank is reached
  // while play is already paused and the task has not ended.
  co_await engine::Seconds{0.2f};
  for (int i = 0; i < n; ++i) hub->OnWormReleased.InvokeEvent(nullptr);
  co_await engine::Seconds{0.2f};
}

TEST_F(RankBarTest, ARankUpDuringAPauseTaskStillGetsItsPopUpAndPay) {
  // 70 + 6 = 76: the fifth release reaches rank 1, and the sixth already belongs to the next rank.
  Boot(70);
  loop->AddPauseTask(ReleasingTask(hub, 6), "Vacuum");
  Frames(30);
  EXPECT_EQ(handler->CurrentRank(), 1);
  ASSERT_TRUE(WaitForPopUp());
  EXPECT_EQ(loop->names, (std::vector<std::string>{"Vacuum", "RankUpPopUp"}));
  bar->popUpContinueBtn->Press();
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount() - coinsAtStart, 5);
  EXPECT_EQ(game::GameManager::State(), GameState::Playing);
}

TEST_F(RankBarTest, AHiddenBarStillEndsItsWaitWithinASecondAndFillsUp) {
  Boot(74);
  // Hides the fill that the rank-up waits for. The pop-up is not up after 0.5 s, but by 1.5 s the
  // fill has been set to full, so the wait ends by itself and does not hang on a hidden object.
  bar->progressBar->gameObject().SetActive(false);
  Release();
  Frames(30);
  EXPECT_FALSE(bar->IsPopUpShown());
  Seconds(1.0);
  EXPECT_FLOAT_EQ(bar->progressBar->Progress(), 1.0f);
  ASSERT_TRUE(WaitForPopUp(60));
  bar->popUpContinueBtn->Press();
  Seconds(2.0);
  EXPECT_EQ(coins->CoinCount() - coinsAtStart, 5);
  bar->progressBar->gameObject().SetActive(true);
  // The total is now 75 + 15 = 90. The fill must have started over from zero, and the rank-up
  // spent hidden must not block later movement.
  Release(15);
  Frames(120);
  EXPECT_NEAR(bar->progressBar->Progress(), 15.0f / 75.0f, 1e-3f) << "later releases move it";
}

TEST_F(RankBarTest, TheBadgeVariantShowsThePopUpWithoutItsAnimationFlag) {
  game::ABTestManager::RankTest.SetValue("rank_badge");
  ASSERT_FALSE(game::ABTestManager::RankTest.IsControlGroup());
  Boot(74);
  // The badge group has this flag on after Boot, so it is switched off here; the pop-up must open
  // and fill in the rank name without it.
  bar->isAbtest = false;
  Release();
  ASSERT_TRUE(WaitForPopUp());
  EXPECT_FALSE(bar->rankNameText->text().empty());
  bar->popUpContinueBtn->Press();
  Seconds(3.0);
  EXPECT_EQ(game::GameManager::State(), GameState::Playing);
}

TEST_F(RankBarTest, TheLaddersAdRankUpOnlyUpdatesTheTexts) {
  Boot(80);
  // The ad takes the total from 80 to 150. The bar changes its numbers for such a rank-up but
  // queues no pause task and pays nothing.
  game::Rank::Instance()->OnAdWatched(game::TideRVResult::Success);
  Seconds(2.0);
  EXPECT_EQ(handler->CurrentRank(), 2);
  EXPECT_EQ(bar->currentRankText->text(), "2");
  EXPECT_FALSE(bar->IsPopUpShown());
  EXPECT_TRUE(loop->names.empty());
  EXPECT_EQ(coins->CoinCount(), coinsAtStart);
}

TEST_F(RankBarTest, FromRankTenTheNameBoxSitsFifteenLowerHoweverManyLoads) {
  game::ABTestManager::RankTest.SetValue("rank_badge");
  Boot(12 * 75);
  auto* box = engine::ui::RectTransform::Of(bar->rankNameText->transform().parent()->gameObject());
  // Rank 12 is past rank 10, where the shift of 15 begins. It must be taken from the fixed -60 and
  // not from where the box stands, or five loads would add up to -135 or lower.
  for (int i = 0; i < 5; ++i) hub->OnLevelLoaded.InvokeEvent(nullptr);
  EXPECT_FLOAT_EQ(box->anchoredPosition().y, -60.0f - 15.0f);
}

// ---- the flying icon and the pop-up's entrance ----

glm::vec2 SizeOf(const engine::Component* c) {
  return engine::ui::RectTransform::Of(c->gameObject())->sizeDelta();
}

TEST_F(RankBarTest, TheIconPunchesFliesIntoThePopUpAndHandsOverToTheBadge) {
  game::ABTestManager::RankTest.SetValue("rank_badge");
  Boot(74);
  ASSERT_TRUE(bar->isAbtest);
  engine::ui::RectTransform* icon = bar->rankIcon.get();
  Release();
  // The bar fills before the icon appears, so the test waits for it, about two seconds at most;
  // the times below count from its appearance.
  int frames = 0;
  while (!icon->gameObject().activeSelf() && frames++ < 120) Frames(1);
  ASSERT_TRUE(icon->gameObject().activeSelf());
  // It starts on the bar's next rank, that number's size.
  EXPECT_NEAR(
      glm::distance(icon->transform().position(), bar->nextRankText->transform().position()), 0.0f,
      1.0f);
  EXPECT_EQ(icon->sizeDelta(), SizeOf(bar->nextRankText.get()));
  EXPECT_EQ(bar->rankIconText->text(), "1");
  Frames(12);  // 0.2 s into the punch
  EXPECT_GT(icon->transform().localScale().x, 1.05f);
  Frames(33);  // 0.75 s: flying, the pop-up not up yet
  EXPECT_FALSE(bar->IsPopUpShown());
  EXPECT_LT(icon->transform().localScale().x, 1.001f);
  Frames(12);  // 0.95 s: landed on the pop-up's badge, fading out, the pop-up growing
  EXPECT_TRUE(bar->IsPopUpShown());
  EXPECT_NEAR(
      glm::distance(icon->transform().position(), bar->popUpRankIconPos->transform().position()),
      0.0f, 1.0f);
  // On landing the icon has the badge's place and size, so it can fade out over the badge without
  // a visible jump.
  EXPECT_EQ(icon->sizeDelta(), bar->popUpRankIconPos->sizeDelta());
  EXPECT_LT(icon->gameObject().GetComponent<engine::ui::Image>()->color().a, 0.5f);
  // The icon and the pop-up's badge carry the new rank's tier and stars.
  EXPECT_EQ(bar->rankStar->sprite()->name, "RankStars1");
  // Rank 1 is the first of the three ranks in tier 0, hence one star and the first tier's picture.
  EXPECT_TRUE(bar->rankIcon1->gameObject().activeSelf());
  EXPECT_EQ(bar->rankIcon1->sprite()->name, "RankTier0");
  EXPECT_EQ(bar->popUpRankBadge->sprite()->name, "RankTier0");
  ASSERT_TRUE(WaitForPopUp(60));
  EXPECT_FALSE(icon->gameObject().activeSelf());
  Frames(2);
  const engine::ClipPlayer* badge = bar->rankAnimation->player.get();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->IsPlaying());
  EXPECT_EQ(badge->CurrentClip(), "RankBadgeActivate");
}

TEST_F(RankBarTest, AfterPaymentThePopUpShrinksAwayAndTheIconReturnsToTheBar) {
  Boot(74);  // the plain bar: the icon stays on the pop-up until it leaves
  engine::ui::RectTransform* icon = bar->rankIcon.get();
  Release();
  ASSERT_TRUE(WaitForPopUp());
  EXPECT_NEAR(
      glm::distance(icon->transform().position(), bar->popUpRankIconPos->transform().position()),
      0.0f, 1.0f);
  EXPECT_EQ(bar->nextRankText->text(), "2");
  // Counted from the press: full size at 0.5 s, shrinking at 0.85 s, gone at 1.0 s with the icon
  // still out, and the icon back on the bar and switched off by 1.4 s.
  bar->popUpContinueBtn->Press();
  Seconds(0.5);
  EXPECT_NEAR(bar->popUp->transform().localScale().x, 1.0f, 0.02f) << "the coins fly first";
  Seconds(0.35);
  const float shrinking = bar->popUp->transform().localScale().x;
  EXPECT_LT(shrinking, 0.95f);
  EXPECT_GT(shrinking, 0.6f);
  Seconds(0.15);
  EXPECT_FALSE(bar->IsPopUpShown());
  EXPECT_TRUE(icon->gameObject().activeSelf());
  Seconds(0.4);
  EXPECT_FALSE(icon->gameObject().activeSelf());
  EXPECT_NEAR(
      glm::distance(icon->transform().position(), bar->currentRankText->transform().position()),
      0.0f, 1.0f);
  // The flight began at the next rank's number but ends at the current rank's, taking that
  // number's size, since rank 1 is now reached.
  EXPECT_EQ(icon->sizeDelta(), SizeOf(bar->currentRankText.get()));
  EXPECT_EQ(bar->currentRankText->text(), "1");
}

TEST_F(RankBarTest, InTheBadgeVariantTheBarsBadgesWearTheirTiers) {
  game::ABTestManager::RankTest.SetValue("rank_badge");
  Boot(3 * 75 - 1);  // rank 2, one worm short of 3: the next tier starts at 4
  EXPECT_EQ(bar->currentRankImage->sprite()->name, "RankTier0");
  EXPECT_EQ(bar->nextRankImage->sprite()->name, "RankTier0");
  Release();
  ASSERT_TRUE(WaitForPopUp());
  bar->popUpContinueBtn->Press();
  Seconds(2.0);
  // The bar has moved on by one: rank 3 still belongs to tier 0, while rank 4 opens tier 1.
  EXPECT_EQ(bar->currentRankText->text(), "3");
  EXPECT_EQ(bar->currentRankImage->sprite()->name, "RankTier0");
  EXPECT_EQ(bar->nextRankImage->sprite()->name, "RankTier1");
  EXPECT_EQ(bar->rankNameText->text(), "NIBBLER");
}

TEST_F(RankBarTest, ThePopUpShowsTheSkinTheRankUnlocksThenItsUnlockScreen) {
  game::ABTestManager::RankTest.SetValue("rank_badge");
  auto data = std::make_shared<game::SkinShopDataSo>();
  auto skin = std::make_shared<game::SkinShopItem>();
  skin->itemName = "RankSkin";
  skin->icon = "Flame";
  skin->unlockType = game::ShopItemData::UnlockType::Rank;
  skin->unlockRank = 1;
  data->skinGroups.push_back({"Group", {skin}});
  data->OnEnable();
  auto* shop = Make<game::SkinShop>("SkinShop");
  auto* tab = Make<game::SkinShopTab>("Tab");
  tab->title = "Skins";
  tab->skinData = data;
  shop->tabs.emplace_back(tab);
  tab->Load();
  // The skin asks for rank 1 and its tab is loaded before this point, so the first rank-up finds
  // it.
  Boot(74);
  std::vector<game::ShopItemData*> shown;
  // Set after Boot, which creates the bar. It records the items in a list, so the test can see
  // when the unlock screen is asked for and how often.
  bar->showUnlockedItem = [&](game::ShopItemData* item) { shown.push_back(item); };
  Release();
  ASSERT_TRUE(WaitForPopUp());
  EXPECT_TRUE(bar->shop_reward->transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(bar->shop_reward->sprite()->name, "Flame");
  EXPECT_TRUE(shown.empty()) << "the unlock screen follows the pop-up";
  // No button is pressed here: the unlock screen follows on its own within 0.6 s.
  Seconds(0.6);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->itemName, "RankSkin");
}

// ---- the pop-up's ad button answers ----

struct AdCase {
  const char* name;
  game::TideRVResult result;
};

class RankUpAdAnswerTest : public RankBarTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(RankUpAdAnswerTest, AnAdWithoutSuccessLeavesThePopUpWaitingForAButton) {
  Boot(74);
  Release();
  ASSERT_TRUE(WaitForPopUp());
  auto* adButton = bar->popUp->GetComponentInChildren<game::RewardedAdButton>(true);
  ASSERT_NE(adButton, nullptr);
  // Hands the answer to the button itself, with no ad played, so the button's own sorting of the
  // results is covered as well.
  adButton->OnRewardedAd(GetParam().result);
  Seconds(2.0);
  EXPECT_TRUE(bar->IsPopUpShown());
  EXPECT_EQ(game::GameManager::State(), GameState::Paused);
  EXPECT_EQ(coins->CoinCount(), coinsAtStart);
  // The player may still take the reward.
  adButton->OnRewardedAd(game::TideRVResult::Success);
  Seconds(3.0);
  // The failed try neither used up the reward nor lowered it: 15 coins are the full ad amount.
  EXPECT_EQ(coins->CoinCount() - coinsAtStart, 15);
  EXPECT_EQ(game::GameManager::State(), GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Answers, RankUpAdAnswerTest,
                         ::testing::Values(AdCase{"fail", game::TideRVResult::Fail},
                                           AdCase{"not_available",
                                                  game::TideRVResult::NotAvailable},
                                           AdCase{"no_internet", game::TideRVResult::NoInternet}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the rank name's measured width ----

TEST_F(RankBarTest, TheNameBoxTakesTheGlyphMeasuredWidthOfTheName) {
  game::ABTestManager::RankTest.SetValue("rank_badge");
  Boot(75);
  engine::ui::Text* name = bar->rankNameText.get();
  engine::ui::Font* font = name->font();
  ASSERT_TRUE(font && font->ok());
  const float size = name->fontSize();
  // Width is the sum of the letters' advances at the name's own size, height the font's ascent
  // minus its descent.
  const glm::vec2 ab = bar->GetStringSize("AB");
  EXPECT_FLOAT_EQ(ab.x, font->Advance('A', size) + font->Advance('B', size));
  EXPECT_FLOAT_EQ(ab.y, font->Ascent(size) - font->Descent(size));
  // A character the font has no glyph for adds nothing.
  EXPECT_FLOAT_EQ(bar->GetStringSize("A\xEE\x80\x80"
                                     "B")
                      .x,
                  ab.x);
  // Gives the box around the name exactly the measured width, with no margin.
  bar->AddRankNameSpace();
  auto* box = engine::ui::RectTransform::Of(name->transform().parent()->gameObject());
  EXPECT_FLOAT_EQ(box->sizeDelta().x, bar->GetStringSize(name->text()).x);
  EXPECT_GT(box->sizeDelta().x, 0.0f);

  // Done last, because the name has no usable font from here on: measuring then gives zero in both
  // directions and logs the error.
  name->SetFont(engine::ui::Font::Load("no/such/font.ttf"));
  EXPECT_EQ(bar->GetStringSize("AB"), glm::vec2(0.0f));
  EXPECT_TRUE(logs.Contains("Font Asset not assigned!"));
}

}  // namespace
