#pragma once
// One engine frame per benchmark iteration, with the allocations a frame makes
// reported as "allocs/frame" (the shared allocation counter must be linked).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace benchsupport {

inline void TickFramesCountingAllocations(benchmark::State& state, engine::Engine& engine) {
  const uint64_t allocationsBefore = testsupport::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    engine.Tick();
    ++frames;
  }
  const uint64_t allocations = testsupport::AllocationCount() - allocationsBefore;
  state.counters["allocs/frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace benchsupport
