/*
 * Looks up the current stage's file, checking the index first because LevelCompleted raises it
 * without a bound.
 */
#include "game/puzzle/ChallengeLevelData.h"

#include "engine/core/Log.h"

namespace game {

std::optional<std::filesystem::path> ChallengeLevelData::GetLevel() const {
  if (stageLevelCount < 0 || stageLevelCount >= static_cast<int>(levels.size())) {
    // Stages are reported counting from 1: index 3 of 3 stages is logged as stage 4.
    engine::log::Error("CHALLENGE::: Challenge {} has no stage {} (it has {} stages)",
                       challengeNumber, stageLevelCount + 1, levels.size());
    return std::nullopt;
  }
  return levels[static_cast<size_t>(stageLevelCount)];
}

}  // namespace game
