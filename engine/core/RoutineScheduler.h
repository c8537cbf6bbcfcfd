#pragma once
// Hosts every running routine and resumes it at its wait's point of the frame.
// Routine records live in a slab addressed by (index, generation), so a stale
// id or wait entry is recognised and ignored.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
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
    // What a resume touches first, together.
    std::coroutine_handle<> current;
    uint32_t gen = 1;
    bool used = false;
    bool running = false;
    bool stop = false;
    bool done = false;
    bool condUntil = true;
    Routine root;
    Component* host = nullptr;
    std::unique_ptr<std::function<bool()>> cond;  // only while waiting on a condition
  };
  struct Entry {
    uint32_t index;
    uint32_t gen;
    uint64_t frame;
  };
  // A timed wait. Whether it was made in the frame now running (and so may
  // not resume before the next) is told by its sequence number.
  struct Timed {
    double at;
    uint64_t seq;
    uint32_t index;
    uint32_t gen;
  };
  // Timed waits by due time, then by order of waiting. Waits of one length
  // made frame after frame come due in the order they were made, so they go
  // to the back of a ring. A wait due before the ring's last one goes to a
  // wheel of buckets, one per 1/1024 s of due time over 4 s, and one due
  // later than that to a heap. A pass takes the wheel's due waits out of the
  // buckets it has moved past, sorts those few, and resumes the earliest of
  // the three fronts each time.
  struct TimedQueue {
    static constexpr double kTicksPerSecond = 1024.0;
    static constexpr int64_t kBuckets = 4096;
    static int64_t Tick(double at) { return static_cast<int64_t>(at * kTicksPerSecond); }

    std::vector<Timed> ring;  // a power of two long; `count` live from `head` on
    size_t head = 0;
    size_t count = 0;
    size_t mask = 0;
    std::vector<std::vector<Timed>> wheel;  // kBuckets once used
    int64_t cursor = 0;  // every wheel wait is due at this tick or later, within the span
    size_t wheelCount = 0;
    std::vector<Timed> due;   // the wheel's due waits of the pass running, sorted
    std::vector<Timed> heap;  // min-heap

    bool empty() const { return count == 0 && wheelCount == 0 && heap.empty(); }
    // `now` is the clock's time as the wait is made (never after `at`).
    void Push(double at, double now, uint64_t seq, uint32_t index, uint32_t gen) {
      // Sequence numbers only grow, so a wait due no earlier than the ring's
      // last one keeps the ring sorted.
      if (count != 0 && at < ring[(head + count - 1) & mask].at) {
        PushOutOfOrder(Timed{at, seq, index, gen}, now);
        return;
      }
      if (count == ring.size()) Grow();
      Timed& t = ring[(head + count) & mask];
      t.at = at;
      t.seq = seq;
      t.index = index;
      t.gen = gen;
      ++count;
    }
    static bool Earlier(const Timed& a, const Timed& b) {
      return a.at != b.at ? a.at < b.at : a.seq < b.seq;
    }
    void PushOutOfOrder(const Timed& t, double now);
    void PopHeap();
    void Grow();
  };
  // Slots live in fixed chunks so their addresses never move: a running
  // routine may start others, which adds slots.
  static constexpr uint32_t kChunkBits = 10;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  Slot& At(uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const Slot& At(uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  uint32_t NewSlot();

  Entry CurrentEntry(std::coroutine_handle<> h);
  template <class E>
  bool Valid(const E& e) const {
    const Slot& s = At(e.index);
    return s.used && s.gen == e.gen;
  }
  struct ContextScope;
  void Resume(uint32_t index);
  void RunOne(uint32_t index, Slot& slot);
  void Finish(uint32_t index);
  void RunList(std::vector<Entry>& list, bool requireEarlierFrame);
  void RunTimed(TimedQueue& queue, double now);
  void AddTimed(TimedQueue& queue, double at, double now, std::coroutine_handle<> h);
  void CollectWheel(TimedQueue& queue, double now, uint64_t firstOfFrame);
  void SyncFrame();

  const Clocks& clocks_;
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;
  std::vector<Entry> nextFrame_, endOfFrame_, physics_, conditions_;
  std::vector<Entry> scratch_;
  TimedQueue scaled_, real_;
  uint64_t seq_ = 0;
  // Timed waits numbered `frameFirstSeq_` or later were made in frame `seqFrame_`.
  uint64_t seqFrame_ = 0;
  uint64_t frameFirstSeq_ = 0;
  size_t live_ = 0;
  int32_t current_ = -1;
  Slot* currentSlot_ = nullptr;
};

}  // namespace engine
