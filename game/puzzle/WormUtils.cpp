/*
 * Resamples a worm's body by walking its curve from the tail and turning each sample into a white
 * spline point of size 1.
 */
#include "game/puzzle/WormUtils.h"

#include "engine/spline/Spline.h"
#include "game/puzzle/Worm.h"

namespace game {

std::vector<engine::SplinePoint> WormUtils::ClipPoints(const Worm& worm) {
  std::vector<engine::SplinePoint> out;
  const int n = 2 * worm.PointCount();
  if (n <= 0) return out;
  const engine::Spline& spline = worm.LocalSpline();
  // There are n - 1 gaps, so the last point lands a full length from the tail: 3 points and length
  // 5 give n = 6, spacing 1.
  const float spacing = n > 1 ? worm.Length() / static_cast<float>(n - 1) : 0.0f;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float percent =
        spline.Travel(static_cast<float>(worm.TailPercent()), spacing * static_cast<float>(i));
    const engine::SplineSample s = spline.Evaluate(percent);
    engine::SplinePoint p;
    p.position = s.position;
    p.tangent = s.forward;
    p.normal = s.up;
    p.size = 1.0f;
    p.color = glm::vec4(1.0f);
    out.push_back(p);
  }
  return out;
}

}  // namespace game
