/*
 * Maps island progress, worm counts and the present state to a next state, a fill or an island
 * index, keeping nothing between calls.
 */
#include "game/meta/islands/MetaUIRules.h"

#include <algorithm>

namespace game {

MetaUIState MetaUIRules::OnFocus(bool islandCompleted, int reserve) {
  return islandCompleted || reserve <= 0 ? MetaUIState::BulletCompleted : MetaUIState::Shoot;
}

std::optional<MetaUIState> MetaUIRules::OnBulletCount(MetaUIState current, int count,
                                                      bool islandCompleted, bool onLastRegion,
                                                      int currentTargetHitPoint) {
  // Late counts can't replace the next-island face; OnFocus is the way out.
  if (current == MetaUIState::IslandCompleted) return std::nullopt;
  if (count <= 0) {
    // With 5 hit points left on the target, running out of worms gives BulletCompleted instead.
    if (!islandCompleted && onLastRegion && currentTargetHitPoint <= 0)
      return MetaUIState::IslandCompleted;
    return MetaUIState::BulletCompleted;
  }
  if (islandCompleted) return MetaUIState::BulletCompleted;
  if (current == MetaUIState::Shoot) return std::nullopt;
  return MetaUIState::Shoot;
}

float MetaUIRules::Fill(int reserve, int total) {
  if (total == 0) return reserve > 0 ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(reserve) / static_cast<float>(total), 0.0f, 1.0f);
}

int MetaUIRules::NavigateTo(int current, bool toRight, int n) {
  // The inner max keeps the upper bound at 0 for an empty chain, since clamp needs low <= high.
  return std::clamp(current + (toRight ? 1 : -1), 0, std::max(n - 1, 0));
}

}  // namespace game
