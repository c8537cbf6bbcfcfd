#pragma once
// The Time Rush clock on screen: set from the challenge's time when a Time
// Rush level loads (its intro opens), running from the intro's close, the
// frame and the clock pulsing in the last 16 seconds, and the level failed at
// zero. Any level completion, or the level's last worm tapped free, freezes it.
// A continue sets it again with a fifth of the time, rounded up.
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/challenges/TimeRushClock.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Level;

class ChallengeLevelTimer : public Singleton<ChallengeLevelTimer> {
 public:
  ChallengeLevelTimer() = default;
  // Holds its subscriptions; never copied.
  ChallengeLevelTimer(const ChallengeLevelTimer&) = delete;

  engine::Ref<engine::ui::Text> timer_text;
  engine::Ref<engine::ui::Image> border_img;
  // Shown while the clock is set.
  engine::Ref<engine::GameObject> view;
  glm::vec4 warningColor{0.93f, 0.20f, 0.22f, 1.0f};
  glm::vec4 defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  float WarningScaleSpeed = 2.0f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void OnLevelLoaded(Level* level);
  void OnLevelCompleted(Level* level);
  void OnChallengeUIClosed();
  // The continue: a fresh clock of `seconds`, waiting for the intro.
  void AddExtraTime(int seconds);
  void SetTimer(int seconds);
  void ResetTimer();
  void ClearTimer();

  const TimeRushClock& Clock() const { return clock_; }

 private:
  void ShowText();

  TimeRushClock clock_;
  engine::Ref<Level> currentLevel_;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
