#pragma once
// The home screen's level progression bar. Each entry of the home screen
// after the player level rose grows it by a fixed step; stars along it pay
// gems (20 + the rewards paid so far, as 4 gems per 3) when the fill reaches
// them, and the bar starts empty again after its last star.
//
// One tolerance decides all three questions about a star (shown claimed, the
// next to reach, paid now), so a fill stored just below a star after paying
// it reads as claimed on the next visit and the star is never paid twice. A
// step that passes several stars pays each of them, one reward after the
// other.
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IGameStateControllerListener.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class LevelProgressionBarStar : public engine::Component {
 public:
  float percent = 0.0f;
  engine::Ref<engine::GameObject> outline_gray;
  engine::Ref<engine::GameObject> outline_colored;
  engine::Ref<engine::GameObject> coloredIcon;
  engine::Ref<engine::ui::RectTransform> selfRect;
  engine::Ref<engine::ui::RectTransform> parentRect;
  bool IsClaimed = false;

  float Percent() const { return percent; }
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;
  void ToggleClaimed(bool claimed);
  void ToggleOutline(bool colored);
  void UpdatePosition();
};

class LevelProgressionBarMarker : public engine::Component {
 public:
  static constexpr float REWARD_DELAY = 0.4f;
  static constexpr float BLAST_RADIUS = 100.0f;

  float moveDuration = 0.5f;
  engine::Ref<engine::ui::Text> percentText;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::GameObject> colorOutline;
  engine::Ref<engine::GameObject> coinPos;
  engine::Ref<engine::ui::Text> gemText;
  engine::Ref<LevelProgressionBarStar> nextStar;

  void OnCloned(const engine::CloneMap& map) override;
  void MoveToStar(engine::ui::RectTransform* rect, bool instant);
  void HideMarker();
  // Pays the reward of star `starIdx`; one that arrives while another plays
  // waits its turn.
  void DoReward(int rewardAmount, int starIdx, bool showGem);
  void SetPercent(float value);
  void SetNextStar(LevelProgressionBarStar* star) { nextStar = engine::Ref(star); }
  bool IsInRewardAnimation() const { return isInRewardAnimation_; }
  size_t PendingRewards() const { return pending_.size(); }

  // 4 gems for every 3 of the reward: 24 for 20, 28 for 21 to 23.
  static int GemsFor(int rewardAmount) { return 4 * (rewardAmount / 3); }
  // "progression_" and the star index + 1 rounded up to a multiple of 3, in
  // three digits: stars 0 to 2 are "progression_003".
  static std::string ResourceId(int starIdx);

 private:
  engine::Routine RewardRoutine();
  std::deque<std::pair<int, int>> pending_;  // amount, star
  bool isInRewardAnimation_ = false;
};

class LevelProgressionBar : public engine::Component, public IGameStateControllerListener {
 public:
  static constexpr std::string_view PERCENT_KEY = "progressionbar_pct";
  static constexpr std::string_view REWARDED_COUNT_KEY = "progression_screen_reward_count";
  // The fill one level adds (a little more than a ninth).
  static constexpr float STEP = 0.11115f;
  // How far below a star the fill counts as having reached it.
  static constexpr float STAR_TOLERANCE = 0.01f;
  static constexpr int BASE_REWARD = 20;

  float progressSpeed = 15.0f;
  float startDelay = 0.5f;
  engine::Ref<engine::ui::Image> fillImg;
  engine::Ref<engine::ui::RectTransform> starsContainer;
  engine::Ref<LevelProgressionBarMarker> marker;
  std::vector<engine::Ref<LevelProgressionBarStar>> stars;
  engine::Ref<engine::GameObject> lightSweeper;
  engine::Ref<engine::ui::RectTransform> content;

  void OnCloned(const engine::CloneMap& map) override;
  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController*) override {}

  void SetUp();
  engine::Routine ActivateRoutine();
  engine::Routine ProgressRoutine();
  float PercentToStarPercent(int starIdx, float percent) const;

  // The stored fill, clamped to 0..1 (not a number reads as 0), logged when
  // it had to be mended.
  static float StoredPercent();
  // "progression_screen_reward_count", below 0 read as 0 (logged).
  static int RewardedCount();
  // Reached, within the tolerance.
  static bool Reached(float fill, float starPercent) {
    return fill >= starPercent - STAR_TOLERANCE;
  }
  // The first star the fill has not reached; the star count when none.
  int NextStarIndex(float fill) const;
  float FillWidth() const;

 private:
  void SetFill(float fill);
};

}  // namespace game
