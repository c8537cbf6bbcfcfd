// The level-complete screen drawn by the real backend in a hidden window:
// the rounded panel over the dimmed level, with the level's coin reward on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/ui/UIStyle.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/NoGlWindow.h"

namespace {

using gametest::At;
using gametest::GameHarness;
using gametest::Near;

TEST(LevelCompleteScreenshot, ThePanelAndItsCoinCountAreDrawn) {
  std::string reason;
  engine::Window* window = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);

  GameHarness game({.levels = std::vector{GameHarness::SixFreeWorms()}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  ASSERT_NE(rs, nullptr);
  rs->SetRenderer(&window->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.PlayCurrentLevel());
  // The panel comes up a second after the state, then plays its opening.
  game.RunSeconds(1.8);

  engine::Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  ASSERT_GT(img.width, 0);
  gametest::KeepForInspection(img, "level_complete.png");

  engine::GameObject* windowObject = engine::FindGameObject("Window");
  engine::GameObject* coinObject = engine::FindGameObject("CoinText");
  ASSERT_NE(windowObject, nullptr);
  ASSERT_NE(coinObject, nullptr);
  const engine::ui::Rect panel = engine::ui::RectTransform::Of(*windowObject)->screenRect();
  ASSERT_GT(panel.width, img.width / 2.0f);

  // The panel's body colour fills it between its title and its buttons.
  const glm::vec2 c = panel.center();
  int body = 0, samples = 0;
  for (int dx = -100; dx <= 100; dx += 20) {
    ++samples;
    if (Near(At(img, static_cast<int>(c.x) + dx, static_cast<int>(panel.y + panel.height * 0.4f)),
             game::UIStyle::kPanel, 12))
      ++body;
  }
  EXPECT_GT(body, samples / 2) << "the rounded panel is drawn";
  // Outside it the level shows through the dimmed backdrop: darker than the panel.
  const glm::ivec3 outside = At(img, 3, static_cast<int>(c.y));
  EXPECT_LT(outside.r + outside.g + outside.b, 3 * 150) << "the backdrop dims the level";

  // The number is drawn in the panel's ink inside the coin text's box.
  const engine::ui::Text* coinText = coinObject->GetComponent<engine::ui::Text>();
  ASSERT_NE(coinText, nullptr);
  EXPECT_EQ(coinText->text(), "2");
  const engine::ui::Rect box = engine::ui::RectTransform::Of(*coinObject)->screenRect();
  int ink = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
      if (x >= 0 && y >= 0 && x < img.width && y < img.height &&
          Near(At(img, x, y), game::UIStyle::kInk, 40))
        ++ink;
  EXPECT_GT(ink, 40) << "the coin count is drawn";
  // And the large coin beside it.
  int coin = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
    for (int x = static_cast<int>(box.x) - static_cast<int>(box.width); x < static_cast<int>(box.x);
         ++x)
      if (x >= 0 && y >= 0 && Near(At(img, x, y), game::UIStyle::kCoin, 40)) ++coin;
  EXPECT_GT(coin, 100) << "the coin icon is drawn";
  rs->SetRenderer(nullptr);
}

}  // namespace
