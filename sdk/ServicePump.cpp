/*
 * Queues answers with a due frame and a due time, and runs one when both are reached.
 */
#include "sdk/ServicePump.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sdk {

void ServicePump::Post(AnswerDelay delay, std::function<void()> answer) {
  if (!answer) return;
  const uint64_t frame = engine::Time::frameCount();
  const double now = engine::Time::realtimeSinceStartup();
  Entry e;
  e.answer = std::move(answer);
  // Frames win over seconds: 3 frames posted in frame 10 are due in frame 13, whatever the seconds
  // say.
  if (delay.frames > 0) {
    e.dueFrame = frame + static_cast<uint64_t>(delay.frames);
    e.dueTime = now;
  } else {
    // Even a delay of 0 waits for the next frame.
    e.dueFrame = frame + 1;
    e.dueTime = now + std::max(0.0, delay.seconds);
  }
  queue_.push_back(std::move(e));
}

void ServicePump::Deliver(double now, uint64_t frame) {
  if (queue_.empty()) return;
  std::vector<Entry> due;
  std::vector<Entry> later;
  for (auto& e : queue_) {
    // A small tolerance so that "0.5 s" at 1/60 s frames is not a frame late.
    bool ready = frame >= e.dueFrame && now + 1e-9 >= e.dueTime;
    (ready ? due : later).push_back(std::move(e));
  }
  // Replaced before any answer runs, so an answer that posts adds to the new queue and does not
  // disturb the loop below.
  queue_ = std::move(later);
  for (auto& e : due) e.answer();
}

}  // namespace sdk
