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
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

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
  std::vector<int32_t> seen_;   // last worm whose ray met this one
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
};

}  // namespace game
