/*
 * Checks that a module added to the engine while a stage is running can be looked up at once but
 * takes part in the loop only after that stage. Both modules append to one shared call list, which
 * the test clears first and compares as a whole after two ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

class Late : public EngineModule {
 public:
  void OnRender() override { g_calls.push_back("late render"); }
};

class Installer : public EngineModule {
 public:
  int Order() const override { return -10; }
  void OnEarlyUpdate() override {
    g_calls.push_back("installer early");
    if (!Engine::Current().GetModule<Late>()) {
      Engine::Current().AddModule<Late>();
      // Found at once, even though it joins the loop only after this stage.
      g_calls.push_back(Engine::Current().GetModule<Late>() ? "found" : "missing");
    }
  }
};
}  // namespace

TEST(EngineModules, AModuleInstalledInsideAStageJoinsAfterIt) {
  g_calls.clear();
  Engine engine{EngineConfig{1.0 / 60.0}};
  engine.AddModule<Installer>();
  engine.Tick();
  engine.Tick();
  // The second tick has no "found", because Late is already present and the installer skips the
  // branch.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"installer early", "found", "late render",
                                               "installer early", "late render"}));
}
