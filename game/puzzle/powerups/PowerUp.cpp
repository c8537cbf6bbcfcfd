/*
 * Keeps a power-up's charges, purchases and introduction flag in the key-value store, and derives
 * the coin price from the purchases. Changes to charges follow one path: read the stored count,
 * adjust it, write it back, then tell the listeners, who can therefore read the new value.
 */
#include "game/puzzle/powerups/PowerUp.h"

#include <limits>

#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/SavedNumbers.h"
#include "game/puzzle/PuzzleSeams.h"

namespace game {
namespace {

constexpr int kMaxStored = std::numeric_limits<int>::max();

// Without a store the write is dropped.
void Store(const std::string& key, int value) {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) store->SetInt(key, value);
}

}  // namespace

std::string PowerUp::Title() const {
  constexpr std::string_view prefix = "powerup_";
  const std::string& name = tuning_.powerUpName;
  // Matches at the start only: "powerup_x" gives "x", while "my_powerup_x" stays whole.
  if (name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
  return name;
}

// The level is read at each call, so purchases count afresh, and the price falls back to its base,
// once the player reaches a new level.
std::string PowerUp::PrefKeyLevelBoughtCount() const {
  return tuning_.assetName + "_" + std::to_string(GameManager::PlayerLevel());
}

void PowerUp::Activate() {
  if (OnActivate.ListenerCount() > 0) OnActivate.Raise();
  if (auto& notify = PuzzleSeams::Get().notifyPowerUpUse) {
    GameManager* manager = GameManager::Instance();
    notify(*this, manager ? manager->CurrentLevel().get() : nullptr);
  }
}

int PowerUp::GetChargeCount() const {
  chargeCount_ = SavedNumbers::ReadInt("PowerUp", PrefKeyChargeCount(), 1, 0, kMaxStored);
  return chargeCount_;
}

void PowerUp::UpdateChargeCount() {
  GetChargeCount();
  if (OnChargeCountChanged.ListenerCount() > 0) OnChargeCountChanged.Raise();
}

void PowerUp::AddCharge(int count) {
  // Summed in 64 bits so a large count can't overflow before the clamp; 2 charges and a count of
  // -5 give 0.
  const int64_t total = static_cast<int64_t>(GetChargeCount()) + count;
  chargeCount_ = static_cast<int>(std::clamp<int64_t>(total, 0, kMaxStored));
  Store(PrefKeyChargeCount(), chargeCount_);
  if (OnChargeCountChanged.ListenerCount() > 0) OnChargeCountChanged.Raise();
}

void PowerUp::RemoveCharge(int /*count*/) {
  // This read also refreshes chargeCount_, so the decrement below starts from the stored value.
  if (GetChargeCount() <= 0) return;
  --chargeCount_;
  Store(PrefKeyChargeCount(), chargeCount_);
  if (OnChargeCountChanged.ListenerCount() > 0) OnChargeCountChanged.Raise();
}

int PowerUp::GetCurrentLevelBoughtCount() const {
  return SavedNumbers::ReadInt("PowerUp", PrefKeyLevelBoughtCount(), 0, 0, kMaxStored);
}

void PowerUp::SetCurrentLevelBoughtCount(int count) {
  Store(PrefKeyLevelBoughtCount(), std::max(count, 0));
}

int64_t PowerUp::PriceFor(int64_t basePrice, int boughtCount) {
  if (basePrice <= 0 || boughtCount <= 0) return std::max<int64_t>(basePrice, 0);
  // Doubling saturates at the largest value instead of wrapping negative.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t price = basePrice;
  for (int i = 0; i < boughtCount; ++i) {
    // Tested before doubling, since signed overflow is undefined. A base of 100 with 3 purchases
    // gives 200, 400, 800.
    if (price > kMax / 2) return kMax;
    price *= 2;
  }
  return price;
}

int64_t PowerUp::GetCurrentPrice() const {
  return PriceFor(tuning_.basePrice, GetCurrentLevelBoughtCount());
}

bool PowerUp::IntroShown() const {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // With no store the introduction counts as not yet shown.
  return store && store->GetInt(PrefKeyIntroShown(), 0) != 0;
}

void PowerUp::MarkIntroShown() {
  Store(PrefKeyIntroShown(), 1);
}

}  // namespace game
