// The home screen and the settings panel drawn by the real backend in a
// hidden window: the banner, the path's current level and the green play
// button; the panel's window with its switches in their on colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameState.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/HomeScreenPathItems.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/SettingsUI.h"
#include "game/ui/UIStyle.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/support/NoGlWindow.h"

namespace {

using gametest::At;
using gametest::GameHarness;
using gametest::Near;
using gametest::Share;

// Each test sets `window_` itself from the shared window before it boots a game, so Draw may be
// called only after that step.
class HomeScreenScreenshot : public ::testing::Test {
 protected:
  // A failed read ends this helper alone: the failure is recorded and no picture is kept, but the
  // calling test runs on with `img` as it was.
  void Draw(engine::Image& img, const char* file) {
    ASSERT_TRUE(window_->renderer().ReadPixels(img));
    gametest::KeepForInspection(img, file);
  }
  engine::Window* window_ = nullptr;
};

TEST_F(HomeScreenScreenshot, TheBannerThePathAndTheGreenPlayButtonAreDrawn) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  // Both stored levels are 12, so the home screen has no advance to play and can be drawn at rest.
  // The next test stores 11 for one of them to get the advance.
  GameHarness game({.levels = std::vector{GameHarness::MakeLevel("Level_Moves",
                                                                 gametest::levels::StayingPair())},
                    .prefs = {{"level_", 12}, {"RANK_LEVEL_", 12}}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  // The frames that follow are drawn into the window, so this has to come before the first one the
  // picture depends on.
  rs->SetRenderer(&window_->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  // Goes straight from the running level to the home screen, without winning the level, so the
  // stored level stays at 12.
  game::MainGameLoop::Instance()->ChangeState(game::GameState::HomeScreen);
  game.RunSeconds(1.2);

  engine::Image img;
  Draw(img, "home_screen.png");
  EXPECT_GT(Share(img, "HomePlayButton", game::UIStyle::kGo), 0.5f) << "the green play button";
  EXPECT_GT(Share(img, "Banner", {0.98f, 0.57f, 0.13f, 1.0f}), 0.3f) << "the orange banner";
  // The current level's item shows its active (green) look.
  auto* home = engine::FindObjectOfType<game::DefaultHomeScreen>();
  ASSERT_NE(home->CurrentLevelItem(), nullptr);
  // The probe sits a fifth of the width in from the item's left edge, at mid height. For an item
  // at x 100 that is 200 wide it reads column 140, well clear of the middle.
  const engine::ui::Rect item =
      engine::ui::RectTransform::Of(home->CurrentLevelItem()->gameObject())->screenRect();
  EXPECT_TRUE(
      Near(At(img, static_cast<int>(item.x + item.width * 0.2f), static_cast<int>(item.center().y)),
           game::UIStyle::kGo, 20))
      << "the current level is lit";
  // Hands the renderer back while `game` still exists. The window outlives this game and serves
  // the next test.
  rs->SetRenderer(nullptr);
}

TEST_F(HomeScreenScreenshot, AfterTheAdvanceTheFirstStarIsLitAndTheBarFilled) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  // The second number is one behind the first, 11 against 12, which gives the home screen one
  // level to advance by when it opens.
  GameHarness game({.levels = std::vector{GameHarness::MakeLevel("Level_Moves",
                                                                 gametest::levels::StayingPair())},
                    .prefs = {{"level_", 12}, {"RANK_LEVEL_", 11}}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window_->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  game::MainGameLoop::Instance()->ChangeState(game::GameState::HomeScreen);
  // Longer than the 1.2 s of the test above, because the advance has to play out before the star
  // and the bar show their new look.
  game.RunSeconds(2.9);

  engine::Image img;
  Draw(img, "home_screen_advance.png");
  EXPECT_GT(Share(img, "Claimed", game::UIStyle::kCoin), 0.1f) << "the first star is lit";
  EXPECT_GT(Share(img, "Fill", game::UIStyle::kGem), 0.5f) << "the bar's first step";
  rs->SetRenderer(nullptr);
}

TEST_F(HomeScreenScreenshot, TheSettingsPanelShowsItsWindowAndItsSwitchesOn) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  // Nothing is stored for the three switches, so the check on them below also covers the state
  // they start in.
  GameHarness game({.levels = std::vector{GameHarness::MakeLevel("Level_Moves",
                                                                 gametest::levels::StayingPair())},
                    .prefs = {{"level_", 12}}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window_->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  // Opened over the running level and not over the home screen, as the leave button is part of
  // what is checked.
  game::SettingsUI::Instance()->Open();
  game.RunSeconds(0.8);

  engine::Image img;
  Draw(img, "settings_panel.png");
  EXPECT_GT(Share(img, "SettingsTitle", game::UIStyle::kPanel), 0.3f) << "the panel's window";
  for (const char* toggle : {"SoundToggle", "MusicToggle", "VibrationToggle"})
    EXPECT_GT(Share(img, toggle, game::UIStyle::kGo), 0.2f) << toggle << " shows on";
  // The stored level is 12, past the 11 from which the button is expected.
  EXPECT_GT(Share(img, "SettingsLeaveButton", game::UIStyle::kHeart), 0.3f)
      << "the leave button from level 11";
  rs->SetRenderer(nullptr);
}

}  // namespace
