// The rank formula, the counting of released worms, the rank-up by ad, the
// chest table and the unlocking of rank items.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerRankSource.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinShopDataSo.h"
#include "game/economy/SkinShopTab.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/leagues/Rank.h"
#include "game/puzzle/Level.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using game::PlayerRankHandler;

TEST(RankMathTest, EveryRankStartsAtItsGoalAndEndsBeforeTheNext) {
  for (int r = 0; r <= 300; ++r) {
    // Goals and ranks must agree at both edges: for rank 1 the total 75 gives 1, and 149, one
    // short of goal 150, still gives 1.
    EXPECT_EQ(PlayerRankHandler::EvaluateRank(PlayerRankHandler::GoalSumAtRank(r)), r) << r;
    EXPECT_EQ(PlayerRankHandler::EvaluateRank(PlayerRankHandler::GoalSumAtRank(r + 1) - 1), r) << r;
  }
}

TEST(RankMathTest, TotalsAtTheStepChanges) {
  struct Case {
    int total, rank, goal, next;
  };
  // Ranks up to 15 cost 75 worms each, so rank 15 starts at 15 * 75 = 1125. From there the step
  // grows by one a rank, 76 for rank 16 and 77 for rank 17, until it reaches 100 at rank 40; rank
  // 41 costs 100 as well.
  const Case cases[] = {{74, 0, 0, 75},         {75, 1, 75, 150},       {1125, 15, 1125, 1201},
                        {1126, 15, 1125, 1201}, {1201, 16, 1201, 1278}, {3225, 39, 3225, 3325},
                        {3324, 39, 3225, 3325}, {3325, 40, 3325, 3425}};
  for (const Case& c : cases) {
    const int r = PlayerRankHandler::EvaluateRank(c.total);
    EXPECT_EQ(r, c.rank) << c.total;
    EXPECT_EQ(PlayerRankHandler::GoalSumAtRank(r), c.goal) << c.total;
    EXPECT_EQ(PlayerRankHandler::GoalSumAtRank(r + 1), c.next) << c.total;
  }
  EXPECT_EQ(PlayerRankHandler::GoalSumAtRank(18), 1356);
  EXPECT_EQ(PlayerRankHandler::EvaluateRank(-5), 0);
}

// The id carries the rank rounded up to a multiple of nine and padded to three digits: 120 lies in
// 118 to 126, which gives 126.
TEST(RankMathTest, ResourceIdsGroupRanksByNine) {
  EXPECT_EQ(PlayerRankHandler::RankResourceId(1), "rank_009");
  EXPECT_EQ(PlayerRankHandler::RankResourceId(9), "rank_009");
  EXPECT_EQ(PlayerRankHandler::RankResourceId(10), "rank_018");
  EXPECT_EQ(PlayerRankHandler::RankResourceId(18), "rank_018");
  EXPECT_EQ(PlayerRankHandler::RankResourceId(19), "rank_027");
  EXPECT_EQ(PlayerRankHandler::RankResourceId(120), "rank_126");
}

class PlayerRankTest : public economytest::EconomyTest {
 protected:
  // Level 11 is the lowest at which releases count, so the fixture starts there. The listener
  // collects the announced ranks, which lets a test tell one rank-up event from two.
  PlayerRankTest() {
    hub = Make<game::EventHub>("EventHub");
    rankUpToken = hub->OnRankUp.AddListener([this](int r) { rankUps.push_back(r); });
    game::GameManager::SetPlayerLevel(11);
  }
  // The rank source is static and would carry this test's rank into the next one, so it is emptied
  // here.
  ~PlayerRankTest() override { game::PlayerRankSource::Set({}); }

  // The total has to be in the store before the handler is made, because tests read its rank right
  // after this call with no frame in between.
  PlayerRankHandler* MakeHandler(int storedTotal) {
    store.SetInt(PlayerRankHandler::TOTAL_KEY, storedTotal);
    return Make<PlayerRankHandler>("PlayerRankHandler");
  }
  void Release(int n = 1) {
    for (int i = 0; i < n; ++i) hub->OnWormReleased.InvokeEvent(nullptr);
  }
  void Load(game::Level* level) { hub->OnLevelLoaded.InvokeEvent(level); }

  game::EventHub* hub = nullptr;
  std::vector<int> rankUps;
  engine::Subscription rankUpToken;
};

TEST_F(PlayerRankTest, TheSeventyFifthCountedWormRaisesRankOneOnce) {
  // From 73 the first release gives 74 of 75 and no event; the second reaches 75, raises rank 1
  // and starts the progress again at zero. A third makes 76 and must not announce the rank again.
  PlayerRankHandler* rank = MakeHandler(73);
  Release();
  EXPECT_EQ(rank->CurrentRank(), 0);
  EXPECT_FLOAT_EQ(rank->NormalizedPogress(), 74.0f / 75.0f);
  EXPECT_TRUE(rankUps.empty());
  Release();
  EXPECT_EQ(rankUps, std::vector<int>{1});
  EXPECT_EQ(rank->CurrentRank(), 1);
  EXPECT_FLOAT_EQ(rank->NormalizedPogress(), 0.0f);
  EXPECT_EQ(store.GetInt(PlayerRankHandler::TOTAL_KEY, 0), 75);
  Release();
  EXPECT_EQ(rankUps.size(), 1u);
  EXPECT_EQ(game::PlayerRankSource::CurrentRank(), 1);
}

TEST_F(PlayerRankTest, CountsFromLevelElevenOutsideChallenges) {
  PlayerRankHandler* rank = MakeHandler(10);
  game::GameManager::SetPlayerLevel(10);
  Release();
  EXPECT_EQ(rank->TotalReleasedCount(), 10);
  game::GameManager::SetPlayerLevel(11);
  Release();  // no level announced yet: counted
  EXPECT_EQ(rank->TotalReleasedCount(), 11);
  // The level's own flag decides here, not the player level: three releases in the challenge leave
  // the total at 11, two in the ordinary level take it to 13.
  auto challenge = std::make_shared<game::Level>(nullptr, nullptr);
  challenge->SetIsChallengeLevel(true);
  Load(challenge.get());
  Release(3);
  EXPECT_EQ(rank->TotalReleasedCount(), 11);
  auto ordinary = std::make_shared<game::Level>(nullptr, nullptr);
  Load(ordinary.get());
  Release(2);
  EXPECT_EQ(rank->TotalReleasedCount(), 13);
  EXPECT_EQ(store.GetInt(PlayerRankHandler::TOTAL_KEY, 0), 13);
}

TEST_F(PlayerRankTest, AdRankUpAbsorbsTheCountedWorms) {
  // 80 is five worms into rank 1. The ad lifts the total to 150, the start of rank 2, so those
  // five are not added on top as 155.
  PlayerRankHandler* rank = MakeHandler(80);
  ASSERT_EQ(rank->CurrentRank(), 1);
  auto* ladder = Make<game::Rank>("Rank");
  Frames(1);
  ladder->OnAdWatched(game::TideRVResult::Fail);
  ladder->OnAdWatched(game::TideRVResult::NotAvailable);
  EXPECT_TRUE(rankUps.empty());
  ladder->OnAdWatched(game::TideRVResult::Success);
  EXPECT_EQ(rankUps, std::vector<int>{2});
  EXPECT_EQ(store.GetInt(PlayerRankHandler::TOTAL_KEY, 0), 150);
  EXPECT_FALSE(ladder->adWatched);  // the ladder's rank-up handling took it
}

TEST_F(PlayerRankTest, ANegativeStoredTotalReadsAsZero) {
  PlayerRankHandler* rank = MakeHandler(-40);
  EXPECT_EQ(rank->TotalReleasedCount(), 0);
  EXPECT_EQ(rank->CurrentRank(), 0);
  EXPECT_TRUE(logs.Contains("worms_released:"));
}

TEST(RankTiersTest, TiersOfThree) {
  // A tier holds three ranks, index (rank - 1) / 3: rank 6 gives 1 and rank 7 gives 2. Rank 0
  // shares the first tier, and ranks past the last tier stay on it.
  game::Rank rank;
  EXPECT_EQ(rank.FindRankDataSo(0), 0);
  EXPECT_EQ(rank.FindRankDataSo(3), 0);
  EXPECT_EQ(rank.FindRankDataSo(4), 1);
  EXPECT_EQ(rank.FindRankDataSo(6), 1);
  EXPECT_EQ(rank.FindRankDataSo(7), 2);
  const int last = static_cast<int>(rank.rankDatas.size()) - 1;
  EXPECT_GE(last + 1, 12);
  EXPECT_EQ(rank.FindRankDataSo(3 * (last + 1) + 1), last);
  EXPECT_EQ(rank.FindRankDataSo(1000), last);
}

TEST(RankChestTableTest, SameTableEveryTimeWithChestsTwoToFiveApart) {
  const std::vector<int> a = game::Rank::MakeChestTable(4);
  EXPECT_EQ(a, game::Rank::MakeChestTable(4));
  ASSERT_EQ(a.size(), 1500u);
  int prev = -1;
  for (int i = 0; i < 1500; ++i) {
    // A negative entry means no chest. The first chest is measured from index 0, later ones from
    // the chest before.
    if (a[i] < 0) continue;
    EXPECT_LT(a[i], 4);
    if (prev < 0)
      EXPECT_TRUE(i >= 2 && i <= 5) << i;
    else
      EXPECT_TRUE(i - prev >= 2 && i - prev <= 5) << i;
    prev = i;
  }
  // A table whose chests ran out early would pass the loop above, which compares just the chests
  // it finds, so the last one must lie near the end.
  EXPECT_GT(prev, 1490);
}

TEST_F(PlayerRankTest, TwoItemsOfOneRankUnlockOnlyTheFirst) {
  // 224 worms is rank 2, one short of rank 3's 225, so a single release reaches the rank both
  // skins ask for.
  MakeHandler(3 * 75 - 1);
  auto data = std::make_shared<game::SkinShopDataSo>();
  auto first = std::make_shared<game::SkinShopItem>();
  first->itemName = "RankSkinA";
  first->unlockType = game::ShopItemData::UnlockType::Rank;
  first->unlockRank = 3;
  auto second = std::make_shared<game::SkinShopItem>();
  second->itemName = "RankSkinB";
  second->unlockType = game::ShopItemData::UnlockType::Rank;
  second->unlockRank = 3;
  data->skinGroups.push_back({"Group", {first, second}});
  data->OnEnable();
  auto* shop = Make<game::SkinShop>("SkinShop");
  auto* tab = Make<game::SkinShopTab>("Tab");
  tab->title = "Skins";
  tab->skinData = data;
  shop->tabs.emplace_back(tab);
  tab->Load();
  auto* ladder = Make<game::Rank>("Rank");
  // The shop and its loaded tab come before the ladder, whose reward list must hold both skins
  // once this frame has run.
  Frames(1);
  ASSERT_EQ(ladder->rewardItemList.size(), 2u);
  Release();
  EXPECT_EQ(rankUps, std::vector<int>{3});
  EXPECT_TRUE(first->IsUnlocked());
  EXPECT_FALSE(second->IsUnlocked());
}

}  // namespace
