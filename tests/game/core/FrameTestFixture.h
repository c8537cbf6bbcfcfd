#pragma once
// A headless engine with a fixed frame time, an in-memory key-value store, a
// temporary data directory and a fresh run of game values.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "tests/support/TestSupport.h"

namespace gametest {

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    engine::KeyValueStore::SetInstance(&store);
    engine::DataDirectory::SetCurrent(dataDir.path());
  }
  ~FrameTest() override {
    engine::KeyValueStore::SetInstance(nullptr);
    engine::DataDirectory::SetCurrent({});
  }

  void Frames(int n) { engine.RunFrames(n); }

  // Made before the engine and destroyed after it, as a boot does.
  game::GameContext context;
  engine::LogCapture logs;
  testsupport::TempDir dataDir;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
};

}  // namespace gametest
