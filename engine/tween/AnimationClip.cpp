/*
 * Gives the time a clip plays for: a positive length wins, otherwise the latest key or event, at
 * least 0.
 */
#include "engine/tween/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::Duration() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const AnimationTrack& t : tracks) end = std::max(end, t.curve.EndTime());
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  return end;
}

}  // namespace engine
