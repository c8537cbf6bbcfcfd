#pragma once
// The solvability test: could the level still be cleared as the worms stand
// now (a blocked worm's spheres held at its stop point)? A worm whose ray out
// along its head direction meets no worm still in place can leave; once gone
// it blocks nobody; the level can be won when at most one worm is left.
//
// CanWin casts one ray per worm still on the level, which stops at the
// nearest worm still in place: the worm waits on that blocker. When a blocker
// leaves, the rays waiting on it go on from where they stopped to the next
// one; a ray that runs out with nothing in the way frees its worm. So a ray
// walks each stretch of the level once, and only as far as a blocker.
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
  // Times CanWin's rays went on past a blocker that had left.
  int LastResumeCount() const { return resumeCount_; }

 private:
  static constexpr int kForeign = -2;
  static constexpr int kNone = -1;

  int IndexOfHit(const engine::GameObject* colliderObject);
  // Position in the list of the worm owning a sphere of the index, or
  // kForeign; looked up once per sphere and test.
  int IndexOfId(uint32_t id);
  // The nearest worm still in place (or kForeign) that worm i's ray enters at
  // `from` or beyond, kNone when there is none; `at` is where. laterGone:
  // whether, with none, the ray met a worm gone before the test that is
  // listed after i.
  int NearestBlocker(int i, float from, float& at, bool& laterGone);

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
  int resumeCount_ = 0;

  // Per test, indexed by position in the worm list; kept to reuse memory.
  std::vector<Worm*> list_;
  std::vector<int32_t> state_;     // -1 gone before the test, else blockers left
  std::vector<int32_t> waitHead_;  // first worm waiting on this one, or -1
  std::vector<int32_t> waitNext_;  // next worm waiting on the same blocker
  std::vector<float> waitAt_;      // where this worm's ray met its blocker
  std::vector<int32_t> queue_;
  // Per sphere id of the physics index: owner's position, valid when its
  // stamp is the test's.
  std::vector<int32_t> idIndex_;
  std::vector<uint32_t> idStamp_;
  uint32_t stamp_ = 0;
  std::vector<const engine::GameObject*> hits_;
  const engine::GameObject* lastObject_ = nullptr;
  int lastIndex_ = kNone;
};

}  // namespace game
