#pragma once
// Small flat levels for the scenarios, laid out in the plane z = 0 that the
// camera faces. Each names what it is built to show.
#include <vector>

#include "tests/game/harness/GameHarness.h"

namespace gametest::levels {

using H = GameHarness;

// Worm 0 lies across the way of worm 1 and is itself free: a tap on worm 1
// crawls it up to worm 0, and it stays there, since worm 0 can still leave.
inline std::vector<game::LevelFileWorm> StayingPair(float y = 0.0f) {
  return {H::StraightWorm({1, y, 0}, {1, 0, 0}), H::StraightWorm({0, y + 5, 0}, {0, -1, 0})};
}

// Worm 1 crawls down onto worm 0's bend, which would leave it right in front
// of worm 0's head: the two would block each other, so worm 1 crawls back.
inline std::vector<game::LevelFileWorm> CrawlBackPair(float y) {
  return {H::PathWorm({{2, y + 2, 0}, {2, y + 1, 0}, {2, y, 0}, {1, y, 0}, {0, y, 0}, {-1, y, 0}},
                      {-1, 0, 0}),
          H::StraightWorm({0, y + 5, 0}, {0, -1, 0})};
}

inline game::LevelFile StayAndCrawlBack() {
  std::vector<game::LevelFileWorm> worms = StayingPair(0.0f);
  for (auto& w : CrawlBackPair(-10.0f)) worms.push_back(w);
  return H::MakeLevel("Level_Blocked", std::move(worms));
}

// The staying pair and three free worms around it (pair first).
inline game::LevelFile Resume() {
  std::vector<game::LevelFileWorm> worms = StayingPair(0.0f);
  worms.push_back(H::StraightWorm({6, 3, 0}, {1, 0, 0}));
  worms.push_back(H::StraightWorm({-6, 3, 0}, {-1, 0, 0}));
  worms.push_back(H::StraightWorm({0, -4, 0}, {0, -1, 0}));
  return H::MakeLevel("Level_Resume", std::move(worms));
}

}  // namespace gametest::levels
