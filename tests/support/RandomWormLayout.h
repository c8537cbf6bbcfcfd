#pragma once
// Random worm layouts on a unit grid, for comparing the two solvability tests
// and for the puzzle's benchmarks. Worms are
// self-avoiding walks in a box of cells that never share a cell; each head
// points along one of the six axes.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_set>
#include <vector>

#include "engine/util/Random.h"
#include "game/puzzle/LevelFile.h"

namespace puzzletest {

struct LayoutOptions {
  int worms = 10;
  int box = 6;  // cells per side
  int minPoints = 2;
  int maxPoints = 6;
  // Heads point along their last step (outwards) this often, else any axis.
  float straightHeads = 0.5f;
};

inline std::vector<game::LevelFileWorm> RandomWormLayout(engine::Random& random,
                                                         const LayoutOptions& o) {
  static const std::array<glm::ivec3, 6> kAxes = {glm::ivec3{1, 0, 0}, glm::ivec3{-1, 0, 0},
                                                  glm::ivec3{0, 1, 0}, glm::ivec3{0, -1, 0},
                                                  glm::ivec3{0, 0, 1}, glm::ivec3{0, 0, -1}};
  auto key = [&](glm::ivec3 c) { return (c.x * 4096 + c.y) * 4096 + c.z; };
  auto inside = [&](glm::ivec3 c) {
    return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < o.box && c.y < o.box && c.z < o.box;
  };
  std::unordered_set<int64_t> taken;
  std::vector<game::LevelFileWorm> out;
  for (int attempt = 0; attempt < o.worms * 20 && static_cast<int>(out.size()) < o.worms;
       ++attempt) {
    glm::ivec3 c{random.Range(0, o.box), random.Range(0, o.box), random.Range(0, o.box)};
    if (taken.count(key(c))) continue;
    const int want = random.Range(o.minPoints, o.maxPoints + 1);
    std::vector<glm::ivec3> cells{c};
    std::unordered_set<int64_t> mine{key(c)};
    while (static_cast<int>(cells.size()) < want) {
      bool grown = false;
      for (int tries = 0; tries < 8 && !grown; ++tries) {
        const glm::ivec3 n = cells.back() + kAxes[static_cast<size_t>(random.Range(0, 6))];
        if (!inside(n) || taken.count(key(n)) || mine.count(key(n))) continue;
        cells.push_back(n);
        mine.insert(key(n));
        grown = true;
      }
      if (!grown) break;
    }
    if (cells.size() < 2) continue;
    for (const glm::ivec3& cell : cells) taken.insert(key(cell));
    // The walk's end is the head.
    game::LevelFileWorm w;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) w.points.push_back(glm::vec3(*it));
    const glm::ivec3 last = cells.back() - cells[cells.size() - 2];
    const glm::ivec3 axis =
        random.Value() < o.straightHeads ? last : kAxes[static_cast<size_t>(random.Range(0, 6))];
    w.forward = glm::vec3(axis);
    w.up = axis.y != 0 ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
    out.push_back(std::move(w));
  }
  return out;
}

// Rows of straight worms, each blocked by the next one in its row and listed
// from the front of the row (the worm every other one blocks first): the order
// in which a pass over the list frees one worm per row and pass.
inline std::vector<game::LevelFileWorm> BlockingChains(int rows, int perRow) {
  std::vector<game::LevelFileWorm> out;
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j < perRow; ++j) {
      game::LevelFileWorm w;
      const glm::vec3 head{3.0f * static_cast<float>(j) + 1.0f, 3.0f * static_cast<float>(r), 0.0f};
      w.points = {head, head - glm::vec3(1, 0, 0)};
      w.forward = {1, 0, 0};
      w.up = {0, 1, 0};
      out.push_back(std::move(w));
    }
  return out;
}

}  // namespace puzzletest
