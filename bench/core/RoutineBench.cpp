// Cost of resuming routines: 10,000 live routines that each wait a frame in a
// loop; one engine frame resumes all of them.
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
