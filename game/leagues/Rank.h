#pragma once
// The rank ladder's data side: the tiers, the seeded chest table (kept, shown
// nowhere), the rank-up by ad and the unlocking of the cosmetic items that a
// rank reaches. On EventHub::OnRankUp it unlocks the rank's item.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/leagues/RankDataSO.h"
#include "game/services/TideRVResult.h"

namespace game {

class RewardData;
class ShopItemData;

class Rank : public Singleton<Rank> {
 public:
  static constexpr int CHEST_TABLE_SIZE = 1500;

  std::vector<RankDataSO> rankDatas = RankDataSO::DefaultTiers();
  std::vector<std::shared_ptr<RewardData>> chestRewardDatas;
  // Cosmetic items that ranks unlock; empty: the rank- and wheel-locked items
  // of the shop's tabs, in tab order, taken when the ladder starts.
  std::vector<std::shared_ptr<ShopItemData>> rewardItemList;
  bool adWatched = false;

  void Start() override;
  void OnDestroy() override;

  int CurrentRank() const;
  // The tier index of a rank: ranks 1-3 are tier 0, 4-6 tier 1, ...; rank 0
  // is tier 0 and ranks past the last tier stay in it.
  int FindRankDataSo(int rank) const;
  const RankDataSO& GetCurrentRankData() const;
  const RankDataSO& GetNextRankData() const;
  const std::string& GetCurrentRankSprite() const { return GetCurrentRankData().Sprite(); }
  // The star picture of a rank within its tier: one, two or three stars.
  static std::string RankStarSprite(int rank);
  std::string GetCurrentRankStar() const { return RankStarSprite(CurrentRank()); }

  void OnAdWatched(TideRVResult result);
  void OnRankUpButton() { OnAdWatched(TideRVResult::Success); }
  // Unlocks, in every shop tab, the first locked item of the list whose unlock
  // rank is `rank`; at most one a rank.
  void UnlockReward(int rank);
  bool IsCurrentLevelChest() const { return false; }
  bool IsNextLevelChest() const { return false; }
  const std::vector<int>& ChestTable() const { return rankChestIndices_; }
  std::shared_ptr<RewardData> GetCurrentLevelChestData() const;

  // The same table in every run: entries are indices into `rewardCount`
  // rewards or -1; the first chest sits at 2..5, gaps are 2..5.
  static std::vector<int> MakeChestTable(int rewardCount);

  // Raised after the ladder has handled a rank-up, with whether an ad made
  // it (the view animates then, else it redraws at once).
  engine::Event<int, bool> RankChanged;
  void RankUp(int rank);

 private:
  std::vector<int> rankChestIndices_;
  engine::Subscription rankUpListener_;
};

}  // namespace game
