#pragma once
// The states of the game-state machine of "Main". LevelLoaded, RestartLevel
// and IslandMeta are declared but never entered: loading goes straight to
// Playing, a restart enters LevelLoading, and the islands are a scene.
#include <string_view>

namespace game {

enum class GameState : int {
  Starting = 0,
  LevelLoading = 1,
  LevelLoaded = 2,
  Playing = 3,
  Paused = 4,
  RestartLevel = 5,
  LevelCompleted = 6,
  LevelFailed = 7,
  IslandMeta = 8,
  HomeScreen = 9,
  ChallengeLevelFailed = 10,
  ChallengeLevelCompleted = 11,
  ChallengeStageCompleted = 12,
};

// "LevelLoading"; an out-of-range value gives its number.
std::string_view GameStateName(GameState state);

}  // namespace game
