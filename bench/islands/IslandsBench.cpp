// The island scene's hot path: a headless frame while the shoot button is held (bullets in
// flight, the ground map restamped as brushes grow, grass for three regions at resolution 64),
// and the allocations of firing once the bullet pool is warm. Goals: a frame at most 2 ms;
// no allocation per shot. The reserve and a landing's count are saved in every such frame; the
// "OnFile" run writes them to a store file as the game does, the other keeps them in memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/IslandBuilder.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/MetaParticleProvider.h"
#include "game/meta/islands/WormShooter.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace {

game::IslandChainRecipe ThreeRegions() {
  game::IslandRecipe island;
  island.name = "Bench";
  island.seed = 3;
  for (int i = 0; i < 3; ++i) {
    game::TargetRecipe t;
    game::RegionRecipe g;
    g.name = "Bench_R" + std::to_string(i);
    g.target = 1000000;
    g.fromDeg = 120.0f * i;
    g.toDeg = 120.0f * (i + 1);
    g.outer = 5.0f;
    g.brush = {2.5f * std::cos(glm::radians(g.fromDeg + 60.0f)),
               2.5f * std::sin(glm::radians(g.fromDeg + 60.0f))};
    g.brushScaleSpeed = 200.0f;  // a slow brush keeps restamping
    g.grassResolution = 64;
    t.region = g;
    island.targets.push_back(t);
  }
  game::TargetRecipe prop;
  prop.paintable = game::PaintableRecipe{"Bench_House", game::PaintableKind::House, 100, {}, 0, 1};
  island.targets.push_back(prop);
  game::IslandRecipe placeholder;
  placeholder.name = "Bench_Soon";
  placeholder.placeholder = true;
  return {{island, placeholder}};
}

struct ShootingScene {
  testsupport::TempDir dir;
  game::GameContext context;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
  game::WormShooter* shooter = nullptr;
  game::MetaIsland* island = nullptr;

  explicit ShootingScene(bool onFile = false) {
    if (onFile) store.Open(dir / engine::KeyValueStore::kDefaultFileName);
    engine::KeyValueStore::SetInstance(&store);
    // The desktop's vibration stand-in formats a log line per pulse; a phone's does not.
    game::GameManager::SetVibrationOn(false);
    engine.world().BeginBuild();
    engine::GameObject::Create("MetaServices")->AddComponent<game::MetaServices>();
    // The scene's landing bursts (without a provider every landing searches the scene for one).
    auto* particles =
        engine::GameObject::Create("Particles")->AddComponent<game::MetaParticleProvider>();
    particles->AddTemplate(game::MetaParticleProvider::ParticleType::OnWormBulletHit,
                           [](engine::Transform* container) {
                             auto* p = engine::GameObject::Create("Burst", container)
                                           ->AddComponent<engine::ParticleSystem>();
                             p->looping = false;
                             p->playOnAwake = false;
                             p->duration = 0.6f;
                             p->rateOverTime = 0.0f;
                             p->bursts.push_back({0.0f, 8});
                             p->startLifetime = {0.5f, 0.9f};
                             return p;
                           });
    game::MetaIslandsManager* manager = game::IslandBuilder::Build(ThreeRegions(), nullptr);
    engine::GameObject* obj = engine::GameObject::Create("Shooter");
    auto* pool = obj->AddComponent<game::MetaBulletPool>();
    pool->makeBullet = [](engine::Transform* parent) {
      return engine::GameObject::Create("Bullet", parent)->AddComponent<game::MetaWormBullet>();
    };
    shooter = obj->AddComponent<game::WormShooter>();
    shooter->shootCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.0f);
    obj->transform().SetPosition({0.0f, 4.0f, -12.0f});
    engine.world().EndBuild();
    engine.RunFrames(2);
    island = manager->Islands().front();
    shooter->SetShootTargetProvider(island);
    shooter->maxShootDuration = 1e9f;  // one worm a bullet: the reserve never runs out here
    shooter->SetWormBulletCount(1000000);
    shooter->shootInterval = 0.0f;  // a bullet every frame: the busiest the screen gets
    shooter->OnShootButtonDown();
    engine.RunFrames(240);  // the pool grows to what is in flight at once
  }
  ~ShootingScene() { engine::KeyValueStore::SetInstance(nullptr); }
};

void BM_IslandFrameWhileShooting(benchmark::State& state) {
  ShootingScene scene;
  benchsupport::TickFramesCountingAllocations(state, scene.engine);
  state.counters["bullets"] =
      static_cast<double>(scene.shooter->BulletCount() - scene.shooter->BulletReserveCount());
}
BENCHMARK(BM_IslandFrameWhileShooting)->Unit(benchmark::kMillisecond);

void BM_IslandFrameWhileShootingOnFile(benchmark::State& state) {
  ShootingScene scene(true);
  benchsupport::TickFramesCountingAllocations(state, scene.engine);
}
BENCHMARK(BM_IslandFrameWhileShootingOnFile)->Unit(benchmark::kMillisecond);

void BM_FireWithAWarmPool(benchmark::State& state) {
  ShootingScene scene;
  scene.shooter->OnShootButtonUp();
  scene.engine.RunFrames(600);  // every bullet lands and waits in the pool
  game::IShootTarget* target = scene.island->GetShootTarget();
  uint64_t shots = 0, allocations = 0;
  for (auto _ : state) {
    const uint64_t before = testsupport::AllocationCount();
    scene.shooter->Shoot(target);
    allocations += testsupport::AllocationCount() - before;
    if (++shots % 32 == 0) {
      state.PauseTiming();
      scene.engine.RunFrames(240);  // they land again
      state.ResumeTiming();
    }
  }
  state.counters["allocs/shot"] = shots ? static_cast<double>(allocations) / shots : 0.0;
}
BENCHMARK(BM_FireWithAWarmPool)->Iterations(320);

}  // namespace
