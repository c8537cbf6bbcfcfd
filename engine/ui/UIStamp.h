#pragma once
// Process-wide change stamps. Caches remember the stamp of what they were
// built from; a fresh stamp on every change means a copied object can never
// be mistaken for its original.
#include <cstdint>

namespace engine::ui {

inline uint64_t NextUIStamp() {
  static uint64_t counter = 0;
  return ++counter;
}

}  // namespace engine::ui
