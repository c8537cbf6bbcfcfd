#pragma once
// The puzzle in a headless engine, shared by the puzzle tests and the
// benchmarks: physics, an event hub, an in-memory key-value store, a temporary
// data directory, the built-in worm skins and the A/B tests as at start-up.
// Levels are written as LevelFile data and laid out with BuildLevelObject, as
// the game does; bare worms are the Worm and its collider, nothing else.
#include <algorithm>
#include <functional>
#include <glm/common.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/spline/SplinePoint.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/LevelFile.h"
#include "game/puzzle/LevelObjectBuilder.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormAssets.h"
#include "game/puzzle/WormCollider.h"
#include "tests/support/TestSupport.h"

namespace puzzletest {

// A bare worm, not initialised.
inline game::Worm* BareWorm() {
  engine::GameObject* go = engine::GameObject::Create("Bare");
  auto* worm = go->AddComponent<game::Worm>();
  engine::GameObject* c = engine::GameObject::Create("Collider", &go->transform());
  c->SetLayer(game::Worm::COLLIDER_LAYER);
  worm->wormCollider = c->AddComponent<game::WormCollider>();
  return worm;
}

// A bare worm initialised on a level file's worm: its points tail first, as
// the level hands them over, each tangent along the body and the head's (the
// last two) along `forward`.
inline game::Worm* BareWorm(const game::LevelFileWorm& w) {
  game::Worm* worm = BareWorm();
  const size_t n = w.points.size();
  std::vector<engine::SplinePoint> p(n);
  for (size_t k = 0; k < n; ++k) {
    p[k].position = w.points[n - 1 - k];
    p[k].tangent = k + 2 >= n ? w.forward : w.points[n - 2 - k] - w.points[n - 1 - k];
  }
  worm->Initialize(p, nullptr, 0, nullptr);
  return worm;
}

struct PuzzleWorld {
  PuzzleWorld() {
    engine::KeyValueStore::SetInstance(&store);
    engine::DataDirectory::SetCurrent(dataDir.path());
    game::ABTestManager::MoveCountHardTest.SetValue("hard");
    // The built-in looks, not the repository's files.
    game::WormAssets::SetShared(game::WormAssets::Defaults());
    hub = engine::GameObject::Create("EventHub")->AddComponent<game::EventHub>();
  }
  ~PuzzleWorld() {
    levels.clear();
    engine::KeyValueStore::SetInstance(nullptr);
    engine::DataDirectory::SetCurrent({});
  }
  PuzzleWorld(const PuzzleWorld&) = delete;
  PuzzleWorld& operator=(const PuzzleWorld&) = delete;

  void Frames(int n) { engine.RunFrames(n); }
  // Runs frames until the condition holds (at most `limit`); false on time-out.
  bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Tick();
    }
    return done();
  }

  static game::LevelFile File(std::string name, std::vector<game::LevelFileWorm> worms) {
    game::LevelFile f;
    f.name = std::move(name);
    f.worms = std::move(worms);
    return f;
  }

  // Builds, loads and waits for the level; spheres are in the physics world.
  // Its Status() tells whether it loaded in time.
  game::Level* LoadLevel(const game::LevelFile& file,
                         game::ChallengeLevelData* challenge = nullptr) {
    game::Level* level = MakeLevel(file, challenge);
    level->Load();
    FramesUntil([&] { return level->Status() == game::LoadStatus::Loaded; });
    engine::Physics::SyncTransforms();
    Frames(2);
    return level;
  }
  game::Level* MakeLevel(const game::LevelFile& file,
                         game::ChallengeLevelData* challenge = nullptr) {
    game::LevelData* data = game::BuildLevelObject(file);
    auto level = std::make_shared<game::Level>(data, challenge);
    levels.push_back(level);
    return level.get();
  }

  // Made before the engine and destroyed after it, as a boot does.
  game::GameContext context;
  engine::LogCapture logs;
  testsupport::TempDir dataDir;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
  engine::PhysicsWorld& physics = engine.AddModule<engine::PhysicsWorld>();
  game::EventHub* hub = nullptr;
  std::vector<std::shared_ptr<game::Level>> levels;
};

// The bare worms of a layout, in the physics world, with rays long enough to
// cross the layout's box.
inline std::vector<engine::Ref<game::Worm>> LayBareWorms(
    const std::vector<game::LevelFileWorm>& layout) {
  glm::vec3 lo(0.0f), hi(0.0f);
  for (const auto& w : layout)
    for (const auto& p : w.points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const glm::vec3 size = hi - lo + glm::vec3(1.0f);
  game::Worm::SetMaxDistance(std::max({size.x, size.y, size.z}));
  std::vector<engine::Ref<game::Worm>> worms;
  for (const auto& w : layout) worms.emplace_back(BareWorm(w));
  engine::Physics::SyncTransforms();
  return worms;
}

// The bare worms of a layout in a world of their own, with a solvability
// test over them; `live` is the count of worms still in play it reads.
struct EvaluatorScene {
  PuzzleWorld world;
  std::vector<engine::Ref<game::Worm>> worms;
  std::unique_ptr<game::LevelEvaluator> evaluator;
  int live = 0;

  explicit EvaluatorScene(const std::vector<game::LevelFileWorm>& layout) {
    worms = LayBareWorms(layout);
    live = static_cast<int>(worms.size());
    evaluator = std::make_unique<game::LevelEvaluator>(worms, [this] { return live; });
  }
  EvaluatorScene(const EvaluatorScene&) = delete;
  EvaluatorScene& operator=(const EvaluatorScene&) = delete;
};

}  // namespace puzzletest
