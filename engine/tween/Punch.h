#pragma once
// The shapes of punch and shake tweens, as functions of the eased progress.
#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

// A punch's offset as a fraction of the punch vector: it swings towards the
// punch and back `vibrato` times with a shrinking amplitude; `elasticity`
// (0..1) scales the swings past the start. Exactly 0 at t <= 0 and t >= 1.
float PunchFactor(float t, float vibrato, float elasticity);

// A shake's offset as a fraction of its strength: a smooth random walk
// through `segments` points picked from `seed`, fading out, exactly 0 at the
// ends.
glm::vec3 ShakeOffset(float t, float segments, uint32_t seed);

}  // namespace engine
