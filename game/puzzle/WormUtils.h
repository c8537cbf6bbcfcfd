#pragma once
#include <vector>

#include "engine/spline/SplinePoint.h"

namespace game {

class Worm;

class WormUtils {
 public:
  // The worm's current body resampled into 2 * PointCount points evenly
  // spaced over its length from the tail; empty for a worm without points.
  static std::vector<engine::SplinePoint> ClipPoints(const Worm& worm);
};

}  // namespace game
