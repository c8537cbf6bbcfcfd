// The painting recipes and our rasteriser: the shipped library, the checks of a bad recipe,
// and the pixels a recipe turns into.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "game/core/AssetsRoot.h"
#include "game/meta/paintings/PaintingRaster.h"
#include "game/meta/paintings/PaintingRecipe.h"
#include "tests/support/TestSupport.h"

namespace {

using game::PaintingRecipeLoader;
using nlohmann::json;

// Coordinates and radius are fractions of the picture, with y running upwards, so (0.5, 0.5, 0.2)
// on the 64 × 64 picture of Recipe is a circle of 12.8 pixels around its middle.
json Circle(double x, double y, double r, const char* color = "#ff0000") {
  return {{"shape", "circle"}, {"center", {x, y}}, {"radius", r}, {"color", color}};
}

// The result is valid as it stands, so a test that spoils one key knows that key is the cause of
// the error. The title is derived from the name, so two recipes with different names also differ
// in title.
json Recipe(const std::string& name, json elements) {
  return {{"format", 1},
          {"template", name},
          {"title", name + " title"},
          {"reward", 50},
          {"size", {64, 64}},
          {"background", {{"top", "#ffffff"}, {"bottom", "#eeeeee"}}},
          {"elements", std::move(elements)}};
}

// The assertions inside the loops stop at the first broken painting, and the two traces put its
// collection and template name in the message.
TEST(PaintingLibraryTest,
     TheShippedPaintingsLoadAndEveryElementHasACentreInsideItAndARadiusThatReachesIt) {
  auto lib = PaintingRecipeLoader::LoadLibrary(game::AssetsRoot::Get() / "paintings");
  ASSERT_TRUE(lib) << lib.error;
  ASSERT_GE(lib.value.size(), 3u);
  for (const auto& collection : lib.value) {
    SCOPED_TRACE(collection.title);
    EXPECT_GE(collection.paintings.size(), 3u);
    EXPECT_LE(collection.paintings.size(), 4u);
    for (const auto& recipe : collection.paintings) {
      SCOPED_TRACE(recipe->templateName);
      EXPECT_GE(recipe->elements.size(), 10u);
      EXPECT_LE(recipe->elements.size(), 40u);
      EXPECT_GE(recipe->reward, 50);
      EXPECT_LE(recipe->reward, 175);
      auto raster = game::RasterisePainting(*recipe);
      ASSERT_TRUE(raster) << raster.error;
      const game::PaintingRaster& r = *raster.value;
      for (size_t e = 0; e < r.elements.size(); ++e) {
        const game::RasterElement& el = r.elements[e];
        const int cx = static_cast<int>(el.center.x * r.width);
        // The centre is stored with y upwards but pixel rows count from the top, hence the 1 - y:
        // on a picture 64 rows high, a centre at y 0.25 is looked up on row 48.
        const int cy = static_cast<int>((1.0f - el.center.y) * r.height);
        // Ids are the element's index plus one, since 0 stands for the background. A centre that
        // fell on a neighbour or in a hole of its element would read another id here.
        EXPECT_EQ(r.IdAt(cx, cy), static_cast<int>(e + 1)) << "element " << e;
        // Every pixel of the element lies within its splash.
        for (int y = el.rect.y; y < el.rect.y + el.rect.h; ++y)
          for (int x = el.rect.x; x < el.rect.x + el.rect.w; ++x) {
            // The rect is only a bounding box, so it can hold background and pixels of other
            // elements, which need not lie within this splash.
            if (r.IdAt(x, y) != static_cast<int>(e + 1)) continue;
            // The half pixel measures from the pixel's centre. Both distances are fractions, dx of
            // the width and dy of the height, and the radius is compared in those same units, not
            // in pixels.
            const float dx = (x + 0.5f) / r.width - el.center.x;
            const float dy = (1.0f - (y + 0.5f) / r.height) - el.center.y;
            ASSERT_LE(std::hypot(dx, dy), el.radius) << "element " << e << " at " << x << "," << y;
          }
      }
    }
  }
}

// One way to spoil a valid library of two paintings, and what the resulting error must mention.
struct BadCase {
  const char* what;
  // Edits the two recipes in place before they are written out; most cases touch only the first.
  std::function<void(json& painting, json& second)> change;
  // When this is empty, the check for a field is skipped.
  const char* field;    // named in the error beside the file
  const char* problem;  // a part of the error's text
  // The file the error must name; the duplicate cases override it, because there the second
  // painting is the one refused.
  const char* file = "a.json";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// It makes a failure print the case's description instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.what;
}

class PaintingLibraryBadInputTest : public ::testing::TestWithParam<BadCase> {};

// Each case starts from two good recipes, applies its change, writes the files to a temporary
// directory and takes the error from the loader or, if loading succeeds, from the rasteriser.
TEST_P(PaintingLibraryBadInputTest, FailsNamingTheFileAndTheField) {
  testsupport::TempDir dir;
  json a = Recipe("A", json::array({Circle(0.3, 0.3, 0.2), Circle(0.7, 0.7, 0.2, "#00ff00")}));
  json b = Recipe("B", json::array({Circle(0.5, 0.5, 0.3)}));
  GetParam().change(a, b);
  // The malformed case replaces the whole recipe with a JSON string. Dumping that would quote and
  // escape it into valid JSON, so its text is written raw to keep the file broken.
  testsupport::WriteFile(dir / "a.json", a.is_string() ? a.get<std::string>() : a.dump());
  testsupport::WriteFile(dir / "b.json", b.dump());
  // The collection lists its paintings by file name without the extension, and in this order: a is
  // read as the first painting and b as the second.
  testsupport::WriteFile(
      dir / "collections.json",
      json{{"format", 1}, {"collections", {{{"title", "One"}, {"paintings", {"a", "b"}}}}}}.dump());
  auto lib = PaintingRecipeLoader::LoadLibrary(dir.path());
  std::string error = lib.error;
  // Only the first rasteriser error is kept, so a later painting's error cannot replace it.
  if (lib) {
    // The rasteriser's check comes second: load is fine, the pixels are not.
    for (const auto& c : lib.value)
      for (const auto& p : c.paintings)
        if (auto r = game::RasterisePainting(*p); !r && error.empty()) error = r.error;
  }
  // A change that both the loader and the rasteriser accept leaves the error empty and fails here.
  ASSERT_FALSE(error.empty()) << GetParam().what;
  EXPECT_NE(error.find(GetParam().file), std::string::npos) << error;
  if (*GetParam().field) {
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
  }
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// The error must point at the offending place by a path with zero-based indexes, so
// elements/1/radiuss is a key of the second circle. For the covered element it is the hidden
// circle that is named, not the one on top: the added circle shares the first one's centre and has
// radius 0.3 against 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintingLibraryBadInputTest,
    ::testing::Values(
        BadCase{"malformed", [](json& a, json&) { a = std::string("{\"format\": 1,"); }, "", ""},
        BadCase{"unknown key", [](json& a, json&) { a["colour"] = 1; }, "colour", "unknown key"},
        BadCase{"unknown key in an element",
                [](json& a, json&) { a["elements"][1]["radiuss"] = 1; }, "elements/1/radiuss",
                "unknown key"},
        BadCase{"unknown shape", [](json& a, json&) { a["elements"][0]["shape"] = "heart"; },
                "elements/0/shape", "unknown shape"},
        BadCase{"too many elements",
                [](json& a, json&) {
                  // The recipe already holds two circles, so this makes 102, over the limit of
                  // 100.
                  for (int i = 0; i < 100; ++i) a["elements"].push_back(Circle(0.5, 0.5, 0.01));
                },
                "elements", "more than the 100"},
        BadCase{"an element covered by a later one",
                [](json& a, json&) { a["elements"].push_back(Circle(0.3, 0.3, 0.3, "#0000ff")); },
                "elements/0", "no pixels"},
        BadCase{"an element outside the picture",
                [](json& a, json&) {
                  // With radius 0.2 the circle spans 1.8 to 2.2 on both axes, wholly beyond the
                  // picture's 0 to 1. The loader lets this pass, and the rasteriser finds no
                  // pixels.
                  a["elements"][1]["center"] = {2.0, 2.0};
                },
                "elements/1", "no pixels"},
        BadCase{"a bad colour", [](json& a, json&) { a["elements"][0]["color"] = "red"; },
                "elements/0/color", "colour"},
        BadCase{"a duplicate template name", [](json&, json& b) { b["template"] = "A"; },
                "template", "used by another painting", "b.json"},
        BadCase{"a duplicate title", [](json& a, json& b) { b["title"] = a["title"]; }, "title",
                "used by another painting", "b.json"}));

// The entry is listed as gone, and the error must give the full file name so that the missing file
// can be found.
TEST(PaintingLibraryTest, AMissingPaintingFileIsNamed) {
  testsupport::TempDir dir;
  testsupport::WriteFile(
      dir / "collections.json",
      json{{"format", 1}, {"collections", {{{"title", "One"}, {"paintings", {"gone"}}}}}}.dump());
  auto lib = PaintingRecipeLoader::LoadLibrary(dir.path());
  ASSERT_FALSE(lib);
  EXPECT_NE(lib.error.find("gone.json"), std::string::npos) << lib.error;
}

// Two circles share one middle, with radii of 25.6 and 12.8 pixels. The second hides the inside of
// the first, which leaves a ring of the first between them.
TEST(PaintingRasterTest, LaterElementsCoverEarlierOnesAndOutlinesRunWhereRegionsMeet) {
  auto recipe = PaintingRecipeLoader::Parse(
      Recipe("R", json::array({Circle(0.5, 0.5, 0.4), Circle(0.5, 0.5, 0.2, "#00ff00")})),
      "r.json");
  ASSERT_TRUE(recipe) << recipe.error;
  auto raster = game::RasterisePainting(*recipe.value);
  ASSERT_TRUE(raster) << raster.error;
  const game::PaintingRaster& r = *raster.value;
  EXPECT_EQ(r.IdAt(32, 32), 2);  // the middle: the later, smaller circle
  EXPECT_EQ(r.IdAt(32, 10), 1);  // the ring left of the first
  EXPECT_EQ(r.IdAt(1, 1), 0);    // the background
  // The ring's centroid is the picture's middle, which is not the ring's: its centre moves
  // onto the ring, and its splash still reaches its far side.
  const game::RasterElement& ring = r.elements[0];
  // Converted to a pixel as for the shipped paintings, with y flipped; an uncorrected centroid
  // would land on the inner circle and read 2.
  EXPECT_EQ(
      r.IdAt(static_cast<int>(ring.center.x * 64), static_cast<int>((1 - ring.center.y) * 64)), 1);
  // A centre on the ring is at least 0.2 from the middle, and the ring's far side is 0.4 beyond
  // the middle, so the splash needs about 0.6 or more.
  EXPECT_GT(ring.radius, 0.6f);
  // Crossing the ring's inner edge on row 32: lines on both sides of the edge, none inside.
  int lines = 0;
  // Row 32 crosses background to ring, ring to inner circle, and the same two edges again on the
  // way out.
  for (int x = 0; x < 64; ++x) lines += r.outline[r.Index(x, 32)];
  EXPECT_EQ(r.outline[r.Index(32, 32)], 0);
  // The first circle begins at about column 6.4, so column 2 is plain background away from any
  // edge.
  EXPECT_EQ(r.outline[r.Index(2, 32)], 0);
  EXPECT_GE(lines, 8);  // four edges, two pixels each
}

// A shape without its colour, with one point it must hold and one it must not, both in recipe
// coordinates.
struct ShapeCase {
  json shape;
  glm::vec2 inside, outside;
};

// Indexing a const json needs the key to exist, so every case must carry a shape name.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.shape["shape"].get<std::string>();
}

class PaintShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Only the parsed geometry is tested, with no rasterising, so pixel rounding plays no part. The
// cases leave out the colour, which is added before parsing.
TEST_P(PaintShapeTest, HoldsItsInsidePointAndNotItsOutsidePoint) {
  json e = GetParam().shape;
  e["color"] = "#123456";
  auto recipe = PaintingRecipeLoader::Parse(Recipe("S", json::array({e})), "s.json");
  ASSERT_TRUE(recipe) << recipe.error;
  const game::PaintShape& s = recipe.value->elements[0].shape;
  EXPECT_TRUE(game::ShapeContains(s, GetParam().inside, 1.0f));
  EXPECT_FALSE(game::ShapeContains(s, GetParam().outside, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PaintShapeTest,
    ::testing::Values(
        ShapeCase{
            {{"shape", "ellipse"}, {"center", {0.5, 0.5}}, {"radii", {0.3, 0.1}}, {"rotation", 90}},
            {0.5, 0.75},
            {0.75, 0.5}},
        ShapeCase{{{"shape", "polygon"}, {"points", {{0.1, 0.1}, {0.9, 0.1}, {0.5, 0.9}}}},
                  {0.5, 0.4},
                  {0.15, 0.8}},
        ShapeCase{{{"shape", "star"},
                   {"center", {0.5, 0.5}},
                   {"radius", 0.4},
                   {"inner", 0.1},
                   {"count", 5}},
                  {0.5, 0.85},
                  {0.5 + 0.3 * 0.809, 0.5 + 0.3 * 0.588}},
        ShapeCase{{{"shape", "petals"},
                   {"center", {0.5, 0.5}},
                   {"inner", 0.1},
                   {"count", 4},
                   {"length", 0.2},
                   {"width", 0.05}},
                  {0.7, 0.5},
                  {0.5, 0.5}},
        ShapeCase{
            {{"shape", "roundrect"}, {"center", {0.5, 0.5}}, {"size", {0.4, 0.2}}, {"corner", 0.1}},
            {0.5, 0.59},
            {0.69, 0.59}},
        ShapeCase{{{"shape", "blob"},
                   {"center", {0.5, 0.5}},
                   {"radius", 0.2},
                   {"count", 4},
                   {"wobble", 0.5}},
                  {0.5 + 0.28 * 0.9239, 0.5 + 0.28 * 0.3827},
                  {0.79, 0.5}}));

}  // namespace
