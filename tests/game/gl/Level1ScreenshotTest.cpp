// Level 1 drawn by the real backend in a hidden window: the worms are on
// screen, in their palette's colours, over the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameState.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/NoGlWindow.h"

namespace {

int Saturation(const engine::Image& img, int x, int y) {
  const uint8_t* p = img.Pixel(x, y);
  return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
}

}  // namespace

TEST(Level1Screenshot, WormsAreVisible) {
  std::string reason;
  engine::Window* window = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);

  gametest::GameHarness game;
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  ASSERT_NE(rs, nullptr);
  rs->SetRenderer(&window->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  game.RunFrames(2);

  engine::Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  ASSERT_GT(img.width, 0);
  gametest::KeepForInspection(img, "level1.png");

  // Worm pixels are strongly coloured; the background and the interface
  // text are not. Count them in the middle band of the screen.
  int coloured = 0;
  for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
    for (int x = 0; x < img.width; ++x)
      if (Saturation(img, x, y) > 90) ++coloured;
  EXPECT_GT(coloured, img.width * img.height / 200) << "the level's worms are on screen";
  // The corners stay background.
  EXPECT_LT(Saturation(img, 2, 2), 60);
  EXPECT_LT(Saturation(img, img.width - 3, img.height / 2), 60);
  rs->SetRenderer(nullptr);
}
