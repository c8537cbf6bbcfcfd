// The main camera's depth pass: with DepthTextureRenderer each frame has one
// depth render and one full-screen pass; with the camera settings' switch off,
// or the component off, none.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/puzzle/DepthTextureRenderer.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using gametest::GameHarness;
using gametest::HarnessOptions;

// Builds a two-worm game whose copy of the camera settings has the switch rewritten. The lambda
// holds the flag by value because the harness calls it after this function has returned.
HarnessOptions Options(bool contactShading) {
  HarnessOptions o;
  o.levels = {GameHarness::MakeLevel("Level_A", {GameHarness::StraightWorm({0, 0, 0}, {1, 0, 0}),
                                                 GameHarness::StraightWorm({0, 3, 0}, {1, 0, 0})})};
  o.editAssets = [contactShading](const std::filesystem::path& dir) {
    const auto file = dir / "settings" / "CameraSettings.json";
    nlohmann::json j = nlohmann::json::parse(testsupport::ReadFile(file));
    j["contactShading"] = contactShading;
    testsupport::WriteFile(file, j.dump(2));
  };
  return o;
}

// The reference leads to the renderer's own record, so the tests ask again after each frame they
// run.
const engine::FrameRecord& LastFrame(GameHarness& game) {
  return game.Engine().GetModule<engine::RenderSystem>()->nullRenderer().lastFrame();
}

// Three frames in a row must each show exactly 1, which proves the counts are per frame and do not
// add up. Disabling and enabling the component must show in the very next frame.
TEST(DepthPass, OneDepthRenderAndOneFullScreenPassAFrameWhileItIsOn) {
  GameHarness game(Options(true));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  auto all = engine::FindObjectsOfType<game::DepthTextureRenderer>();
  ASSERT_EQ(all.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    game.RunFrames(1);
    EXPECT_EQ(LastFrame(game).depthRenders, 1);
    EXPECT_EQ(LastFrame(game).fullScreenPasses, 1);
  }
  all.front()->SetEnabled(false);
  game.RunFrames(1);
  EXPECT_EQ(LastFrame(game).depthRenders, 0);
  EXPECT_EQ(LastFrame(game).fullScreenPasses, 0);
  all.front()->SetEnabled(true);
  game.RunFrames(1);
  EXPECT_EQ(LastFrame(game).fullScreenPasses, 1);
}

// With the setting off, the component is not found at all, unlike the test above, where it exists
// and is disabled.
TEST(DepthPass, TheCameraSettingsSwitchItOff) {
  GameHarness game(Options(false));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_TRUE(engine::FindObjectsOfType<game::DepthTextureRenderer>().empty());
  game.RunFrames(1);
  EXPECT_EQ(LastFrame(game).depthRenders, 0);
  EXPECT_EQ(LastFrame(game).fullScreenPasses, 0);
}

}  // namespace
