// The game-over screen, the star variant's complete screen and the menu of
// our other games, drawn by the real backend in a hidden window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/MainGameLoop.h"
#include "game/services/CrossPromoMenu.h"
#include "game/ui/UIStyle.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"
#include "tests/support/NoGlWindow.h"

namespace {

using game::UIStyle;
using game::scenes::MainScreens;
using gametest::GameHarness;
using gametest::Share;

// Fixture whose tests differ in the options they boot with. Each fills in its options, fetches the
// shared window, and only then calls Boot, which needs the window's renderer.
class GameOverScreenshot : public ::testing::Test {
 protected:
  // After the window is had.
  bool Boot(gametest::HarnessOptions options) {
    // Failures are recorded with EXPECT and returned as false, so the caller's ASSERT_TRUE can end
    // the test. An ASSERT here would require a void function and would end the helper alone.
    game_.emplace(std::move(options));
    EXPECT_TRUE(game_->ok()) << game_->BootError();
    rs_ = game_->Engine().GetModule<engine::RenderSystem>();
    EXPECT_NE(rs_, nullptr);
    // EXPECT does not stop the function, so a missing render system still has to be guarded
    // against here.
    if (rs_) rs_->SetRenderer(&window_->renderer());
    return game_->ok() && rs_;
  }
  // Runs even after a failed ASSERT in the test body, so the shared window's renderer is detached
  // while game_ still exists. rs_ stays null if Boot was not reached.
  void TearDown() override {
    if (rs_) rs_->SetRenderer(nullptr);
  }
  // Returns the image even when the read failed; the failure is already recorded by then.
  engine::Image Frame(const std::string& keepAs) {
    engine::Image img;
    EXPECT_TRUE(window_->renderer().ReadPixels(img));
    gametest::KeepForInspection(img, keepAs);
    return img;
  }
  // Valid only after Boot, which fills the optional.
  GameHarness& game() { return *game_; }

  engine::Window* window_ = nullptr;
  engine::RenderSystem* rs_ = nullptr;
  std::optional<GameHarness> game_;
  std::string reason_;
};

TEST_F(GameOverScreenshot, TheThreeRevealedImagesAndTheCoinPaidMovesAreDrawn) {
  gametest::HarnessOptions options;
  options.levels = {GameHarness::MakeLevel("Level_Moves", gametest::levels::StayingPair())};
  options.prefs = {{"level_", 6}};
  options.screens = MainScreens::GameOver;
  window_ = gametest::SharedGameWindow(reason_);
  WG_NEED_GL_WINDOW(window_, reason_);
  ASSERT_TRUE(Boot(options));
  ASSERT_TRUE(game().RunUntilPlaying());
  // Set before the loss, so the balance is already in place when the screen with its coin-paid
  // button is drawn.
  game::CoinManager::Instance()->SetCoinCount(700);
  ASSERT_TRUE(gametest::LoseTheLevel(game()));
  // The third image comes at 2 s, its punch is over by 2.4 s.
  game().RunSeconds(2.6);
  const engine::Image img = Frame("game_over.png");

  EXPECT_GT(Share(img, "RevealItem0", UIStyle::kHeart), 0.3f) << "the heart";
  // The star and the coin share one colour, so the object names tell them apart and the colour
  // shows only that each is drawn.
  EXPECT_GT(Share(img, "RevealItem1", UIStyle::kCoin), 0.3f) << "the star";
  EXPECT_GT(Share(img, "RevealItem2", UIStyle::kCoin), 0.3f) << "the coin";
  EXPECT_GT(Share(img, "GameOverExtraMoveButton", UIStyle::kGo), 0.3f) << "the +20 moves button";
  EXPECT_GT(Share(img, "GameOverReplayButton", UIStyle::kGem), 0.3f) << "the replay button";
}

TEST_F(GameOverScreenshot, TheStarCompleteScreenFillsItsPointsBar) {
  gametest::HarnessOptions options;
  options.levels = {GameHarness::SixFreeWorms()};
  // Points start at zero, so whatever the bar shows was earned in this level.
  options.prefs = {{"level_", 6}, {"progression_points", 0}};
  options.screens = MainScreens::Star;
  window_ = gametest::SharedGameWindow(reason_);
  WG_NEED_GL_WINDOW(window_, reason_);
  ASSERT_TRUE(Boot(options));
  ASSERT_TRUE(game().RunUntilPlaying());
  // Moves to spare, as after a level won with many left.
  game().CurrentLevel()->AddMoveCountNoScale(30);
  ASSERT_TRUE(game().PlayCurrentLevel());
  // Makes sure the added moves outlasted the play, since this case is about a win with moves to
  // spare.
  ASSERT_GT(game().CurrentLevel()->MovesLeft(), 20);
  // The panel opens, the points come a second later and the bar fills.
  game().RunSeconds(5.0);
  const engine::Image img = Frame("star_complete.png");

  engine::GameObject* fill = engine::FindGameObject("Fill");
  ASSERT_NE(fill, nullptr);
  const float filled = fill->GetComponent<engine::ui::Image>()->fillAmount();
  // Guards the samples below: with almost no fill, the middle of the filled part would lie on the
  // bar's left edge.
  ASSERT_GT(filled, 0.05f);
  // The track is green from its left end as far as the fill goes, grey beyond.
  const engine::ui::Rect bar = engine::ui::RectTransform::Of(*fill)->screenRect();
  const int y = static_cast<int>(bar.center().y);
  // Samples the middle of the filled part, and below it the middle of the rest. For a bar at x =
  // 100, 400 wide and half full, these are 100 + 400 * 0.25 = 200 and 100 + 400 * 0.75 = 400.
  const int inFill = static_cast<int>(bar.x + bar.width * filled * 0.5f);
  EXPECT_TRUE(gametest::Near(gametest::At(img, inFill, y), UIStyle::kGo, 20)) << "filled part";
  // From 0.9 up the grey rest is at most a tenth of the bar, too short to sample reliably, so it
  // is skipped.
  if (filled < 0.9f) {
    const int beyond = static_cast<int>(bar.x + bar.width * (filled + 1.0f) * 0.5f);
    EXPECT_TRUE(gametest::Near(gametest::At(img, beyond, y), UIStyle::kDisabled, 20))
        << "the rest of the track";
  }
  EXPECT_GT(Share(img, "StarLevelNextButton", UIStyle::kGo), 0.3f) << "the next button";
}

TEST_F(GameOverScreenshot, TheMenuListsOurGamesWithTheirDrawnIcons) {
  gametest::HarnessOptions options;
  options.prefs = {{"level_", 12}};
  window_ = gametest::SharedGameWindow(reason_);
  WG_NEED_GL_WINDOW(window_, reason_);
  ASSERT_TRUE(Boot(options));
  ASSERT_TRUE(game().RunUntilPlaying());
  game().Loop()->ChangeState(game::GameState::HomeScreen);
  ASSERT_TRUE(gametest::TapButton(game(), "CrossPromoOpenMenuButton", 1200));
  game().RunSeconds(1.0);
  const engine::Image img = Frame("cross_promo_menu.png");

  auto* menu = engine::FindObjectOfType<game::CrossPromoMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(menu->Items()[i]->titleText->text());
    engine::ui::Image* icon = menu->Items()[i]->iconImg.get();
    const glm::vec4 tileColor = icon->color();
    // Each icon is compared with the one before it, so the first has no partner and the first and
    // third may share a colour.
    if (i > 0) {
      EXPECT_NE(tileColor, menu->Items()[i - 1]->iconImg->color()) << "as its neighbour";
    }
    const engine::ui::Rect r = icon->rectTransform()->screenRect();
    // The tile in its colour, with the game's motif cut out of it to the panel.
    int tile = 0, cut = 0, samples = 0;
    // Each axis runs from 0.15 to 0.85 in steps of 0.05, which is 15 values and 225 samples in
    // all. The bound is 0.86 so that rounding in the float sums cannot drop the last value, and
    // the margin keeps samples off the icon's edges.
    for (float fy = 0.15f; fy <= 0.86f; fy += 0.05f)
      for (float fx = 0.15f; fx <= 0.86f; fx += 0.05f) {
        const glm::ivec3 p = gametest::At(img, static_cast<int>(r.x + r.width * fx),
                                          static_cast<int>(r.y + r.height * fy));
        ++samples;
        tile += gametest::Near(p, tileColor, 16);
        cut += gametest::Near(p, UIStyle::kPanel, 16);
      }
    // With 225 samples the tile needs more than 75 matches and the motif more than 11.
    EXPECT_GT(tile, samples / 3) << "the tile";
    EXPECT_GT(cut, samples / 20) << "the motif";
  }
  // The rows, then coming soon below the last one, each apart.
  const engine::ui::Rect last =
      menu->Items()[2]->GetComponent<engine::ui::RectTransform>()->screenRect();
  const engine::ui::Rect soon = engine::ui::RectTransform::Of(*menu->comingSoonObj)->screenRect();
  // Screen y grows upward, so yMax is a top edge and y a bottom edge. With the last row's bottom
  // at 300, the entry below may reach 301; the one pixel allows for rounding.
  EXPECT_LE(soon.yMax(), last.y + 1.0f) << "coming soon is drawn below the games";
  // Each row's top must lie at or under the bottom of the row before it, so the loop starts at the
  // second row.
  for (size_t i = 1; i < 3; ++i)
    EXPECT_LE(
        menu->Items()[i]->GetComponent<engine::ui::RectTransform>()->screenRect().yMax(),
        menu->Items()[i - 1]->GetComponent<engine::ui::RectTransform>()->screenRect().y + 1.0f);
  EXPECT_GT(Share(img, "DownloadButton", UIStyle::kGo), 0.3f) << "the Get button";
}

}  // namespace
