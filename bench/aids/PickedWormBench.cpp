// A picked worm's frame: the verlet step of its node chain, the curve points
// bound to the nodes and the curve rebuilt from them. Goal: at most 0.05 ms
// a frame for a worm of 40 nodes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/VerletChain.h"
#include "game/puzzle/PickableWorm.h"
#include "tests/support/PuzzleWorld.h"

namespace {

void BM_PickedWormFrame(benchmark::State& state) {
  puzzletest::PuzzleWorld world;
  game::LevelFileWorm w;
  const int points = static_cast<int>(state.range(0)) / 2;
  for (int i = 0; i < points; ++i) w.points.push_back({0.0f, 0.0f, -static_cast<float>(i)});
  w.forward = {0.0f, 0.0f, 1.0f};
  w.up = {0.0f, 1.0f, 0.0f};
  game::Level* level = world.LoadLevel(puzzletest::PuzzleWorld::File("Bench_Pick", {w}));
  game::Worm* worm = level->GetWormAt(0);
  auto* pick = worm->gameObject().AddComponent<game::PickableWorm>();
  pick->Initialize(*worm);
  engine::GameObject* hold = engine::GameObject::Create("Hold");
  pick->PickedUp(hold->transform());
  engine::VerletChain* chain = pick->chain.get();
  float x = 0.0f;
  for (auto _ : state) {
    // The holder swings a little, as a travelling hand moves it.
    x += 0.01f;
    hold->transform().SetPosition({x, 0.0f, 0.0f});
    chain->Step(1.0f / 60.0f);
    pick->LateUpdate();
    benchmark::DoNotOptimize(worm->LocalSpline().CalculateLength());
  }
  state.counters["nodes"] = static_cast<double>(pick->nodes.size());
}
BENCHMARK(BM_PickedWormFrame)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
