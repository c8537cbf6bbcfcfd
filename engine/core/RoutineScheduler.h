#pragma once
// Hosts every running routine and resumes it at its wait's point of the frame.
// Routine records live in a slab addressed by (index, generation), so a stale
// id or wait entry is recognised and ignored.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Clocks;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clocks& clocks);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine synchronously to its first wait. `host` may be null for
  // engine-wide routines.
  RoutineId Start(Routine routine, Component* host);
  void Stop(RoutineId id);
  bool IsRunning(RoutineId id) const;
  void StopAllOf(Component* host);
  void StopAll();
  size_t liveCount() const { return live_; }

  // Frame loop.
  void ResumePhysicsStep();
  void ResumeFrame();  // next-frame, timed and conditional waits
  void ResumeEndOfFrame();

  // Used by the awaiters of Routine.h.
  static RoutineScheduler* Current();
  void WaitNextFrame(std::coroutine_handle<> h);
  void WaitEndOfFrame(std::coroutine_handle<> h);
  void WaitPhysics(std::coroutine_handle<> h);
  void WaitScaled(std::coroutine_handle<> h, float seconds);
  void WaitReal(std::coroutine_handle<> h, float seconds);
  void WaitCondition(std::coroutine_handle<> h, std::function<bool()> cond, bool until);
  void MarkRootFinished();
  void MarkFailed();
  bool CurrentStopping() const;

 private:
  struct Slot {
    Routine root;
    std::coroutine_handle<> current;
    Component* host = nullptr;
    uint32_t gen = 1;
    bool used = false;
    bool running = false;
    bool stop = false;
    bool done = false;
    bool condUntil = true;
    std::function<bool()> cond;
  };
  struct Entry {
    uint32_t index;
    uint32_t gen;
    uint64_t frame;
  };
  struct Timed {
    double at;
    uint64_t seq;
    Entry e;
    bool operator>(const Timed& o) const { return at != o.at ? at > o.at : seq > o.seq; }
  };
  using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

  Entry CurrentEntry(std::coroutine_handle<> h);
  bool Valid(const Entry& e) const { return slots_[e.index].used && slots_[e.index].gen == e.gen; }
  void Resume(uint32_t index);
  void Finish(uint32_t index);
  void RunList(std::vector<Entry>& list, bool requireEarlierFrame);
  void RunTimed(TimedQueue& q, double now);

  const Clocks& clocks_;
  std::deque<Slot> slots_;  // stable addresses: routines start routines while running
  std::vector<uint32_t> free_;
  std::vector<Entry> nextFrame_, endOfFrame_, physics_, conditions_;
  std::vector<Entry> scratch_;
  std::vector<Timed> held_;
  TimedQueue scaled_, real_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
  int32_t current_ = -1;
};

}  // namespace engine
