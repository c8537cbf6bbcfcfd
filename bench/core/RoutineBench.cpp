// Cost of resuming routines: 10,000 live routines that each wait in a loop.
// NextFrame and Seconds{0}: one engine frame resumes all of them. Mixed
// seconds: each waits its own length (0.1 to 2 s), so a frame resumes the few
// that are due while the rest wait; the figure is per resume, so what a frame
// spends on waits that are not due shows in it.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

using namespace engine;

namespace {

Routine Spin(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame{};
  }
}

Routine SpinSeconds(int* counter) {
  for (;;) {
    ++*counter;
    co_await Seconds{0.0f};
  }
}

Routine SpinMixed(int* counter, float seconds) {
  for (;;) {
    ++*counter;
    co_await Seconds{seconds};
  }
}

void ResumeMixed(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine{EngineConfig{1.0 / 60.0}};
  GameObject* host = GameObject::Create("host");
  auto* c = host->AddComponent<Component>();
  int counter = 0;
  for (int i = 0; i < n; ++i)
    c->StartRoutine(SpinMixed(&counter, 0.1f + static_cast<float>((i * 7919) % 191) * 0.01f));
  engine.Tick();
  Clocks& clocks = engine.clocks();
  auto frame = [&] {
    ++clocks.frameCount;
    clocks.time += 1.0 / 60.0;
    engine.routines().ResumeFrame();
  };
  for (int i = 0; i < 240; ++i) frame();  // due times spread out as in a running game
  const int before = counter;
  for (auto _ : state) frame();
  const double resumes = static_cast<double>(counter - before);
  state.counters["resumes_per_frame"] = resumes / static_cast<double>(state.iterations());
  state.counters["ns_per_resume"] =
      benchmark::Counter(resumes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <Routine (*Body)(int*)>
void ResumeLive(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine{EngineConfig{1.0 / 60.0}};
  GameObject* host = GameObject::Create("host");
  auto* c = host->AddComponent<Component>();
  int counter = 0;
  for (int i = 0; i < n; ++i) c->StartRoutine(Body(&counter));
  engine.Tick();
  Clocks& clocks = engine.clocks();
  const int before = counter;
  for (auto _ : state) {
    ++clocks.frameCount;
    clocks.time += 1.0 / 60.0;
    engine.routines().ResumeFrame();
  }
  if (counter - before != static_cast<int>(state.iterations()) * n)
    state.SkipWithError("not every routine resumed once per frame");
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(counter);
}

}  // namespace

// Each iteration is a frame: the routines queued in the previous one resume.
BENCHMARK(ResumeLive<Spin>)->Arg(10000)->Name("RoutineResume/NextFrame");
BENCHMARK(ResumeLive<SpinSeconds>)->Arg(10000)->Name("RoutineResume/Seconds");
BENCHMARK(ResumeMixed)->Arg(10000)->Name("RoutineResume/MixedSeconds");
