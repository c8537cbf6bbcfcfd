#pragma once
// Queries against the current engine's colliders: spheres, and the boxes and meshes of the
// scenery where a query says so. They read the world as of the last
// physics step (see PhysicsWorld.h for the timing). Without an engine nothing is hit.
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <type_traits>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class SphereCollider;

class Physics {
 public:
  static constexpr float kInfinity = PhysicsWorld::kInfinity;

  // Nearest hit. A ray never reports a collider that contains its origin.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // The nearest buffer.size() hits into the caller's buffer, sorted by distance; returns how many
  // were written. To see every hit whatever their number, use RaycastEach.
  static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, std::span<RaycastHit> buffer,
                        QueryTriggers triggers = QueryTriggers::Collide);
  // Calls fn(const RaycastHit&) for every hit, roughly nearest first but not sorted. fn may
  // return bool (false stops) or nothing. Returns the number of hits visited.
  template <class F>
  static int RaycastEach(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         uint32_t layerMask, F&& fn,
                         QueryTriggers triggers = QueryTriggers::Collide) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return 0;
    return w->RaycastEach(origin, direction, maxDistance, layerMask,
                          HitVisitor{&fn, &Call<std::remove_reference_t<F>, const RaycastHit&>},
                          triggers);
  }
  // Every sphere the ray enters within maxDistance, as fn(uint32_t id, float
  // distance) -> float: no hit point or normal, the collider by PhysicsWorld::ColliderOfId(id).
  // fn returns the distance beyond which it wants nothing more (negative stops).
  template <class F>
  static void RaycastEntries(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             uint32_t layerMask, F&& fn,
                             QueryTriggers triggers = QueryTriggers::Collide) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return;
    using Fn = std::remove_reference_t<F>;
    w->RaycastEntries(origin, direction, maxDistance, layerMask,
                      EntryVisitor{&fn,
                                   [](void* c, uint32_t id, float t) {
                                     return static_cast<float>((*static_cast<Fn*>(c))(id, t));
                                   }},
                      triggers);
  }
  // Colliders sharing volume with the sphere (touching is not overlapping), in no particular
  // order; returns how many were written, at most buffer.size().
  static int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                           std::span<SphereCollider*> buffer,
                           QueryTriggers triggers = QueryTriggers::Collide);
  // The same over colliders of every kind (spheres, boxes, meshes).
  static int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                           std::span<Collider*> buffer,
                           QueryTriggers triggers = QueryTriggers::Collide);
  // Calls fn(SphereCollider&) for each sphere; fn may return bool (false stops) or nothing.
  template <class F>
  static int OverlapSphereEach(const glm::vec3& center, float radius, uint32_t layerMask, F&& fn,
                               QueryTriggers triggers = QueryTriggers::Collide) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return 0;
    return w->OverlapSphereEach(
        center, radius, layerMask,
        ColliderVisitor{&fn, &Call<std::remove_reference_t<F>, SphereCollider&>}, triggers);
  }

  // Brings the query structure up to date now rather than at the next step.
  static void SyncTransforms();
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);

 private:
  template <class F, class Arg>
  static bool Call(void* fn, Arg arg) {
    F& f = *static_cast<F*>(fn);
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Arg>>) {
      f(arg);
      return true;
    } else {
      return static_cast<bool>(f(arg));
    }
  }
};

}  // namespace engine
