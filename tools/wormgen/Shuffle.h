#pragma once
// The generator's Fisher-Yates shuffle, drawn with the engine's integer range
// so that a seed gives the same level everywhere.
#include <utility>

#include "engine/util/Random.h"

namespace wormgen {

template <class Container>
Container& Shuffle(Container& items, engine::Random& rng) {
  const int n = static_cast<int>(items.size());
  for (int i = n - 1; i >= 1; --i) {
    const int j = rng.Range(0, i + 1);
    using std::swap;
    swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
  }
  return items;
}

}  // namespace wormgen
