/*
 * Keeps spheres in a bounding-volume tree and boxes and meshes in a flat list, moves and separates
 * bodies each fixed step, and answers ray and overlap queries. Sphere changes are queued as proxy
 * ids, and SyncIndex drains the queue into the tree before it refreshes the shapes. A step
 * integrates, syncs, resolves contacts, syncs again and reports trigger pairs; between syncs,
 * queries see the last synced poses. Colliders and bodies are not owned: they and the world point
 * at each other, and those links must be cleared from whichever side goes first.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/SphereBvh.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {
namespace {

// Means "none" for proxy ids, body slots, watch slots and list links. Being the largest uint32_t,
// it fails the size check in ShapeChanged.
constexpr uint32_t kNoProxy = 0xffffffffu;

// Looking the module up costs a scan of the engine's modules; rays are frequent.
Engine* g_cachedEngine = nullptr;
PhysicsWorld* g_cachedWorld = nullptr;

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

SphereBvh::Filter MakeFilter(uint32_t mask, QueryTriggers triggers) {
  return SphereBvh::Filter{mask, triggers == QueryTriggers::Collide};
}

// Unit direction, or false when the ray cannot hit anything.
bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                glm::vec3& unit) {
  // Written as !(x >= 0) so that a NaN distance fails too; 0 and infinity pass. The length test
  // below stops a zero direction before the division. With a unit direction, each t along the ray
  // is a world distance.
  if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0.0f)) return false;
  float len = glm::length(direction);
  if (!(len > 1e-20f)) return false;
  unit = direction / len;
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : bvh_(std::make_unique<SphereBvh>()), triggers_(std::make_unique<TriggerTracker>()) {}

PhysicsWorld::~PhysicsWorld() {
  DetachAll();
}

// Finds or creates the current engine's world. The cache counts only while the same engine is
// current, and DetachAll empties it, so no pointer to a destroyed world stays behind.
PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::TryCurrent();
  if (!e) return nullptr;
  if (e == g_cachedEngine && g_cachedWorld) return g_cachedWorld;
  PhysicsWorld* w = e->GetModule<PhysicsWorld>();
  if (!w) w = &e->AddModule<PhysicsWorld>();
  g_cachedEngine = e;
  g_cachedWorld = w;
  return w;
}

void PhysicsWorld::OnDetach() {
  DetachAll();
}

// Runs from OnDetach and again from the destructor, where the lists are normally empty already.
// Back pointers are cleared before the lists, which are the only way to reach the colliders,
// bodies and transforms; otherwise these would keep pointing at a dead world.
void PhysicsWorld::DetachAll() {
  if (g_cachedWorld == this) {
    g_cachedWorld = nullptr;
    g_cachedEngine = nullptr;
  }
  for (Proxy& p : proxies_)
    if (p.collider) {
      p.collider->world_ = nullptr;
      p.collider->proxy_ = kNoProxy;
    }
  for (WatchEntry& w : watches_)
    if (w.transform && w.transform->watcher() == this) w.transform->SetWatcher(nullptr, 0);
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
  for (ShapeProxy& sp : shapes_) {
    if (sp.box) sp.box->world_ = nullptr;
    if (sp.mesh) sp.mesh->world_ = nullptr;
  }
  shapes_.clear();
  proxies_.clear();
  freeProxies_.clear();
  watches_.clear();
  freeWatches_.clear();
  movedWatches_.clear();
  dirty_.clear();
  bodyProxies_.clear();
  bodies_.clear();
  colliderCount_ = 0;
  triggers_->Clear();
  bvh_->Clear();
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::Register(SphereCollider& c) {
  if (c.world_) return;
  uint32_t id;
  if (!freeProxies_.empty()) {
    id = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    id = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[id];
  // A recycled id may still sit in dirty_ from its former owner. Keeping the queued flag across
  // the reset makes Queue skip it below, so the id is not listed twice.
  const bool queued = p.queued;
  p = Proxy{};
  p.queued = queued;
  p.collider = &c;
  p.transform = &c.transform();
  p.object = &c.gameObject();
  c.world_ = this;
  c.proxy_ = id;
  SetBody(id, FindBody(c));
  WatchTransform(id);
  Queue(id);
  ++colliderCount_;
}

void PhysicsWorld::Unregister(SphereCollider& c) {
  if (c.world_ != this) return;
  uint32_t id = c.proxy_;
  if (proxies_[id].inIndex) bvh_->Remove(id);
  SetBody(id, nullptr);
  UnwatchTransform(id);
  const bool queued = proxies_[id].queued;
  proxies_[id] = Proxy{};
  proxies_[id].queued = queued;
  freeProxies_.push_back(id);
  c.world_ = nullptr;
  c.proxy_ = kNoProxy;
  --colliderCount_;
  triggers_->Forget(id);
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  b.index_ = bodies_.size();
  bodies_.push_back(&b);
  RefreshBodiesBelow(b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.world_ != this) return;
  Rigidbody* last = bodies_.back();
  bodies_[b.index_] = last;
  last->index_ = b.index_;
  bodies_.pop_back();
  // Cleared before the refresh, because FindBody accepts only bodies whose world_ is this world.
  // Colliders below then fall to the next registered body up the hierarchy, or to none.
  b.world_ = nullptr;
  RefreshBodiesBelow(b);
}

void PhysicsWorld::RefreshBodiesBelow(Rigidbody& b) {
  std::vector<SphereCollider*> colliders;
  b.gameObject().GetComponentsInChildren(colliders, true);
  for (SphereCollider* c : colliders)
    if (c->world_ == this) SetBody(c->proxy_, FindBody(*c));
}

// Keeps bodyProxies_ equal to the set of proxies that have a body, each storing its position in
// bodySlot. Removal fills the hole with the last id: clearing proxy 4 in [4, 7, 9] gives [9, 7],
// and proxy 9 gets slot 0. Replacing one body by another leaves the list alone.
void PhysicsWorld::SetBody(uint32_t id, Rigidbody* body) {
  Proxy& p = proxies_[id];
  p.body = body;
  if (body && p.bodySlot == kNoProxy) {
    p.bodySlot = static_cast<uint32_t>(bodyProxies_.size());
    bodyProxies_.push_back(id);
  } else if (!body && p.bodySlot != kNoProxy) {
    uint32_t last = bodyProxies_.back();
    bodyProxies_[p.bodySlot] = last;
    proxies_[last].bodySlot = p.bodySlot;
    bodyProxies_.pop_back();
    // Set last, because when id is itself the final entry the swap above has just rewritten its
    // slot.
    p.bodySlot = kNoProxy;
  }
}

// A transform has one watcher slot, so colliders on the same object share a WatchEntry. Their
// proxies form a linked list that starts at firstProxy and runs through nextOnTransform; the new
// id goes on the front.
void PhysicsWorld::WatchTransform(uint32_t id) {
  Proxy& p = proxies_[id];
  Transform* t = const_cast<Transform*>(p.transform);
  uint32_t slot;
  if (t->watcher() == this) {
    slot = t->watchSlot();
  } else {
    if (!freeWatches_.empty()) {
      slot = freeWatches_.back();
      freeWatches_.pop_back();
    } else {
      slot = static_cast<uint32_t>(watches_.size());
      watches_.emplace_back();
    }
    // Only these two fields are reset: a recycled slot may still be in movedWatches_, and its
    // queued flag must go on saying so.
    watches_[slot].transform = t;
    watches_[slot].firstProxy = kNoProxy;
    t->SetWatcher(this, slot);
  }
  p.watch = slot;
  p.nextOnTransform = watches_[slot].firstProxy;
  watches_[slot].firstProxy = id;
}

void PhysicsWorld::UnwatchTransform(uint32_t id) {
  Proxy& p = proxies_[id];
  if (p.watch == kNoProxy) return;
  WatchEntry& w = watches_[p.watch];
  for (uint32_t* link = &w.firstProxy; *link != kNoProxy; link = &proxies_[*link].nextOnTransform)
    if (*link == id) {
      *link = p.nextOnTransform;
      break;
    }
  // The last collider on the transform is gone, so the watch ends. The null transform makes
  // SyncIndex pass over the slot if it is still queued.
  if (w.firstProxy == kNoProxy) {
    if (w.transform->watcher() == this) w.transform->SetWatcher(nullptr, 0);
    w.transform = nullptr;
    freeWatches_.push_back(p.watch);
  }
  p.watch = kNoProxy;
  p.nextOnTransform = kNoProxy;
}

// Only notes the slot, so many moves between two syncs cost one entry, and ResolveContacts can
// move bodies without altering the lists it is walking.
void PhysicsWorld::TransformChanged(uint32_t slot) {
  WatchEntry& w = watches_[slot];
  if (w.queued) return;
  w.queued = true;
  movedWatches_.push_back(slot);
}

void PhysicsWorld::Queue(uint32_t id) {
  Proxy& p = proxies_[id];
  if (p.queued) return;
  p.queued = true;
  dirty_.push_back(id);
}

void PhysicsWorld::ShapeChanged(uint32_t id) {
  if (id < proxies_.size() && proxies_[id].collider) Queue(id);
}

// Searches from the collider's own object up to the root, so the nearest registered body wins.
// Bodies not registered with this world are passed over.
Rigidbody* PhysicsWorld::FindBody(const SphereCollider& c) const {
  if (bodies_.empty()) return nullptr;
  // Rigidbody is final, so its exact type is enough; this runs for every moved collider.
  const ComponentType* bodyType = &ComponentTypeOf<Rigidbody>();
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (comp->componentType() == bodyType) {
        auto* b = static_cast<Rigidbody*>(comp.get());
        if (b->world_ == this) return b;
      }
  return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const SphereCollider& c) const {
  return c.world_ == this ? proxies_[c.proxy_].body : nullptr;
}

void PhysicsWorld::RegisterShape(BoxCollider& c) {
  AddShape(c, &c, nullptr, c.world_, c.slot_);
}
void PhysicsWorld::RegisterShape(MeshCollider& c) {
  AddShape(c, nullptr, &c, c.world_, c.slot_);
}
void PhysicsWorld::UnregisterShape(BoxCollider& c) {
  if (c.world_ == this) RemoveShape(c.world_, c.slot_);
}
void PhysicsWorld::UnregisterShape(MeshCollider& c) {
  if (c.world_ == this) RemoveShape(c.world_, c.slot_);
}
void PhysicsWorld::ShapeReshaped(MeshCollider& c) {
  if (c.world_ == this) shapes_[c.slot_].fresh = true;
}

// world and slot refer to the collider's own world_ and slot_, which lets one function serve both
// kinds. Exactly one of box and mesh is set, and later code picks the kind by testing box.
void PhysicsWorld::AddShape(Collider& c, BoxCollider* box, MeshCollider* mesh, PhysicsWorld*& world,
                            uint32_t& slot) {
  if (world) return;
  world = this;
  slot = static_cast<uint32_t>(shapes_.size());
  ShapeProxy sp;
  sp.collider = &c;
  sp.box = box;
  sp.mesh = mesh;
  shapes_.push_back(sp);
}

void PhysicsWorld::RemoveShape(PhysicsWorld*& world, uint32_t slot) {
  world = nullptr;
  // The last shape takes the freed place, and its collider must learn the new slot, or its own
  // removal would later drop the wrong entry.
  if (slot + 1 != shapes_.size()) {
    shapes_[slot] = shapes_.back();
    ShapeProxy& moved = shapes_[slot];
    if (moved.box) moved.box->slot_ = slot;
    if (moved.mesh) moved.mesh->slot_ = slot;
  }
  shapes_.pop_back();
}

// Polls each shape and recomputes only those whose stamp, layer, box fields or fresh flag differ
// from the last sync. Queries read the cached pose and bounds, so a box moved since then is still
// hit at its old place.
void PhysicsWorld::SyncShapes() {
  for (ShapeProxy& sp : shapes_) {
    const Transform& t = sp.collider->transform();
    const int layer = sp.collider->gameObject().layer();
    bool changed = sp.fresh || t.changeStamp() != sp.stamp || layer != sp.layer;
    if (sp.box) changed = changed || sp.box->center != sp.boxCenter || sp.box->size != sp.boxSize;
    if (!changed) continue;
    sp.fresh = false;
    sp.stamp = t.changeStamp();
    sp.layer = layer;
    sp.pose = sp.collider->CurrentPose();
    Bounds b;
    if (sp.box) {
      sp.boxCenter = sp.box->center;
      sp.boxSize = sp.box->size;
      b = sp.box->BoundsAt(sp.pose);
    } else {
      b = sp.mesh->BoundsAt(sp.pose);
    }
    sp.min = b.min();
    sp.max = b.max();
    sp.layerBit = LayerBit(layer);
    if (!shape::Finite(sp.min) || !shape::Finite(sp.max) || !shape::Finite(sp.pose.toLocal[3])) {
      log::Warn("{} on '{}': its pose is not finite; it cannot be hit", sp.collider->typeName(),
                sp.collider->name());
      // No layer mask matches 0, so rays skip the shape, and ShapeContacts tests for it first. The
      // stamp is already stored, so the warning returns only after another change.
      sp.layerBit = 0;
    }
  }
}

bool PhysicsWorld::ShapeRay(const ShapeProxy& sp, const glm::vec3& o, const glm::vec3& d,
                            float bound, float& t, glm::vec3& normal) const {
  // The world box first: most rays pass most scenery by.
  float tn = 0.0f, tf = bound;
  // Clips the interval [tn, tf] against the box on each axis. For a slab from 2 to 4, origin 0 and
  // d = 1, a bound of 10 leaves [2, 4], while a bound of 1.5 gives tn 2 > tf 1.5 and a miss.
  // Starting tn at 0 rejects boxes behind the origin.
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to the slab is either inside it or misses. Dividing would make inv infinite,
    // and 0 times infinity is NaN when the origin lies on a face.
    if (d[k] == 0.0f) {
      if (o[k] < sp.min[k] || o[k] > sp.max[k]) return false;
      continue;
    }
    float inv = 1.0f / d[k];
    float t1 = (sp.min[k] - o[k]) * inv, t2 = (sp.max[k] - o[k]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tn = std::max(tn, t1);
    tf = std::min(tf, t2);
    if (tn > tf) return false;
  }
  return sp.box ? sp.box->RaycastAt(sp.pose, o, d, bound, t, normal)
                : sp.mesh->RaycastAt(sp.pose, o, d, bound, t, normal);
}

void PhysicsWorld::ShapeContacts(const ShapeProxy& sp, const glm::vec3& c, float r,
                                 std::vector<ShapeContact>& out) const {
  if (!sp.layerBit) return;
  for (int k = 0; k < 3; ++k)
    if (c[k] + r <= sp.min[k] || c[k] - r >= sp.max[k]) return;
  if (sp.box)
    sp.box->ContactsAt(sp.pose, c, r, out);
  else
    sp.mesh->ContactsAt(sp.pose, c, r, out);
}

// Appends to out, without clearing it, the contacts with things that do not give way: spheres with
// no body or a kinematic one, then shapes. The filter leaves triggers out, and anything under
// ignore is skipped so that a body is not pushed by its own parts.
void PhysicsWorld::StaticContacts(const glm::vec3& center, float radius, const Transform* ignore,
                                  std::vector<ShapeContact>& out) const {
  if (!shape::Finite(center) || !(radius > 0.0f)) return;
  bvh_->OverlapVisit(center, radius, SphereBvh::Filter{kAllLayers, false},
                     [&](const SphereBvh::Prim& q) {
                       const Proxy& p = proxies_[q.id];
                       if (p.body && !p.body->isKinematic) return true;
                       if (ignore && p.transform->IsChildOf(ignore)) return true;
                       ShapeContact c;
                       glm::vec3 v = center - q.center;
                       float d = glm::length(v);
                       c.normal = d > 1e-7f ? v / d : glm::vec3(0.0f, 1.0f, 0.0f);
                       c.point = q.center + c.normal * q.radius;
                       // Radii 1 and 0.5 with centers 1.2 apart give a depth of 0.3. Coinciding
                       // centers have no direction, so the normal above falls back to straight up.
                       c.depth = q.radius + radius - d;
                       c.face = c.normal;
                       out.push_back(c);
                       return true;
                     });
  for (const ShapeProxy& sp : shapes_) {
    if (ignore && sp.collider->transform().IsChildOf(ignore)) continue;
    ShapeContacts(sp, center, radius, out);
  }
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float fixedDt) {
  // The order matters. Contacts are looked up in the tree, so it must first take in the integrated
  // positions; resolving moves bodies again, so a second sync precedes the trigger pass, which
  // reads its spheres from the tree.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(fixedDt, gravity_);
  SyncIndex();
  ResolveContacts(fixedDt);
  SyncIndex();
  UpdateTriggers();
}

void PhysicsWorld::SyncTransforms() {
  SyncIndex();
}

void PhysicsWorld::SyncIndex() {
  for (uint32_t slot : movedWatches_) {
    WatchEntry& w = watches_[slot];
    w.queued = false;
    if (!w.transform) continue;
    for (uint32_t id = w.firstProxy; id != kNoProxy; id = proxies_[id].nextOnTransform) Queue(id);
  }
  movedWatches_.clear();
  // Refresh may move nothing that reports back here, so the list stays put while it runs.
  for (uint32_t id : dirty_) {
    Proxy& p = proxies_[id];
    p.queued = false;
    if (!p.collider) continue;
    const SphereCollider& c = *p.collider;
    // Being queued is only a hint. Comparing the stored values saves a tree update and a hierarchy
    // search when nothing differs.
    if (!p.inIndex || p.transform->changeStamp() != p.stamp || c.center.value() != p.center ||
        c.radius.value() != p.radius || c.isTrigger.value() != p.trigger ||
        p.object->layer() != p.layer)
      Refresh(id, p, !p.inIndex);
  }
  dirty_.clear();
  bvh_->Commit();
  SyncShapes();
}

void PhysicsWorld::Refresh(uint32_t id, Proxy& p, bool insert) {
  const SphereCollider& c = *p.collider;
  p.stamp = p.transform->changeStamp();
  p.center = c.center.value();
  p.radius = c.radius.value();
  p.trigger = c.isTrigger.value();
  p.layer = p.object->layer();
  SetBody(id, FindBody(c));  // the hierarchy may have changed with the pose
  glm::vec3 wc = c.worldCenter();
  float wr = c.worldRadius();
  uint32_t bit = LayerBit(p.layer);
  // A non-finite sphere is replaced by a point at the origin before it reaches the tree, and bit 0
  // keeps it from matching a layer mask. warned stays set until the proxy is registered again, so
  // repeated moves log once.
  if (!Finite(wc) || !std::isfinite(wr)) {
    if (!p.warned)
      log::Warn("SphereCollider on '{}': position or radius is not finite; it cannot be hit",
                p.object->name());
    p.warned = true;
    wc = glm::vec3(0.0f);
    wr = 0.0f;
    bit = 0;
  }
  if (insert) {
    bvh_->Insert(id, wc, wr, bit, p.trigger);
    p.inIndex = true;
  } else {
    bvh_->Update(id, wc, wr);
    if (bit != p.layerBit || bvh_->Find(id)->trigger != p.trigger)
      bvh_->SetFilter(id, bit, p.trigger);
  }
  p.layerBit = bit;
}

namespace {

// Below this closing speed a contact does not bounce, so that resting bodies settle instead of
// hopping on every step's gravity.
constexpr float kRestSpeed = 0.5f;

// Takes the closing part of `v` off along `n` (bouncing back `bounce` of it) and slows the
// sliding part by friction in proportion to the push, as Coulomb's law has it.
glm::vec3 Respond(glm::vec3 v, const glm::vec3& n, float bounce, float friction) {
  // n must be unit length and point away from the surface. With v = (3, -4, 0), n = (0, 1, 0),
  // bounce 0.5 and friction 0.2, dvn is 6 and v becomes (3, 2, 0); friction then takes 0.2 * 6 =
  // 1.2 off the sliding 3, leaving (1.8, 2, 0). The cap at st lets friction stop a slide but not
  // reverse it.
  float vn = glm::dot(v, n);
  if (vn >= 0.0f) return v;
  float e = -vn > kRestSpeed ? bounce : 0.0f;
  float dvn = -(1.0f + e) * vn;
  v += n * dvn;
  glm::vec3 vt = v - n * glm::dot(v, n);
  float st = glm::length(vt);
  if (st > 0.0f) v -= vt * (std::min(st, friction * dvn) / st);
  return v;
}

}  // namespace

void PhysicsWorld::ResolveContacts(float dt) {
  if (bodyProxies_.empty()) return;
  auto dynamicSphere = [&](uint32_t id) -> Rigidbody* {
    const Proxy& p = proxies_[id];
    return p.collider && p.body && !p.body->isKinematic && !p.trigger && p.layerBit ? p.body
                                                                                    : nullptr;
  };
  // Two rounds: pairs of moving spheres first, then the scenery has the last word, so that a
  // crowd in a jar ends each step inside it.
  for (int round = 0; round < 2; ++round) {
    for (uint32_t id : bodyProxies_) {
      Rigidbody* a = dynamicSphere(id);
      if (!a) continue;
      SphereCollider& ca = *proxies_[id].collider;
      const glm::vec3 centerA = ca.worldCenter();
      const float ra = ca.worldRadius();
      // The tree is not updated inside this function, so it offers candidates at their last synced
      // places. The callback measures each pair again from the current transforms, because earlier
      // pairs may have moved either sphere.
      bvh_->OverlapVisit(centerA, ra, SphereBvh::Filter{kAllLayers, false},
                         [&](const SphereBvh::Prim& q) {
                           // Taking only higher ids handles a pair once per round.
                           Rigidbody* b = q.id > id ? dynamicSphere(q.id) : nullptr;
                           if (!b || b == a) return true;
                           SphereCollider& cb = *proxies_[q.id].collider;
                           glm::vec3 v = ca.worldCenter() - cb.worldCenter();
                           float d = glm::length(v);
                           float depth = ra + cb.worldRadius() - d;
                           if (depth <= 0.0f) return true;
                           glm::vec3 n = d > 1e-7f ? v / d : glm::vec3(0.0f, 1.0f, 0.0f);
                           float wa = 1.0f / std::max(a->mass, 1e-7f);
                           float wb = 1.0f / std::max(b->mass, 1e-7f);
                           // Lighter bodies move more. Masses 1 and 3 give weights 1 and 1/3, so
                           // share is 0.75, and a depth of 0.4 moves a by 0.3 and b by 0.1. The
                           // velocity change is split the same way, which makes the two momentum
                           // changes equal and opposite.
                           float share = wa / (wa + wb);
                           Transform& ta = a->transform();
                           Transform& tb = b->transform();
                           ta.SetPosition(ta.position() + n * (depth * share));
                           tb.SetPosition(tb.position() - n * (depth * (1.0f - share)));
                           // The pair's relative velocity, answered as one body against a wall.
                           glm::vec3 rel = a->velocity - b->velocity;
                           glm::vec3 after = Respond(rel, n, std::min(a->bounciness, b->bounciness),
                                                     0.5f * (a->friction + b->friction));
                           glm::vec3 dv = after - rel;
                           a->velocity += dv * share;
                           b->velocity -= dv * (1.0f - share);
                           return true;
                         });
    }
    for (uint32_t id : bodyProxies_) {
      Rigidbody* body = dynamicSphere(id);
      if (!body) continue;
      SphereCollider& c = *proxies_[id].collider;
      scratchContacts_.clear();
      StaticContacts(c.worldCenter(), c.worldRadius(), &body->transform(), scratchContacts_);
      if (scratchContacts_.empty()) continue;
      // Deepest first, so that its push is already counted when the shallower contacts are
      // measured.
      std::sort(scratchContacts_.begin(), scratchContacts_.end(),
                [](const ShapeContact& x, const ShapeContact& y) { return x.depth > y.depth; });
      // The step moved the body by its velocity; what the contact takes off that velocity is
      // taken off the step's travel too, so that a body held by friction on a slope does not
      // creep down it. What still reaches into the surface is pushed out along its normal;
      // contacts that share a push (two triangles along one edge) count once.
      glm::vec3 push(0.0f);
      glm::vec3 v = body->velocity;
      for (const ShapeContact& ct : scratchContacts_) {
        glm::vec3 before = v;
        v = Respond(v, ct.normal, body->bounciness, body->friction);
        // Only the first round takes travel back, as the step moved the body once. With depth 0.1,
        // dt 0.02 and a closing speed of 3 fully removed, push is 0.06 along the normal and left
        // is 0.04. A second contact with the same normal and depth then finds 0 left.
        if (round == 0) push += (v - before) * dt;
        float left = ct.depth - glm::dot(push, ct.normal);
        if (left > 0.0f) push += ct.normal * left;
      }
      body->velocity = v;
      if (push != glm::vec3(0.0f)) {
        Transform& t = body->transform();
        t.SetPosition(t.position() + push);
      }
    }
  }
}

void PhysicsWorld::UpdateTriggers() {
  contacts_.clear();
  // Starts only from spheres that belong to a body, so two bodiless colliders do not form a pair.
  // Kinematic bodies count here.
  for (uint32_t id : bodyProxies_) {
    const SphereBvh::Prim* me = bvh_->Find(id);
    if (!me || me->layerBit == 0) continue;
    const Rigidbody* body = proxies_[id].body;
    const bool trigger = me->trigger;
    bvh_->OverlapVisit(me->center, me->radius, SphereBvh::Filter{}, [&](const SphereBvh::Prim& q) {
      if (q.id == id || !(trigger || q.trigger) || proxies_[q.id].body == body) return true;
      // A pair in which both spheres have bodies can be found from each side. Storing the lower id
      // first makes the records equal: 7 meeting 3 and 3 meeting 7 both give (3, 7), and unique
      // drops one after the sort.
      uint32_t a = std::min(id, q.id), b = std::max(id, q.id);
      contacts_.push_back(TriggerContact{a, b, proxies_[a].collider, proxies_[b].collider});
      return true;
    });
  }
  auto less = [](const TriggerContact& x, const TriggerContact& y) {
    return x.a < y.a || (x.a == y.a && x.b < y.b);
  };
  auto same = [](const TriggerContact& x, const TriggerContact& y) {
    return x.a == y.a && x.b == y.b;
  };
  std::sort(contacts_.begin(), contacts_.end(), less);
  contacts_.erase(std::unique(contacts_.begin(), contacts_.end(), same), contacts_.end());
  triggers_->Update(contacts_);
}

// --- queries ----------------------------------------------------------------------------------

void PhysicsWorld::FillHit(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center,
                           uint32_t id, float distance, RaycastHit& hit) const {
  hit.point = origin + dir * distance;
  glm::vec3 n = hit.point - center;
  float len = glm::length(n);
  // If the hit point falls on the center, as with a radius of 0, there is no outward direction,
  // and the normal faces back along the ray.
  hit.normal = len > 0.0f ? n / len : -dir;
  hit.distance = distance;
  hit.collider = proxies_[id].collider;
  hit.shape = hit.collider;
}

namespace {

void FillShapeHit(const glm::vec3& origin, const glm::vec3& dir, float t, const glm::vec3& normal,
                  Collider* c, RaycastHit& hit) {
  hit.point = origin + dir * t;
  hit.normal = normal;
  hit.distance = t;
  // collider is for spheres and stays null for scenery, so code that handles both kinds must read
  // shape.
  hit.collider = nullptr;
  hit.shape = c;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
  glm::vec3 d;
  if (!PrepareRay(origin, direction, maxDistance, d)) return false;
  const SphereBvh::Prim* best = nullptr;
  float bestT = 0.0f;
  bvh_->RaycastVisit(origin, d, maxDistance, MakeFilter(layerMask, triggers),
                     [&](const SphereBvh::Prim& p, float t) {
                       best = &p;
                       bestT = t;
                       return t;
                     });
  // Scenery wins only when strictly nearer.
  const ShapeProxy* bestShape = nullptr;
  glm::vec3 shapeNormal(0.0f);
  // The sphere's distance caps the shape tests, and each accepted shape lowers the cap. With a
  // sphere at 5, a box at 5 loses and a box at 4.9 wins; of two shapes at equal distance the
  // earlier in shapes_ stays.
  float bound = best ? bestT : maxDistance;
  for (const ShapeProxy& sp : shapes_) {
    float t;
    glm::vec3 n;
    if (!(sp.layerBit & layerMask) || !ShapeRay(sp, origin, d, bound, t, n)) continue;
    if (best && !(t < bestT)) continue;
    if (bestShape && !(t < bound)) continue;
    bestShape = &sp;
    bound = t;
    shapeNormal = n;
  }
  if (bestShape) {
    FillShapeHit(origin, d, bound, shapeNormal, bestShape->collider, hit);
    return true;
  }
  if (!best) return false;
  FillHit(origin, d, best->center, best->id, bestT, hit);
  return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             uint32_t layerMask, std::span<RaycastHit> buffer,
                             QueryTriggers triggers) const {
  glm::vec3 d;
  if (buffer.empty() || !PrepareRay(origin, direction, maxDistance, d)) return 0;
  const size_t cap = buffer.size();
  size_t count = 0;
  // Kept sorted; once full, only hits nearer than the farthest kept one get in.
  bvh_->RaycastVisit(origin, d, maxDistance, MakeFilter(layerMask, triggers),
                     [&](const SphereBvh::Prim& p, float t) {
                       // A full buffer gives up its last entry. With room for 2 and hits at 4 and
                       // 7, a hit at 5 lowers count to 1, settles behind the 4 and overwrites the
                       // 7.
                       if (count == cap) {
                         if (t >= buffer[cap - 1].distance) return buffer[cap - 1].distance;
                         --count;
                       }
                       size_t i = count;
                       for (; i > 0 && buffer[i - 1].distance > t; --i) buffer[i] = buffer[i - 1];
                       FillHit(origin, d, p.center, p.id, t, buffer[i]);
                       ++count;
                       return count == cap ? buffer[cap - 1].distance : maxDistance;
                     });
  for (const ShapeProxy& sp : shapes_) {
    // Shapes merge into the same sorted buffer, so a near one can push out a sphere already kept.
    float bound = count == cap ? buffer[cap - 1].distance : maxDistance;
    float t;
    glm::vec3 n;
    if (!(sp.layerBit & layerMask) || !ShapeRay(sp, origin, d, bound, t, n)) continue;
    if (count == cap) {
      if (t >= buffer[cap - 1].distance) continue;
      --count;
    }
    size_t i = count;
    for (; i > 0 && buffer[i - 1].distance > t; --i) buffer[i] = buffer[i - 1];
    FillShapeHit(origin, d, t, n, sp.collider, buffer[i]);
    ++count;
  }
  return static_cast<int>(count);
}

int PhysicsWorld::RaycastEach(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, uint32_t layerMask, HitVisitor visitor,
                              QueryTriggers triggers) const {
  glm::vec3 d;
  if (!PrepareRay(origin, direction, maxDistance, d)) return 0;
  int count = 0;
  bool stopped = false;
  bvh_->RaycastVisit(origin, d, maxDistance, MakeFilter(layerMask, triggers),
                     [&](const SphereBvh::Prim& p, float t) {
                       RaycastHit hit;
                       FillHit(origin, d, p.center, p.id, t, hit);
                       ++count;
                       if (visitor.visit(visitor.context, hit)) return maxDistance;
                       stopped = true;
                       return -1.0f;
                     });
  // Shapes follow the spheres, in list order, unless the visitor has already stopped. The hit on
  // which it stops is included in count.
  for (size_t i = 0; i < shapes_.size() && !stopped; ++i) {
    const ShapeProxy& sp = shapes_[i];
    float t;
    glm::vec3 n;
    if (!(sp.layerBit & layerMask) || !ShapeRay(sp, origin, d, maxDistance, t, n)) continue;
    RaycastHit hit;
    FillShapeHit(origin, d, t, n, sp.collider, hit);
    ++count;
    stopped = !visitor.visit(visitor.context, hit);
  }
  return count;
}

// Covers spheres only. The visitor's return value goes straight to the tree walk as its new
// distance limit, so the visitor can narrow the search as it goes.
void PhysicsWorld::RaycastEntries(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, uint32_t layerMask, EntryVisitor visitor,
                                  QueryTriggers triggers) const {
  glm::vec3 d;
  if (!PrepareRay(origin, direction, maxDistance, d)) return;
  bvh_->RaycastVisit(
      origin, d, maxDistance, MakeFilter(layerMask, triggers),
      [&](const SphereBvh::Prim& p, float t) { return visitor.visit(visitor.context, p.id, t); });
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                std::span<SphereCollider*> buffer, QueryTriggers triggers) const {
  // The empty check is needed because the callback writes before it compares count with the size.
  // A radius of 0 is accepted; a negative or NaN one is not.
  if (buffer.empty() || !Finite(center) || !(radius >= 0.0f)) return 0;
  size_t count = 0;
  bvh_->OverlapVisit(center, radius, MakeFilter(layerMask, triggers),
                     [&](const SphereBvh::Prim& p) {
                       buffer[count++] = proxies_[p.id].collider;
                       return count < buffer.size();
                     });
  return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphereEach(const glm::vec3& center, float radius, uint32_t layerMask,
                                    ColliderVisitor visitor, QueryTriggers triggers) const {
  if (!Finite(center) || !(radius >= 0.0f)) return 0;
  int count = 0;
  bvh_->OverlapVisit(center, radius, MakeFilter(layerMask, triggers),
                     [&](const SphereBvh::Prim& p) {
                       // Counted before the call, so the sphere at which the visitor stops is
                       // included.
                       ++count;
                       return visitor.visit(visitor.context, *proxies_[p.id].collider);
                     });
  return count;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                std::span<Collider*> buffer, QueryTriggers triggers) const {
  if (buffer.empty() || !Finite(center) || !(radius >= 0.0f)) return 0;
  size_t count = 0;
  bvh_->OverlapVisit(center, radius, MakeFilter(layerMask, triggers),
                     [&](const SphereBvh::Prim& p) {
                       buffer[count++] = proxies_[p.id].collider;
                       return count < buffer.size();
                     });
  // Borrows the scratch list that ResolveContacts uses, since only its emptiness matters here. A
  // mesh may add several contacts yet is written once. The trigger setting does not affect shapes.
  std::vector<ShapeContact>& found = scratchContacts_;
  for (size_t i = 0; i < shapes_.size() && count < buffer.size(); ++i) {
    if (!(shapes_[i].layerBit & layerMask)) continue;
    found.clear();
    ShapeContacts(shapes_[i], center, radius, found);
    if (!found.empty()) buffer[count++] = shapes_[i].collider;
  }
  return static_cast<int>(count);
}

}  // namespace engine
