/*
 * Pins how scene loads and unloads are carried out: a valid request returns an operation that is
 * not yet done, and the work, including the scene's builder callback, happens in a later Tick. The
 * fixture registers two scenes but loads neither, so each test asks for what it needs. Failures
 * show up both on the operation and in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using namespace engine;

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Core", 0, [](Scene& s) { s.CreateObject("core"); });
    engine.scenes().Register("Main", 1, [](Scene& s) {
      GameObject* root = s.CreateObject("main");
      GameObject::Create("child", &root->transform());
    });
  }
  Engine engine{EngineConfig{1.0 / 60.0}};
};

TEST_F(SceneManagerTest, AdditiveLoadKeepsBothAndActiveSceneFollowsRequests) {
  engine.scenes().LoadSceneAsync("Core");
  engine.Tick();
  auto op = engine.scenes().LoadSceneAsync("Main", LoadSceneMode::Additive);
  engine.Tick();
  ASSERT_TRUE(op.isDone());
  EXPECT_EQ(engine.scenes().sceneCount(), 2);
  // An additive load leaves the active scene alone; it changes only through the explicit call
  // below.
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Core");
  Scene* main = engine.scenes().GetSceneByName("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->buildIndex(), 1);
  EXPECT_TRUE(engine.scenes().SetActiveScene(main));
  // The child was created with just a parent transform, so it takes its scene from that parent.
  EXPECT_EQ(FindGameObject("child")->scene(), main);

  // Build index 1 is "Main", by now the active scene, so the unload must also hand the active role
  // back to "Core".
  auto un = engine.scenes().UnloadSceneAsync(1);
  EXPECT_FALSE(un.isDone());
  engine.Tick();
  EXPECT_TRUE(un.isDone());
  // The pointer is read after the unload, so a Scene object has to outlast its loaded state.
  EXPECT_FALSE(main->isLoaded());
  EXPECT_EQ(FindGameObject("main"), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Core");
}

TEST_F(SceneManagerTest, UnknownSceneFailsAtOnceWithALoggedError) {
  LogCapture logs;
  auto op = engine.scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op.isDone());
  EXPECT_TRUE(op.failed());
  EXPECT_TRUE(logs.Contains("Nowhere", LogLevel::Error));
  // "Main" is registered but was never loaded, so there is nothing to unload and the request fails
  // without a tick.
  auto un = engine.scenes().UnloadSceneAsync("Main");
  EXPECT_TRUE(un.failed());
}

TEST_F(SceneManagerTest, BuilderFailureIsReportedAndLeavesNothingBehind) {
  LogCapture logs;
  engine.scenes().Register("Broken", 2, [](Scene& s) {
    // Created before the throw, so it must be removed again when the load fails.
    s.CreateObject("half");
    throw std::runtime_error("missing asset");
  });
  auto op = engine.scenes().LoadSceneAsync("Broken", LoadSceneMode::Additive);
  engine.Tick();
  EXPECT_TRUE(op.failed());
  EXPECT_TRUE(logs.Contains("missing asset", LogLevel::Error));
  EXPECT_EQ(FindGameObject("half"), nullptr);
  EXPECT_EQ(engine.scenes().GetSceneByName("Broken"), nullptr);
}

TEST_F(SceneManagerTest, RequestMadeDuringALoadWaitsAFrame) {
  engine.scenes().Register("Chain", 3, [](Scene&) {
    Engine::Current().scenes().LoadSceneAsync("Main", LoadSceneMode::Additive);
  });
  engine.scenes().LoadSceneAsync("Chain");
  engine.Tick();
  // The builder ran in the first tick and queued this load there; the second tick carries it out.
  EXPECT_EQ(engine.scenes().GetSceneByName("Main"), nullptr);
  engine.Tick();
  EXPECT_NE(engine.scenes().GetSceneByName("Main"), nullptr);
}
