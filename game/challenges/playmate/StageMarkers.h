#pragma once
// The stage markers of a challenge of several stages, one per stage whatever
// their number: the play screen's row (the current stage larger) and the
// stage panel between two stages, which flags the stage just won, moves the
// highlight on and carries the moves-left label to the next marker.
//
// Plain state on game time; a view draws the markers from it.
#include <cstddef>
#include <vector>

namespace game {

struct FriendChallengeStage {
  static constexpr float SELECTED_SCALE = 1.3f;
  float scale = 1.0f;
  float targetScale = 1.0f;  // eased towards over SCALE_DURATION
  bool flag = false;
  float flagAge = -1.0f;  // since its drop-in animation started; < 0: none
  bool reward = false;
};

// The play screen's markers.
class StageMarkerRow {
 public:
  static constexpr float ACTIVE_SCALE = 1.2f;
  explicit StageMarkerRow(int stageCount)
      : markers_(static_cast<size_t>(stageCount > 0 ? stageCount : 0)) {}
  // Every marker at 1, the current one at 1.2 (none when outside the row).
  void SetActiveStage(int stageNumber);
  const std::vector<FriendChallengeStage>& Markers() const { return markers_; }

 private:
  std::vector<FriendChallengeStage> markers_;
};

// The panel shown between two stages. `nextStage` is the stage about to be
// played (the one just won is nextStage - 1).
class StagePanel {
 public:
  static constexpr float SCALE_DURATION = 0.5f;
  static constexpr float FLAG_HOLD = 1.0f;
  static constexpr float SWAP_HOLD = 0.5f;
  float waitDelay = 0.5f;     // before the flag drops in
  float moveDuration = 0.5f;  // the label's trip to the next marker

  explicit StagePanel(int stageCount)
      : markers_(static_cast<size_t>(stageCount > 0 ? stageCount : 0)) {}

  void Enter(int nextStage, int movesLeft);
  void Tick(float dt);

  const std::vector<FriendChallengeStage>& Markers() const { return markers_; }
  int MovesLeft() const { return movesLeft_; }
  // The label goes from marker `nextStage - 1` to marker `nextStage`: 0 to 1.
  float LabelTravel() const;
  int LabelFrom() const { return nextStage_ - 1; }
  int LabelTo() const { return nextStage_; }
  // The next-stage button takes taps once the markers have settled.
  bool Interactable() const { return interactable_; }

 private:
  FriendChallengeStage* At(int index);

  std::vector<FriendChallengeStage> markers_;
  int nextStage_ = 0;
  int movesLeft_ = 0;
  float age_ = 0.0f;
  bool flagged_ = false;
  bool swapped_ = false;
  bool interactable_ = true;
};

}  // namespace game
