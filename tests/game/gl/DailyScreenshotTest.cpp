// The daily-reward calendar and the shop drawn by the real backend in a
// hidden window: the current day's green frame and the two collect buttons;
// the shop's safety-net offer card and free-coins card with its green FREE
// button, and the more-offers button; the win-streak ladder climbed to
// step 12.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/DailyReward.h"
#include "game/economy/Shop.h"
#include "game/economy/WinStreakTracker.h"
#include "game/economy/WinStreakUI.h"
#include "game/ui/UIStyle.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"
#include "tests/support/NoGlWindow.h"

namespace {

using gametest::GameHarness;
using gametest::Share;

// Reads one pixel and compares it with a colour. The inner call is qualified because a plain Near
// would mean this function itself.
bool Near(const engine::Image& img, int x, int y, glm::vec4 color, int tolerance) {
  return gametest::Near(gametest::At(img, x, y), color, tolerance);
}

// Holds just the window and the capture step. Each test keeps its game as a local variable, so it
// attaches the renderer itself and detaches it as its last step, while the game is still alive.
class DailyScreenshot : public ::testing::Test {
 protected:
  // Reads back the picture drawn so far and keeps a copy on disk; the caller has to run the game
  // to the wanted moment first.
  void Draw(engine::Image& img, const char* file) {
    ASSERT_TRUE(window_->renderer().ReadPixels(img));
    gametest::KeepForInspection(img, file);
  }
  engine::Window* window_ = nullptr;
};

TEST_F(DailyScreenshot, TheCalendarFramesTheCurrentDayAndShowsBothCollectButtons) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  GameHarness game({.levels = std::vector{
                        GameHarness::MakeLevel("Level_Moves", gametest::levels::StayingPair())}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window_->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  // Started two days ago: day 1 is collectable.
  engine::KeyValueStore::Instance()->SetString(
      game::DailyReward::FIRST_COLLECTEDTIME_KEY,
      engine::FormatIso8601(engine::WallClock::Now() - std::chrono::hours(48)));
  // Opened after the start time is stored, so that the calendar is drawn for the second day. The
  // 0.8 s that follows gives it time to open.
  game::DailyReward::Instance()->Open();
  game.RunSeconds(0.8);

  engine::Image img;
  Draw(img, "daily_reward.png");
  EXPECT_GT(Share(img, "CollectButton", game::UIStyle::kGo), 0.3f) << "the green collect button";
  EXPECT_GT(Share(img, "AdButton", game::UIStyle::kOffer), 0.3f) << "the orange doubled collect";
  // The limit is 0.05 and not zero, which leaves room for a few pixels that happen to match.
  EXPECT_LT(Share(img, "Day2", game::UIStyle::kGo), 0.05f) << "day 2 is not framed";
  engine::GameObject* frame = engine::FindGameObject("Day1Selected");
  ASSERT_NE(frame, nullptr);
  // The sample is taken 3 pixels inside the left edge at half height, on the frame and not on the
  // day's content. For a rectangle at (100, 200) that is 80 high, the pixel is (103, 240).
  const engine::ui::Rect r = engine::ui::RectTransform::Of(*frame)->screenRect();
  EXPECT_TRUE(
      Near(img, static_cast<int>(r.x + 3), static_cast<int>(r.center().y), game::UIStyle::kGo, 20))
      << "day 1 has its green frame";
  // The renderer is the shared window's and outlives this game, so it is detached before the
  // harness is destroyed.
  rs->SetRenderer(nullptr);
}

TEST_F(DailyScreenshot, TheShopShowsItsFreeCoinsCard) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  GameHarness game({.levels = std::vector{
                        GameHarness::MakeLevel("Level_Moves", gametest::levels::StayingPair())}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window_->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Shop::Instance()->Open();
  game.RunSeconds(0.8);

  engine::Image img;
  Draw(img, "shop.png");
  EXPECT_GT(Share(img, "FreeButton", game::UIStyle::kGo), 0.3f) << "the green FREE button";
  EXPECT_GT(Share(img, "FreeCoinsCard", game::UIStyle::kBackdrop), 0.2f) << "the card";
  // Both cards are probed by the same backdrop colour, so it is the object's name that tells the
  // offer from the free coins.
  EXPECT_GT(Share(img, "SafetyNetCard", game::UIStyle::kBackdrop), 0.2f) << "the offer card";
  EXPECT_GT(Share(img, "MoreOffersButton", game::UIStyle::kOffer), 0.3f);
  rs->SetRenderer(nullptr);
}

// Reaches the ladder the way a player does: win a level, leave the complete screen, then tap the
// button on the home screen. Every step is asserted, because a picture of the wrong screen would
// make the colour checks meaningless.
TEST_F(DailyScreenshot, TheLadderIsGreenUpToTheStreakAndGreyAbove) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  gametest::HarnessOptions options;
  options.levels = std::vector{
      GameHarness::MakeLevel("Level_A", {GameHarness::StraightWorm({0, 0, 0}, {0, 1, 0})})};
  // The stored streak is 11, so the one win below brings it to 12. The prefs are in place before
  // the game boots, and the level matches the one at which the streak is unlocked in the screen's
  // own tests.
  options.prefs = {{"level_", 12}, {"RANK_LEVEL_", 12}, {"winstreak_count", 11}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window_->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(gametest::TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilState(game::GameState::HomeScreen, 1200));
  game.RunSeconds(1.5);
  // Confirms 11 + 1 before any pixel is looked at, so a streak that was not counted fails here and
  // not as a wrong colour.
  ASSERT_EQ(game::WinStreakTracker::Instance()->CurrentStreak(), 12);
  ASSERT_TRUE(gametest::TapButton(game, "WinStreakButton"));
  // Leaves time for the opening and for the delayed scroll, which brings the steps around 12 into
  // the picture.
  game.RunSeconds(0.8);

  engine::Image img;
  Draw(img, "win_streak_ladder.png");
  EXPECT_GT(Share(img, "Step12", game::UIStyle::kGo), 0.3f) << "the current step is green";
  // A step well below the current one, to show that passed steps stay green too.
  EXPECT_GT(Share(img, "Step8", game::UIStyle::kGo), 0.3f);
  EXPECT_GT(Share(img, "Step13", game::UIStyle::kDisabled), 0.3f) << "the next is grey";
  // Step 13 must be grey and also free of green, which puts the boundary exactly after step 12.
  EXPECT_LT(Share(img, "Step13", game::UIStyle::kGo), 0.05f);
  EXPECT_GT(Share(img, "SaveStreakButton", game::UIStyle::kOffer), 0.3f) << "the shield's ad";
  rs->SetRenderer(nullptr);
}

}  // namespace
