// The puzzle's hot paths: the solvability test (the peel against the plain
// pass loop, on generated levels and on blocking chains listed against the
// pass loop), a headless frame of a large level with some worms crawling, and
// the tap's pick on that level: against the drawn meshes and by the spheres.
//
// Counters: rays per test, and heap allocations per frame (the whole
// process's, see AllocationCounter.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/puzzle/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataDirectory.h"
#include "engine/util/Random.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/LevelObjectBuilder.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormAssets.h"
#include "game/puzzle/WormCollider.h"
#include "game/puzzle/WormHitTest.h"
#include "tests/game/puzzle/RandomWormLayout.h"

namespace {

using game::LevelEvaluator;
using game::Worm;

// A temporary data directory for the level records, removed afterwards.
struct TempData {
  std::filesystem::path dir;
  TempData() {
    dir = std::filesystem::temp_directory_path() /
          ("wormgame_bench_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    engine::DataDirectory::SetCurrent(dir);
  }
  ~TempData() {
    engine::DataDirectory::SetCurrent({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Worm* BareWorm(const game::LevelFileWorm& w) {
  engine::GameObject* go = engine::GameObject::Create("W");
  auto* worm = go->AddComponent<Worm>();
  engine::GameObject* c = engine::GameObject::Create("Collider", &go->transform());
  c->SetLayer(Worm::COLLIDER_LAYER);
  worm->wormCollider = c->AddComponent<game::WormCollider>();
  const int n = static_cast<int>(w.points.size());
  std::vector<engine::SplinePoint> p(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    p[static_cast<size_t>(k)].position = w.points[static_cast<size_t>(n - 1 - k)];
    p[static_cast<size_t>(k)].tangent = w.forward;
  }
  worm->Initialize(p, nullptr, 0, nullptr);
  return worm;
}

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

// Bare worms of a layout in a headless engine, ready for the evaluator.
struct EvaluatorScene {
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  std::vector<engine::Ref<Worm>> worms;
  std::unique_ptr<LevelEvaluator> evaluator;

  explicit EvaluatorScene(const std::vector<game::LevelFileWorm>& layout) {
    engine.AddModule<engine::PhysicsWorld>();
    glm::vec3 lo(0.0f), hi(0.0f);
    for (const auto& w : layout)
      for (const auto& p : w.points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const glm::vec3 size = hi - lo + glm::vec3(1.0f);
    Worm::SetMaxDistance(std::max({size.x, size.y, size.z}));
    for (const auto& w : layout) worms.emplace_back(BareWorm(w));
    engine::Physics::SyncTransforms();
    const int count = static_cast<int>(worms.size());
    evaluator = std::make_unique<LevelEvaluator>(worms, [count] { return count; });
  }
};

template <bool kPeel>
void RunSolvability(benchmark::State& state, const std::vector<game::LevelFileWorm>& layout) {
  engine::LogCapture quiet;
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
  engine::LogCapture quiet;
  TempData data;
  // A fresh run for each benchmark, made before its engine.
  game::GameContext context;
  game::WormAssets::SetShared(game::WormAssets::Defaults());
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine.AddModule<engine::PhysicsWorld>();
  if (state.range(1)) engine.AddModule<engine::RenderSystem>();
  engine::GameObject::Create("EventHub")->AddComponent<game::EventHub>();

  game::LevelFile file;
  file.name = "Bench_200";
  file.worms = Generated(200);
  auto level = std::make_shared<game::Level>(game::BuildLevelObject(file), nullptr);
  level->Load();
  while (level->Status() != game::LoadStatus::Loaded) engine.Tick();
  const int crawling = static_cast<int>(state.range(0));
  for (int i = 0; i < crawling && i < static_cast<int>(level->Worms().size()); ++i)
    if (Worm* w = level->Worms()[static_cast<size_t>(i)].get()) w->StartRoutine(Shuttle(w));
  engine.RunFrames(30);  // past the first builds and the load's tail

  const uint64_t allocationsBefore = benchpuzzle::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    engine.Tick();
    ++frames;
  }
  const uint64_t allocations = benchpuzzle::AllocationCount() - allocationsBefore;
  state.counters["allocs/frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["worms"] = static_cast<double>(level->Worms().size());
  level.reset();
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
  engine::LogCapture quiet;
  TempData data;
  // A fresh run for each benchmark, made before its engine.
  game::GameContext context;
  game::WormAssets::SetShared(game::WormAssets::Defaults());
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine.AddModule<engine::PhysicsWorld>();
  engine.AddModule<engine::RenderSystem>();
  engine::GameObject::Create("EventHub")->AddComponent<game::EventHub>();
  game::LevelFile file;
  file.name = "Bench_Taps";
  file.worms = Generated(200);
  auto level = std::make_shared<game::Level>(game::BuildLevelObject(file), nullptr);
  level->Load();
  while (level->Status() != game::LoadStatus::Loaded) engine.Tick();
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
  level.reset();
}
BENCHMARK(BM_TapPick200Worms)->Arg(1)->Arg(0)->ArgName("drawn")->Unit(benchmark::kMicrosecond);

}  // namespace
