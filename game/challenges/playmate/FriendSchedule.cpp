/*
 * Times the friends' actions and picks who helps whom. Start only sets the wait for the slide-in;
 * the first Poll past that wait fixes startTime_, and DrawNext places a random time in the current
 * window. When that time comes, Poll reports it once, moves the window on and draws again until a
 * limit ends the run. ChooseFriendAction keeps no state and works on the party it is handed.
 */
#include "game/challenges/playmate/FriendSchedule.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Random.h"

namespace game {

void FriendSchedule::Start(double now, int buttonCount, float delay, float showInterval) {
  running_ = waiting_ = true;
  waitUntil_ = now + static_cast<double>(delay) + static_cast<double>(showInterval) * buttonCount;
  actions_ = 0;
  windowStart_ = 0.0;
  windowEnd_ = FIRST_WINDOW_END;
}

void FriendSchedule::DrawNext(double now) {
  // The limit tests the time of the draw, not the time drawn: an action at 590 s still draws one
  // from [600, 855], and the run ends after that one.
  if (actions_ >= MAX_ACTIONS || now - startTime_ >= MAX_DURATION) {
    running_ = false;
    return;
  }
  next_ = static_cast<double>(engine::Random::Shared().Range(
      static_cast<float>(startTime_ + windowStart_), static_cast<float>(startTime_ + windowEnd_)));
}

bool FriendSchedule::Poll(double now) {
  if (!running_) return false;
  if (waiting_) {
    if (now < waitUntil_) return false;
    waiting_ = false;
    startTime_ = now;
    DrawNext(now);
    if (!running_) return false;
  }
  if (now < next_) return false;
  // The length is taken before the start moves: [0, 30] gives 30, so the next window is [30, 30 +
  // 30 + 45 = 105].
  const double length = windowEnd_ - windowStart_;
  windowStart_ = windowEnd_;
  windowEnd_ = windowEnd_ + length + WINDOW_GROWTH;
  engine::log::Info("Set start: {}, Set end: {}", windowStart_, windowEnd_);
  ++actions_;
  DrawNext(now);
  return true;
}

std::optional<FriendAction> ChooseFriendAction(std::span<const FriendView> party,
                                               engine::Random& random) {
  std::vector<int> senders, targets;
  for (size_t i = 0; i < party.size(); ++i) {
    const FriendView& b = party[i];
    if (!b.present) {
      engine::log::Warn("[Bot] skipping NULL bot button.");
      continue;
    }
    const int index = static_cast<int>(i);
    if (b.name != "YOU") senders.push_back(index);
    if (!b.ready) targets.push_back(index);
  }
  const auto skip = [] {
    engine::log::Warn("no bots to perform an action. skipping.");
    return std::nullopt;
  };
  if (senders.empty() || targets.empty()) return skip();
  const int sender =
      senders[static_cast<size_t>(random.Range(0, static_cast<int>(senders.size())))];
  // The sender leaves the targets only after being drawn, so a friend who is the last one not
  // ready can be drawn, and the action is then skipped.
  std::erase(targets, sender);
  if (targets.empty()) return skip();
  const int target =
      targets[static_cast<size_t>(random.Range(0, static_cast<int>(targets.size())))];
  engine::log::Info("[Bot] {} \xE2\x86\x92 {}", party[static_cast<size_t>(sender)].name,
                    party[static_cast<size_t>(target)].name);
  return FriendAction{sender, target};
}

}  // namespace game
