#pragma once
// The mission rows of the level-complete screen: one row per active mission
// with its icon, title, reward and a bar that animates from the progress
// shown last time. A finished row pays once its bar is full, shrinks away,
// and the next mission slides in below.
//
// A row shown again while its payment still waits for the bar (Next pressed
// early) pays at once and then leaves: a finished mission is always paid
// before it counts as obtained.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IMissionsPanel.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class Mission;
class MissionsUIManager;
class UIProgressBar;

class MissionUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Image> gemIconImg;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Text> progressText;
  engine::Ref<UIProgressBar> progressBar;
  float fadeDuration = 1.0f;
  float scaleOutDuration = 0.5f;

  // A finished row made while its screen was closed starts its payment here.
  void OnEnable() override;
  void SetMission(std::shared_ptr<Mission> m, MissionsUIManager* owner);
  void Show();
  void ScaleOut();
  const std::shared_ptr<Mission>& GetMission() const { return mission_; }
  bool IsPaid() const { return isObtain_; }

 private:
  void UpdateProgress();
  void Pay();
  engine::Routine RewardRoutine();
  engine::Routine ScaleOutRoutine();

  std::shared_ptr<Mission> mission_;
  engine::Ref<MissionsUIManager> manager_;
  engine::RoutineId rewardCor_;
  bool rewardStarted_ = false;
  bool isObtain_ = false;
  bool isCompleted_ = false;
};

class MissionsUIManager : public engine::Component, public IMissionsPanel {
 public:
  float spacing = 30.0f;
  float rowHeight = 120.0f;

  void UpdateHeight(int rowCount) override;
  engine::Routine ActivateRoutine(float delay) override;
  void AddLevelCompletedCoin() override;
  void MissionCompleted(MissionUI* row);

  const std::vector<engine::Ref<MissionUI>>& Rows() const { return missionUIs_; }
  float RowStep() const { return rowHeight + spacing; }

 private:
  MissionUI* MakeRow(std::shared_ptr<Mission> m);

  std::vector<engine::Ref<MissionUI>> missionUIs_;
};

}  // namespace game
