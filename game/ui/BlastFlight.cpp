/*
 * Moves a set of icons along a two-leg path and pays out a count as they land. Fly is a coroutine
 * that shares one timer between the icons: each frame it places them with PositionAt, then
 * releases and removes those whose duration is over. CoinPerIcon fixes the share a landing pays,
 * and what the shares leave is credited after the loop.
 */
#include "game/ui/BlastFlight.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

int BlastFlight::IconCount(int count) {
  return count > 0 ? std::min(count, MAX_ICON_COUNT) : 0;
}

int BlastFlight::CoinPerIcon(int count) {
  const int icons = IconCount(count);
  if (icons == 0) return 0;
  // Rounding up means the last icons may pay nothing: 45 over 30 icons gives 2 each, so 22
  // landings pay 44 and the final credit pays 1.
  return static_cast<int>(std::ceil(static_cast<double>(count) / static_cast<double>(icons)));
}

glm::vec3 BlastFlight::PositionAt(const engine::AnimationCurve& curve, const Icon& icon,
                                  const glm::vec3& target, float timer) {
  // A duration of zero or less counts as finished, which avoids dividing by zero. Progress 0.25 is
  // halfway to the scatter point and 0.75 halfway from there to the counter; the clamps hold an
  // overshooting curve at the ends.
  const float p = curve.Evaluate(icon.duration > 0.0f ? timer / icon.duration : 1.0f);
  if (p < 0.5f)
    return glm::mix(icon.startPosition, icon.targetPosition, std::clamp(2.0f * p, 0.0f, 1.0f));
  return glm::mix(icon.targetPosition, target, std::clamp(2.0f * p - 1.0f, 0.0f, 1.0f));
}

engine::Routine BlastFlight::Fly(
    std::vector<Icon> icons, glm::vec3 target, int count, engine::AnimationCurve curve,
    std::function<void(const engine::Ref<engine::GameObject>&)> release,
    std::function<void(int)> credit) {
  const int coinPerIcon = CoinPerIcon(count);
  int coinsToAdd = count;
  float timer = 0.0f;
  while (!icons.empty()) {
    timer += engine::Time::deltaTime();
    // Walking backwards lets erase shift only icons already handled this frame.
    for (size_t i = icons.size(); i-- > 0;) {
      Icon& icon = icons[i];
      if (engine::GameObject* object = icon.object.get())
        UIWorldPosition::Place(object->transform(), PositionAt(curve, icon, target, timer));
      if (timer < icon.duration) continue;
      // Release must come before erase, because icon refers to the element being removed.
      release(icon.object);
      icons.erase(icons.begin() + static_cast<std::ptrdiff_t>(i));
      if (coinsToAdd >= coinPerIcon) {
        coinsToAdd -= coinPerIcon;
        credit(coinPerIcon);
      }
    }
    // There is no wait once the last icon is gone, so the remainder is credited in the same frame
    // as the last landing.
    if (!icons.empty()) co_await engine::NextFrame{};
  }
  credit(coinsToAdd);
  co_await engine::Seconds{END_WAIT};
}

}  // namespace game
