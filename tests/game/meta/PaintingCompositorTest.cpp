// The compositor draws a painting by its material values: colour counts, overlays limited to
// their element, and only the pixels a change can reach.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/meta/paintings/PaintingCompositor.h"

namespace {

using game::PaintingCompositor;
using nlohmann::json;

// Three side-by-side squares (elements 0, 1, 2) on a 96 × 32 picture.
std::shared_ptr<const game::PaintingRaster> ThreeSquares() {
  json els = json::array();
  const char* colors[] = {"#ff0000", "#00ff00", "#0000ff"};
  for (int i = 0; i < 3; ++i)
    els.push_back({{"shape", "roundrect"},
                   {"center", {(i + 0.5) / 3.0, 0.5}},
                   {"size", {1.0 / 3.0 - 0.02, 0.15}},  // in widths: 14 of the 32 rows
                   {"color", colors[i]}});
  json r = {{"format", 1},      {"template", "T"},
            {"title", "T"},     {"reward", 50},
            {"size", {96, 32}}, {"background", {{"top", "#000000"}, {"bottom", "#000000"}}},
            {"elements", els}};
  auto recipe = game::PaintingRecipeLoader::Parse(r, "t.json");
  EXPECT_TRUE(recipe) << recipe.error;
  auto raster = game::RasterisePainting(*recipe.value);
  EXPECT_TRUE(raster) << raster.error;
  return raster.value;
}

bool Near(glm::vec4 a, glm::vec4 b) {
  for (int k = 0; k < 4; ++k)
    if (std::abs(a[k] - b[k]) > 1.5f / 255.0f) return false;
  return true;
}

// The centre pixel of square i.
glm::ivec2 Middle(int i) {
  return {16 + 32 * i, 16};
}

TEST(PaintingCompositorTest, EveryColourValueReadsAsItsWholeCount) {
  // (i + 1) × 0.01 in single precision and through a float material must come back as i + 1;
  // through a byte (i × 255 / 100) many would not.
  for (int i = 0; i <= 100; ++i)
    EXPECT_EQ(PaintingCompositor::CountOf(static_cast<float>(i) * 0.01f), i);
  EXPECT_EQ(PaintingCompositor::CountOf(-0.05f), 0);
  EXPECT_EQ(PaintingCompositor::CountOf(std::nanf("")), 0);
}

TEST(PaintingCompositorTest, TheColourCountShowsExactlyTheFirstElementsInColour) {
  auto raster = ThreeSquares();
  PaintingCompositor c(raster, "t");
  const glm::vec4 own[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int count : {0, 1, 2, 3, 5, -1}) {
    c.SetColorCount(count);
    const int shown = std::clamp(count, 0, 3);
    for (int i = 0; i < 3; ++i) {
      const glm::ivec2 m = Middle(i);
      EXPECT_TRUE(Near(c.texture().Get(m.x, m.y), i < shown ? own[i] : PaintingCompositor::kGrey))
          << "count " << count << " element " << i;
    }
  }
}

TEST(PaintingCompositorTest, AnOverlayColoursItsDiscWithinItsElementAndRecomposesOnlyThat) {
  auto raster = ThreeSquares();
  PaintingCompositor c(raster, "t");
  const uint64_t before = c.texture().texture()->version;
  // A disc around element 1's middle wide enough to reach into both neighbours.
  const glm::vec2 pivot{0.5f, 0.5f};
  c.SetOverlay(1, pivot, 0.25f);
  const engine::PixelRect& er = raster->elements[1].rect;
  const engine::PixelRect r = c.lastComposed();
  EXPECT_FALSE(r.empty());
  EXPECT_GE(r.x, er.x);
  EXPECT_LE(r.x + r.w, er.x + er.w);
  EXPECT_EQ(c.texture().ChangedSince(before), r);
  EXPECT_TRUE(Near(c.texture().Get(Middle(1).x, Middle(1).y), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(c.texture().Get(Middle(0).x + 12, 16), PaintingCompositor::kGrey));
  EXPECT_TRUE(Near(c.texture().Get(Middle(2).x - 12, 16), PaintingCompositor::kGrey));
  // A small disc: the element's far corner stays grey, and shrinking it recomposes what the
  // old disc had coloured.
  c.SetOverlay(1, pivot, 0.02f);
  EXPECT_TRUE(Near(c.texture().Get(er.x + 3, er.y + 3), PaintingCompositor::kGrey));
  EXPECT_TRUE(Near(c.texture().Get(Middle(1).x, Middle(1).y), {0, 1, 0, 1}));
  c.SetOverlay(1, pivot, 0.0f);
  EXPECT_TRUE(Near(c.texture().Get(Middle(1).x, Middle(1).y), PaintingCompositor::kGrey));
  // Its own splash radius covers the whole element.
  c.SetOverlay(1, raster->elements[1].center, raster->elements[1].radius);
  for (int y = er.y; y < er.y + er.h; ++y)
    for (int x = er.x; x < er.x + er.w; ++x)
      if (raster->IdAt(x, y) == 2 && !raster->outline[raster->Index(x, y)]) {
        ASSERT_TRUE(Near(c.texture().Get(x, y), {0, 1, 0, 1})) << x << "," << y;
      }
}

TEST(PaintingCompositorTest, TheBackgroundFadesFromPaperToItsOwnColourAndLeavesElementsAlone) {
  auto raster = ThreeSquares();
  PaintingCompositor c(raster, "t");
  c.SetColorCount(1);
  EXPECT_TRUE(Near(c.texture().Get(1, 1), PaintingCompositor::kPaper));
  c.SetBackgroundAlpha(1.0f);
  EXPECT_TRUE(Near(c.texture().Get(1, 1), {0, 0, 0, 1}));
  EXPECT_TRUE(Near(c.texture().Get(Middle(0).x, 16), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(c.texture().Get(Middle(1).x, 16), PaintingCompositor::kGrey));
}

}  // namespace
