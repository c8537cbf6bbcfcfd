#pragma once
// Routines: C++20 coroutines resumed by the engine's frame loop.
//
//   Routine Blink(...) { co_await Seconds{0.5f}; ...; co_await NextFrame{}; }
//   auto id = StartRoutine(Blink(...));   // runs synchronously to its first wait
//
// Waits: NextFrame, EndOfFrame, PhysicsStep, Seconds (scaled game time),
// RealSeconds (real time), Until{pred}, While{pred}, WaitRoutine{id} (another
// started routine ends), and `co_await SubRoutine()` which runs it inside the
// caller to its end. A routine is hosted by a component and stops when that
// component's object is deactivated or destroyed.
//
// Coroutine lambdas must not capture by reference anything that dies before
// the routine ends; pass values as parameters instead.
//
// GCC 12 destroys a temporary awaiter's captured state too early in
// `co_await Until{[p = shared_ptr] {...}}`: when a condition captures anything
// with a destructor, name the awaiter first (`Until wait{...}; co_await wait;`).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

struct RoutineId {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 = no routine
  explicit operator bool() const { return gen != 0; }
  friend bool operator==(RoutineId a, RoutineId b) { return a.index == b.index && a.gen == b.gen; }
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> continuation;

    // Frames come from a per-thread pool of size classes: routines start and
    // end all the time, and neighbouring frames resume faster.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }

  // Runs the routine inside the awaiting one, to its end.
  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept {
      h.promise().continuation = outer;
      return h;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// ---- waits ---------------------------------------------------------------

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes after the next fixed physics step.
struct PhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Scaled game time; with a time scale of 0 it never elapses. Always waits at
// least until the next frame.
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Continues at once when the condition already holds, else checks it once per
// frame after Update.
struct Until {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

struct While {
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Waits for a started routine to end (immediately if it is not running).
struct WaitRoutine {
  RoutineId id;
  bool await_ready() const;
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
