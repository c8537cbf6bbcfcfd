// The first ten shipped levels as they are drawn at their start: every point
// of the screen where a worm shows taps that worm, and the level fills most
// of the screen's width without leaving it. What shows where comes from the
// headless backend's record of the frame, rasterised on the CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIRaycaster.h"
#include "game/puzzle/ClickHandler.h"
#include "game/puzzle/EyeAnimator.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

// Which worm a recorded draw belongs to: the renderers under each worm's
// skin, matched by mesh and placement.
std::map<const engine::MeshRenderer*, const game::Worm*> WormRenderers(const game::Level& level) {
  // The map borrows its pointers from the level, so it is built for one picture and dropped with
  // it.
  std::map<const engine::MeshRenderer*, const game::Worm*> out;
  for (const engine::Ref<game::Worm>& ref : level.Worms()) {
    const game::Worm* worm = ref.get();
    // A worm that is gone or has no skin draws nothing that could be matched.
    if (!worm || !worm->SkinContainer()) continue;
    for (const engine::MeshRenderer* r :
         worm->SkinContainer()->GetComponentsInChildren<engine::MeshRenderer>())
      out[r] = worm;
  }
  return out;
}

// A recorded draw names its mesh and model matrix but not its renderer. Worms may share a mesh, so
// the matrix tells them apart. It is compared byte for byte, which works only while nothing has
// moved since the frame was recorded. Null means that something other than a worm was drawn.
const game::Worm* OwnerOf(const engine::RecordedDraw& draw,
                          const std::map<const engine::MeshRenderer*, const game::Worm*>& owners) {
  for (const auto& [renderer, worm] : owners) {
    const engine::MeshFilter* filter = renderer->filter();
    if (filter && filter->mesh().get() == draw.mesh &&
        std::memcmp(&renderer->transform().localToWorldMatrix(), &draw.model, sizeof(glm::mat4)) ==
            0)
      return worm;
  }
  return nullptr;
}

// The main camera's view of the last drawn frame: per grid point, the worm
// nearest the eye there (null for none or for something else drawn), and the
// screen box around every worm vertex.
struct Picture {
  int step = 0;
  int columns = 0;
  int rows = 0;
  std::vector<const game::Worm*> owner;
  std::vector<float> depth;
  // The box starts inside out, so the first worm vertex sets both corners. If no worm is drawn it
  // stays that way.
  glm::vec2 low{std::numeric_limits<float>::max()};
  glm::vec2 high{std::numeric_limits<float>::lowest()};

  // Gives the pixel centre in the middle of a grid cell: with a step of 10, cell (3, 2) is the
  // point (35.5, 25.5).
  glm::vec2 Point(int c, int r) const {
    return {static_cast<float>(c * step + step / 2) + 0.5f,
            static_cast<float>(r * step + step / 2) + 0.5f};
  }
};

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies, and 0 means on it.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Draws the recorded frame again on the CPU, but only at the grid points: it finds the main view,
// projects each mesh to the screen and keeps the nearest triangle per point. The integer division
// leaves out a strip narrower than one step at the far edges.
Picture Rasterise(GameHarness& game, int step) {
  Picture pic;
  pic.step = step;
  const int width = engine::Screen::width(), height = engine::Screen::height();
  pic.columns = width / step;
  pic.rows = height / step;
  pic.owner.assign(static_cast<size_t>(pic.columns * pic.rows), nullptr);
  pic.depth.assign(pic.owner.size(), std::numeric_limits<float>::max());

  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  // Asks for a redraw and runs one frame, so that the record shows the scene as it is now.
  rs->RequestRedraw();
  game.RunFrames(1);
  const engine::FrameRecord& frame = rs->nullRenderer().lastFrame();
  const engine::Camera* camera = game.MainCamera();
  int mainView = -1;
  // The main view is the one without a render target whose eye is exactly where the main camera
  // stands.
  for (size_t v = 0; v < frame.views.size(); ++v)
    if (!frame.views[v].view.target &&
        frame.views[v].view.cameraPosition == camera->transform().position())
      mainView = static_cast<int>(v);
  EXPECT_GE(mainView, 0) << "the main camera's view was not drawn";
  // The expectation above reports the failure but does not return, and ASSERT cannot be used in a
  // function that returns a value.
  if (mainView < 0) return pic;
  const engine::RenderView& view = frame.views[static_cast<size_t>(mainView)].view;
  const glm::vec4 viewport(view.viewport);
  const auto owners = WormRenderers(*game.CurrentLevel());

  for (const engine::RecordedDraw& draw : frame.draws) {
    if (draw.view != mainView || draw.pass == engine::RecordedDraw::Pass::Outline || !draw.mesh)
      continue;
    // Draws without a worm are kept: they fill the depth too, and so hide the worms behind them.
    const game::Worm* worm = OwnerOf(draw, owners);
    const glm::mat4 toClip = view.projection * view.view * draw.model;
    const auto& pos = draw.mesh->data.positions;
    std::vector<glm::vec3> screen(pos.size());
    std::vector<bool> front(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
      const glm::vec4 c = toClip * glm::vec4(pos[i], 1.0f);
      // A vertex with w of 0 or less is not in front of the eye, and its divided position means
      // nothing on screen. It is marked here and left out below.
      front[i] = c.w > 0.0f;
      const glm::vec3 ndc = glm::vec3(c) / c.w;
      screen[i] = {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z,
                   viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w, ndc.z};
      // Vertices beyond the screen edge count too; otherwise a level reaching past the screen
      // could not be noticed.
      if (worm && front[i]) {
        pic.low = glm::min(pic.low, glm::vec2(screen[i]));
        pic.high = glm::max(pic.high, glm::vec2(screen[i]));
      }
    }
    const auto& idx = draw.mesh->data.indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      const uint32_t ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
      // A triangle that reaches behind the eye is dropped whole, not clipped.
      if (!front[ia] || !front[ib] || !front[ic]) continue;
      const glm::vec3 a = screen[ia], b = screen[ib], c = screen[ic];
      // The area is signed, and dividing by it makes the weights positive inside for either
      // winding, so both faces of a triangle count. A zero area would divide by zero.
      const float area = Edge(a, b, c);
      if (area == 0.0f) continue;
      const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
      const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
      // The range of cells is widened by one on each side to make up for the truncation and for
      // the point sitting mid-cell. Extra cells cost little, as the weights reject them.
      const int c0 = std::max(0, static_cast<int>((x0 - 0.5f) / step) - 1);
      const int c1 = std::min(pic.columns - 1, static_cast<int>((x1 - 0.5f) / step) + 1);
      const int r0 = std::max(0, static_cast<int>((y0 - 0.5f) / step) - 1);
      const int r1 = std::min(pic.rows - 1, static_cast<int>((y1 - 0.5f) / step) + 1);
      for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
          const glm::vec2 p = pic.Point(col, r);
          const float wa = Edge(b, c, p) / area, wb = Edge(c, a, p) / area,
                      wc = Edge(a, b, p) / area;
          if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
          // Depth after the perspective divide is linear across the screen, so the plain weights
          // are enough. Smaller is nearer, and on a tie the earlier draw keeps the point.
          const float z = wa * a.z + wb * b.z + wc * c.z;
          const size_t k = static_cast<size_t>(r * pic.columns + col);
          if (z < pic.depth[k]) {
            pic.depth[k] = z;
            pic.owner[k] = worm;
          }
        }
    }
  }
  return pic;
}

struct LevelCase {
  int number;
};

class ShippedLevelAtStart : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
    ASSERT_EQ(game.CurrentLevel()->Name(), LevelName(GetParam().number));
    // The pupils wander; a still picture is compared with the taps.
    for (game::EyeAnimator* eyes : engine::FindObjectsOfType<game::EyeAnimator>())
      eyes->SetEnabled(false);
    game.RunFrames(1);
  }
  static std::string LevelName(int number) {
    std::string digits = std::to_string(number);
    // Pads to three digits, so 7 becomes Level_007. The subtraction is unsigned, so a number with
    // more than three digits would wrap around.
    return "Level_" + std::string(3 - digits.size(), '0') + digits;
  }
  GameHarness game{{.prefs = {{"level_", GetParam().number}}}};
};

// The picture is taken once and then checked against many presses, so no press may change the
// level; the moved count at the end confirms that.
TEST_P(ShippedLevelAtStart, EveryPointWhereAWormIsDrawnTapsThatWorm) {
  const Picture pic = Rasterise(game, 10);
  auto* taps = engine::FindObjectOfType<game::ClickHandler>();
  ASSERT_NE(taps, nullptr);
  // Presses are read as they land; none is short enough to set a worm off.
  taps->clickDelay = 0.0f;
  int tapped = 0;
  std::vector<std::string> misses;
  for (int r = 0; r < pic.rows; ++r)
    for (int c = 0; c < pic.columns; ++c) {
      const game::Worm* shown = pic.owner[static_cast<size_t>(r * pic.columns + c)];
      const glm::vec2 p = pic.Point(c, r);
      // Points under the UI are skipped, because a press there is not meant for the worm behind
      // it.
      if (!shown || engine::ui::UIRaycaster::Any(p)) continue;
      engine::InputModule::Push(engine::InputEvent::PointerDown(engine::kMouseFinger, p));
      game.RunFrames(1);
      // The selection is read while the pointer is still down; the release that follows ends this
      // press before the next point is tried.
      const game::IClickable* picked = taps->SelectedClickable();
      engine::InputModule::Push(engine::InputEvent::PointerUp(engine::kMouseFinger, p));
      game.RunFrames(1);
      ++tapped;
      // The cast turns the worm into its IClickable base, so both sides are compared as the same
      // kind of pointer.
      if (picked != static_cast<const game::IClickable*>(shown))
        misses.push_back("(" + std::to_string(static_cast<int>(p.x)) + ", " +
                         std::to_string(static_cast<int>(p.y)) + ") shows worm " +
                         std::to_string(shown->IndexInLevel()));
    }
  EXPECT_GT(tapped, 0) << "no worm is drawn";
  std::string list;
  for (size_t i = 0; i < misses.size() && i < 20; ++i) list += "\n  " + misses[i];
  EXPECT_TRUE(misses.empty()) << misses.size() << " of " << tapped
                              << " drawn points tap another worm or none:" << list;
  EXPECT_EQ(game.CurrentLevel()->MovedCount(), 0);
}

TEST_P(ShippedLevelAtStart, TheLevelFillsMostOfTheWidthAndStaysOnScreen) {
  const Picture pic = Rasterise(game, 10);
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // If no worm was drawn, the inside-out box makes this negative and the first check fails.
  const float filled = (pic.high.x - pic.low.x) / width;
  EXPECT_GE(filled, 0.75f);
  EXPECT_GE(pic.low.x, 0.0f);
  EXPECT_LE(pic.high.x, width);
  EXPECT_GE(pic.low.y, 0.0f);
  EXPECT_LE(pic.high.y, height);
  RecordProperty("filled", std::to_string(filled));
}

INSTANTIATE_TEST_SUITE_P(FirstTen, ShippedLevelAtStart,
                         ::testing::Values(LevelCase{1}, LevelCase{2}, LevelCase{3}, LevelCase{4},
                                           LevelCase{5}, LevelCase{6}, LevelCase{7}, LevelCase{8},
                                           LevelCase{9}, LevelCase{10}),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                           // Test names may hold only letters, digits and underscores, so the name
                           // is built from the plain number.
                           return "Level" + std::to_string(param.param.number);
                         });

}  // namespace
}  // namespace gametest
