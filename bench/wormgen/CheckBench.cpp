// `wormgen --check` on one generated level: the file read from its text, then
// the grid model and the game's own test on the worms' spheres, as the tool
// runs them; the reading alone; and each of the two checks alone. The levels are balls of about
// five voxels per worm, generated with the dot filter (as the shipped set is),
// at 1,000, 5,000 and 20,000 worms (the largest level a file may hold), so
// the times show how the check grows with the level.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>

#include "game/puzzle/LevelFile.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/shapes/Solid.h"
#include "tools/shapes/Voxelizer.h"
#include "tools/wormgen/GridWormInstantiator.h"
#include "tools/wormgen/LevelChecks.h"
#include "tools/wormgen/LevelGenerator.h"

namespace {

struct GeneratedLevel {
  std::string text;
  game::LevelFile level;
};

// Generated once per size; the generator is not what is measured here.
const GeneratedLevel& LevelOf(int worms) {
  static std::map<int, GeneratedLevel> cache;
  auto it = cache.find(worms);
  if (it != cache.end()) return it->second;
  const float radius = worms <= 1000 ? 10.6f : worms <= 5000 ? 18.6f : 29.6f;
  engine::Result<game::LevelFile> generated =
      toolstest::GeneratedBall(worms, radius, true, "Bench");
  if (!generated) throw std::runtime_error("the benchmark's shape is too small for its worms");
  GeneratedLevel g;
  g.level = std::move(generated.value);
  g.text = game::LevelFileText(g.level);
  return cache.emplace(worms, std::move(g)).first->second;
}

// The whole check of one file: read it, then every check in order.
void CheckFile(benchmark::State& state) {
  const GeneratedLevel& g = LevelOf(static_cast<int>(state.range(0)));
  const std::vector<wormgen::LevelCheck> checks = wormgen::DefaultLevelChecks();
  for (auto _ : state) {
    engine::Result<game::LevelFile> level = game::ParseLevelFile(g.text, "Bench.json");
    if (!level) state.SkipWithError(level.error.c_str());
    for (const wormgen::LevelCheck& c : checks)
      if (!c.run(level.value).ok) state.SkipWithError(c.name.c_str());
  }
  state.counters["worms"] = static_cast<double>(g.level.worms.size());
  // Seconds per worm, printed with a prefix (150u: 150 microseconds).
  state.counters["time/worm"] = benchmark::Counter(
      static_cast<double>(g.level.worms.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Reading the level from its text alone (the worm count against the limit,
// then the level's own checks).
void ReadLevel(benchmark::State& state) {
  const GeneratedLevel& g = LevelOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::Result<game::LevelFile> level = game::ParseLevelFile(g.text, "Bench.json");
    if (!level) state.SkipWithError(level.error.c_str());
    benchmark::DoNotOptimize(level);
  }
}

// One check alone, by its index in DefaultLevelChecks (0 grid model, 1 spheres).
void OneCheck(benchmark::State& state) {
  const GeneratedLevel& g = LevelOf(static_cast<int>(state.range(0)));
  const wormgen::LevelCheck check =
      wormgen::DefaultLevelChecks().at(static_cast<size_t>(state.range(1)));
  state.SetLabel(check.name);
  for (auto _ : state)
    if (!check.run(g.level).ok) state.SkipWithError(check.name.c_str());
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("worms")->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
}

void SizesPerCheck(benchmark::internal::Benchmark* b) {
  b->ArgNames({"worms", "check"});
  for (int worms : {1000, 5000, 20000})
    for (int check : {0, 1}) b->Args({worms, check});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(CheckFile)->Apply(Sizes);
BENCHMARK(ReadLevel)->Apply(Sizes);
BENCHMARK(OneCheck)->Apply(SizesPerCheck);
