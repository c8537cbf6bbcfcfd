// The solvability test on what the game really runs: every shipped level at
// its start and with 30, 60 and 90 % of its worms gone, levels made by the
// generator (1,000 and 10,000 worms, with the dot filter as the shipped set
// is made), and the blocking chains. Each benchmark times both sides in the
// same run: the reported time is the fast test's, "pass_loop" the plain pass
// loop's on the same state and "speedup" their ratio. A run whose two answers
// differ stops with an error. Each state is tested as in play, with one
// blocked worm moved up to its blocker since the test before (see Taps).
//
// Worms are taken away in the order the pass loop releases them, so every
// state is one the player could reach; a worm taken away is released and
// disabled (its spheres leave the physics world), as after its crawl out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/LevelFile.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormCollider.h"
#include "tests/support/PuzzleWorld.h"
#include "tests/support/RandomWormLayout.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/shapes/Solid.h"
#include "tools/shapes/Voxelizer.h"
#include "tools/wormgen/GridWormInstantiator.h"
#include "tools/wormgen/LevelGenerator.h"

namespace {

namespace fs = std::filesystem;
using game::LevelEvaluator;
using game::Worm;
using Clock = std::chrono::steady_clock;

fs::path ShippedLevels() {
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "levels";
}

// The bare worms of a layout in a world of their own, with an evaluator.
struct Scene : puzzletest::EvaluatorScene {
  using EvaluatorScene::EvaluatorScene;

  // The worms in the order the pass loop frees them (the last one or two,
  // which the loop never needs to free, are not listed).
  std::vector<Worm*> PassLoopReleaseOrder() {
    evaluator->CanWinByPasses();
    // The loop leaves its mark on every worm it freed; marks below it count
    // as not freed, so the same loop can be run again one worm at a time.
    int mark = 0;
    for (auto& w : worms) mark = std::max(mark, w->flagIndex);
    std::vector<Worm*> order;
    if (mark == 0) return order;
    for (auto& w : worms) w->flagIndex = mark - 1;
    bool any = true;
    while (any) {
      any = false;
      for (auto& w : worms) {
        if (w->flagIndex == mark) continue;
        if (evaluator->CanReleased(*w)) {
          w->flagIndex = mark;
          order.push_back(w.get());
          any = true;
        }
      }
    }
    return order;
  }

  // Takes worms away along the pass loop's order, found once on the whole
  // level, until the first `share` of them are gone; false when more than
  // that are gone already.
  bool RemoveUpTo(double share) {
    if (!orderFound) {
      order = PassLoopReleaseOrder();
      orderFound = true;
    }
    const size_t n = std::min(
        order.size(), static_cast<size_t>(std::lround(share * static_cast<double>(worms.size()))));
    if (n < removed) return false;
    for (; removed < n; ++removed) {
      order[removed]->Release();
      order[removed]->Disable(false);
      --live;
    }
    engine::Physics::SyncTransforms();
    return true;
  }

  std::vector<Worm*> order;
  bool orderFound = false;
  size_t removed = 0;
};

// The scene of the benchmark under way, kept while the same layout is asked
// for: Google Benchmark calls a benchmark several times to settle its
// iteration count, and the states of one level follow one another, so each
// level is laid out once.
std::unique_ptr<Scene>& CachedScene() {
  static std::unique_ptr<Scene> scene;
  return scene;
}
std::string& CachedKey() {
  static std::string key;
  return key;
}

template <class MakeLayout>
Scene& SceneFor(const std::string& key, MakeLayout&& makeLayout) {
  if (!CachedScene() || CachedKey() != key) {
    CachedScene().reset();
    CachedKey() = key;
    CachedScene() = std::make_unique<Scene>(makeLayout());
  }
  return *CachedScene();
}

// At exit the last scene is left to the process's end rather than torn down
// after the engine's own statics; only its data folder is removed.
const bool kExitRegistered = [] {
  // Made first, so that they outlive the handler.
  CachedScene();
  CachedKey();
  std::atexit([] {
    if (Scene* scene = CachedScene().release()) {
      std::error_code ec;
      fs::remove_all(scene->world.dataDir.path(), ec);
    }
  });
  return true;
}();

// Before each test, as in play: a blocked worm is tapped, its spheres go to
// where it would touch its blocker and the test runs there; after the test
// it crawls back. The worms tapped take turns; with no worm blocked nothing
// moves.
struct Taps {
  std::vector<Worm*> blocked;
  size_t next = 0;
  Worm* moved = nullptr;

  explicit Taps(Scene& scene) {
    for (auto& w : scene.worms) {
      engine::RaycastHit hit;
      if (w && !w->IsReleased() && !w->IsUnblocked() && !w->CanReleased(hit))
        blocked.push_back(w.get());
    }
  }
  void Tap() {
    if (blocked.empty()) return;
    moved = blocked[next++ % blocked.size()];
    engine::RaycastHit hit;
    moved->CanReleased(hit);
    moved->GetCollider()->UpdatePositions(moved->TailDistance() + hit.distance);
    engine::Physics::SyncTransforms();
  }
  void Back() {
    if (!moved) return;
    moved->GetCollider()->UpdatePositions(moved->TailDistance());
    engine::Physics::SyncTransforms();
    moved = nullptr;
  }
};

// The fast test's least time over a few runs, each after `prepare`.
template <class Prepare>
double LeastTime(Scene& scene, Prepare&& prepare) {
  double best = 1e30;
  for (int run = 0; run < 5; ++run) {
    prepare();
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(scene.evaluator->CanWin());
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

// Both tests on the same states, each after a tap as in play; the fast one's
// time is reported. The pass loop, many times slower on large levels, runs on
// the first iteration and then only while its total stays under the fast
// test's, so a run takes about twice the fast side's minimum time. Also
// reported: the fast test with nothing kept from the test before ("cold_us",
// the first test on a level or after it turned) and with nothing changed
// since ("unchanged_us").
void RunBothSides(benchmark::State& state, Scene& scene) {
  double fast = 0.0, passes = 0.0;
  int passRuns = 0;
  bool answer = false;
  int fastRays = 0, passRays = 0;
  Taps taps(scene);
  for (auto _ : state) {
    taps.Tap();
    const auto t0 = Clock::now();
    answer = scene.evaluator->CanWin();
    const auto t1 = Clock::now();
    fastRays = scene.evaluator->LastRayCount();
    const double f = std::chrono::duration<double>(t1 - t0).count();
    fast += f;
    state.SetIterationTime(f);
    if (passRuns == 0 || passes < fast) {
      const auto t2 = Clock::now();
      const bool reference = scene.evaluator->CanWinByPasses();
      passes += std::chrono::duration<double>(Clock::now() - t2).count();
      ++passRuns;
      passRays = scene.evaluator->LastRayCount();
      if (answer != reference) {
        state.SkipWithError("the fast test and the pass loop disagree");
        break;
      }
    }
    taps.Back();
  }
  taps.Back();
  const double cold = LeastTime(scene, [&] { scene.evaluator->ForgetKeptRays(); });
  scene.evaluator->CanWin();
  const double unchanged = LeastTime(scene, [] {});
  const double iterations =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double fastEach = fast / iterations;
  const double passEach = passRuns ? passes / passRuns : 0.0;
  state.counters["worms"] = static_cast<double>(scene.live);
  state.counters["solvable"] = answer ? 1 : 0;
  state.counters["rays"] = fastRays;
  state.counters["pass_rays"] = passRays;
  state.counters["pass_loop_us"] = passEach * 1e6;
  state.counters["speedup"] = fastEach > 0.0 ? passEach / fastEach : 0.0;
  state.counters["cold_us"] = cold * 1e6;
  state.counters["unchanged_us"] = unchanged * 1e6;
  state.counters["tapped"] = static_cast<double>(taps.blocked.size());
}

// ---- shipped levels ----

void ShippedLevel(benchmark::State& state, const fs::path& file, double share) {
  engine::Result<game::LevelFile> level = game::LoadLevelFile(file);
  if (!level) return state.SkipWithError(level.error.c_str());
  const auto layout = [&] { return level.value.worms; };
  if (!SceneFor(file.string(), layout).RemoveUpTo(share)) {
    CachedKey().clear();  // a state before the cached one: lay the level out again
    SceneFor(file.string(), layout).RemoveUpTo(share);
  }
  RunBothSides(state, *CachedScene());
}

// One benchmark per shipped level and state; each runs briefly (10 ms of the
// fast test) so the whole set stays short.
const bool kShippedRegistered = [] {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(ShippedLevels(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Level_", 0) == 0 && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files)
    for (int percent : {0, 30, 60, 90}) {
      const std::string name = "BM_Solvability_Shipped/" + f.stem().string() +
                               "/removed:" + std::to_string(percent) + "%";
      benchmark::RegisterBenchmark(name.c_str(), ShippedLevel, f, percent / 100.0)
          ->UseManualTime()
          ->MinTime(0.01)
          ->Unit(benchmark::kMicrosecond);
    }
  return true;
}();

// ---- generated levels ----

// A ball of about five voxels per worm, generated with the dot filter (as the
// shipped set is) or without it, and kept as a level file in this process's
// own temporary folder, so the generator runs once per level and process.
struct GeneratedLevels {
  fs::path dir = fs::temp_directory_path() / ("wg-bench-solvability-" + std::to_string(::getpid()));
  ~GeneratedLevels() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  game::LevelFile Get(int worms, bool dotFilter) {
    const std::string name =
        "Generated_" + std::to_string(worms) + (dotFilter ? "_dots" : "_nodots");
    const fs::path file = dir / (name + ".json");
    if (fs::exists(file)) {
      engine::Result<game::LevelFile> level = game::LoadLevelFile(file);
      if (!level) throw std::runtime_error(level.error);
      return level.value;
    }
    const float radius = std::cbrt(worms * 5.0f * 3.0f / (4.0f * 3.14159265f)) + 0.6f;
    engine::Result<game::LevelFile> generated =
        toolstest::GeneratedBall(worms, radius, dotFilter, name);
    if (!generated) throw std::runtime_error("the benchmark's shape is too small for its worms");
    game::LevelFile level = std::move(generated.value);
    fs::create_directories(dir);
    std::string error;
    if (!game::WriteLevelFile(file, level, &error)) throw std::runtime_error(error);
    return level;
  }
};

GeneratedLevels& Generated() {
  static GeneratedLevels levels;
  return levels;
}

void BM_Solvability_Generated(benchmark::State& state) {
  const int worms = static_cast<int>(state.range(0));
  const bool dots = state.range(2) != 0;
  const std::string key = "generated:" + std::to_string(worms) + (dots ? "/dots" : "");
  const auto layout = [&] { return Generated().Get(worms, dots).worms; };
  const double share = static_cast<double>(state.range(1)) / 100.0;
  if (!SceneFor(key, layout).RemoveUpTo(share)) {
    CachedKey().clear();
    SceneFor(key, layout).RemoveUpTo(share);
  }
  RunBothSides(state, *CachedScene());
}
BENCHMARK(BM_Solvability_Generated)
    ->ArgNames({"worms", "removed%", "dot"})
    ->Args({1000, 0, 1})
    ->Args({1000, 60, 1})
    ->Args({10000, 0, 1})
    ->Args({10000, 60, 1})
    ->Args({1000, 0, 0})
    ->Args({1000, 60, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- blocking chains ----

// range(0) worms in rows of range(1), each row one blocking chain (the pass
// loop frees one worm per row and pass).
void BM_Solvability_Chains(benchmark::State& state) {
  const int worms = static_cast<int>(state.range(0)), chain = static_cast<int>(state.range(1));
  Scene& scene = SceneFor("chains:" + std::to_string(worms) + "/" + std::to_string(chain),
                          [&] { return puzzletest::BlockingChains(worms / chain, chain); });
  RunBothSides(state, scene);
}
BENCHMARK(BM_Solvability_Chains)
    ->ArgNames({"worms", "chain"})
    ->Args({50, 25})
    ->Args({200, 50})
    ->Args({1000, 100})
    ->Args({1000, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
