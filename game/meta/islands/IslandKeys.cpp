/*
 * Limits the islands' saved ints as they are read, and drops a write when there is no key-value
 * store.
 */
#include "game/meta/islands/IslandKeys.h"

#include <climits>

#include "engine/storage/KeyValueStore.h"
#include "game/core/SavedNumbers.h"

namespace game {

// A negative hi is treated as 0, which keeps the range from turning upside down.
int IslandKeys::Read(std::string_view owner, std::string_view key, int hi) {
  return SavedNumbers::ReadInt(owner, key, 0, 0, hi < 0 ? 0 : hi);
}

void IslandKeys::Write(std::string_view key, int value) {
  if (auto* store = engine::KeyValueStore::Instance()) store->SetInt(key, value);
}

}  // namespace game
