#include "game/meta/islands/MetaUIRules.h"

#include <algorithm>

namespace game {

MetaUIState MetaUIRules::OnFocus(bool islandCompleted, int reserve) {
  return islandCompleted || reserve <= 0 ? MetaUIState::BulletCompleted : MetaUIState::Shoot;
}

std::optional<MetaUIState> MetaUIRules::OnBulletCount(MetaUIState current, int count,
                                                      bool islandCompleted, bool onLastRegion,
                                                      int currentTargetHitPoint) {
  if (current == MetaUIState::IslandCompleted) return std::nullopt;
  if (count <= 0) {
    if (!islandCompleted && onLastRegion && currentTargetHitPoint <= 0)
      return MetaUIState::IslandCompleted;
    return MetaUIState::BulletCompleted;
  }
  if (islandCompleted) return MetaUIState::BulletCompleted;
  if (current == MetaUIState::Shoot) return std::nullopt;
  return MetaUIState::Shoot;
}

int MetaUIRules::NavigateTo(int current, bool toRight, int n) {
  return std::clamp(current + (toRight ? 1 : -1), 0, std::max(n - 1, 0));
}

}  // namespace game
