#pragma once
// The end of a Playmate stage, decided by the mode rather than the level: a
// stage is cleared when no worm is left (the run is won after the last
// stage) and lost when its moves run out with worms left. A blocked tap is
// judged at once; a free one when its worm has left. Each stage's end is
// reported once, until a continue (three more moves) or the next stage.
namespace game {

enum class StageEnd { None, StageCompleted, Won, Lost };

class FriendshipStageJudge {
 public:
  static constexpr int WARNING_MOVES = 5;

  void BeginStage(int stageIndex, int stageCount);
  StageEnd OnWormClicked(bool canBeReleased, int movesLeft, int wormsLeft);
  StageEnd OnWormReleased(int movesLeft, int wormsLeft);
  // After a lost stage's continue: the same stage goes on, judged again.
  void Continue() { called_ = false; }

  int StageIndex() const { return stageIndex_; }
  int StageCount() const { return stageCount_; }
  bool Called() const { return called_; }
  // The last moves' warning has been asked for in this stage.
  bool WarningStarted() const { return warning_; }

 private:
  StageEnd Check(int movesLeft, int wormsLeft);

  int stageIndex_ = 0;
  int stageCount_ = 1;
  bool called_ = false;
  bool warning_ = false;
};

}  // namespace game
