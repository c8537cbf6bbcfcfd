#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;

float SafeSeconds(float s) {
  return std::isfinite(s) && s > 0.0f ? s : 0.0f;
}
}  // namespace

// ---- Routine promise ------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  RoutineScheduler* s = RoutineScheduler::Current();
  auto cont = h.promise().continuation;
  if (cont && !(s && s->CurrentStopping())) return cont;
  if (s) s->MarkRootFinished();
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("A routine failed: {}", e.what());
  } catch (...) {
    log::Error("A routine failed with an unknown error");
  }
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->MarkFailed();
}

// ---- awaiters -------------------------------------------------------------

namespace {
RoutineScheduler& Sched() {
  RoutineScheduler* s = RoutineScheduler::Current();
  if (!s) {
    // Only routines started through StartRoutine are ever resumed.
    log::Error("A routine waited outside the engine's scheduler");
    std::terminate();
  }
  return *s;
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
  Sched().WaitNextFrame(h);
}
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
  Sched().WaitEndOfFrame(h);
}
void PhysicsStep::await_suspend(std::coroutine_handle<> h) const {
  Sched().WaitPhysics(h);
}
void Seconds::await_suspend(std::coroutine_handle<> h) const {
  Sched().WaitScaled(h, seconds);
}
void RealSeconds::await_suspend(std::coroutine_handle<> h) const {
  Sched().WaitReal(h, seconds);
}
void Until::await_suspend(std::coroutine_handle<> h) {
  Sched().WaitCondition(h, std::move(condition), true);
}
void While::await_suspend(std::coroutine_handle<> h) {
  Sched().WaitCondition(h, std::move(condition), false);
}
bool WaitRoutine::await_ready() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return !s || !s->IsRunning(id);
}
void WaitRoutine::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler* s = &Sched();
  RoutineId target = id;
  s->WaitCondition(
      h, [s, target] { return !s->IsRunning(target); }, true);
}

// ---- scheduler ------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const Clocks& clocks) : clocks_(clocks) {
  // Index 0 is never used, so that a zeroed RoutineId is never valid.
  NewSlot();
  At(0).gen = 0;
}

RoutineScheduler::~RoutineScheduler() {
  StopAll();
  if (g_current == this) g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
  return g_current;
}

bool RoutineScheduler::CurrentStopping() const {
  return currentSlot_ && currentSlot_->stop;
}

uint32_t RoutineScheduler::NewSlot() {
  if ((slotCount_ & (kChunkSize - 1)) == 0) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
  return slotCount_++;
}

RoutineId RoutineScheduler::Start(Routine routine, Component* host) {
  if (!routine.valid()) return {};
  uint32_t idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
  } else {
    idx = NewSlot();
  }
  Slot& s = At(idx);
  s.current = routine.handle();
  s.root = std::move(routine);
  s.host = host;
  s.used = true;
  s.stop = s.done = s.running = false;
  ++live_;
  RoutineId id{idx, s.gen};
  if (host) host->routines_.push_back(id);
  Resume(idx);
  return id;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  if (!id || id.index >= slotCount_) return false;
  const Slot& s = At(id.index);
  return s.used && s.gen == id.gen && !s.stop && !s.done;
}

void RoutineScheduler::Stop(RoutineId id) {
  if (!id || id.index >= slotCount_) return;
  Slot& s = At(id.index);
  if (!s.used || s.gen != id.gen) return;
  if (s.running) {
    s.stop = true;  // finished once it next suspends
    return;
  }
  Finish(id.index);
}

void RoutineScheduler::StopAllOf(Component* host) {
  if (!host || host->routines_.empty()) return;
  std::vector<RoutineId> ids = std::move(host->routines_);
  host->routines_.clear();
  for (RoutineId id : ids) {
    if (id.index >= slotCount_) continue;
    Slot& s = At(id.index);
    if (!s.used || s.gen != id.gen) continue;
    s.host = nullptr;  // the host may be freed before a running routine suspends
    Stop(id);
  }
}

void RoutineScheduler::StopAll() {
  for (uint32_t i = 1; i < slotCount_; ++i)
    if (At(i).used && !At(i).running) Finish(i);
}

// Sets this scheduler as the one routines wait on, and puts back what was
// there (a routine may start another while it runs).
struct RoutineScheduler::ContextScope {
  RoutineScheduler& self;
  RoutineScheduler* prevSched = g_current;
  int32_t prev = self.current_;
  Slot* prevSlot = self.currentSlot_;
  explicit ContextScope(RoutineScheduler& s) : self(s) { g_current = &s; }
  ~ContextScope() {
    self.current_ = prev;
    self.currentSlot_ = prevSlot;
    g_current = prevSched;
  }
};

inline void RoutineScheduler::RunOne(uint32_t index, Slot& s) {
  current_ = static_cast<int32_t>(index);
  currentSlot_ = &s;
  s.running = true;
  s.current.resume();
  s.running = false;
  if (s.done || s.stop) {
    currentSlot_ = nullptr;
    current_ = -1;
    Finish(index);
  }
}

void RoutineScheduler::Resume(uint32_t index) {
  ContextScope scope(*this);
  RunOne(index, At(index));
}

void RoutineScheduler::Finish(uint32_t index) {
  Slot& s = At(index);
  if (!s.used) return;
  Component* host = s.host;
  RoutineId id{index, s.gen};
  Routine dying = std::move(s.root);
  auto cond = std::move(s.cond);
  s.used = false;
  s.host = nullptr;
  s.current = {};
  s.stop = s.done = false;
  if (++s.gen == 0) s.gen = 1;
  free_.push_back(index);
  --live_;
  if (host) {
    auto& list = host->routines_;
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  }
  // `dying` destroys the coroutine frame here; its locals' destructors may
  // start or stop other routines, which the slot state above already allows.
}

RoutineScheduler::Entry RoutineScheduler::CurrentEntry(std::coroutine_handle<> h) {
  Slot& s = *currentSlot_;
  s.current = h;
  return Entry{static_cast<uint32_t>(current_), s.gen, clocks_.frameCount};
}

void RoutineScheduler::MarkRootFinished() {
  if (currentSlot_) currentSlot_->done = true;
}
void RoutineScheduler::MarkFailed() {
  if (currentSlot_) currentSlot_->stop = true;
}

void RoutineScheduler::WaitNextFrame(std::coroutine_handle<> h) {
  nextFrame_.push_back(CurrentEntry(h));
}
void RoutineScheduler::WaitEndOfFrame(std::coroutine_handle<> h) {
  endOfFrame_.push_back(CurrentEntry(h));
}
void RoutineScheduler::WaitPhysics(std::coroutine_handle<> h) {
  physics_.push_back(CurrentEntry(h));
}

void RoutineScheduler::SyncFrame() {
  if (seqFrame_ == clocks_.frameCount) return;
  seqFrame_ = clocks_.frameCount;
  frameFirstSeq_ = seq_;
}

// Inlined into both waits: it is most of what a timed wait costs.
[[gnu::always_inline]] inline void RoutineScheduler::AddTimed(TimedQueue& queue, double at,
                                                              double now,
                                                              std::coroutine_handle<> h) {
  SyncFrame();
  Slot& s = *currentSlot_;
  s.current = h;
  queue.Push(at, now, seq_++, static_cast<uint32_t>(current_), s.gen);
}
void RoutineScheduler::WaitScaled(std::coroutine_handle<> h, float seconds) {
  const double now = clocks_.time;
  AddTimed(scaled_, now + SafeSeconds(seconds), now, h);
}
void RoutineScheduler::WaitReal(std::coroutine_handle<> h, float seconds) {
  const double now = clocks_.realtimeSinceStartup;
  AddTimed(real_, now + SafeSeconds(seconds), now, h);
}
void RoutineScheduler::WaitCondition(std::coroutine_handle<> h, std::function<bool()> cond,
                                     bool until) {
  Entry e = CurrentEntry(h);
  Slot& s = At(e.index);
  s.cond = std::make_unique<std::function<bool()>>(std::move(cond));
  s.condUntil = until;
  conditions_.push_back(e);
}

void RoutineScheduler::RunList(std::vector<Entry>& list, bool requireEarlierFrame) {
  if (list.empty()) return;
  std::vector<Entry> run;
  run.swap(scratch_);
  run.swap(list);  // waits made while running go to the (now empty) list
  const uint64_t frame = clocks_.frameCount;
  // The scheduler context is set once for the whole list.
  ContextScope scope(*this);
  for (const Entry& e : run) {
    Slot& s = At(e.index);
    if (!s.used || s.gen != e.gen) continue;
    if (requireEarlierFrame && e.frame >= frame) {
      list.push_back(e);
      continue;
    }
    RunOne(e.index, s);
  }
  run.clear();
  scratch_.swap(run);
}

namespace {
// Later first, so that std heap functions keep the earliest wait at the front.
struct DueLater {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.at != b.at ? a.at > b.at : a.seq > b.seq;
  }
};
}  // namespace

void RoutineScheduler::TimedQueue::PushOutOfOrder(const Timed& t, double now) {
  if (wheelCount == 0) cursor = std::max(cursor, Tick(now));
  // Clocks never go back, so a wait is never due before the wheel's cursor;
  // should one be, it goes to the cursor's bucket, which is looked at first.
  const int64_t tick = std::max(Tick(t.at), cursor);
  if (tick - cursor < kBuckets) {
    if (wheel.empty()) wheel.resize(static_cast<size_t>(kBuckets));
    wheel[static_cast<size_t>(tick & (kBuckets - 1))].push_back(t);
    ++wheelCount;
    return;
  }
  heap.push_back(t);
  std::push_heap(heap.begin(), heap.end(), DueLater{});
}

void RoutineScheduler::TimedQueue::PopHeap() {
  std::pop_heap(heap.begin(), heap.end(), DueLater{});
  heap.pop_back();
}

void RoutineScheduler::TimedQueue::Grow() {
  std::vector<Timed> grown(std::max<size_t>(64, ring.size() * 2));
  for (size_t i = 0; i < count; ++i) grown[i] = ring[(head + i) & mask];
  ring.swap(grown);
  head = 0;
  mask = ring.size() - 1;
}

// Takes the due waits out of the buckets from the cursor up to now, in order:
// buckets by time, each bucket's few sorted. Waits left in a bucket before
// now's (none, while clocks only go forward) move to now's bucket.
void RoutineScheduler::CollectWheel(TimedQueue& q, double now, uint64_t firstOfFrame) {
  q.due.clear();
  const int64_t nowTick = TimedQueue::Tick(now);
  if (q.wheelCount == 0 || q.cursor > nowTick) return;
  const int64_t last = std::min(nowTick, q.cursor + TimedQueue::kBuckets - 1);
  const int64_t lastMask = TimedQueue::kBuckets - 1;
  for (int64_t tick = q.cursor; tick <= last; ++tick) {
    std::vector<Timed>& bucket = q.wheel[static_cast<size_t>(tick & lastMask)];
    if (bucket.empty()) continue;
    const size_t first = q.due.size();
    size_t keep = 0;
    for (size_t i = 0; i < bucket.size(); ++i) {
      const Timed t = bucket[i];
      if (!Valid(t)) {
        --q.wheelCount;
      } else if (t.at <= now && t.seq < firstOfFrame) {
        q.due.push_back(t);
        --q.wheelCount;
      } else {
        bucket[keep++] = t;
      }
    }
    bucket.resize(keep);
    if (tick < nowTick && keep > 0 && last == nowTick) {
      std::vector<Timed>& nowBucket = q.wheel[static_cast<size_t>(nowTick & lastMask)];
      nowBucket.insert(nowBucket.end(), bucket.begin(), bucket.end());
      bucket.clear();
    }
    const auto begin = q.due.begin() + static_cast<std::ptrdiff_t>(first);
    if (q.due.size() - first > 16) {
      std::sort(begin, q.due.end(),
                [](const Timed& a, const Timed& b) { return TimedQueue::Earlier(a, b); });
      continue;
    }
    for (size_t i = first + 1; i < q.due.size(); ++i) {
      const Timed t = q.due[i];
      size_t j = i;
      for (; j > first && TimedQueue::Earlier(t, q.due[j - 1]); --j) q.due[j] = q.due[j - 1];
      q.due[j] = t;
    }
  }
  q.cursor = std::max(q.cursor, nowTick);
}

// The due waits resume in order of due time (then of waiting); a frame in
// which nothing is due costs a few comparisons. A wait made in this frame is
// never due before the next one. The ring and the heap are each in order, so
// the first of theirs that is not due (later, or made in this frame: due now
// means waited zero seconds, and any other wait due now came after it) ends
// what each gives; waits made while the due ones run are never due in this
// pass for the same reason.
void RoutineScheduler::RunTimed(TimedQueue& q, double now) {
  const bool ringDue = q.count != 0 && q.ring[q.head].at <= now;
  const bool heapDue = !q.heap.empty() && q.heap.front().at <= now;
  const bool wheelDue = q.wheelCount != 0 && q.cursor <= TimedQueue::Tick(now);
  if (!ringDue && !heapDue && !wheelDue) return;
  SyncFrame();
  const uint64_t firstOfFrame = frameFirstSeq_;
  CollectWheel(q, now, firstOfFrame);
  auto eligible = [&](const Timed& t) { return t.at <= now && t.seq < firstOfFrame; };
  size_t next = 0;  // in q.due
  ContextScope scope(*this);
  for (;;) {
    // Stale fronts go; a front that is not due ends its source.
    const Timed* ring = nullptr;
    while (q.count != 0) {
      const Timed& t = q.ring[q.head];
      if (Valid(t)) {
        if (eligible(t)) ring = &t;
        break;
      }
      q.head = (q.head + 1) & q.mask;
      --q.count;
    }
    const Timed* heap = nullptr;
    while (!q.heap.empty()) {
      const Timed& t = q.heap.front();
      if (Valid(t)) {
        if (eligible(t)) heap = &t;
        break;
      }
      q.PopHeap();
    }
    const Timed* wheel = next < q.due.size() ? &q.due[next] : nullptr;
    int from = ring ? 0 : wheel ? 1 : heap ? 2 : -1;
    if (from < 0) break;
    const Timed* best = ring ? ring : wheel ? wheel : heap;
    if (wheel && best != wheel && TimedQueue::Earlier(*wheel, *best)) {
      best = wheel;
      from = 1;
    }
    if (heap && best != heap && TimedQueue::Earlier(*heap, *best)) {
      best = heap;
      from = 2;
    }
    const Timed t = *best;
    if (from == 0) {
      q.head = (q.head + 1) & q.mask;
      --q.count;
    } else if (from == 1) {
      ++next;
    } else {
      q.PopHeap();
    }
    Slot& s = At(t.index);
    if (s.used && s.gen == t.gen) RunOne(t.index, s);
  }
  q.due.clear();
}

void RoutineScheduler::ResumePhysicsStep() {
  RunList(physics_, false);
}

void RoutineScheduler::ResumeFrame() {
  RunList(nextFrame_, true);
  RunTimed(scaled_, clocks_.time);
  RunTimed(real_, clocks_.realtimeSinceStartup);
  if (conditions_.empty()) return;
  std::vector<Entry> run;
  run.swap(conditions_);
  for (const Entry& e : run) {
    if (!Valid(e)) continue;
    Slot& s = At(e.index);
    if (e.frame >= clocks_.frameCount) {
      conditions_.push_back(e);
      continue;
    }
    bool met = false;
    try {
      met = (*s.cond)() == s.condUntil;
    } catch (const std::exception& ex) {
      log::Error("A routine's wait condition failed: {}", ex.what());
      Finish(e.index);
      continue;
    }
    if (met) {
      s.cond.reset();
      Resume(e.index);
    } else {
      conditions_.push_back(e);
    }
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  RunList(endOfFrame_, false);
}

}  // namespace engine
