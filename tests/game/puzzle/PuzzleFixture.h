#pragma once
// The puzzle tests' fixture: the shared puzzle world (tests/support) with
// worms written by hand and counts of the hub's events.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "tests/support/PuzzleWorld.h"

namespace puzzletest {

// A worm from head to tail, the head pointing along `forward`.
inline game::LevelFileWorm MakeWorm(std::vector<glm::vec3> headToTail, glm::vec3 forward,
                                    glm::vec3 up = {0.0f, 0.0f, -1.0f}) {
  game::LevelFileWorm w;
  w.points = std::move(headToTail);
  w.forward = forward;
  w.up = up;
  return w;
}

// A straight worm of `n` points from `head` back along -forward.
inline game::LevelFileWorm Straight(glm::vec3 head, glm::vec3 forward, int n) {
  std::vector<glm::vec3> p;
  for (int i = 0; i < n; ++i) p.push_back(head - forward * static_cast<float>(i));
  glm::vec3 up = std::abs(forward.z) > 0.5f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
  return MakeWorm(std::move(p), forward, up);
}

class PuzzleTest : public ::testing::Test, public PuzzleWorld {
 protected:
  game::Level* LoadLevel(const game::LevelFile& file,
                         game::ChallengeLevelData* challenge = nullptr) {
    game::Level* level = PuzzleWorld::LoadLevel(file, challenge);
    EXPECT_EQ(level->Status(), game::LoadStatus::Loaded);
    return level;
  }

  // Counts of the hub's worm and level events.
  struct Counts {
    int clicked = 0, released = 0, moved = 0, bumped = 0, disabled = 0;
    int loaded = 0, completed = 0, failed = 0;
  };
  void CountEvents() {
    subs.push_back(hub->OnWormClicked.AddListener([this](game::Worm*) { ++counts.clicked; }));
    subs.push_back(hub->OnWormReleased.AddListener([this](game::Worm*) { ++counts.released; }));
    subs.push_back(hub->OnWormMoved.AddListener([this](game::Worm*) { ++counts.moved; }));
    subs.push_back(hub->OnWormBumped.AddListener([this](game::Worm*) { ++counts.bumped; }));
    subs.push_back(hub->OnWormDisabled.AddListener([this](game::Worm*) { ++counts.disabled; }));
    subs.push_back(hub->OnLevelLoaded.AddListener([this](game::Level*) { ++counts.loaded; }));
    subs.push_back(hub->OnLevelCompleted.AddListener([this](game::Level*) { ++counts.completed; }));
    subs.push_back(hub->OnLevelFailed.AddListener([this](game::Level*) { ++counts.failed; }));
  }

  Counts counts;
  std::vector<engine::Subscription> subs;
};

}  // namespace puzzletest
