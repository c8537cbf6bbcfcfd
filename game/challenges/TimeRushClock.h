#pragma once
// The Time Rush clock apart from its pictures: set from the challenge's whole
// seconds, running from the intro's close, counting down with the frames,
// warning in the last 16 seconds and up at zero. It reaches zero as soon as one
// second or less would be left, so a 30-second clock is up after about 29 s.
//
// Once the level's last worm has been tapped free the clock freezes: that worm
// still has to crawl out before the level completes, and time running out in
// between must not fail a level that is already won.
#include <string>

namespace game {

class TimeRushClock {
 public:
  static constexpr float WARNING_SECONDS = 16.0f;

  // "m:ss" of whole minutes and seconds.
  static std::string Format(float seconds);

  void Set(int seconds);
  // "0:00" and no time left.
  void Reset() { duration_ = 0.0f; }
  // Nothing set: the clock is hidden.
  void Clear();
  // The intro has closed.
  void Start() { running_ = true; }
  // A level was completed (or its last worm freed).
  void Freeze() { frozen_ = true; }

  struct Step {
    // In the warning zone this frame.
    bool warning = false;
    // Time is up: report the failure (once).
    bool timeUp = false;
  };
  // One frame. `lastWormFreed`: no worm of the level is left to tap free.
  Step Advance(float dt, bool lastWormFreed);

  float Duration() const { return duration_; }
  bool IsActive() const { return active_; }
  bool IsRunning() const { return running_; }
  bool IsFrozen() const { return frozen_; }
  std::string Text() const { return Format(duration_); }

 private:
  float duration_ = 0.0f;
  bool active_ = false;
  bool frozen_ = false;
  bool running_ = false;
};

}  // namespace game
