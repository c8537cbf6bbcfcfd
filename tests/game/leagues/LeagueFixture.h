/*
 * Puts each test in a small world of its own and lets it play several runs of the game. The
 * constructor makes the fixture's store, directory and clock the ones that game code reaches
 * through static calls, and the destructor takes them out again. Store, files and clock outlive a
 * Restart, so whatever a new manager knows of the last run comes from them.
 */
#pragma once
// A headless engine with a key-value store, a temporary data directory, a
// manual wall clock and the league's own assets; Start() makes the league
// manager as a scene does, Restart() as the next run does.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Random.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameContext.h"
#include "game/leagues/LeagueManager.h"
#include "tests/support/TestSupport.h"

namespace leaguetest {

using namespace std::chrono_literals;

class LeagueTest : public ::testing::Test {
 protected:
  LeagueTest() {
    engine::KeyValueStore::SetInstance(&store);
    engine::DataDirectory::SetCurrent(dataDir.path());
    engine::WallClock::SetSource(&clock);
    auto loaded = game::LeagueAssets::Load(game::AssetsRoot::Get() / "leagues");
    EXPECT_TRUE(loaded) << loaded.error;
    assets = std::move(loaded.value);
    game::NameList::SetNames(assets.names);
    // A fixed seed makes the bots the same in every run of a test.
    engine::Random::SeedShared(7);
  }
  ~LeagueTest() override {
    // This body runs before the members are destroyed, so the static pointers never outlast the
    // clock and the store.
    engine::WallClock::SetSource(nullptr);
    engine::KeyValueStore::SetInstance(nullptr);
    engine::DataDirectory::SetCurrent({});
  }

  game::LeagueManager* Start(int userCount = 200) {
    engine::GameObject* go = engine::GameObject::Create("LeagueManager");
    // Kept inactive while the fields are filled in, so the manager becomes active with its user
    // count, profiles and tiers in place.
    go->SetActive(false);
    auto* m = go->AddComponent<game::LeagueManager>();
    m->_userCount = userCount;
    m->userProfileResources = assets.profiles;
    m->leagueConfigs = assets.tiers;
    go->SetActive(true);
    manager = m;
    return m;
  }
  game::LeagueManager* Restart(int userCount = 200) {
    if (manager) engine::DestroyImmediate(&manager->gameObject());
    manager = nullptr;
    return Start(userCount);
  }

  void Frames(int n) { engine.RunFrames(n); }
  // Rounds to the nearest frame at 60 a second: 0.15 gives 9.5, cut to 9.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  std::filesystem::path LeagueFile() const { return dataDir.path() / "leaguedata"; }
  nlohmann::json ReadFile() const {
    std::ifstream in(LeagueFile());
    return nlohmann::json::parse(in);
  }
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  void WriteFile(const nlohmann::json& j) const { std::ofstream(LeagueFile()) << j.dump(); }

  int Int(const char* key, int def = 0) const { return store.GetInt(key, def); }

  // Made before the engine and destroyed after it, as a boot does.
  game::GameContext context;
  engine::LogCapture logs;
  testsupport::TempDir dataDir;
  // Monday 2 March 2026, 09:00 UTC.
  engine::ManualWallClock clock{engine::MakeUtc(2026, 3, 2, 9)};
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  // Refers into `engine`, so it must be declared after it.
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
  game::LeagueAssets assets;
  game::LeagueManager* manager = nullptr;
};

}  // namespace leaguetest
