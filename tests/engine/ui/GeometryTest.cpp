/*
 * Checks the meshes that Image builds and the atlas that SpriteFactory draws. The mesh tests put
 * an Image into a UIWorld, change its type, fill or size, and ask for mesh() again after the
 * changes, judging it by summed triangle area, vertex bounds and uvs. The atlas tests read pixels
 * back through a sprite's uv rectangle and capture the log to see duplicate and unknown names
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSdf.h"
#include "engine/ui/SpriteFactory.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Sums half the absolute cross product of each triangle's edges, so winding does not matter and
// overlapping triangles count twice. A total equal to the rectangle's area therefore also speaks
// against overlap. Comparing i + 2 with the size ends the loop at once for an empty mesh.
float Area(const UIMesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
              r = m.vertices[m.indices[i + 2]].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

class GeometryTest : public ::testing::Test {
 protected:
  // The pivot stays at the centre, so a 200 x 100 image has vertices from -100 to 100 across and
  // -50 to 50 up, and the sign of a coordinate tells which half it is in.
  ui::Image* MakeImage(glm::vec2 size) {
    RectTransform* rt = w.Element("img", w.canvas, {0, 0}, size);
    return rt->gameObject().AddComponent<ui::Image>();
  }
  uitest::UIWorld w;
};

TEST_F(GeometryTest, HorizontalFillHalfCoversHalf) {
  ui::Image* img = MakeImage({200, 100});
  img->SetType(ui::Image::Type::Filled);
  img->SetFillMethod(ui::Image::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  EXPECT_NEAR(Area(img->mesh()), 10000, 1e-2);
  for (const UIVertex& v : img->mesh().vertices) EXPECT_LE(v.position.x, 1e-4);
  img->SetFillOrigin(ui::Image::kOriginRight);
  for (const UIVertex& v : img->mesh().vertices) EXPECT_GE(v.position.x, -1e-4);
  // The uvs are cut with the quad: half the texture.
  float uMin = 1, uMax = 0;
  for (const UIVertex& v : img->mesh().vertices) {
    uMin = std::min(uMin, v.uv.x);
    uMax = std::max(uMax, v.uv.x);
  }
  // Filled from the right at 0.5, only u from 0.5 to 1 remains; a quad cut without its uvs would
  // still run from 0 to 1 and look squeezed.
  EXPECT_FLOAT_EQ(uMin, 0.5f);
  EXPECT_FLOAT_EQ(uMax, 1.0f);
  img->SetFillAmount(0.0f);
  // An empty fill leaves no triangles at all, rather than a quad of zero width.
  EXPECT_TRUE(img->mesh().indices.empty());
}

TEST_F(GeometryTest, RadialFillQuarterStaysInOneQuadrant) {
  ui::Image* img = MakeImage({200, 100});
  img->SetType(ui::Image::Type::Filled);
  img->SetFillMethod(ui::Image::FillMethod::Radial360);
  img->SetFillOrigin(ui::Image::k360Top);
  img->SetFillAmount(0.25f);
  for (const UIVertex& v : img->mesh().vertices) {
    EXPECT_GE(v.position.x, -1e-4);  // clockwise from the top: the upper right
    EXPECT_GE(v.position.y, -1e-4);
  }
  EXPECT_NEAR(Area(img->mesh()), 5000, 1e-1);
  img->SetFillClockwise(false);
  for (const UIVertex& v : img->mesh().vertices) {
    EXPECT_LE(v.position.x, 1e-4);  // the other way: the upper left
    EXPECT_GE(v.position.y, -1e-4);
  }
  // An eighth reaches exactly the corner; three quarters cover three quarters.
  img->SetFillAmount(0.125f);
  // The sweep here is the triangle between the centre, (0, 50) and (-100, 50): 100 * 50 / 2 =
  // 2500, an eighth of 20000. A true 45 degrees would meet the top edge at x = -50 instead, so the
  // fill goes by share of the rectangle.
  EXPECT_NEAR(Area(img->mesh()), 2500, 1e-1);
  img->SetFillAmount(0.75f);
  EXPECT_NEAR(Area(img->mesh()), 15000, 1e-1);
}

TEST_F(GeometryTest, SlicedKeepsTheCornersAndStretchesTheMiddle) {
  ui::Image* img = MakeImage({300, 200});
  const Sprite& s = SpriteFactory::Default().roundedRect();
  // Without a border there are no corners to slice, and the checks below would prove nothing.
  ASSERT_GT(s.border.x, 0);
  img->SetSprite(s);
  img->SetType(ui::Image::Type::Sliced);
  const UIMesh& m = img->mesh();
  // Three by three quads, each of two triangles.
  EXPECT_EQ(m.indices.size(), 9u * 6u);
  EXPECT_NEAR(Area(m), 300 * 200, 1e-1);
  // The lower-left corner quad is the border in size and maps to the sprite's corner.
  glm::vec2 lo{1e9f}, hi{-1e9f};
  // Relies on the first four vertices being the lower-left quad; the checks below also need vertex
  // 0 at its outer corner and vertex 2 on its inner side.
  for (int i = 0; i < 4; ++i) {
    lo = glm::min(lo, m.vertices[i].position);
    hi = glm::max(hi, m.vertices[i].position);
  }
  EXPECT_NEAR(hi.x - lo.x, s.border.x, 1e-4);
  EXPECT_NEAR(hi.y - lo.y, s.border.y, 1e-4);
  EXPECT_FLOAT_EQ(m.vertices[0].uv.x, s.uv.x);
  EXPECT_FLOAT_EQ(m.vertices[0].uv.y, s.uv.w);  // bottom of the sprite
  // Twice the pixels per unit: half-size corners.
  img->SetPixelsPerUnitMultiplier(2);
  const UIMesh& m2 = img->mesh();
  EXPECT_NEAR(m2.vertices[2].position.x - m2.vertices[0].position.x, s.border.x / 2, 1e-4);
  // A rectangle smaller than both borders shrinks them to fit.
  img->rectTransform()->SetSizeDelta({20, 20});
  // Corners that did not shrink would run over each other, and Area would count the overlap twice
  // and exceed 20 * 20.
  EXPECT_NEAR(Area(img->mesh()), 400, 1e-2);
}

TEST_F(GeometryTest, PreserveAspectFitsTheSprite) {
  ui::Image* img = MakeImage({300, 100});
  img->SetSprite(SpriteFactory::Default().Get("Star"));  // square
  img->SetPreserveAspect(true);
  EXPECT_NEAR(Area(img->mesh()), 100 * 100, 1e-2);
}

// The sprite's pixels in the atlas, row by row.
std::vector<uint8_t> PixelsOf(const SpriteFactory& f, const std::string& name) {
  // The uv origin times the atlas size gives the sprite's first pixel, rounded because the product
  // can land just below a whole number. The copy holds four bytes a pixel and no position, so
  // sprites placed differently in two atlases can be compared.
  const Sprite& s = f.Get(name);
  const engine::Image& img = f.atlas()->image;
  const int x0 = static_cast<int>(std::lround(s.uv.x * img.width));
  const int y0 = static_cast<int>(std::lround(s.uv.y * img.height));
  std::vector<uint8_t> out;
  for (int y = 0; y < static_cast<int>(s.size.y); ++y)
    for (int x = 0; x < static_cast<int>(s.size.x); ++x)
      out.insert(out.end(), img.Pixel(x0 + x, y0 + y), img.Pixel(x0 + x, y0 + y) + 4);
  return out;
}

TEST(SpriteFactory, DrawsTheIconsItIsGivenAlikeWhenGivenLater) {
  const DrawnIcon dot{"Dot", [](glm::vec2 p) { return ShapeSdf::Coverage(ShapeSdf::Circle(p, 6)); },
                      16, 16};
  SpriteFactory given({dot});
  ASSERT_TRUE(given.Has("Dot"));
  EXPECT_EQ(given.Get("Dot").size, glm::vec2(16, 16));

  SpriteFactory later;
  ASSERT_FALSE(later.Has("Dot"));
  const uint64_t version = later.atlas()->version;
  EXPECT_TRUE(later.Add(dot));
  EXPECT_NE(later.atlas()->version, version) << "the atlas is uploaded again";
  const std::vector<uint8_t> pixels = PixelsOf(given, "Dot");
  EXPECT_EQ(PixelsOf(later, "Dot"), pixels);
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint8_t a) { return a == 255; }));

  LogCapture logs;
  EXPECT_FALSE(later.Add(dot));
  EXPECT_TRUE(logs.Contains("'Dot' is drawn already", LogLevel::Error));
}

TEST(SpriteFactory, DrawsEveryShapeIntoOneAtlas) {
  SpriteFactory& f = SpriteFactory::Default();
  for (const char* name : {"White", "RoundedRect", "Circle", "Ring", "Shadow", "Star", "Lock",
                           "Play", "Settings", "Ad", "Close", "Check", "Arrow"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(f.Has(name));
    const Sprite& s = f.Get(name);
    EXPECT_EQ(s.texture, f.atlas());
    // Something is drawn, and the edge is antialiased (partial coverage exists).
    const engine::Image& img = f.atlas()->image;
    int x0 = static_cast<int>(s.uv.x * img.width), y0 = static_cast<int>(s.uv.y * img.height);
    int solid = 0, partial = 0;
    for (int y = 0; y < static_cast<int>(s.size.y); ++y)
      for (int x = 0; x < static_cast<int>(s.size.x); ++x) {
        uint8_t a = img.Pixel(x0 + x, y0 + y)[3];
        solid += a == 255;
        partial += a > 0 && a < 255;
      }
    EXPECT_GT(solid, 0);
    if (std::string(name) != "White") {
      EXPECT_GT(partial, 0);
    }
  }
  LogCapture logs;
  // An unknown name yields the White sprite, and the log says which name was asked for.
  EXPECT_EQ(f.Get("NoSuchIcon").name, "White");
  EXPECT_TRUE(logs.Contains("NoSuchIcon"));
}

}  // namespace
