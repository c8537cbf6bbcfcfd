#pragma once
// The pixel probes the game's screenshot tests share.
#include <cstdint>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"

namespace gametest {

// At a screen point (from the bottom-left corner); the image's first row is the top.
inline glm::ivec3 At(const engine::Image& img, int x, int y) {
  const uint8_t* p = img.Pixel(x, img.height - 1 - y);
  return {p[0], p[1], p[2]};
}

inline bool Near(glm::ivec3 pixel, glm::vec4 color, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(pixel[i] - static_cast<int>(color[i] * 255.0f + 0.5f)) > tolerance) return false;
  return true;
}

}  // namespace gametest
