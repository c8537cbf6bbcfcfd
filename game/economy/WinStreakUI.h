#pragma once
// The win-streak screen: a scrolling ladder of 100 steps, green up to the
// streak and grey above it, chest steps showing their chest (open once
// passed), a shield beside the current step while one is held and a button
// that earns a shield for a rewarded ad (WINSTREAK_SHIELD_RV). Entering the
// home screen with a chest reached pays that chest's own rewards, clears the
// flag in the same frame, then plays the chest: it jumps in, opens and shows
// what was paid. A streak above 100 shows as step 100.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Gradient.h"
#include "game/core/IGameStateControllerListener.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RewardData;
class UIPanelAnimation;
class WinStreakChestRewardItem;
struct WinStreakChestData;

using WinStreakRewards = std::vector<std::shared_ptr<const RewardData>>;

class WinStreakUIStep : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> stepIndexText;
  engine::Ref<engine::GameObject> chestContainer;
  engine::Ref<engine::GameObject> stepIconGray;
  engine::Ref<engine::GameObject> stepIconGreen;
  engine::Ref<engine::GameObject> chestClosed;
  engine::Ref<engine::GameObject> chestOpen;
  engine::Ref<engine::ui::RectTransform> rewardPositionTf;
  float chestPunchDuration = 0.3f;
  float rewardsDelay = 0.2f;
  float rewardsDuration = 0.4f;
  float rewardsMoveDistance = 10.0f;
  engine::Gradient rewardsFadeGradient =
      engine::Gradient::TwoColors({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  std::vector<engine::Ref<engine::ui::Image>> rewardImages;
  bool doReset = true;

  void OnCloned(const engine::CloneMap& map) override;
  int StepIndex() const { return stepIndex_; }
  // showStep has no effect; the step is always shown.
  void SetStep(int index, bool showStep, bool showChest, bool openChest, bool isStreak);
  engine::Routine OpenChestAnimation(WinStreakRewards rewards);
  void ResetRewardImages();

 private:
  int stepIndex_ = 0;
};

class WinStreakRewardChest : public engine::Component {
 public:
  float chestJumpDuration = 0.5f;
  float chestPunchDuration = 0.3f;
  float rewardsDelay = 0.2f;
  float rewardsMoveDuration = 0.4f;
  float rewardsMoveDistance = 10.0f;
  float backgroundFadeDuration = 0.3f;
  float finishDelay = 1.0f;
  float chestHideDuration = 0.3f;
  engine::Ref<engine::ui::RectTransform> chestContainer;
  engine::Ref<engine::GameObject> chestOpen;
  engine::Ref<engine::GameObject> chestClosed;
  engine::Ref<engine::ui::RectTransform> chestStartPos;
  engine::Ref<engine::ui::RectTransform> chestTargetPos;
  engine::Ref<engine::ui::Image> backgroundImg;
  std::vector<engine::Ref<WinStreakChestRewardItem>> rewardItems;
  float backgroundAlpha = 0.6f;

  void OnCloned(const engine::CloneMap& map) override;
  void Initialize();
  engine::Routine DoRewardAnimation(WinStreakRewards rewards);
  void FadeBackground(bool fadeIn);
  void ResetRewardItems();
  bool IsPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

class WinStreakUI : public Singleton<WinStreakUI>, public IGameStateControllerListener {
 public:
  static constexpr int STEP_COUNT = 100;
  static constexpr float STEP_HEIGHT = 150.0f;

  // The screen in code, under the home screen whose state it follows;
  // `sideButton` is the home screen's button that opens it.
  static WinStreakUI* Build(engine::ui::RectTransform* parent, engine::GameObject* sideButton);

  engine::Ref<UIPanelAnimation> mainPanel;
  engine::Ref<engine::ui::RectTransform> stepsContainer;
  engine::Ref<engine::ui::RectTransform> scrollTf;
  float layoutBottomPadding = 40.0f;
  int offsetStepCount = 5;
  engine::Ref<engine::ui::RectTransform> shieldIcon;
  float shieldScaleDuration = 0.4f;
  engine::Ref<WinStreakRewardChest> rewardChest;
  engine::Ref<engine::GameObject> saveStreakBtn;
  engine::Ref<engine::GameObject> sideButton;
  engine::Ref<engine::ui::Text> streakText;
  std::vector<engine::Ref<WinStreakUIStep>> steps;
  glm::vec2 _scrollPos{0.0f};
  int scrollPosUpdateDelayFrames = -1;
  int currentStreakStepIdx = -1;
  float chestOpenDelay = 0.4f;

  void OnCloned(const engine::CloneMap& map) override;
  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController*) override {}
  void LateUpdate() override;

  void OnSideButton();
  void OnPanelCloseButton();
  void OnRewardedAdClaimed();
  bool IsOpen() const;

  const std::vector<WinStreakChestData>* ChestDatas() const;
  bool HasChest(int stepIdx) const;
  void UpdateStepsData();
  void ActivateShield(bool animate);
  // The rewards of the last chest claimed here (shown by the chest).
  const WinStreakRewards& LastChestRewards() const { return lastChestRewards_; }

 private:
  engine::Routine ChestClaim(WinStreakRewards rewards);
  void CollectSteps();
  WinStreakRewards lastChestRewards_;
  engine::RoutineId chestRoutine_;
};

}  // namespace game
