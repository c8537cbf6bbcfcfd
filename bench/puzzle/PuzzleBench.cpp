// The puzzle's hot paths: the solvability test (the peel against the plain
// pass loop, on generated levels and on blocking chains listed against the
// pass loop), a headless frame of a large level with some worms crawling, and
// the tap's pick on that level: against the drawn meshes and by the spheres.
//
// Counters: rays per test, and heap allocations per frame (the whole
// process's, see tests/support/AllocationCounter.h). The scenes are the
// puzzle tests' own world (tests/support/PuzzleWorld.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/util/Random.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormHitTest.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/PuzzleWorld.h"
#include "tests/support/RandomWormLayout.h"

namespace {

using game::LevelEvaluator;
using game::Worm;

// A generated level: worms of 3 to 8 points filling about a third of a cube.
std::vector<game::LevelFileWorm> Generated(int worms) {
  engine::Random random(7u + static_cast<uint64_t>(worms));
  puzzletest::LayoutOptions o;
  o.worms = worms;
  o.minPoints = 3;
  o.maxPoints = 8;
  o.box = static_cast<int>(std::ceil(std::cbrt(worms * 5.5 / 0.33)));
  return puzzletest::RandomWormLayout(random, o);
}

// range(0) worms in rows of range(1), each row one blocking chain.
std::vector<game::LevelFileWorm> Chains(const benchmark::State& s) {
  const int worms = static_cast<int>(s.range(0));
  const int perRow = static_cast<int>(s.range(1));
  return puzzletest::BlockingChains(worms / perRow, perRow);
}

using puzzletest::EvaluatorScene;

template <bool kPeel>
void RunSolvability(benchmark::State& state, const std::vector<game::LevelFileWorm>& layout) {
  EvaluatorScene scene(layout);
  bool answer = false;
  int rays = 0;
  for (auto _ : state) {
    answer = kPeel ? scene.evaluator->CanWin() : scene.evaluator->CanWinByPasses();
    rays = scene.evaluator->LastRayCount();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["worms"] = static_cast<double>(scene.worms.size());
  state.counters["rays"] = rays;
  state.counters["solvable"] = answer ? 1 : 0;
}

void BM_Solvability_Peel_Generated(benchmark::State& s) {
  RunSolvability<true>(s, Generated(static_cast<int>(s.range(0))));
}
void BM_Solvability_Passes_Generated(benchmark::State& s) {
  RunSolvability<false>(s, Generated(static_cast<int>(s.range(0))));
}
void BM_Solvability_Peel_Chains(benchmark::State& s) {
  RunSolvability<true>(s, Chains(s));
}
void BM_Solvability_Passes_Chains(benchmark::State& s) {
  RunSolvability<false>(s, Chains(s));
}
BENCHMARK(BM_Solvability_Peel_Generated)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solvability_Passes_Generated)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
// Rows of 25, 50, 100 and 200 worms: the pass loop frees one worm per row and
// pass, so its cost grows with the row length.
void ChainArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"worms", "chain"});
  b->Args({50, 25})->Args({200, 50})->Args({1000, 100})->Args({1000, 200});
}
BENCHMARK(BM_Solvability_Peel_Chains)->Apply(ChainArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solvability_Passes_Chains)->Apply(ChainArgs)->Unit(benchmark::kMillisecond);

// ---- a headless frame of a loaded level ----

// Crawls out and back again, forever.
engine::Routine Shuttle(Worm* worm) {
  while (true) {
    co_await worm->MoveRoutine(3.0f, 1.0f);
    co_await worm->MoveRoutine(-3.0f, 1.0f);
  }
}

// range(0): crawling worms; range(1): 1 with a render system (null backend).
void BM_Frame200Worms(benchmark::State& state) {
  puzzletest::PuzzleWorld world;
  engine::Engine& engine = world.engine;
  if (state.range(1)) engine.AddModule<engine::RenderSystem>();
  game::Level* level = world.LoadLevel(world.File("Bench_200", Generated(200)));
  if (level->Status() != game::LoadStatus::Loaded) return state.SkipWithError("not loaded");
  const int crawling = static_cast<int>(state.range(0));
  for (int i = 0; i < crawling && i < static_cast<int>(level->Worms().size()); ++i)
    if (Worm* w = level->Worms()[static_cast<size_t>(i)].get()) w->StartRoutine(Shuttle(w));
  engine.RunFrames(30);  // past the first builds and the load's tail

  benchsupport::TickFramesCountingAllocations(state, engine);
  state.counters["worms"] = static_cast<double>(level->Worms().size());
}
BENCHMARK(BM_Frame200Worms)
    ->ArgsProduct({{0, 20}, {0, 1}})
    ->ArgNames({"crawling", "render"})
    ->Unit(benchmark::kMicrosecond);

// ---- the tap's pick ----

// Rays from in front of the level at points spread over its box, as taps
// over the screen would be; range(0): 1 for the pick against the drawn
// meshes, 0 for the spheres alone.
void BM_TapPick200Worms(benchmark::State& state) {
  puzzletest::PuzzleWorld world;
  engine::Engine& engine = world.engine;
  engine.AddModule<engine::RenderSystem>();
  game::Level* level = world.LoadLevel(world.File("Bench_Taps", Generated(200)));
  if (level->Status() != game::LoadStatus::Loaded) return state.SkipWithError("not loaded");
  engine.RunFrames(3);  // meshes built, spheres in the index

  const engine::Bounds box = level->GetCurrentBounds();
  const glm::vec3 eye = box.center() - glm::vec3(0.0f, 0.0f, 4.0f * box.extents().z + 10.0f);
  std::vector<engine::Ray> rays;
  engine::Random random(11u);
  for (int i = 0; i < 256; ++i) {
    const glm::vec3 target =
        box.center() +
        box.extents() * glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.0f);
    rays.push_back(engine::Ray{eye, glm::normalize(target - eye)});
  }
  const bool drawn = state.range(0) != 0;
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const engine::Ray& ray = rays[i++ & 255u];
    if (drawn) {
      float distance = 0.0f;
      hits += game::WormHitTest::PickDrawn(*level, ray, 500.0f, Worm::COLLIDER_MASK, distance) !=
              nullptr;
    } else {
      engine::RaycastHit hit;
      hits += engine::Physics::Raycast(ray.origin, ray.direction, hit, 500.0f, Worm::COLLIDER_MASK);
    }
  }
  state.counters["hit share"] =
      state.iterations() ? static_cast<double>(hits) / static_cast<double>(state.iterations())
                         : 0.0;
}
BENCHMARK(BM_TapPick200Worms)->Arg(1)->Arg(0)->ArgName("drawn")->Unit(benchmark::kMicrosecond);

}  // namespace
