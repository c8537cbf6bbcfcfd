// Level generation: the generator against the plain reference on the same
// shapes, and the generator alone on a level of the shipped set's largest size
// (300 worms in a ball of about 5,000 voxels, the speed target being 5 s).
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(Generate<wormgen::LevelGenerator>)->Apply(Sizes);
BENCHMARK(Generate<wormgen::ReferenceLevelGenerator>)->Apply(Sizes);
