#pragma once
// The moves carried into a later stage: a "+N" label over the move counter
// stays, shrinks away, then the N moves count up into the counter over one
// second (the first tick only refreshes the counter with its punch and pauses
// 0.4 s), and whatever the frame rate left out arrives with the last move.
// Exactly N moves arrive; with N = 0 nothing is shown or counted.
//
// Plain state on game time: the owner calls Tick with the frame's game time
// (0 while paused) and hands in the counter and the level through the hooks.
#include <functional>

namespace game {

class CarriedMovesCountUp {
 public:
  static constexpr float FIRST_TICK_PAUSE = 0.4f;
  static constexpr float COUNT_DURATION = 1.0f;

  float toMoveCountDelay = 0.5f;     // the label stays
  float toMoveCountDuration = 0.5f;  // the label shrinks

  // The move counter's text, hidden under the label (MoveCountUI).
  std::function<void()> hideMoveText;
  std::function<void()> showMoveText;
  // The counter shown again with its punch; no moves granted (MoveCountUI::UpdateText).
  std::function<void()> refreshCounter;
  // Moves added without the punch (Level::AddMoveCountNoScale).
  std::function<void(int)> addMoves;

  void Start(int carried);
  void Tick(float dt);
  void Stop() { phase_ = Phase::Done; }

  bool Running() const { return phase_ != Phase::Done; }
  int Carried() const { return carried_; }
  int Added() const { return added_; }
  bool LabelShown() const { return phase_ == Phase::Label; }
  // The label's scale: 1 while it stays, shrinking to 0.
  float LabelScale() const;

 private:
  enum class Phase { Done, Label, Counting, LastWait };
  void Add(int n);

  Phase phase_ = Phase::Done;
  int carried_ = 0;
  int added_ = 0;
  float labelAge_ = 0.0f;
  double elapsed_ = 0.0;
  double next_ = 0.0;
  double interval_ = 0.0;
  float pause_ = 0.0f;
  float lastWait_ = 0.0f;
  bool refreshed_ = false;
};

}  // namespace game
