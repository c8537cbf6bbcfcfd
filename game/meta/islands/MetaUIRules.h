#pragma once
// The island screen's decisions, as plain functions of what the screen knows.
#include <optional>

namespace game {

enum class MetaUIState { Start = 0, Shoot = 1, IslandCompleted = 2, BulletCompleted = 3 };

struct MetaUIRules {
  // When the camera settles on an island.
  static MetaUIState OnFocus(bool islandCompleted, int reserve);
  // When the worms not yet landed change to `count`; nothing when the state stays.
  static std::optional<MetaUIState> OnBulletCount(MetaUIState current, int count,
                                                  bool islandCompleted, bool onLastRegion,
                                                  int currentTargetHitPoint);
  // The arrows for island `index` of `n`.
  static bool ShowLeftArrow(int index) { return index > 0; }
  static bool ShowRightArrow(int index, int n) { return index < n - 1; }
  // The reserve's fill: reserve / total within 0..1; over a total of 0, full for a positive
  // reserve and empty otherwise.
  static float Fill(int reserve, int total);
  // Where an arrow leads from `current`, kept within the chain.
  static int NavigateTo(int current, bool toRight, int n);
};

}  // namespace game
