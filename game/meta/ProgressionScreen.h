#pragma once
// The coin bar of the level-complete screen: N coin slots spread evenly along a bar. Every
// completed level moves the bar half the way from one slot to the next, so every second level
// reaches a slot; reaching a slot pays 20 coins plus the shared reward counter
// ("progression_screen_reward_count", raised by one for each slot paid, and by the home
// screen's level bar for each of its stars), and the last slot pays three times that and starts
// the bar again from empty. One fill that crosses several slots pays each of them in turn.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IProgressionScreen.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ProgressionScreenCoin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> outline;
  engine::Ref<engine::GameObject> activeIcon;
  float Time = 0.0f;
  bool IsActivated = false;

  void Activate() { ToggleActive(true); }
  void Deactivate() { ToggleActive(false); }
  void ToggleActive(bool isActive);
  void ToggleOutline(bool isEnabled);
  void SetTime(float time) { Time = time; }
};

class ProgressionScreenMarker : public engine::Component {
 public:
  float moveDuration = 1.0f;
  engine::Ref<engine::ui::Text> progressText;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::GameObject> colorOutlineImg;
  float textScaleDuration = 0.3f;

  glm::vec3 CoinBlastPos() const;
  void SetPosition(const glm::vec3& position);
  void SetProgress(float progress);
  void SetRewardText(int reward);
  void ToggleColorOutline(bool enable);
};

class ProgressionScreen : public engine::Component, public IProgressionScreen {
 public:
  static constexpr int LEVELS_PER_COIN = 2;
  static constexpr float EPSILON = 0.001f;
  static constexpr float LAST_COIN_REWARD_MULTIPLIER = 3.0f;
  static constexpr const char* PREF_KEY_PROGRESS = "progression_screen_progress";
  static constexpr const char* PREF_KEY_REWARDED_COUNT = "progression_screen_reward_count";

  float duration = 1.0f;
  engine::Ref<ProgressionScreenMarker> marker;
  engine::Ref<engine::ui::RectTransform> progressBarRect;
  engine::Ref<engine::ui::Image> fillerImage;
  std::vector<engine::Ref<ProgressionScreenCoin>> coins;

  // The bar with `slots` coin slots under `parent`, `width` wide.
  static ProgressionScreen* Create(engine::ui::RectTransform* parent, int slots = 5,
                                   float width = 800.0f);

  void OnEnable() override;
  void Initialize();
  void Activate() override;
  float Duration() const override { return duration; }
  float ActionDuration() const { return duration; }
  float Progress() const;
  int CoinCount() const { return static_cast<int>(coins.size()); }
  // "progression_" and the slot number rounded up to a multiple of 3, as three digits.
  static std::string GetResourceID(int starIdx);
  int GetCoinIndex(float progress) const;
  float ProgressToCoinProgress(float progress, int coinIdx) const;
  float TargetProgress() const { return targetProgress_; }
  // The saved position, read safely: outside 0..1 or not a number reads 0.
  static float SavedProgress();
  // Rewards paid by the fills since the screen was made, in order.
  const std::vector<int>& Payments() const { return payments_; }
  bool IsFilling() const {
    return static_cast<bool>(progressionRoutine_) && IsRoutineRunning(progressionRoutine_);
  }

 private:
  void InitializeCoins();
  void ResetCoins();
  void SetStartPosition(float progress);
  void SetFill(float fill);
  engine::Routine ProgressionRoutine(float startProgress);
  engine::RoutineId progressionRoutine_;
  float currentProgress_ = 0.0f;
  float targetProgress_ = 0.0f;
  std::vector<int> payments_;
};

}  // namespace game
