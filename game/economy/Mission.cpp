/*
 * Keeps a mission's activation, progress and reward marks in the key-value store, each under the
 * title plus a suffix. Activate sets its mark and then hands over to the kind's OnActivate.
 * Without a store, reads give 0 or false and writes do nothing.
 */
#include "game/economy/Mission.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"

namespace game {

bool Mission::IsCurrencyABTest() const {
  return !ABTestManager::CurrencyTest.IsControlGroup() && isABTest;
}

void Mission::Activate() {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(Key(PrefKeys::IS_ACTIVATED), 1);
  OnActivate();
}

int Mission::GetSavedProgress() const {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const std::string key = Key(PrefKeys::PROGRESS);
  const int value = store ? store->GetInt(key, 0) : 0;
  if (value < 0) {
    engine::log::Error("Mission: saved progress {} under \"{}\" is below 0; read as 0", value, key);
    return 0;
  }
  return value;
}

void Mission::SaveProgress() const {
  // Stores what Progress() reports at this moment, so a kind must change its counter before
  // calling this.
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(Key(PrefKeys::PROGRESS), Progress());
}

bool Mission::IsRewardObtained() const {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  return store && store->GetInt(Key(PrefKeys::IS_REWARDED), 0) != 0;
}

// Marks the reward as taken and pays nothing itself; paying is left to the caller.
void Mission::ObtainReward() const {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(Key(PrefKeys::IS_REWARDED), 1);
}

bool Mission::IsActivated() const {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  return store && store->GetInt(Key(PrefKeys::IS_ACTIVATED), 0) != 0;
}

}  // namespace game
