#pragma once
// What one run of a challenge shares between its intro, its mode and its
// result screens, kept in the run's context.
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"

namespace game {

struct ChallengeRun {
  // A continue has been taken in this run: the next failure offers a retry.
  bool adWatched = false;
  // The intro has faded out: the clock starts, the stock refills.
  engine::Event<> challengeLevelClosed;

  // The lucky wheel opens for a challenge's reward and adds `spins` of
  // progress (0 for a reward that is not a lucky spin); its closing leads
  // home with the menu. Unset: no wheel in the scene.
  std::function<void(glm::vec3 from, int spins)> wheelChallengeReward;

  static ChallengeRun& Get();
};

}  // namespace game
