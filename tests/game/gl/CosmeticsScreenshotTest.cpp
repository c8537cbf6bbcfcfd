// The cosmetics drawn by the real backend in a hidden window: the shop's Skins
// tab with its cards, and a level worn with a dark background and a trail.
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
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SkinShop.h"
#include "game/economy/TrailController.h"
#include "game/puzzle/Worm.h"
#include "game/ui/UIStyle.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/NoGlWindow.h"

namespace {

using gametest::At;
using gametest::GameHarness;
using gametest::Near;

void Save(const engine::Image& img, const char* name) {
  gametest::KeepForInspection(img, name);
}

TEST(CosmeticsScreenshot, TheShopsSkinsTabShowsItsCards) {
  std::string reason;
  engine::Window* window = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);

  GameHarness game({.levels = std::vector{GameHarness::SixFreeWorms()}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  game::SkinShop::Instance()->Open();
  game.RunFrames(10);

  engine::Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  Save(img, "skin_shop.png");
  // The worn card (the first) in its green, a card for sale in its cream.
  engine::GameObject* classic = engine::FindGameObject("Card_Classic");
  engine::GameObject* ocean = engine::FindGameObject("Card_Ocean");
  ASSERT_NE(classic, nullptr);
  ASSERT_NE(ocean, nullptr);
  const engine::ui::Rect worn = engine::ui::RectTransform::Of(*classic)->screenRect();
  const engine::ui::Rect sale = engine::ui::RectTransform::Of(*ocean)->screenRect();
  ASSERT_GT(worn.width, 40.0f);
  const glm::ivec3 wornPixel =
      At(img, static_cast<int>(worn.x + 24), static_cast<int>(worn.center().y));
  EXPECT_TRUE(Near(wornPixel, {0.55f, 0.85f, 0.55f, 1.0f}, 30))
      << "the equipped card: " << wornPixel.r << "," << wornPixel.g << "," << wornPixel.b << " at "
      << worn.x << "," << worn.y << " " << worn.width << "x" << worn.height;
  const glm::ivec3 salePixel =
      At(img, static_cast<int>(sale.x + 24), static_cast<int>(sale.center().y));
  EXPECT_TRUE(Near(salePixel, {0.98f, 0.96f, 0.90f, 1.0f}, 30))
      << "a card for sale: " << salePixel.r << "," << salePixel.g << "," << salePixel.b;
  // The worm icon on the sale card is drawn in the skin's first colour (#00b4d8).
  int tinted = 0;
  for (int y = static_cast<int>(sale.y); y < static_cast<int>(sale.yMax()); ++y)
    for (int x = static_cast<int>(sale.x); x < static_cast<int>(sale.xMax()); ++x)
      if (Near(At(img, x, y), {0.0f, 0.706f, 0.847f, 1.0f}, 40)) ++tinted;
  EXPECT_GT(tinted, 100) << "the skin's icon";

  // The other tabs, for a look (saved only).
  for (const char* tab : {"TrailsTab", "BackgroundTab"}) {
    engine::GameObject* button = engine::FindGameObject(tab);
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::ui::Button>()->Press();
    game.RunFrames(5);
    ASSERT_TRUE(window->renderer().ReadPixels(img));
    Save(img, (std::string("skin_shop_") + tab + ".png").c_str());
  }
  rs->SetRenderer(nullptr);
}

TEST(CosmeticsScreenshot, ALevelShowsItsBackgroundPictureAndATrail) {
  std::string reason;
  engine::Window* window = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);

  GameHarness game({.levels = std::vector{GameHarness::SixFreeWorms()}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  for (auto [key, value] : {std::pair{"background_skin", "Night"},
                            {"Background", "Night"},
                            {"trail_skin", "Fire"},
                            {"Trails", "Fire"}})
    game.Store().SetString(key, value);
  game.Restart();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.TapWorm(*game.FreeWorms().front()));
  game.RunFrames(20);
  ASSERT_EQ(game::TrailController::Instance()->ActiveTrails().size(), 1u);

  engine::Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  Save(img, "level_background_trail.png");
  // The night picture behind the level: dark blue at the top corner and near the bottom.
  const glm::ivec3 top = At(img, 4, img.height - 200);
  EXPECT_LT(top.r + top.g, 120) << top.r << "," << top.g << "," << top.b;
  EXPECT_GT(top.b, top.r);
  const glm::ivec3 bottom = At(img, 4, 40);
  EXPECT_LT(bottom.r + bottom.g, 160);
  // Fire particles near the tapped worm's tail: orange to yellow.
  int fire = 0;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      const glm::ivec3 p = At(img, x, y);
      if (p.r > 200 && p.g > 60 && p.g < 230 && p.b < 90) ++fire;
    }
  EXPECT_GT(fire, 10) << "the trail is drawn";
  rs->SetRenderer(nullptr);
}

}  // namespace
