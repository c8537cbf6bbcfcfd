/*
 * Maps a rank number to its tier, star picture and chest entry, and handles what happens when a
 * rank is gained. The rank is not stored here: it is read from PlayerRankHandler at each call and
 * counts as 0 while there is no handler. Rank-ups arrive through the listener that Start sets up
 * and end in RankChanged, which views such as the ladder follow. The adWatched flag carries the
 * outcome of an ad from OnAdWatched to the next RankUp.
 */
#include "game/leagues/Rank.h"

#include <algorithm>
#include <cstdint>

#include "game/core/EventHub.h"
#include "game/economy/RewardData.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinShopTab.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/ui/NoInternetUI.h"

namespace game {
namespace {

// A small seeded generator of our own, so the table is the same on every
// platform and library.
class SeededDraws {
 public:
  explicit SeededDraws(uint64_t seed) : state_(seed) {}
  // lo..hi, both included.
  int Next(int lo, int hi) {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // `hi` must not be below `lo`, since hi = lo - 1 would divide by zero. Next(2, 5) takes the
    // remainder by 4, which is 0..3, and adds 2.
    return lo + static_cast<int>(z % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t state_;
};

const RankDataSO& NoTier() {
  static const RankDataSO none;
  return none;
}

}  // namespace

std::vector<int> Rank::MakeChestTable(int rewardCount) {
  // Two separate generators, so the chest places stay the same whatever the number of rewards.
  SeededDraws positions(12340);
  SeededDraws rewards(11111);
  std::vector<int> table(CHEST_TABLE_SIZE, -1);
  int next = positions.Next(2, 5);
  for (int i = 0; i < CHEST_TABLE_SIZE; ++i) {
    if (i != next) continue;
    // Without chest rewards the places are kept but hold nothing.
    if (rewardCount > 0) table[i] = rewards.Next(0, rewardCount - 1);
    next += positions.Next(2, 5);
  }
  return table;
}

void Rank::Start() {
  rankChestIndices_ = MakeChestTable(static_cast<int>(chestRewardDatas.size()));
  if (rewardItemList.empty())
    if (SkinShop* shop = SkinShop::Instance())
      for (const auto& tabRef : shop->tabs)
        if (SkinShopTab* tab = tabRef.get())
          for (const auto& item : tab->ItemDatas())
            if (item && item->IsLocked()) rewardItemList.push_back(item);
  if (EventHub* hub = EventHub::Instance())
    rankUpListener_ = hub->OnRankUp.AddListener([this](int rank) { RankUp(rank); }, 0, this);
}

void Rank::OnDestroy() {
  rankUpListener_.Reset();
}

std::string Rank::RankStarSprite(int rank) {
  // Rank 4 gives 3 % 3 = 0 and so RankStars1, rank 6 gives RankStars3; rank 0 shares RankStars1
  // with rank 1.
  const int inTier = rank <= 0 ? 0 : (rank - 1) % 3;
  return "RankStars" + std::to_string(inTier + 1);
}

int Rank::CurrentRank() const {
  const PlayerRankHandler* handler = PlayerRankHandler::Instance();
  return handler ? handler->CurrentRank() : 0;
}

int Rank::FindRankDataSo(int rank) const {
  int t = rank / 3;
  // The third rank of a tier divides evenly, so it is pulled back: 6 / 3 = 2 becomes tier 1, while
  // 4 / 3 is already 1.
  if (rank > 0 && rank % 3 == 0) --t;
  // Keeps the clamp's bounds in order for an empty list; the result is then 0, which is no valid
  // index, so callers check for an empty list first.
  const int last = std::max(0, static_cast<int>(rankDatas.size()) - 1);
  return std::clamp(t, 0, last);
}

const RankDataSO& Rank::GetCurrentRankData() const {
  if (rankDatas.empty()) return NoTier();
  return rankDatas[static_cast<size_t>(FindRankDataSo(CurrentRank()))];
}

const RankDataSO& Rank::GetNextRankData() const {
  if (rankDatas.empty()) return NoTier();
  return rankDatas[static_cast<size_t>(FindRankDataSo(CurrentRank() + 1))];
}

std::shared_ptr<RewardData> Rank::GetCurrentLevelChestData() const {
  const int rank = CurrentRank();
  if (rank < 0 || rank >= static_cast<int>(rankChestIndices_.size())) return nullptr;
  const int index = rankChestIndices_[static_cast<size_t>(rank)];
  if (index < 0 || index >= static_cast<int>(chestRewardDatas.size())) return nullptr;
  return chestRewardDatas[static_cast<size_t>(index)];
}

void Rank::OnAdWatched(TideRVResult result) {
  switch (result) {
    case TideRVResult::Success:
      // Set before the handler ranks up, so a RankUp that follows from that call already finds it.
      adWatched = true;
      if (PlayerRankHandler* handler = PlayerRankHandler::Instance()) handler->RankUp();
      return;
    case TideRVResult::NoInternet:
      if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
      return;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      return;
  }
}

void Rank::UnlockReward(int rank) {
  for (const auto& item : rewardItemList) {
    if (!item || item->UnlockRank() != rank || item->IsUnlocked() || !item->IsLocked()) continue;
    if (SkinShop* shop = SkinShop::Instance())
      for (const auto& tabRef : shop->tabs)
        if (SkinShopTab* tab = tabRef.get()) tab->CheckUnlockAbleItem(*item);
    return;
  }
}

void Rank::RankUp(int rank) {
  const bool byAd = adWatched;
  // Cleared before anything else runs, so one ad marks just one rank-up. The item is unlocked
  // before the event goes out, so listeners run after the unlocking.
  adWatched = false;
  UnlockReward(rank);
  RankChanged.Raise(rank, byAd);
}

}  // namespace game
