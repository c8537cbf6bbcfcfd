#pragma once
// What the game's screenshot tests share: pixel probes and a small level of six free worms.
#include <cstdint>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "tests/game/harness/GameHarness.h"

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

// Six free worms in rows: the level pays 2 coins.
inline game::LevelFile SixWorms() {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 6; ++i) {
    const float y = -7.5f + 3.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(GameHarness::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return GameHarness::MakeLevel("Level_Six", std::move(worms));
}

}  // namespace gametest
