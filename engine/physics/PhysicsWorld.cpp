#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereBvh.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {
namespace {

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
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
  proxies_.clear();
  freeProxies_.clear();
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
  p = Proxy{};
  p.collider = &c;
  p.transform = &c.transform();
  p.object = &c.gameObject();
  c.world_ = this;
  c.proxy_ = id;
  p.body = FindBody(c);
  ++colliderCount_;
}

void PhysicsWorld::Unregister(SphereCollider& c) {
  if (c.world_ != this) return;
  uint32_t id = c.proxy_;
  if (proxies_[id].inIndex) bvh_->Remove(id);
  proxies_[id] = Proxy{};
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
  b.world_ = nullptr;
  RefreshBodiesBelow(b);
}

void PhysicsWorld::RefreshBodiesBelow(Rigidbody& b) {
  std::vector<SphereCollider*> colliders;
  b.gameObject().GetComponentsInChildren(colliders, true);
  for (SphereCollider* c : colliders)
    if (c->world_ == this) proxies_[c->proxy_].body = FindBody(*c);
}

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

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float fixedDt) {
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(fixedDt, gravity_);
  SyncIndex();
  UpdateTriggers();
}

void PhysicsWorld::SyncTransforms() {
  SyncIndex();
}

void PhysicsWorld::SyncIndex() {
  bodyProxies_.clear();
  for (uint32_t id = 0; id < proxies_.size(); ++id) {
    Proxy& p = proxies_[id];
    if (!p.collider) continue;
    const SphereCollider& c = *p.collider;
    if (!p.inIndex || p.transform->changeStamp() != p.stamp || c.center != p.center ||
        c.radius != p.radius || c.isTrigger != p.trigger || p.object->layer() != p.layer)
      Refresh(id, p, !p.inIndex);
    if (p.body) bodyProxies_.push_back(id);
  }
  bvh_->Commit();
}

void PhysicsWorld::Refresh(uint32_t id, Proxy& p, bool insert) {
  const SphereCollider& c = *p.collider;
  p.stamp = p.transform->changeStamp();
  p.center = c.center;
  p.radius = c.radius;
  p.trigger = c.isTrigger;
  p.layer = p.object->layer();
  p.body = FindBody(c);  // the hierarchy may have changed with the pose
  glm::vec3 wc = c.worldCenter();
  float wr = c.worldRadius();
  uint32_t bit = LayerBit(p.layer);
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

void PhysicsWorld::UpdateTriggers() {
  contacts_.clear();
  for (uint32_t id : bodyProxies_) {
    const SphereBvh::Prim* me = bvh_->Find(id);
    if (!me || me->layerBit == 0) continue;
    const Rigidbody* body = proxies_[id].body;
    const bool trigger = me->trigger;
    bvh_->OverlapVisit(me->center, me->radius, SphereBvh::Filter{}, [&](const SphereBvh::Prim& q) {
      if (q.id == id || !(trigger || q.trigger) || proxies_[q.id].body == body) return true;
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
  hit.normal = len > 0.0f ? n / len : -dir;
  hit.distance = distance;
  hit.collider = proxies_[id].collider;
}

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
  return static_cast<int>(count);
}

int PhysicsWorld::RaycastEach(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, uint32_t layerMask, HitVisitor visitor,
                              QueryTriggers triggers) const {
  glm::vec3 d;
  if (!PrepareRay(origin, direction, maxDistance, d)) return 0;
  int count = 0;
  bvh_->RaycastVisit(origin, d, maxDistance, MakeFilter(layerMask, triggers),
                     [&](const SphereBvh::Prim& p, float t) {
                       RaycastHit hit;
                       FillHit(origin, d, p.center, p.id, t, hit);
                       ++count;
                       return visitor.visit(visitor.context, hit) ? maxDistance : -1.0f;
                     });
  return count;
}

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
                       ++count;
                       return visitor.visit(visitor.context, *proxies_[p.id].collider);
                     });
  return count;
}

}  // namespace engine
