#pragma once
// A level-design aid: plays a level by tapping every worm whose way out is
// free, in passes `releaseDelay` seconds apart, until a pass frees nothing or
// no worm is left, then logs how many worms were left. A level that can be
// cleared ends with 0.
//
// The worms are the level's own: `level` when set, else the game's current
// level, taken when the test starts (worms already gone are not counted).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class Level;
class Worm;

class LevelTester : public engine::Component {
 public:
  LevelTester() = default;
  // A copy keeps the settings, not a test under way.
  LevelTester(const LevelTester& o);

  float releaseDelay = 0.5f;
  // Crawl speed the tested worms are set to, so that they leave quickly.
  float testMoveSpeed = 50.0f;
  // Tap every free worm of a pass; off: only the first found.
  bool batchRelease = true;
  // The level to test; unset: the game's current level.
  engine::Ref<Level> level;

  // Starts a test unless one is running. Without a level it logs an error
  // and tests nothing.
  void StartTest();
  bool IsRunning() const;
  // Worms left when the last test ended; -1 before a test has ended.
  int UnreleasedCount() const { return unreleasedCount_; }
  // Passes of the last (or running) test.
  int PassCount() const { return passCount_; }

 private:
  engine::Routine TestRoutine();
  // One pass from the last remaining worm to the first; true when it freed one.
  bool ReleasePass();

  std::vector<engine::Ref<Worm>> worms_;
  engine::RoutineId routine_;
  int unreleasedCount_ = -1;
  int passCount_ = 0;
  bool isRunning_ = false;
};

}  // namespace game
