/*
 * Pins the frame, and the place within it, at which coroutines started on a component resume.
 * StartRoutine runs the body up to its first wait inside the call, and Tick resumes it from then
 * on. Every traced event carries the frame count, so an expected list such as begin@0, end@2 fixes
 * both order and timing. Other tests cover what ends a routine early: its host going inactive or
 * being destroyed, an explicit stop, or an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Trace {
  std::vector<std::string> events;
  // The frame count is 0 before the first Tick, so "@0" marks work done inside StartRoutine
  // itself.
  void Add(const std::string& s) { events.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

// Ends n frames after it starts; with n = 2, "begin" comes in frame 0 and "end" in frame 2.
Routine WaitFrames(Trace* t, int n) {
  t->Add("begin");
  for (int i = 0; i < n; ++i) co_await NextFrame{};
  t->Add("end");
}

Routine WaitScaled(Trace* t, float s) {
  co_await Seconds{s};
  t->Add("scaled");
}

Routine WaitReal(Trace* t, float s) {
  co_await RealSeconds{s};
  t->Add("real");
}

Routine WaitEnd(Trace* t) {
  co_await EndOfFrame{};
  t->Add("endOfFrame");
}

Routine Inner(Trace* t) {
  t->Add("inner");
  co_await NextFrame{};
  t->Add("inner done");
}

Routine Outer(Trace* t) {
  t->Add("outer");
  co_await Inner(t);
  t->Add("outer done");
}

// Marks Update and LateUpdate in the trace so that resumes can be placed between them. It stays
// silent while trace is null, which keeps the other tests' lists free of these entries.
class Host : public Component {
 public:
  void Update() override {
    if (trace) trace->Add("update");
  }
  void LateUpdate() override {
    if (trace) trace->Add("late");
  }
  Trace* trace = nullptr;
};

// 0.1 s frames: exact in binary? No, so timers are compared in whole frames.
class RoutineTest : public ::testing::Test {
 protected:
  // Members are initialised in order of declaration, so the engine has to come first: the next two
  // create an object and a component in it.
  Engine engine{EngineConfig{0.1}};
  GameObject* go = GameObject::Create("host");
  Host* host = go->AddComponent<Host>();
  Trace t;
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
  host->StartRoutine(WaitFrames(&t, 2));
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@0"}));
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@0", "end@2"}));
}

TEST_F(RoutineTest, NextFrameResumesBetweenUpdateAndLateUpdate) {
  engine.Tick();
  host->trace = &t;
  engine.Tick();  // Start + first update
  t.events.clear();
  // Started after frame 2 has finished, hence begin@2; its one-frame wait then ends inside frame
  // 3.
  host->StartRoutine(WaitFrames(&t, 1));
  engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@2", "update@3", "end@3", "late@3"}));
}

TEST_F(RoutineTest, EachClock) {
  host->StartRoutine(WaitScaled(&t, 0.25f));  // due at 0.25 -> frame 3 (t = 0.3)
  // Expecting frame 3 here as well means that real time moves by one frame length per Tick, not by
  // the wall clock.
  host->StartRoutine(WaitReal(&t, 0.25f));
  host->StartRoutine(WaitEnd(&t));
  engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"endOfFrame@1"}));
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"endOfFrame@1", "scaled@3", "real@3"}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsOnly) {
  Time::SetTimeScale(0.0f);
  host->StartRoutine(WaitScaled(&t, 0.05f));
  host->StartRoutine(WaitReal(&t, 0.05f));
  host->StartRoutine(WaitFrames(&t, 1));
  for (int i = 0; i < 10; ++i) engine.Tick();
  // "end" precedes "real" although its routine was started later: within a frame, next-frame waits
  // resume ahead of real-time ones.
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@0", "end@1", "real@1"}));
  // Scaled time stood still for ten frames, so the 0.05 s wait is still pending and falls due in
  // frame 11, the first with time moving again.
  Time::SetTimeScale(1.0f);
  engine.Tick();
  EXPECT_EQ(t.events.back(), "scaled@11");
}

TEST_F(RoutineTest, ZeroSecondsWaitsForTheNextFrame) {
  host->StartRoutine(WaitScaled(&t, 0.0f));
  // A wait of zero seconds still suspends, so nothing has been traced inside the call.
  EXPECT_TRUE(t.events.empty());
  engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"scaled@1"}));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutines) {
  RoutineId id = host->StartRoutine(WaitFrames(&t, 3));
  engine.Tick();
  go->SetActive(false);
  EXPECT_FALSE(host->IsRoutineRunning(id));
  // Reactivating does not revive the routine: five more ticks would be ample for its three-frame
  // wait, yet "end" never appears.
  go->SetActive(true);
  for (int i = 0; i < 5; ++i) engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@0"}));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopThem) {
  host->StartRoutine(WaitFrames(&t, 1));
  // Routines depend on the object being active, not on the component's enabled flag.
  host->SetEnabled(false);
  engine.Tick();
  EXPECT_EQ(t.events.back(), "end@1");
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
  go->SetActive(false);
  // The returned id tests false and the body is not entered at all, so even "begin" is missing.
  EXPECT_FALSE(host->StartRoutine(WaitFrames(&t, 1)));
  EXPECT_TRUE(t.events.empty());
}

TEST_F(RoutineTest, DestroyingTheHostStopsThem) {
  host->StartRoutine(WaitFrames(&t, 5));
  Destroy(go);
  // Six ticks outlast the five-frame wait, so a missing "end" cannot just mean that the test
  // looked too early.
  for (int i = 0; i < 6; ++i) engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@0"}));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheCaller) {
  host->StartRoutine(Outer(&t));
  engine.Tick();
  // Awaiting a routine costs no extra frame: the inner one starts inside the same call, and the
  // outer one continues in the frame in which the inner one ends.
  EXPECT_EQ(t.events,
            (std::vector<std::string>{"outer@0", "inner@0", "inner done@1", "outer done@1"}));
}

TEST_F(RoutineTest, ConditionsAndWaitingForAnotherRoutine) {
  bool flag = false;
  // State is passed as parameters because a coroutine copies those into its own frame, while a
  // lambda's captures stay in the lambda object and are gone once that is destroyed.
  auto waiter = [](Trace* tr, bool* f) -> Routine {
    co_await Until{[f] { return *f; }};
    tr->Add("until");
  };
  host->StartRoutine(waiter(&t, &flag));
  RoutineId longOne = host->StartRoutine(WaitFrames(&t, 3));
  auto follower = [](Trace* tr, RoutineId id) -> Routine {
    co_await WaitRoutine{id};
    tr->Add("after");
  };
  host->StartRoutine(follower(&t, longOne));
  engine.Tick();
  flag = true;
  engine.Tick();
  engine.Tick();
  engine.Tick();
  // The flag is set between frames 1 and 2, so Until sees it in frame 2. The follower resumes in
  // frame 3, the same frame in which the routine it waits for ends.
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@0", "until@2", "end@3", "after@3"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  RoutineId self;
  auto r = [](Trace* tr, Host* h, RoutineId* id) -> Routine {
    co_await NextFrame{};
    // Stopping the running routine does not cut it off here: it goes on to the next co_await and
    // is not resumed from there.
    h->StopRoutine(*id);
    tr->Add("after stop");
    co_await NextFrame{};
    tr->Add("never");
  };
  // The id is assigned only when StartRoutine returns. The routine reads it through the pointer
  // after its first wait, by which time it is set.
  self = host->StartRoutine(r(&t, host, &self));
  for (int i = 0; i < 3; ++i) engine.Tick();
  EXPECT_EQ(t.events, (std::vector<std::string>{"after stop@1"}));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, DelayedCalls) {
  int frames0 = 0, frames2 = 0, seconds = 0, real = 0;
  host->AfterFrames(0, [&] { ++frames0; });
  EXPECT_EQ(frames0, 1) << "0 frames runs inside the call";
  host->AfterFrames(2, [&] { ++frames2; });
  host->After(0.0f, [&] { ++seconds; });
  EXPECT_EQ(seconds, 0) << "seconds never run inside the call";
  // With 0.1 s frames, 0.15 s has not passed after the first tick but has after the second.
  host->AfterReal(0.15f, [&] { ++real; });
  engine.Tick();
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(frames2, 0);
  engine.Tick();
  EXPECT_EQ(frames2, 1);
  EXPECT_EQ(real, 1);
}

TEST_F(RoutineTest, PhysicsStepWaitsForAFixedStep) {
  // 0.1 s frames owe five 0.02 s steps each; a wait resumes after the next one.
  int resumed = 0;
  auto r = [](int* n) -> Routine {
    co_await PhysicsStep{};
    ++*n;
    co_await PhysicsStep{};
    ++*n;
  };
  host->StartRoutine(r(&resumed));
  EXPECT_EQ(resumed, 0);
  engine.Tick();
  // Both waits are met within one Tick, because the second one, made after a fixed step, needs
  // just one more of the same frame's steps.
  EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  auto bad = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken routine");
  };
  host->StartRoutine(bad());
  host->StartRoutine(WaitFrames(&t, 2));
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(t.events.back(), "end@2");
  // The routine that threw is removed as well, while the other one still reached its end.
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

}  // namespace

namespace {
// A negative second wait means there is none. The name is taken by value so that the coroutine
// owns its text across the waits.
Routine WaitThen(Trace* t, std::string name, float first, float second) {
  co_await Seconds{first};
  t->Add(name);
  if (second < 0.0f) co_return;
  co_await Seconds{second};
  t->Add(name + "'");
}
}  // namespace

// Timed waits resume in order of due time, then of waiting, whichever way
// they are kept (in the order they were made, out of it, or beyond a few
// seconds ahead); a wait made while others resume waits for the next frame.
TEST(RoutineTimedOrder, ByDueTimeThenByOrderOfWaiting) {
  Engine engine{EngineConfig{0.125}};  // exact in binary
  auto* host = GameObject::Create("host")->AddComponent<Component>();
  Trace t;
  struct Wait {
    const char* name;
    float first, second;
  };
  // At 0.125 s a frame, 0.25 s is frame 2, 0.5 s frame 4, 5 s frame 40 and 6 s frame 48. Equal
  // delays occur on purpose to test ties. "x" must stay last, since the loop below keeps only the
  // last id for Stop.
  const Wait waits[] = {
      {"a", 0.5f, -1}, {"b", 0.25f, -1},   {"c", 0.5f, -1},  {"d", 5.0f, -1},
      {"e", 0.0f, -1}, {"f", 0.375f, -1},  {"g", 6.0f, -1},  {"h", 0.25f, -1},
      {"i", 5.0f, -1}, {"z", 0.25f, 0.0f}, {"x", 0.25f, -1},
  };
  RoutineId stopped;
  for (const Wait& w : waits) stopped = host->StartRoutine(WaitThen(&t, w.name, w.first, w.second));
  engine.routines().Stop(stopped);  // "x" never resumes
  for (int i = 0; i < 50; ++i) engine.Tick();
  // z waits again in frame 2 for zero seconds, so that wait is due at 0.25 s. It resumes in frame
  // 3, ahead of f, which is due at 0.375 s.
  EXPECT_EQ(t.events, (std::vector<std::string>{"e@1", "b@2", "h@2", "z@2", "z'@3", "f@3", "a@4",
                                                "c@4", "d@40", "i@40", "g@48"}));
}
