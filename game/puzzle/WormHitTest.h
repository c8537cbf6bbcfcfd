#pragma once
// Which worm a tap ray meets, tested against what is drawn: the body tube,
// the head and its eyes, as their meshes were last built. The collision
// spheres are sized and spaced for the blocking rays and leave the drawn
// body uncovered between neighbours (spheres of radius 0.5 about one unit
// apart pinch to nothing half-way), so taps must not go by them alone.
#include <cstdint>

#include "engine/camera/Ray.h"

namespace game {

class Level;
class Worm;

namespace WormHitTest {

// Nearest hit of the ray on the drawn worm, within maxDistance; false for a
// miss or a worm with nothing drawn.
bool RaycastDrawn(const Worm& worm, const engine::Ray& ray, float maxDistance, float& distance);

// The tappable worm of the level whose drawing the ray meets first: on the
// level, not released, with its collision spheres switched on (a worm on its
// way out is passed through, as the physics ray does), and its collider on a
// layer of `layerMask`. Null when the ray meets none.
Worm* PickDrawn(const Level& level, const engine::Ray& ray, float maxDistance, uint32_t layerMask,
                float& distance);

}  // namespace WormHitTest
}  // namespace game
