#pragma once
// A walking capsule moved by the game, not by forces: Move(delta) goes as far as the static
// colliders (solid spheres without a moving body, boxes, meshes) let it, sliding along what it
// meets, stepping up ledges no higher than `stepOffset` and not climbing slopes steeper than
// `slopeLimit`, and reports whether it stands on walkable ground. Gravity is the caller's: add it
// to the delta. The capsule stands upright along world +y around the object's position plus
// `center`; the object's rotation and scale do not turn or size it.
//
// How a move goes: when standing on ground, lifted by the step offset; then across; then down by
// the lift plus any fall. Each leg goes in short steps, each pushed out of what it reaches. A
// surface steeper than the slope limit, or met higher than a step above the feet while going
// across, pushes only sideways, so it stops the capsule instead of lifting it. A move that ends
// off walkable ground after a lift is made again without one.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace engine {

class PhysicsWorld;

enum CollisionFlags : uint32_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

class CharacterController final : public Component {
 public:
  CharacterController() = default;
  CharacterController(const CharacterController& o)
      : Component(o),
        center(o.center),
        radius(o.radius),
        height(o.height),
        stepOffset(o.stepOffset),
        slopeLimit(o.slopeLimit),
        skinWidth(o.skinWidth) {}

  glm::vec3 center{0.0f, 1.0f, 0.0f};  // of the capsule, from the object's position
  float radius = 0.5f;
  float height = 2.0f;       // end to end, at least 2 * radius
  float stepOffset = 0.3f;   // highest ledge climbed by walking
  float slopeLimit = 45.0f;  // degrees from level; steeper ground is a wall
  float skinWidth = 0.08f;   // ground this close below the capsule still counts

  // Moves the object by up to `delta` (world units); returns what was touched (CollisionFlags).
  // A NaN or infinite delta is ignored, with one warning.
  uint32_t Move(const glm::vec3& delta);
  bool isGrounded() const { return grounded_; }
  uint32_t collisionFlags() const { return flags_; }

 private:
  glm::vec3 Travel(PhysicsWorld& world, glm::vec3 pos, const glm::vec3& motion, int kind,
                   float stepTop, uint32_t& flags) const;
  glm::vec3 Resolve(PhysicsWorld& world, glm::vec3 pos, int kind, float stepTop,
                    uint32_t& flags) const;
  bool GroundBelow(PhysicsWorld& world, const glm::vec3& pos) const;
  void Spheres(const glm::vec3& pos, std::vector<glm::vec3>& out, float& r) const;

  mutable std::vector<ShapeContact> contacts_;
  mutable std::vector<glm::vec3> spheres_;
  uint32_t flags_ = 0;
  bool grounded_ = false;
  bool warned_ = false;
};

}  // namespace engine
