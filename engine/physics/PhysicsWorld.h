#pragma once
// The physics engine module: owns the sphere colliders' query structure, moves rigid bodies and
// reports trigger overlaps. Game code normally goes through the Physics façade (Physics.h).
//
// Timing. Everything happens at the fixed physics step (OnFixedStep), in this order: bodies
// integrate and move their transforms; the query structure catches up with every collider added,
// moved (its transform's world pose changed), resized, re-layered or switched to/from trigger
// since the last step; trigger pairs are found and their enter/exit calls delivered. Catching
// up costs what changed, not what exists: each collider's transform and shape fields report
// their changes as they happen (TransformWatcher, ShapeField), and only those colliders are
// looked at and refit. Queries read the structure as of the last step, so a collider added or
// moved since is picked up at the next step: move, wait for one physics step
// (co_await PhysicsStep{}), then cast. SyncTransforms() catches up at once when a caller cannot
// wait. Between integrating and the catch-up, moving bodies' solid spheres are pushed out of the
// static colliders and of each other (see Rigidbody.h).
// Disabling a collider, deactivating its object or destroying it immediately takes it out of
// queries; Destroy() itself acts at the end of the frame, so until then the collider is still
// hit.
//
// Triggers. A pair is checked only when at least one side has a Rigidbody (on its object or an
// ancestor), as is usual, and at least one side is a trigger; colliders of the same body make no
// pair. Touching is not overlapping. OnTriggerEnter/OnTriggerExit go to the enabled components
// implementing ITriggerListener on both colliders' objects. When a collider leaves the world
// (disabled, deactivated, destroyed) the colliders it overlapped hear OnTriggerExit at once; it
// hears nothing itself. All layers interact.
//
// A collider's attached body follows the hierarchy: it is looked up again whenever the collider
// or a body is enabled and whenever the collider's transform changes (reparenting included).
//
// Modules are best installed at start-up; Current() installs one lazily for tests and tools, which
// must not happen from inside another module's frame callback.
#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BoxCollider;
class Collider;
class GameObject;
class MeshCollider;
class Rigidbody;
class SphereBvh;
class SphereCollider;
class Transform;
class TriggerTracker;
struct TriggerContact;

// Visits one hit; returns false to stop the query. Borrowed for the duration of one call.
struct HitVisitor {
  void* context;
  bool (*visit)(void* context, const RaycastHit& hit);
};
// Visits one sphere a ray enters: its query id (see ColliderOfId) and the distance to it; returns
// the distance beyond which the query wants nothing more (negative: stop).
struct EntryVisitor {
  void* context;
  float (*visit)(void* context, uint32_t id, float distance);
};
struct ColliderVisitor {
  void* context;
  bool (*visit)(void* context, SphereCollider& collider);
};

class PhysicsWorld : public EngineModule, private TransformWatcher {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world, installed on first use; null without an engine.
  static PhysicsWorld* Current();

  int Order() const override { return 0; }
  void OnFixedStep(float fixedDt) override;
  void OnDetach() override;

  const glm::vec3& gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g) { gravity_ = g; }

  // Brings the query structure up to date with the colliders now, outside the step.
  void SyncTransforms();

  // Rays and overlaps see boxes and meshes as well as spheres (RaycastHit::shape names any kind;
  // RaycastHit::collider only a sphere); RaycastEntries, ColliderOfId and the SphereCollider
  // overlap buffers are about spheres alone.
  // Nearest hit; the direction need not be unit length (a zero direction hits nothing).
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide) const;
  // The nearest buffer.size() hits, sorted by distance; returns how many were written.
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 uint32_t layerMask, std::span<RaycastHit> buffer,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every hit, roughly nearest first (not sorted); returns how many were visited.
  int RaycastEach(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  uint32_t layerMask, HitVisitor visitor,
                  QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every sphere the ray enters within maxDistance, roughly nearest first, with no hit point or
  // normal worked out: for callers that only ask which colliders a ray meets. The visitor
  // narrows the range as it goes (return a distance to see only nearer spheres).
  void RaycastEntries(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, EntryVisitor visitor,
                      QueryTriggers triggers = QueryTriggers::Collide) const;
  // The collider of a query id given to an EntryVisitor; ids are small integers, reused once a
  // collider has left the world.
  SphereCollider* ColliderOfId(uint32_t id) const {
    return id < proxies_.size() ? proxies_[id].collider : nullptr;
  }
  size_t IdCount() const { return proxies_.size(); }
  // Colliders sharing volume with the sphere, in no particular order; at most buffer.size().
  int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                    std::span<SphereCollider*> buffer,
                    QueryTriggers triggers = QueryTriggers::Collide) const;
  int OverlapSphereEach(const glm::vec3& center, float radius, uint32_t layerMask,
                        ColliderVisitor visitor,
                        QueryTriggers triggers = QueryTriggers::Collide) const;
  // Colliders of every kind sharing volume with the sphere; at most buffer.size().
  int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                    std::span<Collider*> buffer,
                    QueryTriggers triggers = QueryTriggers::Collide) const;

  // Where a sphere meets the static colliders (solid spheres without a moving body, boxes,
  // meshes) as of the last catch-up, one contact per sphere, box or triangle touched, appended
  // to `out`. Colliders on `ignore` and its children are left out.
  void StaticContacts(const glm::vec3& center, float radius, const Transform* ignore,
                      std::vector<ShapeContact>& out) const;
  size_t shapeCount() const { return shapes_.size(); }

  size_t colliderCount() const { return colliderCount_; }
  size_t bodyCount() const { return bodies_.size(); }
  const SphereBvh& index() const { return *bvh_; }

  // Called by the components.
  void Register(SphereCollider& c);
  void Unregister(SphereCollider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  Rigidbody* BodyOf(const SphereCollider& c) const;
  // A collider's center, radius or trigger flag was assigned.
  void ShapeChanged(uint32_t id);
  void RegisterShape(BoxCollider& c);
  void RegisterShape(MeshCollider& c);
  void UnregisterShape(BoxCollider& c);
  void UnregisterShape(MeshCollider& c);
  // A mesh took new triangles.
  void ShapeReshaped(MeshCollider& c);

 private:
  struct Proxy {
    SphereCollider* collider = nullptr;  // null: a free slot
    const Transform* transform = nullptr;
    const GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    uint64_t stamp = 0;
    glm::vec3 center{0.0f};  // the collider's fields as last seen
    float radius = 0.0f;
    uint32_t layerBit = 0;  // as stored in the index; 0 while the sphere is not finite
    int layer = 0;
    bool trigger = false;
    bool inIndex = false;
    bool warned = false;
    bool queued = false;              // in dirty_; kept when the slot is freed and reused
    uint32_t bodySlot = 0xffffffffu;  // place in bodyProxies_, while it has a body
    uint32_t watch = 0xffffffffu;     // its transform's entry in watches_
    uint32_t nextOnTransform = 0xffffffffu;
  };
  // A transform with colliders on it, and the first of them (the rest linked by
  // Proxy::nextOnTransform).
  struct WatchEntry {
    Transform* transform = nullptr;  // null: a free slot
    uint32_t firstProxy = 0xffffffffu;
    bool queued = false;  // in movedWatches_; kept when the slot is freed and reused
  };

  // A box or mesh: scenery, few, so each catch-up looks at all of them.
  struct ShapeProxy {
    Collider* collider = nullptr;
    BoxCollider* box = nullptr;
    MeshCollider* mesh = nullptr;
    uint64_t stamp = 0;
    ColliderPose pose;
    glm::vec3 min{0.0f}, max{0.0f};  // world box
    glm::vec3 boxCenter{0.0f}, boxSize{0.0f};
    uint32_t layerBit = 0;  // 0 until seen, or while not finite
    int layer = 0;
    bool fresh = true;
  };

  void AddShape(Collider& c, BoxCollider* box, MeshCollider* mesh, PhysicsWorld*& world,
                uint32_t& slot);
  void RemoveShape(PhysicsWorld*& world, uint32_t slot);
  void SyncShapes();
  bool ShapeRay(const ShapeProxy& s, const glm::vec3& o, const glm::vec3& d, float bound, float& t,
                glm::vec3& normal) const;
  void ShapeContacts(const ShapeProxy& s, const glm::vec3& c, float r,
                     std::vector<ShapeContact>& out) const;
  void ResolveContacts(float dt);
  void TransformChanged(uint32_t slot) override;
  void Queue(uint32_t id);
  void SetBody(uint32_t id, Rigidbody* body);
  void WatchTransform(uint32_t id);
  void UnwatchTransform(uint32_t id);

  void SyncIndex();
  void Refresh(uint32_t id, Proxy& p, bool insert);
  void UpdateTriggers();
  void RefreshBodiesBelow(Rigidbody& b);
  Rigidbody* FindBody(const SphereCollider& c) const;
  void FillHit(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, uint32_t id,
               float distance, RaycastHit& hit) const;
  void DetachAll();

  std::unique_ptr<SphereBvh> bvh_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> freeProxies_;
  std::vector<uint32_t> bodyProxies_;  // colliders with a body, in no order
  std::vector<uint32_t> dirty_;        // colliders to look at in the next catch-up
  std::vector<WatchEntry> watches_;
  std::vector<uint32_t> freeWatches_;
  std::vector<uint32_t> movedWatches_;
  std::vector<ShapeProxy> shapes_;
  mutable std::vector<ShapeContact> scratchContacts_;  // borrowed by one call at a time
  std::vector<TriggerContact> contacts_;
  std::vector<Rigidbody*> bodies_;
  size_t colliderCount_ = 0;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
