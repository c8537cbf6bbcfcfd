#pragma once
// A headless engine (fixed 1/60 s frames) with a key-value store, a temporary
// data directory, the local services (so analytics calls are recorded), a
// manual wall clock and the A/B tests as at a fresh start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "sdk/CallLog.h"
#include "sdk/Services.h"
#include "tests/support/TestSupport.h"

namespace economytest {

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() {
    engine::KeyValueStore::SetInstance(&store);
    engine::DataDirectory::SetCurrent(dataDir.path());
    engine::WallClock::SetSource(&clock);
    services = &sdk::Services::Install(engine, sdk::ServicesConfig{});
  }
  ~EconomyTest() override {
    engine::WallClock::SetSource(nullptr);
    engine::KeyValueStore::SetInstance(nullptr);
    engine::DataDirectory::SetCurrent({});
  }

  template <class T>
  T* Make(const char* name = "Object") {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  void Frames(int n) { engine.RunFrames(n); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  // The analytics resource events recorded so far.
  std::vector<const sdk::CallRecord*> Resources() const {
    std::vector<const sdk::CallRecord*> out;
    for (const auto& r : services->calls().Records())
      if (r.service == "analytics" && r.name == "resource") out.push_back(&r);
    return out;
  }
  size_t Designs(const std::string& id) const {
    size_t n = 0;
    for (const auto& r : services->calls().Records())
      if (r.service == "analytics" && r.name == "design" && r.args["id"] == id) ++n;
    return n;
  }

  // Made before the engine and destroyed after it, as a boot does.
  game::GameContext context;
  engine::LogCapture logs;
  testsupport::TempDir dataDir;
  engine::ManualWallClock clock{engine::MakeUtc(2026, 3, 2, 9)};
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
  sdk::Services* services = nullptr;
};

}  // namespace economytest
