/*
 * Counts a set time down by frame steps and tells the caller when to warn and when time is up. Set
 * arms it, Start lets it run, and Advance does nothing once frozen or up.
 */
#include "game/challenges/TimeRushClock.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

std::string TimeRushClock::Format(float seconds) {
  const int whole = seconds > 0.0f ? static_cast<int>(std::floor(seconds)) : 0;
  return fmt::format("{}:{:02d}", whole / 60, whole % 60);
}

void TimeRushClock::Set(int seconds) {
  active_ = true;
  frozen_ = false;
  duration_ = static_cast<float>(seconds > 0 ? seconds : 0);
}

void TimeRushClock::Clear() {
  active_ = false;
  frozen_ = false;
  running_ = false;
}

TimeRushClock::Step TimeRushClock::Advance(float dt, bool lastWormFreed) {
  Step step;
  if (!active_ || frozen_) return step;
  if (lastWormFreed) {
    frozen_ = true;
    return step;
  }
  if (duration_ > 0.0f && running_) {
    const float d = duration_ - dt;
    // From 1.02, a 0.01 step leaves 1.01; the next leaves 1.0, which becomes 0.
    duration_ = d > 1.0f ? d : 0.0f;
  }
  // Also before the intro has closed (a continue's short clock warns at once).
  step.warning = duration_ <= WARNING_SECONDS;
  if (duration_ <= 0.0f) {
    step.timeUp = true;
    // Switching off here keeps timeUp from being reported twice.
    active_ = false;
    running_ = false;
  }
  return step;
}

}  // namespace game
