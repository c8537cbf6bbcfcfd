/*
 * Steps through label, counting and a last wait, driven by Tick. Add is the one way moves leave,
 * and it caps them at the carried number.
 */
#include "game/challenges/playmate/CarriedMoves.h"

#include <algorithm>

namespace game {
namespace {
// Frame times summed in floats fall short of round numbers by a hair.
constexpr double EPS = 1e-5;
}  // namespace

void CarriedMovesCountUp::Start(int carried) {
  carried_ = std::max(0, carried);
  added_ = 0;
  refreshed_ = false;
  labelAge_ = 0.0f;
  if (carried_ == 0) {
    phase_ = Phase::Done;
    return;
  }
  phase_ = Phase::Label;
  if (hideMoveText) hideMoveText();
}

// With the defaults, an age of 0.75 s gives 1 - 0.25 / 0.5 = 0.5.
float CarriedMovesCountUp::LabelScale() const {
  if (phase_ != Phase::Label) return 0.0f;
  if (labelAge_ <= toMoveCountDelay) return 1.0f;
  if (toMoveCountDuration <= 0.0f) return 0.0f;
  return std::clamp(1.0f - (labelAge_ - toMoveCountDelay) / toMoveCountDuration, 0.0f, 1.0f);
}

void CarriedMovesCountUp::Add(int n) {
  n = std::min(n, carried_ - added_);
  if (n <= 0) return;
  added_ += n;
  if (addMoves) addMoves(n);
}

void CarriedMovesCountUp::Tick(float dt) {
  switch (phase_) {
    case Phase::Done:
      return;
    case Phase::Label:
      labelAge_ += dt;
      if (labelAge_ + EPS < toMoveCountDelay + toMoveCountDuration) return;
      if (showMoveText) showMoveText();
      phase_ = Phase::Counting;
      // Start sends zero moves straight to Done, so this never divides by zero.
      interval_ = static_cast<double>(COUNT_DURATION) / carried_;
      elapsed_ = 0.0;
      next_ = interval_;
      pause_ = 0.0f;
      return;
    case Phase::Counting:
      // The pause holds elapsed_ still, so it lengthens the count instead of eating ticks.
      if (pause_ > 0.0f) {
        pause_ -= dt;
        return;
      }
      elapsed_ += dt;
      // One tick a frame at most; the last move brings what the frames left out.
      if (elapsed_ + EPS >= next_) {
        // With 5 moves, ticks fall every 0.2 s: the first refreshes, the next four add one each,
        // and the fifth move comes after LastWait.
        if (!refreshed_) {
          refreshed_ = true;
          if (refreshCounter) refreshCounter();
          pause_ = FIRST_TICK_PAUSE;
        } else {
          Add(1);
        }
        next_ += interval_;
      }
      if (elapsed_ + EPS >= COUNT_DURATION) {
        phase_ = Phase::LastWait;
        lastWait_ = static_cast<float>(interval_);
      }
      return;
    case Phase::LastWait:
      lastWait_ -= dt;
      if (lastWait_ > EPS) return;
      // Also brings the moves lost when frames were longer than the interval.
      Add(carried_ - added_);
      phase_ = Phase::Done;
      return;
  }
}

}  // namespace game
