#pragma once
// Levels for comparing the two solvability tests and for timing them: the
// bare worms of a level file, at its start or part-way through a game. A
// game part-way is reached as a player would get there: worms go one at a
// time, each free (its tap's ray meets nothing) when it goes, in a shuffled
// order; the last few to go are still crawling out (their spheres still on),
// the others are gone from the physics world.
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/util/Random.h"
#include "game/puzzle/LevelFile.h"
#include "game/puzzle/Worm.h"
#include "tests/support/PuzzleWorld.h"

namespace puzzletest {

// The same worms with heads and tails swapped, for about `share` of them: a
// realistic layout that is often no longer solvable.
inline std::vector<game::LevelFileWorm> TurnedRound(std::vector<game::LevelFileWorm> layout,
                                                    engine::Random& random, float share) {
  for (game::LevelFileWorm& w : layout) {
    if (w.points.size() < 2 || random.Value() >= share) continue;
    std::reverse(w.points.begin(), w.points.end());
    w.forward = glm::normalize(w.points[0] - w.points[1]);
  }
  return layout;
}

struct SolvabilityState {
  std::vector<engine::Ref<game::Worm>> worms;
  int count = 0;  // worms still on the level

  // The level's bare worms, all in place; rays reach across its box.
  explicit SolvabilityState(const std::vector<game::LevelFileWorm>& layout) {
    worms = LayBareWorms(layout);
    count = static_cast<int>(worms.size());
  }
  ~SolvabilityState() {
    for (auto& w : worms)
      if (w) engine::DestroyImmediate(&w->gameObject());
  }
  SolvabilityState(const SolvabilityState&) = delete;
  SolvabilityState& operator=(const SolvabilityState&) = delete;

  // Takes worms out as play would until `share` of them are gone (fewer when
  // the level locks up first).
  void PlayOut(float share, engine::Random& random, int stillCrawling = 3) {
    const int target = static_cast<int>(std::lround(share * static_cast<float>(worms.size())));
    std::vector<game::Worm*> order;
    for (auto& w : worms) order.push_back(w.get());
    for (size_t i = order.size(); i > 1; --i)
      std::swap(order[i - 1], order[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    int gone = static_cast<int>(worms.size()) - count;
    for (bool progress = true; progress && gone < target;) {
      progress = false;
      for (game::Worm* w : order) {
        if (gone >= target) break;
        if (w->IsReleased()) continue;
        engine::RaycastHit hit;
        if (!w->CanReleased(hit)) continue;
        if (target - gone <= stillCrawling)
          w->Release();
        else
          w->Disable(false);
        ++gone;
        --count;
        progress = true;
      }
    }
    engine::Physics::SyncTransforms();
  }
};

}  // namespace puzzletest
