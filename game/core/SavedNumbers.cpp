/*
 * Limits stored numbers to a range and logs one error for a value that had to change. ReadInt
 * fetches from the key-value store and goes through the integer Clamp, so a default outside the
 * range is limited and logged too.
 */
#include "game/core/SavedNumbers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

int64_t SavedNumbers::Clamp(std::string_view owner, std::string_view key, int64_t value, int64_t lo,
                            int64_t hi) {
  if (value >= lo && value <= hi) return value;
  // Needs lo <= hi, as std::clamp requires; 12 in 0..10 becomes 10.
  const int64_t used = std::clamp(value, lo, hi);
  engine::log::Error("{}: the stored \"{}\" holds {}, outside {}..{}; using {}", owner, key, value,
                     lo, hi, used);
  return used;
}

double SavedNumbers::Clamp(std::string_view owner, std::string_view key, double value, double lo,
                           double hi) {
  // Not a number fails both comparisons, so it too reaches the error line.
  if (value >= lo && value <= hi) return value;
  // Not a number has no nearest value; the low end stands for it.
  const double used = std::isnan(value) ? lo : std::clamp(value, lo, hi);
  engine::log::Error("{}: the stored \"{}\" holds {}, outside {}..{}; using {}", owner, key, value,
                     lo, hi, used);
  return used;
}

int SavedNumbers::ReadInt(std::string_view owner, std::string_view key, int def, int lo, int hi) {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const int value = store ? store->GetInt(key, def) : def;
  // The narrowing cast loses nothing, because both limits are ints.
  return static_cast<int>(Clamp(owner, key, int64_t{value}, int64_t{lo}, int64_t{hi}));
}

}  // namespace game
