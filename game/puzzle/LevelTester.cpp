#include "game/puzzle/LevelTester.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"

namespace game {
namespace {

bool IsLeft(const engine::Ref<Worm>& w) {
  const Worm* worm = w.get();
  return worm && !worm->IsReleased() && !worm->IsUnblocked();
}

}  // namespace

LevelTester::LevelTester(const LevelTester& o)
    : Component(o),
      releaseDelay(o.releaseDelay),
      testMoveSpeed(o.testMoveSpeed),
      batchRelease(o.batchRelease),
      level(o.level) {}

bool LevelTester::IsRunning() const {
  return isRunning_ && IsRoutineRunning(routine_);
}

void LevelTester::StartTest() {
  if (IsRunning()) return;
  Level* target = level.get();
  if (!target)
    if (GameManager* gm = GameManager::Instance()) target = gm->CurrentLevel().get();
  if (!target) {
    engine::log::Error("Level test: there is no level to test");
    return;
  }
  worms_.clear();
  for (const engine::Ref<Worm>& w : target->Worms())
    if (IsLeft(w)) worms_.push_back(w);
  for (const engine::Ref<Worm>& w : worms_) w->SetMoveSpeed(testMoveSpeed);
  unreleasedCount_ = -1;
  passCount_ = 0;
  isRunning_ = true;
  routine_ = StartRoutine(TestRoutine());
}

bool LevelTester::ReleasePass() {
  bool released = false;
  for (size_t i = worms_.size(); i-- > 0;) {
    Worm* worm = worms_[i].get();
    engine::RaycastHit hit;
    if (!worm || !worm->CanReleased(hit)) continue;
    worm->OnClick();
    // A refused tap (the worm still moving, no moves left) leaves the worm in
    // place: it stays on the list and counts as left unless a later pass
    // frees it.
    if (!worm->IsUnblocked()) continue;
    worms_.erase(worms_.begin() + static_cast<std::ptrdiff_t>(i));
    released = true;
    if (!batchRelease) break;
  }
  return released;
}

engine::Routine LevelTester::TestRoutine() {
  bool releasedAny = true;
  for (;;) {
    // Worms taken out meanwhile (a player's tap, a power-up) are not left.
    std::erase_if(worms_, [](const engine::Ref<Worm>& w) { return !IsLeft(w); });
    if (!releasedAny || worms_.empty()) break;
    releasedAny = ReleasePass();
    ++passCount_;
    co_await engine::Seconds{releaseDelay};
  }
  unreleasedCount_ = static_cast<int>(worms_.size());
  engine::log::Info("Level test finished, unreleased count: {}", unreleasedCount_);
  isRunning_ = false;
}

}  // namespace game
