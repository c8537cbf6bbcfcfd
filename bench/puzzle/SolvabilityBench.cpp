// The solvability test on the levels the game really plays, against the plain
// pass loop in the same run: levels made by `wormgen` (balls of about five
// voxels per worm, dot filter, as the shipped set is made) of 1,000 and
// 10,000 worms, and every shipped level at its start and part-way through a
// game (30, 60 and 90 % of the worms gone, taken as a player could).
//
// The shipped-level lines time each level on its own (the best of several
// runs of each test) and report, over the set: the slowest level's time
// ("worst us"), the smallest speed-up over the pass loop on levels of 50
// worms or more ("min ratio"), and the sums. Run from the repository root.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/LevelFile.h"
#include "tests/support/PuzzleWorld.h"
#include "tests/support/SolvabilityStates.h"
#include "tools/shapes/Solid.h"
#include "tools/shapes/Voxelizer.h"
#include "tools/wormgen/GridWormInstantiator.h"
#include "tools/wormgen/LevelGenerator.h"

namespace {

using game::LevelEvaluator;

// Generated once per size; the generator is not what is measured here.
const std::vector<game::LevelFileWorm>& WormgenLevel(int worms) {
  static std::map<int, std::vector<game::LevelFileWorm>> cache;
  auto it = cache.find(worms);
  if (it != cache.end()) return it->second;
  const float radius = worms <= 1000 ? 10.6f : 23.6f;
  const wormshape::VoxelShape shape =
      wormshape::Voxelizer::Voxelize(wormshape::MakeEllipsoid(glm::vec3(radius))).value;
  wormgen::GridData grid;
  grid.Bounds = shape.extent + 1;
  grid.CellsActiveStates.assign(static_cast<size_t>(grid.Bounds.x * grid.Bounds.y * grid.Bounds.z),
                                0);
  for (const glm::ivec3& v : shape.voxels)
    grid.CellsActiveStates[static_cast<size_t>(grid.Index(v.x, v.y, v.z))] = 1;
  wormgen::GeneratorOptions o;
  o.wormCount = worms;
  o.doDotFilter = true;
  o.seed = 1;
  wormgen::LevelGenerator generator(grid, o);
  if (!generator.GeneratePositions() || generator.Stats().wormCount != worms)
    throw std::runtime_error("the benchmark's shape is too small for its worms");
  game::LevelFile level = wormgen::GridWormInstantiator::BuildLevel(
      generator.Worms(), generator.CenterOffset(), "Bench");
  return cache.emplace(worms, std::move(level.worms)).first->second;
}

// range(0) worms; range(1) 1 for the test the game uses, 0 for the pass loop;
// range(2) per cent of the worms gone first.
void BM_Solvability_Wormgen(benchmark::State& state) {
  puzzletest::PuzzleWorld world;
  puzzletest::SolvabilityState level(WormgenLevel(static_cast<int>(state.range(0))));
  engine::Random random(5);
  level.PlayOut(static_cast<float>(state.range(2)) / 100.0f, random);
  LevelEvaluator e(level.worms, [count = level.count] { return count; });
  const bool nearest = state.range(1) != 0;
  bool answer = false;
  for (auto _ : state) {
    answer = nearest ? e.CanWin() : e.CanWinByPasses();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["worms left"] = level.count;
  state.counters["rays"] = e.LastRayCount();
  state.counters["solvable"] = answer ? 1 : 0;
}
BENCHMARK(BM_Solvability_Wormgen)
    ->ArgNames({"worms", "game", "gone%"})
    ->ArgsProduct({{1000, 10000}, {1, 0}, {0, 60}})
    ->Unit(benchmark::kMillisecond);

// Best of `runs` timings of f, in microseconds.
template <class F>
double BestMicros(int runs, F&& f) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  return best;
}

// range(0): per cent of each level's worms gone first.
void BM_Solvability_ShippedLevels(benchmark::State& state) {
  const std::filesystem::path dir = "assets/levels";
  auto manifest = engine::ReadJsonFile<nlohmann::json>(dir / "manifest.json");
  if (!manifest) return state.SkipWithError("run from the repository root: no level manifest");
  std::vector<std::string> files;
  for (const nlohmann::json& entry : manifest.value["levels"])
    files.push_back(entry["file"].get<std::string>());
  const float share = static_cast<float>(state.range(0)) / 100.0f;

  double worst = 0.0, minRatio = 1e300, sumGame = 0.0, sumPasses = 0.0;
  std::string worstLevel, minRatioLevel;
  for (auto _ : state) {
    for (const std::string& file : files) {
      auto levelFile = game::LoadLevelFile(dir / file);
      if (!levelFile) return state.SkipWithError(levelFile.error.c_str());
      puzzletest::PuzzleWorld world;
      puzzletest::SolvabilityState level(levelFile.value.worms);
      engine::Random random(3);
      level.PlayOut(share, random);
      LevelEvaluator e(level.worms, [count = level.count] { return count; });
      const double game = BestMicros(30, [&] { return e.CanWin(); });
      const double passes = BestMicros(10, [&] { return e.CanWinByPasses(); });
      sumGame += game;
      sumPasses += passes;
      if (game > worst) worst = game, worstLevel = file;
      if (levelFile.value.worms.size() >= 50 && passes / game < minRatio)
        minRatio = passes / game, minRatioLevel = file;
    }
  }
  state.counters["worst us"] = worst;
  state.counters["min ratio"] = minRatio;
  state.counters["sum us"] = sumGame;
  state.counters["passes sum us"] = sumPasses;
  state.SetLabel("slowest " + worstLevel + ", least gain " + minRatioLevel);
}
BENCHMARK(BM_Solvability_ShippedLevels)
    ->ArgName("gone%")
    ->Arg(0)
    ->Arg(30)
    ->Arg(60)
    ->Arg(90)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
