/*
 * Forwards each static query or setting to the world that PhysicsWorld::Current returns and holds
 * no state of its own. Current creates that world on first use if an engine exists, so the null
 * branches cover the case of no engine, where queries report no hit or a count of 0. Arguments
 * pass through unchecked, since PhysicsWorld rejects bad rays, radii and empty buffers itself.
 */
#include "engine/physics/Physics.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, std::span<RaycastHit> buffer, QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, buffer, triggers) : 0;
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                           std::span<SphereCollider*> buffer, QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->OverlapSphere(center, radius, layerMask, buffer, triggers) : 0;
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                           std::span<Collider*> buffer, QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->OverlapSphere(center, radius, layerMask, buffer, triggers) : 0;
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

glm::vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Without an engine this default is returned even after SetGravity, which had no world to store
  // its value in.
  return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& g) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

}  // namespace engine
