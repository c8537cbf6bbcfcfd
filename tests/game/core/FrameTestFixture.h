#pragma once
// A headless engine with a fixed frame time, an in-memory key-value store, a
// temporary data directory and fresh class-wide game values.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "tests/support/TestSupport.h"

namespace gametest {

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    engine::KeyValueStore::SetInstance(&store);
    engine::DataDirectory::SetCurrent(dataDir.path());
    game::GameManager::ResetClassValues();
    // The cached answer belongs to a frame of an earlier engine.
    game::Utils::InvalidatePointerCheck();
  }
  ~FrameTest() override {
    engine::KeyValueStore::SetInstance(nullptr);
    engine::DataDirectory::SetCurrent({});
    game::GameManager::ResetClassValues();
  }

  void Frames(int n) { engine.RunFrames(n); }

  engine::LogCapture logs;
  testsupport::TempDir dataDir;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
};

}  // namespace gametest
