#include "game/puzzle/LevelEvaluator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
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
}

void LevelEvaluator::RemoveWorm(Worm* worm) {
  if (const engine::GameObject* o = ColliderObjectOf(worm)) colliderDictionary_.Erase(o);
  lastObject_ = nullptr;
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

bool LevelEvaluator::CanWin() {
  ++flagIdx_;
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
  seen_.assign(static_cast<size_t>(n), -1);
  edgeFrom_.clear();
  edgeTo_.clear();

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

  // One ray per worm still in place: its blockers, each counted once. A worm
  // could leave in the plain loop's first pass only when everything its ray
  // meets was already gone and lies before it in the list; without such a
  // worm that loop stops after one pass, so the answer is the count as it is.
  bool firstPassLeaves = false;
  const float maxDistance = Worm::MaxDistance();
  for (int i = 0; i < n; ++i) {
    if (state_[static_cast<size_t>(i)] != 0) continue;
    int32_t blockers = 0;
    bool onlyEarlierGone = true;
    Worm& worm = *list_[static_cast<size_t>(i)];
    ++rayCount_;
    engine::Physics::RaycastEntries(
        worm.HeadPositionWorld(), worm.HeadDirectionWorld(), maxDistance, Worm::COLLIDER_MASK,
        [&](uint32_t id, float) -> float {
          const int j = IndexOfId(id);
          if (j == kForeign) {
            // Something on the worm layer that is no worm of the level never
            // goes: nothing further along matters.
            ++blockers;
            onlyEarlierGone = false;
            return -1.0f;
          }
          if (state_[static_cast<size_t>(j)] == kGone) {
            if (j > i) onlyEarlierGone = false;
            return maxDistance;
          }
          onlyEarlierGone = false;
          if (seen_[static_cast<size_t>(j)] == i) return maxDistance;
          seen_[static_cast<size_t>(j)] = i;
          ++blockers;
          edgeFrom_.push_back(j);
          edgeTo_.push_back(i);
          return maxDistance;
        },
        engine::QueryTriggers::Collide);
    state_[static_cast<size_t>(i)] = blockers;
    if (onlyEarlierGone) firstPassLeaves = true;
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
