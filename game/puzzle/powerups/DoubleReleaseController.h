#pragma once
// The double release: while active, each tap on a free worm frees a second
// one 0.2 s later, the nearest that can leave at once, for no move. One
// activation has a budget of `releaseCount` releases; the tapped worm and the
// extra worm each use one (5 shows 5, 3, 1). A second activation while active
// sets the budget back, adds its own extra worm per tap and handles each tap
// a second time, as the design has it. Ending removes every subscription the
// activations made, so a later activation handles each tap once.
//
// The timed limit (DURATION) is never started, so NormalizedTime stays 0 and
// the ring shows empty while the power-up is in use.
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/puzzle/powerups/PowerUpController.h"

namespace engine::ui {
class Text;
}

namespace game {

class Level;
class Worm;

class DoubleReleaseController : public PowerUpController {
 public:
  static constexpr float DURATION = 120.0f;
  static constexpr float RELEASE_DELAY = 0.2f;
  static constexpr const char* NO_WORM_LOG = "No more worms available for release.";

  int releaseCount = 5;
  // Template of the text that floats up from each extra worm; copies are made
  // beside it, placed by viewport position times `referenceResolution` (the
  // canvas's), so its parent's anchor is the screen's lower left corner.
  engine::Ref<engine::ui::Text> releasedText;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // Told how many worm icons to remove (empty: the running Playmate challenge
  // through IPlaymatePowerUps, if any).
  std::function<void(int count)> hideWorm;

  void Awake() override;
  void ActivatePowerUp() override;
  void ResetPowerUp() override;
  void SetWorm(Level* level);

  bool IsActive() const { return active_; }
  float NormalizedTime() const { return normalizedTime_; }
  int ReleasesLeft() const { return releasesLeft_; }
  const std::vector<int>& UsedCounts() const { return usedCounts_; }
  // The last extra worm chosen.
  Worm* AnotherWorm() const { return anotherWorm_.get(); }
  engine::Event<int> OnReleaseCountChanged;

  // Among the worms not yet free, other than `tapped` and able to leave now,
  // the one whose head is nearest `tapped`'s; the first in list order on a tie.
  Worm* ChooseAnotherWorm(const Worm& tapped) const;
  // Floating texts ready for reuse.
  size_t PooledTextCount() const { return textPool_.size(); }

 private:
  void OnWormClicked(Worm* worm);
  engine::Routine ExtraRelease(engine::Ref<Worm> tapped);
  void DecreaseUsedCounts();
  void End();
  void PlayReleaseEffect(Worm& worm);

  bool active_ = false;
  float normalizedTime_ = 0.0f;
  int releasesLeft_ = 0;
  std::vector<int> usedCounts_;
  std::vector<engine::Ref<Worm>> worms_;
  engine::Ref<Worm> anotherWorm_;
  std::vector<engine::Subscription> clicks_;
  std::vector<engine::RoutineId> routines_;
  std::deque<engine::Ref<engine::ui::Text>> textPool_;
};

}  // namespace game
