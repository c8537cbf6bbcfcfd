#pragma once
// Delivers the stand-ins' asynchronous answers on the main thread, from the
// frame loop, once their delay has passed. Answers due in the same frame come
// in the order they were posted; one posted while answers are being delivered
// waits at least for the next frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "sdk/AnswerDelay.h"

namespace sdk {

class ServicePump {
 public:
  void Post(AnswerDelay delay, std::function<void()> answer);
  // Runs every answer due at real time `now` in frame `frame`.
  void Deliver(double now, uint64_t frame);
  size_t pending() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

 private:
  struct Entry {
    double dueTime;
    uint64_t dueFrame;
    std::function<void()> answer;
  };
  std::vector<Entry> queue_;  // in the order posted
};

}  // namespace sdk
