/*
 * Turns a GameState into text. A value within the enum indexes a constant table; another value is
 * written as a number into a string held in a slot of the current GameContext.
 */
#include "game/core/GameState.h"

#include <array>
#include <string>

#include "game/core/GameContext.h"

namespace game {

std::string_view GameStateName(GameState state) {
  // The order must follow the enum's numbers, because the value is the index: 1 gives
  // "LevelLoading", 12 the last entry. A new state needs its name at the matching position and a
  // larger array size.
  static constexpr std::array<std::string_view, 13> kNames = {"Starting",
                                                              "LevelLoading",
                                                              "LevelLoaded",
                                                              "Playing",
                                                              "Paused",
                                                              "RestartLevel",
                                                              "LevelCompleted",
                                                              "LevelFailed",
                                                              "IslandMeta",
                                                              "HomeScreen",
                                                              "ChallengeLevelFailed",
                                                              "ChallengeLevelCompleted",
                                                              "ChallengeStageCompleted"};
  const int i = static_cast<int>(state);
  if (i >= 0 && i < static_cast<int>(kNames.size())) return kNames[static_cast<size_t>(i)];
  // Kept by the run, so the text outlives this call.
  struct OutOfRangeName {
    std::string text;
  };
  std::string& number = GameContext::Current().Slot<OutOfRangeName>().text;
  // Overwrites the text of the previous out-of-range value in this context, so a caller that keeps
  // such a name across calls must copy it.
  number = std::to_string(i);
  return number;
}

}  // namespace game
