/*
 * Turns a reward into a change of the player's resources: the GrantReward methods pass it to the
 * coin manager, the key-value store, a shop item, the lives manager or a RewardOwners slot. Where
 * an amount is passed on it is Count(), so a factor set through Use reaches the grant as well as
 * the shown text. When the owner is not there, the grant ends in NoOwner, which logs it and
 * changes nothing.
 */
#include "game/economy/RewardData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/LivesManager.h"
#include "game/economy/ShopItemData.h"

namespace game {
namespace {

void NoOwner(const RewardData& reward, const char* owner) {
  engine::log::Error("REWARD::: \"{}\" ({} x{}) cannot be granted: there is no {}",
                     reward.assetName.empty() ? reward.Title() : reward.assetName, reward.Title(),
                     reward.Count(), owner);
}

}  // namespace

RewardOwners& RewardOwners::Get() {
  return GameContext::Current().Slot<RewardOwners>();
}

std::string RewardData::DisplayValue() const {
  return fmt::format("{}", Count());
}

// The factor replaces the one the copy brought along: a count of 25 gives 50 with Use(2), and
// Use(2) on that result gives 50 again, not 100.
std::shared_ptr<RewardData> RewardData::Use(int multiplier) const {
  std::shared_ptr<RewardData> use = Clone();
  use->countMultiplier_ = multiplier;
  return use;
}

void CoinRewardData::SourceFor(ResourceItemType type, const std::string& id, int count,
                               ResourceItemType* outType, std::string* outId) {
  if (type == ResourceItemType::IAP) {
    *outType = ResourceItemType::IAP;
    *outId = fmt::format("iap_{:03d}", count);
  } else if (type == ResourceItemType::LuckyWheel) {
    *outType = ResourceItemType::LuckyWheel;
    *outId = fmt::format("wh_{:03d}", count);
  } else {
    *outType = type;
    *outId = id;
  }
}

void CoinRewardData::GrantReward(ResourceItemType type, const std::string& id) {
  ResourceItemType sourceType = type;
  std::string sourceId;
  // The id is built from the multiplied count: 25 coins doubled on the lucky wheel give "wh_050",
  // 1500 coins give "wh_1500".
  SourceFor(type, id, Count(), &sourceType, &sourceId);
  CoinManager* coins = CoinManager::Instance();
  if (!coins) return NoOwner(*this, "coin wallet");
  coins->AddCoin(Count(), sourceType, sourceId);
}

void ExtraMovesRewardData::GrantReward(ResourceItemType, const std::string&) {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return NoOwner(*this, "key-value store");
  // Adds to the stored number, a missing key reading as 0, so grants pile up: 3 stored and 5
  // granted leave 8.
  store->SetInt(EXTRA_MOVE_REWARD_KEY, store->GetInt(EXTRA_MOVE_REWARD_KEY, 0) + Count());
}

void PowerUpRewardData::GrantReward(ResourceItemType, const std::string&) {
  auto& add = RewardOwners::Get().addPowerUpCharge;
  // Calling an empty std::function would throw, so the slot is tested first.
  if (!add) return NoOwner(*this, "power-up owner");
  add(powerUp, Count());
}

std::string CosmeticRewardData::Icon() const {
  if (const ShopItemData* item = CosmeticCatalog::Current().Find(tab, itemName))
    return item->Icon();
  return icon;
}

void CosmeticRewardData::GrantReward(ResourceItemType, const std::string&) {
  ShopItemData* item = CosmeticCatalog::Current().Find(tab, itemName);
  // The formatted text is a temporary that lives until NoOwner returns, which keeps its c_str()
  // valid for the log.
  if (!item) return NoOwner(*this, fmt::format("item \"{}\" in tab \"{}\"", itemName, tab).c_str());
  item->Purchase();
}

std::string UnlimitedLifeRewardData::DisplayValue() const {
  const int minutes = Count();
  if (minutes < 60) return fmt::format("{}m", minutes);
  // Integer division: 119 shows as "1h", 120 as "2h". The grant still passes the full count.
  return fmt::format("{}h", minutes / 60);
}

void UnlimitedLifeRewardData::GrantReward(ResourceItemType, const std::string&) {
  LivesManager* lives = LivesManager::Instance();
  if (!lives) return NoOwner(*this, "lives manager");
  lives->PauseLives(Count());
}

void LuckyWheelRewardData::GrantReward(ResourceItemType, const std::string&) {
  auto& add = RewardOwners::Get().addLuckySpin;
  if (!add) return NoOwner(*this, "lucky wheel");
  add(Count());
}

void WinStreakShieldRewardData::GrantReward(ResourceItemType, const std::string&) {
  auto& add = RewardOwners::Get().addWinStreakShield;
  if (!add) return NoOwner(*this, "win-streak tracker");
  // The slot takes no amount, so one grant makes one call whatever Count() is.
  add();
}

}  // namespace game
