// The painting meta drawn by the real backend in a hidden window: a ball's splash spreading
// over its element, the gallery with a finished painting, and the level-complete coin bar.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/meta/ProgressionScreen.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintingGallery.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/meta/paintings/PaintsJar.h"
#include "game/puzzle/Level.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"

namespace {

using H = gametest::GameHarness;

using gametest::Shot;

// A point of a painting instance's picture (0..1 from its bottom-left) on screen.
glm::vec2 OnScreen(game::PaintingObject& p, glm::vec2 uv) {
  const engine::ui::Rect r = p.BaseImage()->rectTransform()->screenRect();
  return {r.x + r.width * uv.x, r.y + r.height * uv.y};
}

class PaintingsScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window = gametest::SharedGameWindow(reason);
    if (!window) GTEST_SKIP() << reason;
  }
  void Boot(std::map<std::string, int> prefs) {
    gametest::HarnessOptions options;
    options.levels =
        std::vector{H::MakeLevel("Level_A", {H::StraightWorm({0, 0, 0}, {1, 0, 0}, 3)}),
                    H::MakeLevel("Level_B", {H::StraightWorm({0, 0, 0}, {1, 0, 0}, 3)})};
    options.prefs = std::move(prefs);
    options.paintBalls = false;
    game_.emplace(std::move(options));
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    auto* rs = game_->Engine().GetModule<engine::RenderSystem>();
    ASSERT_NE(rs, nullptr);
    rs->SetRenderer(&window->renderer());
    ASSERT_TRUE(game_->RunUntilPlaying());
  }
  void TearDown() override { game_.reset(); }

  engine::Window* window = nullptr;
  std::optional<H> game_;
};

TEST_F(PaintingsScreenshot, ABallsSplashSpreadsItsColourOverItsElement) {
  // Level 8's special worm was released before: the jar gets its balls from a video.
  Boot({{"level_", 8}, {"8_sp_worm", 1}});
  game::PaintsJar* jar = game::PaintsJar::Instance();
  jar->PaintingExtraBalls(3);
  game_->CurrentLevel()->CompleteLevel();
  game::PaintUI* ui = game::PaintUI::Find();
  ASSERT_TRUE(
      game_->RunUntil([&] { return ui->CurrentState() == game::PaintUI::UIState::Shooting; }, 600));
  game_->RunSeconds(0.4);
  const glm::vec2 middle(window->width() * 0.5f, window->height() * 0.5f);
  game_->TapScreen(middle);
  // The jump takes 1.5 s; the splash spreads over the next second.
  game_->RunSeconds(1.5 + 0.45);
  engine::Image img = Shot(*window, "painting_splash");
  game::PaintingObject* painting = ui->CurrentPaint();
  ASSERT_NE(painting, nullptr);
  const game::PaintElementData first = painting->GetPaintItemData(0);
  const glm::vec2 at = OnScreen(*painting, first.center);
  EXPECT_TRUE(gametest::Near(gametest::At(img, static_cast<int>(at.x), static_cast<int>(at.y)),
                             first.color, 40))
      << "the splash's middle shows the element's colour";
  const game::PaintElementData later = painting->GetPaintItemData(painting->ItemCount() - 1);
  const glm::vec2 grey = OnScreen(*painting, later.center);
  EXPECT_TRUE(gametest::Near(gametest::At(img, static_cast<int>(grey.x), static_cast<int>(grey.y)),
                             game::PaintingCompositor::kGrey, 30))
      << "an element no ball has reached is still grey";
}

TEST_F(PaintingsScreenshot, TheGalleryShowsAFinishedPaintingInColour) {
  Boot({{"level_", 8}, {"8_sp_worm", 1}, {"Sunflower(Clone)_item_idx", 11}});
  game::ArtworkCanvas::Instance()->OpenGallery();
  game_->RunSeconds(0.3);
  engine::Image img = Shot(*window, "painting_gallery");
  game::PaintingGallery* gallery = game::ArtworkCanvas::Instance()->gallery.get();
  ASSERT_EQ(gallery->CollectionUIs().size(), 3u);
  game::PaintingObject* done = gallery->CollectionUIs()[0]->Paintings()[0].get();
  game::PaintingObject* open = gallery->CollectionUIs()[1]->Paintings()[0].get();
  // A finished painting's own sky near its top; an unfinished one's paper there.
  const glm::vec2 sky = OnScreen(*done, {0.5f, 0.97f});
  EXPECT_TRUE(gametest::Near(gametest::At(img, static_cast<int>(sky.x), static_cast<int>(sky.y)),
                             done->raster()->backgroundTop, 30));
  const glm::vec2 paper = OnScreen(*open, {0.5f, 0.97f});
  EXPECT_TRUE(
      gametest::Near(gametest::At(img, static_cast<int>(paper.x), static_cast<int>(paper.y)),
                     game::PaintingCompositor::kPaper, 30));
}

TEST_F(PaintingsScreenshot, TheCoinBarLightsTheSlotsItFilled) {
  Boot({{"level_", 7}});
  // No A/B path shows the bar at start: it is put on the overlay directly.
  engine::GameObject* overlay = engine::FindGameObject("OverlayCanvas");
  ASSERT_NE(overlay, nullptr);
  game::ProgressionScreen* bar =
      game::ProgressionScreen::Create(engine::ui::RectTransform::Of(*overlay));
  bar->Activate();
  game_->RunSeconds(5.0);
  engine::Image img = Shot(*window, "coin_bar");
  const engine::ui::Rect r = bar->progressBarRect->screenRect();
  const glm::vec4 fill = bar->fillerImage->color();
  // Half the bar is filled (level 7 with five slots), the rest is the empty track.
  EXPECT_TRUE(gametest::Near(gametest::At(img, static_cast<int>(r.x + r.width * 0.05f),
                                          static_cast<int>(r.y + r.height * 0.5f)),
                             fill, 30));
  EXPECT_FALSE(gametest::Near(gametest::At(img, static_cast<int>(r.x + r.width * 0.9f),
                                           static_cast<int>(r.y + r.height * 0.5f)),
                              fill, 30));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(bar->coins[static_cast<size_t>(i)]->IsActivated, i < 3) << i;
  EXPECT_EQ(bar->Payments(), (std::vector<int>{20, 21, 22}));
}

}  // namespace
