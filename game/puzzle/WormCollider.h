#pragma once
// A worm's body for the blocking rays: a row of trigger spheres laid along the
// curve from tail to head. It sits on its own object, a direct child of the
// worm's object at the worm's origin, on the worm-collider layer (6), so the
// worm of a hit sphere is the Worm on the hit object's parent.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SphereCollider;
}

namespace game {

class Worm;

class WormCollider : public engine::Component {
 public:
  WormCollider() = default;
  // A template's copy keeps the resolution; the spheres are made per worm.
  WormCollider(const WormCollider& o) : Component(o), resolution(o.resolution) {}

  // Spheres per unit of worm length.
  float resolution = 1.0f;
  // Read only by GetDirectionList; nothing fills it.
  std::vector<glm::vec3> directions;

  // Makes the spheres: round(Length * resolution) of them, at least two (a
  // body shorter than 1.5 units gets two, at most one unit apart).
  void Initialize(Worm* worm);
  // Lays the spheres from curve distance `start`; nothing while switched off.
  void UpdatePositions(float start);
  // Switches the spheres (and the collider object) on or off.
  void Toggle(bool on);
  // Worm-local centre of the last sphere (the head end).
  glm::vec3 HeadCollPos() const;
  bool IsEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool on) { isEnabled_ = on; }
  // 0 when |directions[index].x| is exactly 1, else 1 when |y| is, else 2.
  int GetDirectionList(int index) const;

  const std::vector<engine::SphereCollider*>& Colliders() const { return colliders_; }
  float Radius() const { return radius_; }
  float Step() const { return step_; }

 private:
  std::vector<engine::SphereCollider*> colliders_;
  engine::Ref<Worm> worm_;
  float radius_ = 0.5f;
  float step_ = 0.0f;
  bool isEnabled_ = true;
};

}  // namespace game
