#pragma once
// The star screens' endless points bar: one point per move left when a level
// is won, a reward slot every 100 points, and the track scrolls once the
// marker reaches the middle of the bar. Points fly in as labels (1 point
// each for small counts, 2 each for 7 to 10, 1, 2, 3, ... above 10) and count
// only as each label lands.
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// A reward slot on the bar: reached once the marker passes it.
class ProgressionRewardSlot : public engine::Component {
 public:
  engine::Ref<engine::GameObject> reachedLook;
  engine::Ref<engine::GameObject> unreachedLook;
  void Activate();
  void Deactivate();
  bool IsReached() const { return reached_; }
  void OnCloned(const engine::CloneMap& map) override;

 private:
  bool reached_ = false;
};

class InfiniteProgressBar : public engine::Component {
 public:
  static constexpr std::string_view PREF_KEY_POINTS = "progression_points";

  int rewardTargetPoint = 100;
  float rewardTargetPct = 0.8f;
  float moveSmoothTime = 0.05f;
  engine::Ref<engine::ui::Image> fillImg;
  engine::Ref<engine::ui::RectTransform> pctMarkerTf;
  engine::Ref<engine::ui::Text> pctMarkerText;
  engine::Ref<engine::GameObject> moveCountTf;
  engine::Ref<engine::ui::Text> moveCountText;
  float moveCountScaleDuration = 0.3f;
  float addTextInterval = 0.15f;
  float addTextMoveDuration = 0.5f;
  engine::AnimationCurve addTextMoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float addTextTargetScale = 0.8f;
  engine::AnimationCurve addTextScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ref<engine::ui::Text> addTextPf;
  engine::Ref<engine::GameObject> addTextStartPos;
  engine::Ref<engine::GameObject> addTextTargetPos;
  std::vector<engine::Ref<ProgressionRewardSlot>> coins;
  engine::Ref<engine::ui::RectTransform> progressBarRect;

  void OnCloned(const engine::CloneMap& map) override;
  void LateUpdate() override;

  void Initialize();
  void AddPoints(int n);
  float RewardsDistance() const;
  float PointToDistance(int points) const;
  float DistanceToScreenDistance(float d) const;
  float NextRewardPercent() const;
  int CurrentPoints() const { return currentPoints_; }
  bool IsInitialized() const { return isInitialized_; }

  // The points of each flying label for a count of n.
  static std::vector<int> LabelPoints(int n);
  // "progression_points", below 0 read as 0 (logged).
  static int StoredPoints();

 private:
  engine::Routine AddRoutine(int n);
  engine::ui::Text* TakeLabel();
  void UpdateDisplay();

  float velocity_ = 0.0f;
  bool isInitialized_ = false;
  float screenExtent_ = 0.0f;
  float playerDistance_ = 0.0f;
  float targetDistance_ = 0.0f;
  int currentPoints_ = 0;
  std::vector<engine::Ref<engine::ui::Text>> freeLabels_;
  glm::vec3 moveCountScale_{1.0f};
};

}  // namespace game
