#pragma once
// The flight of one coin or gem blast, shared by both effects: up to
// MAX_ICON_COUNT icons burst from a point to scatter points, then fly to the
// counter. Each of the first icons to land credits an equal share (the count
// divided by the icons, rounded up) while that much is left; whatever is left
// is credited when the last one has landed, so the credits always add up to
// the count.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
}

namespace game {

class BlastFlight {
 public:
  static constexpr int MAX_ICON_COUNT = 30;
  // Seconds of game time the routine waits after the last credit.
  static constexpr float END_WAIT = 0.5f;

  struct Icon {
    engine::Ref<engine::GameObject> object;
    glm::vec3 startPosition{0.0f};
    glm::vec3 targetPosition{0.0f};  // the scatter point
    float duration = 1.0f;
  };

  // Icons flown and what each of the first to land credits; none for a count of 0 or less.
  static int IconCount(int count);
  static int CoinPerIcon(int count);

  // Where an icon is `timer` seconds into its flight: the curve's progress
  // below one half goes from the start to the scatter point, above it on to
  // the counter.
  static glm::vec3 PositionAt(const engine::AnimationCurve& curve, const Icon& icon,
                              const glm::vec3& target, float timer);

  // Flies the icons (placed with UIWorldPosition), hands each landed icon to
  // `release` and each credit to `credit`; runs on scaled game time.
  static engine::Routine Fly(std::vector<Icon> icons, glm::vec3 target, int count,
                             engine::AnimationCurve curve,
                             std::function<void(const engine::Ref<engine::GameObject>&)> release,
                             std::function<void(int)> credit);
};

}  // namespace game
