#pragma once
// The solvability test: could the level still be cleared as the worms stand
// now (a blocked worm's spheres held at its stop point)? A worm whose ray out
// along its head direction meets no worm still in place can leave; once gone
// it blocks nobody; the level can be won when at most one worm is left.
//
// CanWin casts one ray per worm still on the level, keeps the set of worms
// each ray meets (each once; the ray asks the index only which spheres it
// enters, no hit point or normal, and stops at anything that never leaves)
// and peels off worms whose blockers are all gone, in topological order.
// CanWinByPasses is the plain pass loop over the list (one ray per worm per
// pass); both give the same answer and the tests and benchmarks compare them.
//
// CanWin keeps each ray's worms from one test to the next. A ray is cast
// again only when its worm's head moved, when a sphere it entered changed, or
// when a sphere that changed comes near it; a change is found by comparing
// every sphere of the physics index with the one the rays saw. Spheres of
// worms already gone block nobody: a ray near one that changed is cast again
// only if the plain loop's first pass needs it. The rays are all cast afresh
// when the worm list, the physics world, the ray length or the index's tree
// changed, or a worm counted as gone is back; with fewer than a quarter of
// the worms left they are cast afresh and not kept.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class SphereCollider;
}  // namespace engine

namespace game {

class Level;
class Worm;

class LevelEvaluator {
 public:
  // Over the level's own worm list (replaced worms are seen) and its count of
  // worms still on the level.
  explicit LevelEvaluator(Level& level);
  LevelEvaluator(const std::vector<engine::Ref<Worm>>& worms, std::function<int()> currentCount);

  void AddWorm(Worm* worm);
  void RemoveWorm(Worm* worm);

  bool CanWin();
  bool CanWinByPasses();
  // One worm's ray against the marks of the test under way (used inside one).
  bool CanReleased(Worm& worm);

  // Rays cast by the last test.
  int LastRayCount() const { return rayCount_; }
  // Drops the rays kept from earlier tests: the next test casts them all.
  void ForgetKeptRays() { keptValid_ = false; }

 private:
  static constexpr int kForeign = -2;
  static constexpr int kNone = -1;

  int IndexOfHit(const engine::GameObject* colliderObject);
  // Position in the list of the worm owning a sphere of the index, or
  // kForeign; looked up once per sphere and test.
  int IndexOfId(uint32_t id);

  const std::vector<engine::Ref<Worm>>& worms_;
  std::function<int()> currentCount_;
  // Collider object -> worm: open addressing over pointers, as every hit of
  // every ray is looked up here.
  struct ColliderMap {
    struct Slot {
      const engine::GameObject* key = nullptr;
      Worm* worm = nullptr;
    };
    std::vector<Slot> slots;
    size_t used = 0;
    size_t Index(const engine::GameObject* key) const;
    Worm* Find(const engine::GameObject* key) const;
    void Put(const engine::GameObject* key, Worm* worm);
    void Erase(const engine::GameObject* key);
  };
  ColliderMap colliderDictionary_;
  int flagIdx_ = 0;
  int unreleasedCount_ = 0;
  bool releasedAny_ = false;
  int rayCount_ = 0;

  // Per test, indexed by position in the worm list; kept to reuse memory.
  std::vector<Worm*> list_;
  std::vector<int32_t> state_;  // -1 gone before the test, else blockers left
  std::vector<int32_t> edgeFrom_, edgeTo_;
  std::vector<int32_t> start_, dependents_, queue_;
  // Per sphere id of the physics index: owner's position, valid when its
  // stamp is the test's.
  struct IdEntry {
    uint32_t stamp = 0;
    int32_t index = kForeign;
  };
  std::vector<IdEntry> idIndex_;
  uint32_t stamp_ = 0;
  std::vector<const engine::GameObject*> hits_;
  const engine::GameObject* lastObject_ = nullptr;
  int lastIndex_ = kNone;

  // ---- kept between tests ----
  struct KeptRay {
    glm::vec3 origin{0.0f}, direction{0.0f};  // as the worm gave them
    glm::vec3 unit{0.0f};
    std::vector<int32_t> worms;  // each worm met once, gone ones too
    std::vector<uint32_t> ids;   // the spheres entered
    // What the head's pose was worked out from (see HeadMoved).
    uint64_t stamp = 0;
    glm::vec3 headLocal{0.0f}, headDirection{0.0f};
    bool keyed = false;
    bool foreign = false;      // met something that never goes, and stopped there
    bool goneUnknown = false;  // a gone worm's sphere near it changed since
    bool valid = false;
  };
  // A sphere of the physics index as the kept rays saw it.
  struct SeenSphere {
    const engine::SphereCollider* collider = nullptr;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    uint32_t layerBit = 0;
    int32_t owner = kForeign;
    bool present = false;
    bool trigger = false;
  };
  bool KeptRaysStillHold(const engine::PhysicsWorld* world, float maxDistance);
  void KeepAfterFullCast(const engine::PhysicsWorld* world, float maxDistance);
  void FindChangedSpheres(const engine::PhysicsWorld& world, float maxDistance);
  void Cast(int slot, const glm::vec3& origin, const glm::vec3& direction, float maxDistance);
  void MarkForCast(int slot);
  // Whether the worm's head left the kept ray's origin or direction.
  bool HeadMoved(int slot);
  bool IsLive(int32_t slot) const { return slot >= 0 && state_[static_cast<size_t>(slot)] != -1; }

  std::vector<KeptRay> kept_;
  std::vector<SeenSphere> spheres_;           // per sphere id
  std::vector<std::vector<int32_t>> raysOf_;  // per sphere id: kept rays that entered it
  std::vector<Worm*> keptList_;
  std::vector<uint8_t> keptGone_;
  std::vector<uint32_t> metBy_;  // per slot: the last cast that met it
  std::vector<int32_t> toCast_;
  struct NearSphere {
    glm::vec3 center;
    float radius;
    int32_t owner;
    bool gone;  // a gone worm's
  };
  struct NearGroup {
    glm::vec3 center;
    float radius;
    uint32_t first, end;
    bool gone;
  };
  std::vector<NearSphere> nearSpheres_;  // changed spheres the kept rays may now meet
  std::vector<NearGroup> nearGroups_;
  std::vector<glm::vec3> rayOrigin_, rayUnit_;  // per slot, as in kept_, packed for that search
  std::vector<uint8_t> castMark_;
  const engine::PhysicsWorld* keptWorld_ = nullptr;
  size_t keptNodes_ = 0;
  int keptRebuilds_ = 0;
  float keptMaxDistance_ = 0.0f;
  uint32_t testCount_ = 0;
  uint32_t castCount_ = 0;
  bool keptValid_ = false;
  bool keeping_ = false;  // this test keeps its rays for the next
  bool raysOfUsed_ = false;
};

}  // namespace game
