// The challenge modes drawn by the real backend in a hidden window: the menu
// with its tabs and an open card, a Color Box level with its boxes and stock,
// a Treasure Hunt chest and the lucky wheel.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ContainerManager.h"
#include "game/challenges/LuckyWheel.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/GameState.h"
#include "game/screens/MainGameLoop.h"
#include "game/ui/UIStyle.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/NoGlWindow.h"

namespace {

using gametest::GameHarness;
using gametest::Share;

// Fixture for pictures of a running game. Each test fetches the shared window into window_ before
// it calls Boot, which needs that window's renderer.
class ChallengeScreenshot : public ::testing::Test {
 protected:
  // Starts the game at level 12 with the challenge feature switched on remotely, attaches the
  // window's renderer and runs until a level is being played. It returns void because the ASSERT
  // macros require that.
  void Boot() {
    gametest::HarnessOptions o;
    o.prefs = {{"level_", 12}};
    o.services.analytics.remote = {{"challenge", "on"}};
    game_.emplace(o);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    rs_ = game_->Engine().GetModule<engine::RenderSystem>();
    rs_->SetRenderer(&window_->renderer());
    ASSERT_TRUE(game_->RunUntilPlaying());
  }
  // The renderer belongs to the shared window and not to this game, so it is detached while game_
  // still exists. rs_ is null when Boot never got that far, for example without a window.
  void TearDown() override {
    if (rs_) rs_->SetRenderer(nullptr);
  }
  // Captures what has been drawn so far, so run the game up to the wanted moment before calling
  // it. The image is also kept on disk under the given name.
  void Draw(engine::Image& img, const char* file) {
    ASSERT_TRUE(window_->renderer().ReadPixels(img));
    gametest::KeepForInspection(img, file);
  }
  // Plays the first catalog entry of the kind, so the catalog must hold at least one. The intro
  // opens over the level and is closed once it takes touches; the 0.6 s afterwards keeps it out of
  // the picture.
  void Start(game::ChallengeLevelType kind) {
    game::ChallengeLevel::Instance()->PlayChallenge(
        game::ChallengeCatalog::Shared().OfKind(kind).front());
    ASSERT_TRUE(game_->RunUntilPlaying());
    game::UIChallengeLevel* intro = game::UIChallengeLevel::Instance();
    ASSERT_TRUE(game_->RunUntil([&] { return intro->IsTouchable(); }, 120));
    intro->Close();
    game_->RunSeconds(0.6);
  }
  engine::Window* window_ = nullptr;
  engine::RenderSystem* rs_ = nullptr;
  std::optional<GameHarness> game_;
};

TEST_F(ChallengeScreenshot, TheMenuShowsItsTabsAndAnOpenCard) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  Boot();
  // Boot ends inside a level, so the game is moved to the home screen before the menu opens.
  game_->Loop()->ChangeState(game::GameState::HomeScreen);
  game::ChallengeLevel::Instance()->Open();
  game_->RunSeconds(0.5);
  engine::Image img;
  Draw(img, "challenge_menu.png");
  EXPECT_GT(Share(img, "Tab", game::UIStyle::kGem), 0.3f) << "the tab buttons";
  EXPECT_GT(Share(img, "Play", game::UIStyle::kGo), 0.3f) << "the first card's green play";
}

TEST_F(ChallengeScreenshot, AColorBoxLevelShowsItsBoxesAndStock) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  Boot();
  Start(game::ChallengeLevelType::ColorBox);
  engine::Image img;
  Draw(img, "challenge_color_box.png");
  // Mixing goes 55% of the way from the worm colour to white: a channel at 0 becomes 0.55, while
  // one at 1 stays 1.
  const glm::vec4 box = glm::mix(game::ContainerManager::GetWormColor(game::ContainerType::Blue),
                                 glm::vec4(1.0f), 0.55f);
  EXPECT_GT(Share(img, "Box", box), 0.3f) << "the first, blue box";
  EXPECT_GT(Share(img, "Slot", glm::vec4(1.0f)), 0.2f) << "the stock's slots";
}

TEST_F(ChallengeScreenshot, ATreasureHuntShowsItsChest) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  Boot();
  // The treasure hunt is the KingWorm kind in the catalog.
  Start(game::ChallengeLevelType::KingWorm);
  engine::Image img;
  Draw(img, "challenge_chest.png");
  EXPECT_GT(Share(img, "Part", {0.55f, 0.33f, 0.15f, 1.0f}), 0.2f) << "the chest's parts";
}

TEST_F(ChallengeScreenshot, TheLuckyWheelShowsItsSegmentsAndItsOffer) {
  std::string reason;
  window_ = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window_, reason);
  Boot();
  game::LuckyWheel::Instance()->OpenWheel();
  game_->RunSeconds(0.5);
  engine::Image img;
  Draw(img, "lucky_wheel.png");
  EXPECT_GT(Share(img, "AdProgress", game::UIStyle::kOffer), 0.3f) << "the +5 for an ad";
}

}  // namespace
