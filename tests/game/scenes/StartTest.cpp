// The start as the player sees it: the loading screen from the first frame on, and a start
// without a network that does not keep the player waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameState.h"
#include "game/puzzle/Level.h"
#include "tests/game/harness/GameHarness.h"

namespace {

// The loading screens' background (and the main camera's).
constexpr glm::vec4 kBackground{0.96f, 0.93f, 0.86f, 1.0f};

bool Near(const glm::vec4& a, const glm::vec4& b) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - b[i]) > 1e-3f) return false;
  return true;
}

// What the frame shows: the whole screen covered by the background colour, as an interface
// rectangle or as the camera's clear, and some text on it.
struct Shown {
  bool background = false;
  bool text = false;
};

Shown WhatTheFrameShows(engine::RenderSystem& rs) {
  Shown shown;
  const engine::FrameRecord& frame = rs.nullRenderer().lastFrame();
  for (const engine::RecordedView& v : frame.views)
    if (v.view.clear == engine::ViewClear::Color && Near(v.view.clearColor, kBackground))
      shown.background = true;
  const engine::UIDrawList& ui = rs.uiDrawList();
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const engine::UIDrawCommand& c : ui.commands) {
    if (c.texture && c.texture->alphaOnly) shown.text = true;
    if (c.texture) continue;
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      const engine::UIVertex& v = ui.vertices[ui.indices[i]];
      if (!Near(v.color, kBackground)) continue;
      minX = std::min(minX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxX = std::max(maxX, v.position.x);
      maxY = std::max(maxY, v.position.y);
    }
  }
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (minX <= 0.5f && minY <= 0.5f && maxX >= w - 0.5f && maxY >= h - 0.5f) shown.background = true;
  return shown;
}

TEST(StartTest, TheLoadingScreenIsShownFromTheFirstFrameUntilPlay) {
  gametest::GameHarness game;
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  ASSERT_NE(rs, nullptr);

  game.RunFrames(1);
  const Shown first = WhatTheFrameShows(*rs);
  EXPECT_TRUE(first.background) << "the first frame is the loading screen's background";
  EXPECT_TRUE(first.text) << "with its text";

  // No frame of the start is left black, through every scene switch.
  int frames = 1;
  while (game.State() != game::GameState::Playing && frames < 600) {
    game.RunFrames(1);
    ++frames;
    ASSERT_TRUE(WhatTheFrameShows(*rs).background) << "frame " << frames;
  }
  EXPECT_EQ(game.State(), game::GameState::Playing);
}

TEST(StartTest, OfflineThePlayerIsInTheLevelWithinASecond) {
  gametest::HarnessOptions options;
  options.services.offline = true;
  gametest::GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();

  ASSERT_TRUE(game.RunUntilPlaying(60)) << "not playing after 1 s of game time";
  ASSERT_NE(game.CurrentLevel(), nullptr);
  EXPECT_EQ(game.CurrentLevel()->Status(), game::LoadStatus::Loaded);
  EXPECT_FALSE(game.Logs().Contains("after 10 s"));
}

}  // namespace
