#pragma once
// The fixture of a screenshot test of the whole game: the shared window (the
// test skips, saying why, without a display), a harness booted into it, and
// the window's renderer handed back at the end.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {

class GameScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window = SharedGameWindow(reason);
    if (!window) GTEST_SKIP() << reason;
  }
  void TearDown() override {
    if (rs) rs->SetRenderer(nullptr);
  }
  // Boots the game with these options, drawing into the window.
  void Boot(HarnessOptions options) {
    game_.emplace(std::move(options));
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    rs = game_->Engine().GetModule<engine::RenderSystem>();
    ASSERT_NE(rs, nullptr);
    rs->SetRenderer(&window->renderer());
  }

  engine::Window* window = nullptr;
  engine::RenderSystem* rs = nullptr;
  std::optional<GameHarness> game_;
};

}  // namespace gametest
