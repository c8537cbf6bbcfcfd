#pragma once
// A headless engine with physics, an event hub, an in-memory key-value store,
// a temporary data directory, the built-in worm skins and the A/B tests as at
// start-up. Levels are written as LevelFile data and laid out with
// BuildLevelObject, as the game does.
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelFile.h"
#include "game/puzzle/LevelObjectBuilder.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormAssets.h"
#include "tests/support/TestSupport.h"

namespace puzzletest {

// A worm from head to tail, the head pointing along `forward`.
inline game::LevelFileWorm MakeWorm(std::vector<glm::vec3> headToTail, glm::vec3 forward,
                                    glm::vec3 up = {0.0f, 0.0f, -1.0f}) {
  game::LevelFileWorm w;
  w.points = std::move(headToTail);
  w.forward = forward;
  w.up = up;
  return w;
}

// A straight worm of `n` points from `head` back along -forward.
inline game::LevelFileWorm Straight(glm::vec3 head, glm::vec3 forward, int n) {
  std::vector<glm::vec3> p;
  for (int i = 0; i < n; ++i) p.push_back(head - forward * static_cast<float>(i));
  glm::vec3 up = std::abs(forward.z) > 0.5f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
  return MakeWorm(std::move(p), forward, up);
}

class PuzzleTest : public ::testing::Test {
 protected:
  PuzzleTest() {
    engine::KeyValueStore::SetInstance(&store);
    engine::DataDirectory::SetCurrent(dataDir.path());
    game::ABTestManager::MoveCountHardTest.SetValue("hard");
    // The built-in looks, not the repository's files.
    game::WormAssets::SetShared(game::WormAssets::Defaults());
    hub = engine::GameObject::Create("EventHub")->AddComponent<game::EventHub>();
  }
  ~PuzzleTest() override {
    levels.clear();
    engine::KeyValueStore::SetInstance(nullptr);
    engine::DataDirectory::SetCurrent({});
  }

  void Frames(int n) { engine.RunFrames(n); }
  // Runs frames until the condition holds (at most `limit`); false on time-out.
  bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Tick();
    }
    return done();
  }

 public:
  static game::LevelFile File(std::string name, std::vector<game::LevelFileWorm> worms) {
    game::LevelFile f;
    f.name = std::move(name);
    f.worms = std::move(worms);
    return f;
  }

 protected:
  // Builds, loads and waits for the level; spheres are in the physics world.
  game::Level* LoadLevel(const game::LevelFile& file,
                         game::ChallengeLevelData* challenge = nullptr) {
    game::Level* level = MakeLevel(file, challenge);
    level->Load();
    EXPECT_TRUE(FramesUntil([&] { return level->Status() == game::LoadStatus::Loaded; }));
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

  // Counts of the hub's worm and level events.
  struct Counts {
    int clicked = 0, released = 0, moved = 0, bumped = 0, disabled = 0;
    int loaded = 0, completed = 0, failed = 0;
  };
  void CountEvents() {
    subs.push_back(hub->OnWormClicked.AddListener([this](game::Worm*) { ++counts.clicked; }));
    subs.push_back(hub->OnWormReleased.AddListener([this](game::Worm*) { ++counts.released; }));
    subs.push_back(hub->OnWormMoved.AddListener([this](game::Worm*) { ++counts.moved; }));
    subs.push_back(hub->OnWormBumped.AddListener([this](game::Worm*) { ++counts.bumped; }));
    subs.push_back(hub->OnWormDisabled.AddListener([this](game::Worm*) { ++counts.disabled; }));
    subs.push_back(hub->OnLevelLoaded.AddListener([this](game::Level*) { ++counts.loaded; }));
    subs.push_back(hub->OnLevelCompleted.AddListener([this](game::Level*) { ++counts.completed; }));
    subs.push_back(hub->OnLevelFailed.AddListener([this](game::Level*) { ++counts.failed; }));
  }

  // Made before the engine and destroyed after it, as a boot does.
  game::GameContext context;
  engine::LogCapture logs;
  testsupport::TempDir dataDir;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
  engine::PhysicsWorld& physics = engine.AddModule<engine::PhysicsWorld>();
  game::EventHub* hub = nullptr;
  Counts counts;
  std::vector<engine::Subscription> subs;
  std::vector<std::shared_ptr<game::Level>> levels;
};

}  // namespace puzzletest
