/*
 * Judges a stage from the moves and worms left, and latches the result in called_ so that later
 * calls return None until BeginStage or Continue clears it.
 */
#include "game/challenges/playmate/FriendshipStageJudge.h"

namespace game {

void FriendshipStageJudge::BeginStage(int stageIndex, int stageCount) {
  stageIndex_ = stageIndex;
  stageCount_ = stageCount;
  called_ = false;
  warning_ = false;
}

StageEnd FriendshipStageJudge::OnWormClicked(bool canBeReleased, int movesLeft, int wormsLeft) {
  // A free worm is judged when it has left.
  if (canBeReleased) return StageEnd::None;
  return Check(movesLeft, wormsLeft);
}

StageEnd FriendshipStageJudge::OnWormReleased(int movesLeft, int wormsLeft) {
  return Check(movesLeft, wormsLeft);
}

StageEnd FriendshipStageJudge::Check(int movesLeft, int wormsLeft) {
  if (called_) return StageEnd::None;
  if (movesLeft <= WARNING_MOVES) warning_ = true;
  // Worms are checked before moves, so clearing the last worm with the last move wins.
  if (wormsLeft <= 0) {
    called_ = true;
    // With three stages, index 1 advances to 2 and index 2 gives Won.
    if (stageIndex_ + 1 < stageCount_) {
      ++stageIndex_;
      return StageEnd::StageCompleted;
    }
    return StageEnd::Won;
  }
  if (movesLeft <= 0) {
    called_ = true;
    return StageEnd::Lost;
  }
  return StageEnd::None;
}

}  // namespace game
