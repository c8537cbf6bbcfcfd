/*
 * Keeps the state of a row of stage markers and plays the step from a won stage to the next on one
 * clock, age_. Enter sets the starting picture and rewinds the clock. Tick then plants the won
 * marker's flag, swaps which marker is enlarged and finally allows interaction.
 */
#include "game/challenges/playmate/StageMarkers.h"

#include <algorithm>

namespace game {

void StageMarkerRow::SetActiveStage(int stageNumber) {
  for (size_t i = 0; i < markers_.size(); ++i) {
    // Stages count from zero; a number outside the row leaves every marker at normal size.
    const float s = static_cast<int>(i) == stageNumber ? ACTIVE_SCALE : 1.0f;
    markers_[i].scale = markers_[i].targetScale = s;
  }
}

FriendChallengeStage* StagePanel::At(int index) {
  if (index < 0 || index >= static_cast<int>(markers_.size())) return nullptr;
  return &markers_[static_cast<size_t>(index)];
}

void StagePanel::Enter(int nextStage, int movesLeft) {
  nextStage_ = nextStage;
  movesLeft_ = movesLeft;
  age_ = 0.0f;
  flagged_ = swapped_ = false;
  interactable_ = false;
  // With nextStage 2, marker 1 was just won and starts enlarged without a flag, while marker 0
  // already has one.
  const int won = nextStage - 1;
  const int last = static_cast<int>(markers_.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    FriendChallengeStage& m = markers_[static_cast<size_t>(i)];
    m = FriendChallengeStage{};
    if (i == won) {
      m.scale = m.targetScale = FriendChallengeStage::SELECTED_SCALE;
    } else {
      if (i < won) m.flag = true;
      if (i == last) {
        m.reward = true;
        m.flag = false;
      }
    }
  }
}

float StagePanel::LabelTravel() const {
  const float start = waitDelay + FLAG_HOLD + SWAP_HOLD;
  // A zero duration jumps straight to the end instead of dividing by zero.
  if (moveDuration <= 0.0f) return age_ >= start ? 1.0f : 0.0f;
  return std::clamp((age_ - start) / moveDuration, 0.0f, 1.0f);
}

void StagePanel::Tick(float dt) {
  age_ += dt;
  // Sized so that a full change between normal and selected takes SCALE_DURATION; the min and max
  // below stop it overshooting.
  const float step = dt / SCALE_DURATION * (FriendChallengeStage::SELECTED_SCALE - 1.0f);
  for (FriendChallengeStage& m : markers_) {
    if (m.scale < m.targetScale) m.scale = std::min(m.targetScale, m.scale + step);
    if (m.scale > m.targetScale) m.scale = std::max(m.targetScale, m.scale - step);
    if (m.flagAge >= 0.0f) m.flagAge += dt;
  }
  if (!flagged_ && age_ >= waitDelay) {
    flagged_ = true;
    // At returns null for an index outside the row, so the first or last step needs no special
    // case.
    if (FriendChallengeStage* won = At(nextStage_ - 1)) {
      won->flag = true;
      won->flagAge = 0.0f;
    }
  }
  if (!swapped_ && age_ >= waitDelay + FLAG_HOLD) {
    swapped_ = true;
    if (FriendChallengeStage* won = At(nextStage_ - 1)) won->targetScale = 1.0f;
    if (FriendChallengeStage* next = At(nextStage_))
      next->targetScale = FriendChallengeStage::SELECTED_SCALE;
  }
  // The label's move, its settling (moveDuration - 0.2 twice) and one frame.
  const float settle = std::max(0.0f, moveDuration - 0.2f);
  if (!interactable_ && age_ > waitDelay + FLAG_HOLD + SWAP_HOLD + 2.0f * settle)
    interactable_ = true;
}

}  // namespace game
