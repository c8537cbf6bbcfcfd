#pragma once
// Query options shared by the physics queries.
#include <cstdint>

namespace engine {

// Whether a query reports trigger colliders. Triggers are reported unless asked otherwise.
enum class QueryTriggers { Collide, Ignore };

inline constexpr uint32_t kAllLayers = 0xffffffffu;

// The mask bit of a layer (layer 6 -> 64). Layers outside 0..31 count as layer 0.
constexpr uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? 1u << layer : 1u;
}

}  // namespace engine
