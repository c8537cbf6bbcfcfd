#pragma once
// Islands built from small recipes in a headless engine, with a fresh store per test; Restart()
// tears the scene down and builds it again over the same store, as a new visit does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/IslandBuilder.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandRegion.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/PaintableObject.h"
#include "tests/support/TestSupport.h"

namespace islandtest {

// "r40" is a region of target 40, "p60" a house of target 60.
inline game::IslandRecipe Island(const std::string& name, std::vector<std::string> targets) {
  game::IslandRecipe island;
  island.name = name;
  island.title = name + " title";
  island.seed = 7;
  float angle = 0.0f;
  int k = 0;
  for (const std::string& t : targets) {
    game::TargetRecipe entry;
    const int count = std::stoi(t.substr(1));
    const std::string objName = name + "_T" + std::to_string(k++);
    if (t[0] == 'r') {
      game::RegionRecipe g;
      g.name = objName;
      g.target = count;
      g.fromDeg = angle;
      g.toDeg = angle + 120.0f;
      g.outer = 5.0f;
      const float mid = (angle + 60.0f) * 3.14159265f / 180.0f;
      g.brush = glm::vec2(std::cos(mid), std::sin(mid)) * 2.5f;
      angle += 120.0f;
      entry.region = g;
    } else {
      game::PaintableRecipe p;
      p.name = objName;
      p.target = count;
      entry.paintable = p;
    }
    island.targets.push_back(entry);
  }
  return island;
}

inline game::IslandRecipe Placeholder() {
  game::IslandRecipe p;
  p.name = "Soon";
  p.placeholder = true;
  return p;
}

class IslandTest : public ::testing::Test {
 protected:
  IslandTest() {
    engine::KeyValueStore::SetInstance(&store);
    engine::DataDirectory::SetCurrent(dataDir.path());
  }
  ~IslandTest() override {
    engine::KeyValueStore::SetInstance(nullptr);
    engine::DataDirectory::SetCurrent({});
  }

  void Build(const game::IslandChainRecipe& recipe) {
    chain = recipe;
    Restart();
  }
  // A new visit over the same store.
  void Restart() {
    if (servicesObj) engine.world().DestroyImmediate(servicesObj);
    if (manager) engine.world().DestroyImmediate(&manager->gameObject());
    engine.world().BeginBuild();
    servicesObj = engine::GameObject::Create("MetaServices");
    services = servicesObj->AddComponent<game::MetaServices>();
    manager = game::IslandBuilder::Build(chain, nullptr, {8});
    engine.world().EndBuild();
    completed.clear();
    completedSub = services->OnIslandCompleted.AddListener(
        [this](game::MetaIsland* i) { completed.push_back(i->gameObject().name()); });
    Frames(1);
  }
  void Frames(int n) { engine.RunFrames(n); }

  game::MetaIsland* IslandAt(int i) const { return manager->Islands()[static_cast<size_t>(i)]; }
  template <class T>
  T* Target(int island, int index) const {
    return dynamic_cast<T*>(IslandAt(island)->ShootTargets[static_cast<size_t>(index)]);
  }
  // What the shooter does for one bullet: take the worms from the target now; they count when
  // the bullet lands.
  static int Fire(game::IShootTarget* t, int worms) {
    const int a = std::min(worms, t->HitPoint());
    t->SetHitPoint(t->HitPoint() - a);
    return a;
  }

  game::GameContext context;
  engine::LogCapture logs;
  testsupport::TempDir dataDir;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
  game::IslandChainRecipe chain;
  engine::GameObject* servicesObj = nullptr;
  game::MetaServices* services = nullptr;
  game::MetaIslandsManager* manager = nullptr;
  std::vector<std::string> completed;
  engine::Subscription completedSub;
};

}  // namespace islandtest
