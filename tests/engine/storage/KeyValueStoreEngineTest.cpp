#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TestSupport.h"

using namespace engine;

// Two runs of the engine on one data directory: what the first run set is
// committed by the frame loop and read back by the second.
TEST(KeyValueStoreInEngine, ValuesSurviveTwoEngineRuns) {
  testsupport::TempDir dir;
  const auto file = dir / KeyValueStore::kDefaultFileName;
  {
    Engine engine{EngineConfig{1.0 / 60.0}};
    auto& store = engine.AddModule<KeyValueStore>();
    ASSERT_TRUE(store.Open(file));
    store.SetInt("level_", 7);
    store.SetString("name", "Ada");
    engine.Tick();
    EXPECT_FALSE(store.HasPendingChanges()) << "committed at the end of the frame";
    store.SetFloat("volume", 0.25f);
    engine.Quit();  // quitting commits too
    EXPECT_FALSE(store.HasPendingChanges());
  }
  Engine engine{EngineConfig{1.0 / 60.0}};
  auto& store = engine.AddModule<KeyValueStore>();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("level_"), 7);
  EXPECT_EQ(store.GetString("name"), "Ada");
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
}
