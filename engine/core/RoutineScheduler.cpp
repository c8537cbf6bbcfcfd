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

void RoutineScheduler::AddTimed(TimedQueue& queue, double at, std::coroutine_handle<> h) {
  SyncFrame();
  Slot& s = *currentSlot_;
  s.current = h;
  queue.Push(at, seq_++, static_cast<uint32_t>(current_), s.gen);
}
void RoutineScheduler::WaitScaled(std::coroutine_handle<> h, float seconds) {
  AddTimed(scaled_, clocks_.time + SafeSeconds(seconds), h);
}
void RoutineScheduler::WaitReal(std::coroutine_handle<> h, float seconds) {
  AddTimed(real_, clocks_.realtimeSinceStartup + SafeSeconds(seconds), h);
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

void RoutineScheduler::TimedQueue::PushHeap(const Timed& t) {
  heap.push_back(t);
  std::push_heap(heap.begin(), heap.end(), DueLater{});
}

void RoutineScheduler::TimedQueue::PopHeap() {
  std::pop_heap(heap.begin(), heap.end(), DueLater{});
  heap.pop_back();
}

void RoutineScheduler::TimedQueue::Grow() {
  std::vector<Timed> grown(std::max<size_t>(64, ring.size() * 2));
  for (size_t i = 0; i < count; ++i) grown[i] = ring[(head + i) & (ring.size() - 1)];
  ring.swap(grown);
  head = 0;
}

// The due waits resume in order of due time (then of waiting); a frame in
// which nothing is due costs one comparison. A wait made in this frame is
// never due before the next one: being the earliest left, every other wait
// due now was also made in this frame (due now means waited zero seconds, and
// later waits come after it), so the pass stops there.
void RoutineScheduler::RunTimed(TimedQueue& q, double now) {
  if (q.empty()) return;
  if ((q.HeapFirst() ? q.heap.front() : q.ring[q.head]).at > now) return;
  SyncFrame();
  const uint64_t firstOfFrame = frameFirstSeq_;
  ContextScope scope(*this);
  for (;;) {
    const bool fromHeap = q.HeapFirst();
    if (!fromHeap && q.count == 0) break;
    const Timed t = fromHeap ? q.heap.front() : q.ring[q.head];
    Slot& s = At(t.index);
    const bool valid = s.used && s.gen == t.gen;
    if (valid && (t.at > now || t.seq >= firstOfFrame)) break;
    if (fromHeap) {
      q.PopHeap();
    } else {
      q.head = (q.head + 1) & (q.ring.size() - 1);
      --q.count;
    }
    if (valid) RunOne(t.index, s);
  }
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
