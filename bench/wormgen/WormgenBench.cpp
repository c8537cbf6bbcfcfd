// Level generation: the generator against the plain reference on the same
// shapes, and the generator alone on a level of the shipped set's largest size
// (300 worms in a ball of about 5,000 voxels, the speed target being 5 s);
// and how the generator grows: 1,000, 3,000 and 10,000 worms in balls of
// about five voxels per worm, with the dot filter (as the shipped set is made)
// and without it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tests/tools/ToolsTestSupport.h"
#include "tools/shapes/Solid.h"
#include "tools/wormgen/LevelGenerator.h"
#include "tools/wormgen/ReferenceLevelGenerator.h"

namespace {

wormgen::GridData Ball(float radius) {
  return toolstest::Grid(wormshape::MakeEllipsoid(glm::vec3(radius)));
}

// Arguments: ball radius, worm count, dot filter.
template <class Generator>
void Generate(benchmark::State& state) {
  const wormgen::GridData grid = Ball(static_cast<float>(state.range(0)) + 0.6f);
  wormgen::GeneratorOptions o;
  o.wormCount = static_cast<int>(state.range(1));
  o.doDotFilter = state.range(2) != 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    o.seed = seed++;
    Generator g(grid, o);
    benchmark::DoNotOptimize(g.GeneratePositions());
  }
  state.counters["voxels"] = grid.ActiveCount();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({6, 60, 1})->Args({10, 300, 1})->Args({10, 300, 0})->Args({13, 1200, 0});
  b->Unit(benchmark::kMillisecond);
}

// Arguments: worm count, dot filter. One level per iteration.
void GenerateScaling(benchmark::State& state) {
  const int worms = static_cast<int>(state.range(0));
  const float radius = std::cbrt(static_cast<float>(worms) * 5.0f * 3.0f / (4.0f * 3.14159265f));
  const wormgen::GridData grid = Ball(radius + 0.6f);
  wormgen::GeneratorOptions o;
  o.wormCount = worms;
  o.doDotFilter = state.range(1) != 0;
  uint64_t seed = 1;
  int made = 0;
  for (auto _ : state) {
    o.seed = seed++;
    wormgen::LevelGenerator g(grid, o);
    if (!g.GeneratePositions()) state.SkipWithError("the shape is too small for its worms");
    made = g.Stats().wormCount;
  }
  state.counters["voxels"] = grid.ActiveCount();
  state.counters["worms"] = made;
}

}  // namespace

BENCHMARK(Generate<wormgen::LevelGenerator>)->Apply(Sizes);
BENCHMARK(GenerateScaling)
    ->ArgNames({"worms", "dot"})
    ->Args({1000, 1})
    ->Args({3000, 1})
    ->Args({10000, 1})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Unit(benchmark::kMillisecond);
// Without the dot filter 10,000 worms take a few seconds (the goal is 10 s):
// one level.
BENCHMARK(GenerateScaling)
    ->ArgNames({"worms", "dot"})
    ->Args({10000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Generate<wormgen::ReferenceLevelGenerator>)->Apply(Sizes);
