// The play aids drawn by the real backend in a hidden window: level 1's
// pointing hand, and level 6 with its move counter and a highlighted worm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/MoveCountUI.h"
#include "game/puzzle/SkinOutlineChanger.h"
#include "game/puzzle/Tutorials.h"
#include "game/puzzle/Worm.h"
#include "tests/game/gl/GameScreenshotTest.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/NoGlWindow.h"

namespace {

template <class T>
T* Find() {
  auto all = engine::FindObjectsOfType<T>(true);
  return all.empty() ? nullptr : all.front();
}

using gametest::Shot;

// Pixels inside `r` (screen pixels, y up) within `tolerance` of `rgb` on each channel.
int CountNear(const engine::Image& img, engine::ui::Rect r, glm::ivec3 rgb, int tolerance) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.y));
       y < std::min(img.height, static_cast<int>(r.y + r.height)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x));
         x < std::min(img.width, static_cast<int>(r.x + r.width)); ++x) {
      // The image's rows run from the top.
      const uint8_t* p = img.Pixel(x, img.height - 1 - y);
      if (std::abs(p[0] - rgb.r) <= tolerance && std::abs(p[1] - rgb.g) <= tolerance &&
          std::abs(p[2] - rgb.b) <= tolerance)
        ++n;
    }
  return n;
}

// The highlight's outline green, and nothing of the palette comes near it.
int Green(const engine::Image& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      if (p[1] > 215 && p[0] < 60 && p[2] < 70) ++n;
    }
  return n;
}

using PlayAidsScreenshot = gametest::GameScreenshotTest;

TEST_F(PlayAidsScreenshot, LevelOneShowsTheHandPointingAtAWorm) {
  Boot({});
  ASSERT_TRUE(game_->RunUntilPlaying());
  game_->RunSeconds(0.8);  // faded in
  auto* tap = Find<game::WormClickTutorial>();
  ASSERT_NE(tap, nullptr);
  ASSERT_NE(tap->PointedWorm(), nullptr);
  engine::Image img = Shot(*window, "level1_hand");
  const engine::ui::Rect hand = tap->handTf->screenRect();
  const glm::vec4 c = tap->handImg->color();
  const int skin = CountNear(img, hand, glm::ivec3(glm::vec3(c) * 255.0f), 12);
  EXPECT_GT(skin, static_cast<int>(hand.width * hand.height * 0.15f))
      << "the hand's own colour fills much of its box";
  // The finger tip is on the pointed worm, on screen.
  EXPECT_GT(hand.y + hand.height, 0.0f);
  EXPECT_LT(hand.y + hand.height, static_cast<float>(img.height));
}

TEST_F(PlayAidsScreenshot, LevelSixShowsItsCounterAndAHighlightedWorm) {
  gametest::HarnessOptions options;
  options.prefs = {{"level_", 6}};
  Boot(options);
  ASSERT_TRUE(game_->RunUntilPlaying());  // the bot closes the moves pop-up
  game_->RunSeconds(1.2);                 // which flies into the counter
  game::MoveCountUI* counter = Find<game::MoveCountUI>();
  ASSERT_TRUE(counter->gameObject().activeInHierarchy());
  engine::Image before = Shot(*window, "level6_counter");
  const engine::ui::Rect text = counter->textObj->rectTransform()->screenRect();
  const glm::vec4 ink = counter->textObj->color();
  EXPECT_GT(CountNear(before, text, glm::ivec3(glm::vec3(ink) * 255.0f), 40), 150)
      << "the moves are written under the title";
  EXPECT_EQ(counter->textObj->text(),
            std::to_string(game_->CurrentLevel()->MovesLeft()) + " moves");

  game::Worm* worm = game_->CurrentLevel()->GetWormAt(0);
  worm->SkinContainer()->GetComponent<game::SkinOutlineChanger>()->DoBumpHighlight();
  game_->RunFrames(2);
  engine::Image lit = Shot(*window, "level6_highlight");
  EXPECT_GT(Green(lit), Green(before) + 300) << "a green outline around the worm";
}

}  // namespace
