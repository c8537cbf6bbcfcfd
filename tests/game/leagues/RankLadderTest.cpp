// The rank ladder as it is built for a rank, its rank-ups, and the side button.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/PlayerRankSource.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/leagues/Rank.h"
#include "game/leagues/RankLadder.h"
#include "game/leagues/RankUIBuilder.h"
#include "game/services/RewardedAdButton.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

class RankLadderTest : public economytest::EconomyTest {
 protected:
  RankLadderTest() {
    // The badge group is the default here because the control group hides the side button; a test
    // that wants another group sets it before Boot.
    game::ABTestManager::RankTest.SetValue("rank_badge");
    Make<game::EventHub>("EventHub");
    root = engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas());
  }
  ~RankLadderTest() override { game::PlayerRankSource::Set({}); }

  // Stores the exact start of the rank, 300 worms for rank 4, so the handler begins with no
  // progress into it. No player level is set, as these tests raise ranks by an ad or RankUp, not
  // by releasing worms.
  void Boot(int rank) {
    store.SetInt(game::PlayerRankHandler::TOTAL_KEY, game::PlayerRankHandler::GoalSumAtRank(rank));
    handler = Make<game::PlayerRankHandler>("PlayerRankHandler");
    Make<game::Rank>("Rank");
    ladder = game::RankUIBuilder::BuildLadder(root);
    side = game::RankUIBuilder::BuildSideButton(root, ladder);
    Frames(2);
  }
  // Cells count from 0 and ranks from 1, so the cell of rank 3 is Cell(2).
  game::RankItem* Cell(int i) const { return ladder->RankItems()[static_cast<size_t>(i)].get(); }
  int CurrentCells() const {
    int n = 0;
    for (const auto& c : ladder->RankItems()) n += c->IsCurrent() ? 1 : 0;
    return n;
  }
  // One row holds one tier of three ranks: t = 1 covers ranks 4 to 6.
  bool RowColored(int t) const {
    return ladder->rankContainers[static_cast<size_t>(t)]->IsColored();
  }

  engine::ui::RectTransform* root = nullptr;
  game::PlayerRankHandler* handler = nullptr;
  game::RankLadder* ladder = nullptr;
  game::RankSideButton* side = nullptr;
};

TEST_F(RankLadderTest, AtRankZeroNoCellIsCurrentAndOnlyTheFirstRowIsColoured) {
  Boot(0);
  ASSERT_GE(ladder->RankItems().size(), 36u);
  EXPECT_EQ(CurrentCells(), 0);
  for (const auto& c : ladder->RankItems()) EXPECT_FALSE(c->IsReached());
  // The first row is coloured although no rank is reached, while the side button hides its number
  // and star instead of showing 0.
  EXPECT_TRUE(RowColored(0));
  EXPECT_FALSE(RowColored(1));
  EXPECT_FALSE(side->starImage->gameObject().activeSelf());
  EXPECT_FALSE(side->rankNumber->gameObject().activeSelf());
  EXPECT_EQ(Cell(0)->rankNumber->text(), "1");
  EXPECT_EQ(Cell(0)->Reward(), 5);
}

TEST_F(RankLadderTest, AtRankThreeTheThirdCellIsCurrentAndTheScrollStays) {
  Boot(3);
  // Read before Open, as opening is what moves the view; rank 3 is still in the first row, so the
  // content must stay where it was.
  const glm::vec2 authored = ladder->scrollContent->anchoredPosition();
  EXPECT_TRUE(Cell(2)->IsCurrent());
  EXPECT_EQ(CurrentCells(), 1);
  EXPECT_TRUE(Cell(1)->IsReached());
  EXPECT_FALSE(Cell(3)->IsReached());
  EXPECT_NEAR(Cell(2)->RankScale(), 1.1f, 1e-5f);
  EXPECT_TRUE(RowColored(0));
  EXPECT_FALSE(RowColored(1));
  ladder->Open();
  EXPECT_EQ(ladder->scrollContent->anchoredPosition(), authored);
}

TEST_F(RankLadderTest, AtRankFourTheSecondRowIsColouredAndTheViewMovesToIt) {
  Boot(4);
  EXPECT_TRUE(Cell(3)->IsCurrent());
  EXPECT_TRUE(RowColored(0));
  EXPECT_TRUE(RowColored(1));
  EXPECT_FALSE(RowColored(2));
  ladder->Open();
  EXPECT_TRUE(ladder->IsOpen());
  EXPECT_FLOAT_EQ(ladder->scrollContent->anchoredPosition().y,
                  ladder->cellHeight - (ladder->rowHeight + ladder->rowSpacing) + 20.0f);
  // The marker stands three cell steps from its origin, one for each rank before 4, with the
  // background's own difference added to the cell height.
  EXPECT_FLOAT_EQ(ladder->selectedBgContent->anchoredPosition().y,
                  (ladder->cellHeight + ladder->rankItemSelectedBgDiff) * 3.0f);
}

TEST_F(RankLadderTest, TheSideButtonDropsItsTierPictureFromRankTen) {
  Boot(9);
  auto* picture = engine::ui::RectTransform::Of(side->progressImage->gameObject());
  const glm::vec2 authored = picture->anchoredPosition();
  EXPECT_EQ(side->rankNumber->text(), "9");
  EXPECT_TRUE(side->starImage->gameObject().activeSelf());
  // No frame runs after RankUp, so the button has to update within the call. From rank 10, the
  // first with two digits, the picture sits at a fixed offset instead of its authored place.
  handler->RankUp();
  EXPECT_EQ(side->rankNumber->text(), "10");
  EXPECT_NE(picture->anchoredPosition(), authored);
  EXPECT_EQ(picture->anchoredPosition(), glm::vec2(0.0f, -14.5f));
}

TEST_F(RankLadderTest, AnAdRankUpAnimatesTheNewCellToCurrentAndThePreviousBack) {
  Boot(5);
  EXPECT_TRUE(Cell(4)->IsCurrent());
  // The ladder must be open for the change to be animated; when closed, the cells are set at once.
  ladder->Open();
  game::Rank::Instance()->OnAdWatched(game::TideRVResult::Success);
  EXPECT_EQ(handler->CurrentRank(), 6);
  // Three frames, 0.05 s, catch the new cell between 1.0 and 1.1; after 60 more the old cell is
  // back at 1.0 and has handed over the mark.
  Frames(3);
  EXPECT_GT(Cell(5)->RankScale(), 1.0f);
  EXPECT_LT(Cell(5)->RankScale(), 1.1f);  // under way, not at once
  Frames(60);
  EXPECT_NEAR(Cell(5)->RankScale(), 1.1f, 1e-4f);
  EXPECT_NEAR(Cell(4)->RankScale(), 1.0f, 1e-4f);
  EXPECT_TRUE(Cell(5)->IsCurrent());
  EXPECT_FALSE(Cell(4)->IsCurrent());
}

TEST_F(RankLadderTest, AnAdRankUpWhileTheLadderIsClosedSetsTheCellsAtOnce) {
  Boot(5);
  // No frame is run afterwards, so the cells must already be in their final state when the call
  // returns.
  game::Rank::Instance()->OnAdWatched(game::TideRVResult::Success);
  EXPECT_TRUE(Cell(5)->IsCurrent());
  EXPECT_NEAR(Cell(5)->RankScale(), 1.1f, 1e-4f);
  EXPECT_NEAR(Cell(4)->RankScale(), 1.0f, 1e-4f);
  EXPECT_TRUE(RowColored(1));
}

TEST_F(RankLadderTest, InTheControlGroupTheSideButtonHidesItself) {
  // Overrides the fixture's badge group and must come before Boot, which builds the button.
  game::ABTestManager::RankTest.SetValue("control");
  Boot(4);
  EXPECT_FALSE(side->gameObject().activeSelf());
}

// ---- the tiers' pictures and the ladder's line ----

std::string SpriteOf(const engine::ui::Image* img) {
  // A missing image or sprite gives an empty name, so the comparison fails with a message instead
  // of the test crashing.
  return img && img->sprite() ? img->sprite()->name : std::string();
}

// One cell, counted from 0, with the filled shares of the upper and lower half of its line, from 0
// to 1.
struct LineCase {
  int cell;
  float top, bottom;
  const char* badge;
  const char* stars;
};

class RankLadderLines : public RankLadderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RankLadderLines, EachCellShowsItsTierBadgeStarsAndLineAtRankFour) {
  const LineCase& c = GetParam();
  Boot(4);
  const game::RankItem* cell = Cell(c.cell);
  EXPECT_FLOAT_EQ(cell->LineFill(true), c.top);
  EXPECT_FLOAT_EQ(cell->LineFill(false), c.bottom);
  EXPECT_EQ(SpriteOf(cell->rank_colored.get()), c.badge);
  EXPECT_EQ(SpriteOf(cell->rank_gray.get()), c.badge);
  EXPECT_EQ(SpriteOf(cell->startImg.get()), c.stars);
}

// At rank 4 the passed cells have both halves full, the current one has its lower half full and
// 0.6 of the upper, and later ones are empty. Cell 40 is rank 41: tier (41 - 1) / 3 = 13, second
// of its three ranks, so two stars.
INSTANTIATE_TEST_SUITE_P(Cells, RankLadderLines,
                         ::testing::Values(LineCase{0, 1.0f, 1.0f, "RankTier0", "RankStars1"},
                                           LineCase{2, 1.0f, 1.0f, "RankTier0", "RankStars3"},
                                           LineCase{3, 0.6f, 1.0f, "RankTier1", "RankStars1"},
                                           LineCase{4, 0.0f, 0.0f, "RankTier1", "RankStars2"},
                                           LineCase{40, 0.0f, 0.0f, "RankTier13", "RankStars2"}));

TEST_F(RankLadderTest, TheSideButtonShowsTheTierBadgeAndTheStarsOfTheRank) {
  Boot(5);
  // Rank 5 is the second rank of tier 1; two more make 7, the first of tier 2, so the stars fall
  // back to one.
  EXPECT_EQ(SpriteOf(side->progressImage.get()), "RankTier1");
  EXPECT_EQ(SpriteOf(side->starImage.get()), "RankStars2");
  handler->RankUp();
  handler->RankUp();
  EXPECT_EQ(SpriteOf(side->progressImage.get()), "RankTier2");
  EXPECT_EQ(SpriteOf(side->starImage.get()), "RankStars1");
}

TEST_F(RankLadderTest, AnAdRankUpRunsTheLineOnToTheNewRank) {
  Boot(5);
  ladder->Open();
  game::Rank::Instance()->OnAdWatched(game::TideRVResult::Success);
  Frames(6);
  // From the rank before first; onward only after a third of the time.
  EXPECT_GT(Cell(5)->LineFill(false), 0.0f);
  EXPECT_LT(Cell(5)->LineFill(false), 1.0f);
  EXPECT_FLOAT_EQ(Cell(5)->LineFill(true), 0.0f);
  Frames(60);
  // Rank 6 is now current, so its upper half stops at 0.6, and rank 5, which had stopped there
  // before, is filled to the end.
  EXPECT_FLOAT_EQ(Cell(5)->LineFill(false), 1.0f);
  EXPECT_NEAR(Cell(5)->LineFill(true), 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(Cell(4)->LineFill(true), 1.0f);
}

// ---- the ladder's ad button answers ----

struct LadderAdCase {
  const char* name;
  game::TideRVResult result;
};

class RankLadderAdAnswer : public RankLadderTest,
                           public ::testing::WithParamInterface<LadderAdCase> {};

TEST_P(RankLadderAdAnswer, AnAdWithoutSuccessLeavesTheRankAndTheCells) {
  Boot(5);
  ladder->Open();
  auto* adButton = ladder->gameObject().GetComponentInChildren<game::RewardedAdButton>(true);
  ASSERT_NE(adButton, nullptr);
  EXPECT_EQ(adButton->placementID, game::RewardedAdPlacementID::RANK_UP_3X_RV);
  const int total = store.GetInt(game::PlayerRankHandler::TOTAL_KEY, 0);
  adButton->OnRewardedAd(GetParam().result);
  // Sixty frames would let a rank-up animation run its course, so one started by mistake would
  // show in the cells checked below.
  Frames(60);
  EXPECT_EQ(handler->CurrentRank(), 5);
  EXPECT_EQ(store.GetInt(game::PlayerRankHandler::TOTAL_KEY, 0), total);
  EXPECT_FALSE(game::Rank::Instance()->adWatched);
  EXPECT_TRUE(Cell(4)->IsCurrent());
  EXPECT_FALSE(Cell(5)->IsReached());
  EXPECT_EQ(side->rankNumber->text(), "5");
  // The next try may still succeed.
  adButton->OnRewardedAd(game::TideRVResult::Success);
  EXPECT_EQ(handler->CurrentRank(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RankLadderAdAnswer,
    ::testing::Values(LadderAdCase{"fail", game::TideRVResult::Fail},
                      LadderAdCase{"not_available", game::TideRVResult::NotAvailable},
                      LadderAdCase{"no_internet", game::TideRVResult::NoInternet}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
