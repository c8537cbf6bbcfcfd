#include "game/puzzle/LevelEvaluator.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereBvh.h"
#include "engine/physics/SphereCollider.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormCollider.h"

namespace game {
namespace {

constexpr int32_t kGone = -1;

const engine::GameObject* ColliderObjectOf(Worm* worm) {
  WormCollider* c = worm ? worm->GetCollider() : nullptr;
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

LevelEvaluator::LevelEvaluator(Level& level)
    : LevelEvaluator(level.Worms(), [&level] { return level.CurrentWormCount(); }) {}

LevelEvaluator::LevelEvaluator(const std::vector<engine::Ref<Worm>>& worms,
                               std::function<int()> currentCount)
    : worms_(worms), currentCount_(std::move(currentCount)) {
  for (const engine::Ref<Worm>& w : worms_) {
    if (!w) continue;
    w->flagIndex = 0;
    AddWorm(w.get());
  }
}

size_t LevelEvaluator::ColliderMap::Index(const engine::GameObject* key) const {
  // Fibonacci hashing of the address; slots is a power of two long.
  const uint64_t h = (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 20) & (slots.size() - 1);
}

Worm* LevelEvaluator::ColliderMap::Find(const engine::GameObject* key) const {
  if (slots.empty()) return nullptr;
  for (size_t i = Index(key);; i = (i + 1) & (slots.size() - 1)) {
    const Slot& s = slots[i];
    if (s.key == key) return s.worm;
    if (!s.key) return nullptr;
  }
}

void LevelEvaluator::ColliderMap::Put(const engine::GameObject* key, Worm* worm) {
  if ((used + 1) * 2 > slots.size()) {
    std::vector<Slot> old = std::move(slots);
    slots.assign(std::max<size_t>(16, old.size() * 2), Slot{});
    used = 0;
    for (const Slot& s : old)
      if (s.key && s.worm) Put(s.key, s.worm);
  }
  for (size_t i = Index(key);; i = (i + 1) & (slots.size() - 1)) {
    Slot& s = slots[i];
    if (s.key == key || !s.key) {
      if (!s.key) ++used;
      s.key = key;
      s.worm = worm;
      return;
    }
  }
}

void LevelEvaluator::ColliderMap::Erase(const engine::GameObject* key) {
  if (slots.empty()) return;
  for (size_t i = Index(key);; i = (i + 1) & (slots.size() - 1)) {
    Slot& s = slots[i];
    if (!s.key) return;
    // A removed entry keeps its key with no worm, so later probes still pass.
    if (s.key == key) {
      s.worm = nullptr;
      return;
    }
  }
}

void LevelEvaluator::AddWorm(Worm* worm) {
  if (const engine::GameObject* o = ColliderObjectOf(worm)) colliderDictionary_.Put(o, worm);
  keptValid_ = false;
}

void LevelEvaluator::RemoveWorm(Worm* worm) {
  if (const engine::GameObject* o = ColliderObjectOf(worm)) colliderDictionary_.Erase(o);
  lastObject_ = nullptr;
  keptValid_ = false;
}

int LevelEvaluator::IndexOfHit(const engine::GameObject* colliderObject) {
  // A ray along a worm meets its spheres one after another.
  if (colliderObject == lastObject_) return lastIndex_;
  int index = kForeign;
  if (Worm* worm = colliderDictionary_.Find(colliderObject)) {
    const int slot = worm->evaluatorSlot;
    if (slot >= 0 && slot < static_cast<int>(list_.size()) &&
        list_[static_cast<size_t>(slot)] == worm)
      index = slot;
  }
  lastObject_ = colliderObject;
  lastIndex_ = index;
  return index;
}

int LevelEvaluator::IndexOfId(uint32_t id) {
  if (id >= idIndex_.size()) idIndex_.resize(static_cast<size_t>(id) + 1);
  IdEntry& entry = idIndex_[id];
  if (entry.stamp == stamp_) return entry.index;
  const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  const engine::SphereCollider* c = world ? world->ColliderOfId(id) : nullptr;
  entry.stamp = stamp_;
  entry.index = c ? IndexOfHit(&c->gameObject()) : kForeign;
  return entry.index;
}

bool LevelEvaluator::KeptRaysStillHold(const engine::PhysicsWorld* world, float maxDistance) {
  if (!keptValid_ || !world || world != keptWorld_ || maxDistance != keptMaxDistance_ ||
      keptList_ != list_)
    return false;
  // A grown or rebuilt tree: the rays are cast on it afresh. (Whether a ray
  // that only touches a sphere along a face of the tree's boxes meets it
  // depends on the boxes; refits keep most of them.)
  if (world->index().nodeCount() != keptNodes_ || world->index().rebuildCount() != keptRebuilds_)
    return false;
  for (size_t i = 0; i < list_.size(); ++i)
    if (keptGone_[i] && state_[i] != kGone) return false;
  return true;
}

void LevelEvaluator::KeepAfterFullCast(const engine::PhysicsWorld* world, float maxDistance) {
  keptWorld_ = world;
  keptMaxDistance_ = maxDistance;
  keptList_ = list_;
  keptValid_ = world != nullptr;
  if (!world) return;
  keptNodes_ = world->index().nodeCount();
  keptRebuilds_ = world->index().rebuildCount();
  const size_t ids = world->IdCount();
  spheres_.assign(ids, SeenSphere{});
  for (uint32_t id = 0; id < ids; ++id) {
    SeenSphere& seen = spheres_[id];
    const engine::SphereBvh::Prim* p = world->index().Find(id);
    seen.collider = world->ColliderOfId(id);
    if (!p) continue;
    seen.present = true;
    seen.center = p->center;
    seen.radius = p->radius;
    seen.layerBit = p->layerBit;
    seen.trigger = p->trigger;
    // The owner as the rays found it; a sphere no ray entered counts as
    // something that never goes, which only casts more rays when it changes.
    const bool entered = id < idIndex_.size() && idIndex_[id].stamp == stamp_;
    seen.owner = entered ? idIndex_[id].index : kForeign;
  }
}

bool LevelEvaluator::HeadMoved(int slot) {
  // The head's world pose comes from the worm's transform, its local head
  // direction and its head sphere; while none of them changed it is the same.
  KeptRay& k = kept_[static_cast<size_t>(slot)];
  const Worm& worm = *list_[static_cast<size_t>(slot)];
  const WormCollider* c = worm.GetCollider();
  const bool keyed = c && !c->Colliders().empty();
  const uint64_t stamp = worm.transform().changeStamp();
  const glm::vec3 local = keyed ? c->HeadCollPos() : glm::vec3(0.0f);
  if (keyed && k.keyed && stamp == k.stamp && local == k.headLocal &&
      worm.HeadDirection() == k.headDirection)
    return false;
  k.keyed = keyed;
  k.stamp = stamp;
  k.headLocal = local;
  k.headDirection = worm.HeadDirection();
  return worm.HeadPositionWorld() != k.origin || worm.HeadDirectionWorld() != k.direction;
}

void LevelEvaluator::MarkForCast(int slot) {
  if (castMark_[static_cast<size_t>(slot)]) return;
  castMark_[static_cast<size_t>(slot)] = 1;
  toCast_.push_back(slot);
}

void LevelEvaluator::FindChangedSpheres(const engine::PhysicsWorld& world, float maxDistance) {
  const size_t ids = world.IdCount();
  if (spheres_.size() < ids) spheres_.resize(ids);
  const engine::SphereBvh& index = world.index();
  const int n = static_cast<int>(list_.size());
  nearSpheres_.clear();
  for (uint32_t id = 0; id < ids; ++id) {
    SeenSphere& seen = spheres_[id];
    const engine::SphereBvh::Prim* p = index.Find(id);
    const engine::SphereCollider* collider = world.ColliderOfId(id);
    if (collider == seen.collider && (p != nullptr) == seen.present &&
        (!p || (p->center == seen.center && p->radius == seen.radius &&
                p->layerBit == seen.layerBit && p->trigger == seen.trigger)))
      continue;
    const bool wasSeen = seen.present && (seen.layerBit & Worm::COLLIDER_MASK);
    const bool isSeen = p && (p->layerBit & Worm::COLLIDER_MASK);
    const int32_t owner = isSeen ? IndexOfId(id) : kForeign;
    // What the rays stop at, worms still in place and anything that is no
    // worm, casts the rays near it again. A gone worm's sphere blocks nobody:
    // it only matters to a free worm's first pass (see below), so the rays
    // near it are only marked as not knowing it.
    const bool mattered = wasSeen && (seen.owner == kForeign || IsLive(seen.owner));
    const bool matters = isSeen && (owner == kForeign || IsLive(owner));
    const bool gone = !mattered && !matters;
    if (wasSeen && id < raysOf_.size())
      for (int32_t r : raysOf_[id]) {
        if (!IsLive(r)) continue;
        if (gone)
          kept_[static_cast<size_t>(r)].goneUnknown = true;
        else
          MarkForCast(r);
      }
    if (isSeen) nearSpheres_.push_back({p->center, p->radius, owner, gone});
    seen.collider = collider;
    seen.present = p != nullptr;
    if (p) {
      seen.center = p->center;
      seen.radius = p->radius;
      seen.layerBit = p->layerBit;
      seen.trigger = p->trigger;
    }
    seen.owner = owner;
  }
  if (nearSpheres_.empty()) return;
  // Every kept ray that may now enter a changed sphere, with room for
  // rounding: the ray is cast again and the index decides. The spheres of one
  // worm come one after another and are tried first as one ball round them.
  nearGroups_.clear();
  for (size_t s = 0; s < nearSpheres_.size();) {
    size_t e = s + 1;
    while (e < nearSpheres_.size() && nearSpheres_[e].owner == nearSpheres_[s].owner &&
           nearSpheres_[e].gone == nearSpheres_[s].gone)
      ++e;
    glm::vec3 lo = nearSpheres_[s].center, hi = lo;
    for (size_t k = s; k < e; ++k) {
      lo = glm::min(lo, nearSpheres_[k].center);
      hi = glm::max(hi, nearSpheres_[k].center);
    }
    NearGroup g{0.5f * (lo + hi), 0.0f, static_cast<uint32_t>(s), static_cast<uint32_t>(e),
                nearSpheres_[s].gone};
    for (size_t k = s; k < e; ++k)
      g.radius = std::max(g.radius,
                          glm::length(nearSpheres_[k].center - g.center) + nearSpheres_[k].radius);
    nearGroups_.push_back(g);
    s = e;
  }
  const auto mayEnter = [maxDistance](const glm::vec3& origin, const glm::vec3& unit,
                                      const glm::vec3& c, float r) {
    const glm::vec3 l = c - origin;
    const float along = glm::dot(l, unit);
    const float slack = 1e-3f * (1.0f + std::fabs(along) + r);
    if (!(along >= -r - slack && along <= maxDistance + r + slack)) return false;
    const glm::vec3 near = l - std::clamp(along, 0.0f, maxDistance) * unit;
    const float reach = r + slack;
    return glm::dot(near, near) <= reach * reach;
  };
  for (int i = 0; i < n; ++i) {
    if (castMark_[static_cast<size_t>(i)] || !IsLive(i)) continue;
    const glm::vec3& origin = rayOrigin_[static_cast<size_t>(i)];
    const glm::vec3& unit = rayUnit_[static_cast<size_t>(i)];
    KeptRay& kept = kept_[static_cast<size_t>(i)];
    if (!kept.valid) continue;
    for (const NearGroup& g : nearGroups_) {
      if ((g.gone && kept.goneUnknown) || !mayEnter(origin, unit, g.center, g.radius)) continue;
      bool near = false;
      for (uint32_t k = g.first; k < g.end && !near; ++k)
        near = mayEnter(origin, unit, nearSpheres_[k].center, nearSpheres_[k].radius);
      if (!near) continue;
      if (!g.gone) {
        MarkForCast(i);
        break;
      }
      kept.goneUnknown = true;
    }
  }
}

void LevelEvaluator::Cast(int slot, const glm::vec3& origin, const glm::vec3& direction,
                          float maxDistance) {
  KeptRay& k = kept_[static_cast<size_t>(slot)];
  for (uint32_t id : k.ids) {
    if (id >= raysOf_.size()) continue;
    std::vector<int32_t>& rays = raysOf_[id];
    auto it = std::find(rays.begin(), rays.end(), slot);
    if (it != rays.end()) {
      *it = rays.back();
      rays.pop_back();
    }
  }
  k.worms.clear();
  k.ids.clear();
  k.foreign = false;
  k.goneUnknown = false;
  ++rayCount_;
  ++castCount_;
  engine::Physics::RaycastEntries(
      origin, direction, maxDistance, Worm::COLLIDER_MASK,
      [&](uint32_t id, float) -> float {
        k.ids.push_back(id);
        const int j = IndexOfId(id);
        if (j == kForeign) {
          // Something on the worm layer that is no worm of the level never
          // goes: nothing further along matters.
          k.foreign = true;
          return -1.0f;
        }
        if (metBy_[static_cast<size_t>(j)] != castCount_) {
          metBy_[static_cast<size_t>(j)] = castCount_;
          k.worms.push_back(j);
        }
        return maxDistance;
      },
      engine::QueryTriggers::Collide);
  raysOfUsed_ |= keeping_;
  if (keeping_)
    for (uint32_t id : k.ids) {
      if (id >= raysOf_.size()) raysOf_.resize(static_cast<size_t>(id) + 1);
      raysOf_[id].push_back(slot);
    }
  if (!k.keyed) {
    const Worm& worm = *list_[static_cast<size_t>(slot)];
    const WormCollider* c = worm.GetCollider();
    k.keyed = c && !c->Colliders().empty();
    k.stamp = worm.transform().changeStamp();
    k.headLocal = k.keyed ? c->HeadCollPos() : glm::vec3(0.0f);
    k.headDirection = worm.HeadDirection();
  }
  k.origin = origin;
  k.direction = direction;
  const float length = glm::length(direction);
  k.unit = length > 0.0f ? direction / length : glm::vec3(0.0f);
  rayOrigin_[static_cast<size_t>(slot)] = origin;
  rayUnit_[static_cast<size_t>(slot)] = k.unit;
  k.valid = true;
}

bool LevelEvaluator::CanWin() {
  ++flagIdx_;
  ++testCount_;
  rayCount_ = 0;
  lastObject_ = nullptr;
  if (++stamp_ == 0) {
    idIndex_.assign(idIndex_.size(), IdEntry{});
    stamp_ = 1;
  }
  const int count = currentCount_ ? currentCount_() : 0;
  const int n = static_cast<int>(worms_.size());
  list_.resize(static_cast<size_t>(n));
  state_.assign(static_cast<size_t>(n), kGone);

  for (int i = 0; i < n; ++i) {
    Worm* w = worms_[static_cast<size_t>(i)].get();
    list_[static_cast<size_t>(i)] = w;
    if (!w) continue;
    w->evaluatorSlot = i;
    if (w->IsReleased() || w->IsUnblocked())
      w->flagIndex = flagIdx_;
    else
      state_[static_cast<size_t>(i)] = 0;
  }

  // The rays to cast: every worm's when nothing is kept, else those whose
  // worm's head moved or whose spheres changed.
  const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  const float maxDistance = Worm::MaxDistance();
  // With few worms left, casting their rays afresh costs less than looking
  // over every sphere for changes.
  int live = 0;
  for (int i = 0; i < n; ++i) live += state_[static_cast<size_t>(i)] == 0;
  keeping_ = world && live * 4 >= n;
  const bool keep = keeping_ && KeptRaysStillHold(world, maxDistance);
  if (!keep) {
    // Emptied rather than dropped, so that their room is used again.
    kept_.resize(static_cast<size_t>(n));
    for (KeptRay& k : kept_) {
      k.worms.clear();
      k.ids.clear();
      k.valid = false;
      k.keyed = false;
    }
    if (raysOfUsed_)
      for (std::vector<int32_t>& rays : raysOf_) rays.clear();
    raysOfUsed_ = false;
  }
  metBy_.resize(static_cast<size_t>(n), 0);
  rayOrigin_.resize(static_cast<size_t>(n));
  rayUnit_.resize(static_cast<size_t>(n));
  castMark_.assign(static_cast<size_t>(n), 0);
  toCast_.clear();
  for (int i = 0; i < n; ++i) {
    if (state_[static_cast<size_t>(i)] != 0) continue;
    if (!kept_[static_cast<size_t>(i)].valid || HeadMoved(i)) MarkForCast(i);
  }
  if (keep) FindChangedSpheres(*world, maxDistance);
  // In list order, as the plain loop meets them (the order of the edges
  // below does not depend on it).
  std::sort(toCast_.begin(), toCast_.end());
  for (int32_t i : toCast_) {
    const Worm& worm = *list_[static_cast<size_t>(i)];
    Cast(i, worm.HeadPositionWorld(), worm.HeadDirectionWorld(), maxDistance);
  }
  if (!keep) {
    if (keeping_)
      KeepAfterFullCast(world, maxDistance);
    else
      keptValid_ = false;
  }
  keptGone_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    keptGone_[static_cast<size_t>(i)] = state_[static_cast<size_t>(i)] == kGone;

  // Each worm's blockers, each counted once: the worms still in place its
  // ray meets, or one that never goes.
  edgeFrom_.clear();
  edgeTo_.clear();
  for (int i = 0; i < n; ++i) {
    if (state_[static_cast<size_t>(i)] != 0) continue;
    const KeptRay& k = kept_[static_cast<size_t>(i)];
    if (k.foreign) {
      state_[static_cast<size_t>(i)] = 1;
      continue;
    }
    int32_t blockers = 0;
    for (int32_t j : k.worms) {
      if (state_[static_cast<size_t>(j)] == kGone) continue;
      ++blockers;
      edgeFrom_.push_back(j);
      edgeTo_.push_back(i);
    }
    state_[static_cast<size_t>(i)] = blockers;
  }

  // A worm could leave in the plain loop's first pass only when everything
  // its ray meets was already gone and lies before it in the list; without
  // such a worm that loop stops after one pass, so the answer is the count
  // as it is. A kept ray that may not know where gone worms' spheres are now
  // is cast again to see which it meets, when the others do not settle it.
  bool firstPassLeaves = false;
  for (int pass = 0; pass < 2 && !firstPassLeaves; ++pass) {
    for (int i = 0; i < n && !firstPassLeaves; ++i) {
      if (state_[static_cast<size_t>(i)] != 0) continue;
      KeptRay& k = kept_[static_cast<size_t>(i)];
      if (k.goneUnknown) {
        if (pass == 0) continue;
        const Worm& worm = *list_[static_cast<size_t>(i)];
        Cast(i, worm.HeadPositionWorld(), worm.HeadDirectionWorld(), maxDistance);
      }
      firstPassLeaves =
          std::all_of(k.worms.begin(), k.worms.end(), [i](int32_t j) { return j < i; });
    }
  }
  if (!firstPassLeaves) return count < 2;

  // Dependents of each blocker, grouped by blocker.
  start_.assign(static_cast<size_t>(n) + 1, 0);
  for (int32_t b : edgeFrom_) ++start_[static_cast<size_t>(b) + 1];
  for (int i = 0; i < n; ++i) start_[static_cast<size_t>(i) + 1] += start_[static_cast<size_t>(i)];
  dependents_.resize(edgeFrom_.size());
  queue_.assign(start_.begin(), start_.end() - 1);  // fill cursors, reused as the queue below
  for (size_t e = 0; e < edgeFrom_.size(); ++e)
    dependents_[static_cast<size_t>(queue_[static_cast<size_t>(edgeFrom_[e])]++)] = edgeTo_[e];

  queue_.clear();
  for (int i = 0; i < n; ++i)
    if (state_[static_cast<size_t>(i)] == 0) queue_.push_back(i);
  int left = count;
  for (size_t head = 0; head < queue_.size(); ++head) {
    const int32_t b = queue_[head];
    list_[static_cast<size_t>(b)]->flagIndex = flagIdx_;
    if (--left < 2) return true;
    for (int32_t e = start_[static_cast<size_t>(b)]; e < start_[static_cast<size_t>(b) + 1]; ++e) {
      const int32_t d = dependents_[static_cast<size_t>(e)];
      if (--state_[static_cast<size_t>(d)] == 0) queue_.push_back(d);
    }
  }
  return left < 2;
}

bool LevelEvaluator::CanWinByPasses() {
  ++flagIdx_;
  rayCount_ = 0;
  lastObject_ = nullptr;
  const int n = static_cast<int>(worms_.size());
  list_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Worm* w = worms_[static_cast<size_t>(i)].get();
    list_[static_cast<size_t>(i)] = w;
    if (w) w->evaluatorSlot = i;
  }
  unreleasedCount_ = currentCount_ ? currentCount_() : 0;
  do {
    releasedAny_ = false;
    for (Worm* w : list_) {
      if (!w || w->flagIndex == flagIdx_) continue;
      if (w->IsReleased() || w->IsUnblocked()) {
        w->flagIndex = flagIdx_;
        continue;
      }
      if (CanReleased(*w)) {
        w->flagIndex = flagIdx_;
        releasedAny_ = true;
        if (--unreleasedCount_ < 2) return true;
      }
    }
  } while (releasedAny_);
  return unreleasedCount_ < 2;
}

bool LevelEvaluator::CanReleased(Worm& worm) {
  // As the plain test does it: the ray's hits first (every one of them, not as
  // many as a buffer holds), then each looked up in the order reported.
  hits_.clear();
  ++rayCount_;
  engine::Physics::RaycastEach(
      worm.HeadPositionWorld(), worm.HeadDirectionWorld(), Worm::MaxDistance(), Worm::COLLIDER_MASK,
      [&](const engine::RaycastHit& hit) {
        hits_.push_back(hit.collider ? &hit.collider->gameObject() : nullptr);
      },
      engine::QueryTriggers::Collide);
  for (const engine::GameObject* o : hits_) {
    const int j = o ? IndexOfHit(o) : kForeign;
    if (j == kForeign || list_[static_cast<size_t>(j)]->flagIndex != flagIdx_) return false;
  }
  return true;
}

}  // namespace game
