#pragma once
// The friends' help in the Playmate party, on game time. After the buttons
// have slid in, the friends act once in each of a row of growing windows
// ([0, 30], [30, 105], [105, 225], ... seconds, each 45 s longer than the one
// before); no action is drawn once 600 s have passed or ten were done, so at
// most six happen. Each action has one friend send a worm picture to a
// character that is not ready yet.
#include <optional>
#include <span>
#include <string>

namespace engine {
class Random;
}

namespace game {

class FriendSchedule {
 public:
  static constexpr double FIRST_WINDOW_END = 30.0;
  static constexpr double WINDOW_GROWTH = 45.0;
  static constexpr double MAX_DURATION = 600.0;
  static constexpr int MAX_ACTIONS = 10;

  // `now` is the game time of the pick; the first window opens once the
  // buttons have slid in (delay + showInterval per button).
  void Start(double now, int buttonCount, float delay, float showInterval);
  void Stop() { running_ = false; }
  // Called every frame with the game time: true when an action is due now
  // (at most one per call). Draws the next time from engine::Random::Shared().
  bool Poll(double now);

  bool Running() const { return running_; }
  bool Waiting() const { return running_ && waiting_; }
  int ActionsDone() const { return actions_; }
  double StartTime() const { return startTime_; }
  double NextActionTime() const { return next_; }
  // The window the next action is drawn in, in seconds after the start time.
  double WindowStart() const { return windowStart_; }
  double WindowEnd() const { return windowEnd_; }

 private:
  void DrawNext(double now);

  bool running_ = false;
  bool waiting_ = false;
  double waitUntil_ = 0.0;
  double startTime_ = 0.0;
  double windowStart_ = 0.0;
  double windowEnd_ = FIRST_WINDOW_END;
  double next_ = 0.0;
  int actions_ = 0;
};

// What one action sees of a party button.
struct FriendView {
  std::string name;  // "YOU" marks the player, who never sends
  bool present = true;
  bool ready = false;
};

struct FriendAction {
  int sender = -1;
  int target = -1;
};

// The sender uniformly among the friends (ready or not), then the target
// uniformly among the buttons not ready other than the sender; none (with a
// warning) when there is no sender or no such target.
std::optional<FriendAction> ChooseFriendAction(std::span<const FriendView> party,
                                               engine::Random& random);

}  // namespace game
