#pragma once
// Implemented by components that want to hear about trigger overlaps on their object:
//   class Pickup : public engine::Component, public engine::ITriggerListener { ... };
// Calls come from the physics step; see PhysicsWorld.h for when.
namespace engine {

class SphereCollider;

class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  // `other` is the collider on the far side of the pair.
  virtual void OnTriggerEnter(SphereCollider& /*other*/) {}
  virtual void OnTriggerExit(SphereCollider& /*other*/) {}
};

}  // namespace engine
