/*
 * Tests the shape tools at three levels: solids parsed from JSON snippets and counted as voxels,
 * recipe files loaded through ShapeRecipes, and whole commands run through RunWormshape with their
 * streams captured. The expected counts follow from the grid points a solid covers, so they pin
 * the edge rules of the solids as well as the parser. Written shapes are read back through
 * wormgen's loader, which ties the output format to its reader. Tests that need files make their
 * own TempDir and share no state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/shapes/ShapeRecipes.h"
#include "tools/shapes/Solid.h"
#include "tools/shapes/SolidParser.h"
#include "tools/shapes/Voxelizer.h"
#include "tools/shapes/WormshapeCli.h"
#include "tools/wormgen/VoxelDataLoader.h"

using namespace wormshape;

namespace {

// A failed voxelization counts as 0. The expected counts in the table below are all above 0, so a
// failure shows up there as a mismatch.
size_t Count(const Solid& s) {
  engine::Result<VoxelShape> v = Voxelizer::Voxelize(s);
  return v ? v.value.voxels.size() : 0;
}

// The parser gets no defs here, so a "ref" has nothing to resolve to. The "solid" argument is the
// root of the place names that the error tests look for.
Solid Parse(const std::string& text) {
  return SolidParser().Parse(nlohmann::json::parse(text), "solid");
}

}  // namespace

TEST(WormshapeTest, SolidsCoverTheVoxelCentresInside) {
  // The counts come from whole-number points around the centre. The sphere of radius 1 takes the
  // centre and its 6 neighbours, 7 in all. The two boxes in the union share their middle voxel, so
  // 3 + 3 - 1 = 5. The intersection keeps 3 of 5 columns, 3 * 5 * 5 = 75.
  struct Case {
    const char* solid;
    size_t voxels;
  } cases[] = {
      {R"({"box": [3, 3, 3]})", 27},
      {R"({"box": [4, 2, 1]})", 8},  // half open: a size of n covers n centres
      {R"({"sphere": 1})", 7},
      {R"({"cylinder": {"radius": 1, "height": 2}})", 10},
      {R"({"pyramid": {"base": 3, "height": 3}})", 9 + 1 + 1},
      {R"({"text": {"text": "I", "depth": 1}})", 11},
      {R"({"text": {"text": "HI", "depth": 2}})", 2 * (17 + 11)},
      {R"({"union": [{"box": [3, 1, 1]}, {"box": [1, 3, 1]}]})", 5},
      {R"({"difference": [{"box": [3, 3, 3]}, {"box": [1, 1, 1]}]})", 26},
      {R"({"intersection": [{"box": 5}, {"translate": [2, 0, 0], "of": {"box": 5}}]})", 75},
      {R"({"scale": 2, "of": {"box": [2, 1, 1]}})", 4 * 2 * 2},
      {R"({"rotate": {"axis": "z", "degrees": 90}, "of": {"box": [5, 1, 1]}})", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(Count(Parse(c.solid)), c.voxels) << c.solid;

  // A quarter turn lays a tall box on its side.
  const VoxelShape lying =
      Voxelizer::Voxelize(
          Parse(R"({"rotate": {"axis": "z", "degrees": 90}, "of": {"box": [1, 5, 1]}})"))
          .value;
  // The extent is the highest voxel index on each axis, one less than the size: 5 voxels along x
  // give 4, and a single layer gives 0.
  EXPECT_EQ(lying.extent, glm::ivec3(4, 0, 0));
}

TEST(WormshapeTest, ShapeFilesReadBackThroughTheGeneratorsLoader) {
  const VoxelShape shape = Voxelizer::Voxelize(MakeHeart(10, 4)).value;
  const engine::Result<wormgen::GridData> grid =
      wormgen::VoxelDataLoader::Parse(Voxelizer::ShapeText(shape), "heart.json");
  ASSERT_TRUE(grid) << grid.error;
  // Bounds is a size and extent a highest index, hence the + 1.
  EXPECT_EQ(grid.value.Bounds, shape.extent + 1);
  // Equal counts together with the loop below show that the two sets match: no voxel is lost and
  // none is added.
  EXPECT_EQ(grid.value.ActiveCount(), static_cast<int>(shape.voxels.size()));
  for (const glm::ivec3& v : shape.voxels) EXPECT_TRUE(grid.value.IsActive(v.x, v.y, v.z));
}

TEST(WormshapeTest, FittingScalesTheSolidToAboutTheVoxelCount) {
  for (int target : {300, 1000, 2000}) {
    const engine::Result<VoxelShape> s =
        Voxelizer::VoxelizeToCount(MakeEllipsoid(glm::vec3(3)), target);
    ASSERT_TRUE(s) << s.error;
    // Whole voxels rarely hit a target exactly, so 10 percent either way passes: 270 to 330 for a
    // target of 300.
    EXPECT_NEAR(static_cast<double>(s.value.voxels.size()), target, target * 0.1) << target;
  }
}

TEST(WormshapeTest, BadRecipesAreErrorsNamingThePlace) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"cube": 3})", "'solid/cube': unknown solid"},
      {R"({"box": [3, 0, 3]})", "'solid/box': expected sizes above 0"},
      {R"({"cone": {"radius": 2}})", "'solid/cone/height': the field is missing"},
      {R"({"cone": {"radius": 2, "height": 3, "tip": 1}})", "'solid/cone/tip': unknown key"},
      {R"({"union": []})", "'solid/union': expected a non-empty array of solids"},
      {R"({"translate": [1, 2, 3]})", "needs the solid it moves under \"of\""},
      {R"({"box": [1, 1, 1], "of": {"box": 1}})", "only translate, scale and rotate take"},
      {R"({"text": {"text": "W@W", "depth": 1}})", "the block font has A-Z"},
      {R"({"ref": "house"})", "no solid named \"house\""},
      {R"({"rotate": {"axis": "w", "degrees": 90}, "of": {"box": 1}})", "expected \"x\", \"y\""},
  };
  for (const Case& c : cases) {
    // Just ShapeRecipeError is caught. Another exception type leaves the test body and fails the
    // test, so the type is checked along with the text.
    try {
      Parse(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ShapeRecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }

  testsupport::TempDir dir;
  // The two defs refer to each other, so following them would not end. "shapes" is empty on
  // purpose: Load has to find the loop while checking the defs themselves.
  testsupport::WriteFile(dir / "recipes.json", R"({"format": 1,
    "defs": {"a": {"ref": "b"}, "b": {"ref": "a"}}, "shapes": []})");
  engine::Result<ShapeRecipes> loop = ShapeRecipes::Load(dir / "recipes.json");
  ASSERT_FALSE(loop);
  EXPECT_NE(loop.error.find("recipes.json: "), std::string::npos);
  EXPECT_NE(loop.error.find("nest too deeply"), std::string::npos) << loop.error;
}

TEST(WormshapeTest, ARecipeNestedThousandsDeepIsAnErrorNamingTheFile) {
  // Solids nested 100,000 arrays and objects deep: enough to overflow the stack
  // of a reader that copies the value (nlohmann recurses once per level).
  std::string solid;
  // Each round opens one object and one array, so 50,000 rounds give 100,000 levels. The second
  // loop closes them in reverse order, which keeps the JSON well formed and leaves depth as the
  // reason to refuse it.
  for (int i = 0; i < 50000; ++i) solid += R"({"union": [)";
  solid += R"({"box": 1})";
  for (int i = 0; i < 50000; ++i) solid += "]}";
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "recipes.json",
                         R"({"format": 1, "shapes": [{"name": "deep", "solid": )" + solid + "}]}");
  // These strings must outlive the table below, whose argv entries are bare pointers into them.
  const std::string recipes = (dir / "recipes.json").string();
  const std::string out = dir.path().string();
  const std::string solidFlag = "--solid=" + solid;
  const std::string outFile = (dir / "deep.json").string();
  struct Case {
    std::vector<const char*> argv;
    const char* expected;
  } cases[] = {
      {{"wormshape", "--recipes", recipes.c_str(), "--out", out.c_str()},
       "recipes.json: nested deeper than 64 arrays and objects at line 1, column"},
      {{"wormshape", solidFlag.c_str(), "-o", outFile.c_str()},
       "--solid: nested deeper than 64 arrays and objects at line 1, column"},
  };
  // The same limit has to hold for a recipe file and for a solid given on the command line, and
  // the message must name whichever source it came from.
  for (const Case& c : cases) {
    std::ostringstream o, e;
    EXPECT_EQ(RunWormshape(static_cast<int>(c.argv.size()), c.argv.data(), o, e), 2);
    EXPECT_NE(e.str().find(c.expected), std::string::npos) << e.str();
  }
  // A refused solid must not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "deep.json"));
}

TEST(WormshapeTest, TheRecipeCommandWritesEveryShape) {
  testsupport::TempDir dir;
  // The box reaches from y = -1.5 to 1.5 and the pyramid, moved up by 3, from 1.5 to 4.5, so the
  // two meet without a gap. The def and the first shape can both be called "hut" because defs and
  // shapes are named separately.
  testsupport::WriteFile(dir / "recipes.json", R"({"format": 1,
    "defs": {"hut": {"union": [{"box": [4, 3, 4]},
                               {"translate": [0, 3, 0],
                                "of": {"pyramid": {"base": 4, "height": 3}}}]}},
    "shapes": [{"name": "hut", "solid": {"ref": "hut"}},
               {"name": "hut_big", "solid": {"ref": "hut"}, "voxels": 400}]})");
  const std::string recipes = (dir / "recipes.json").string();
  const std::string out = dir.path().string();
  std::vector<const char*> argv = {"wormshape", "--recipes", recipes.c_str(), "--out", out.c_str()};
  std::ostringstream o, e;
  ASSERT_EQ(RunWormshape(static_cast<int>(argv.size()), argv.data(), o, e), 0) << e.str();
  EXPECT_NE(o.str().find("hut.json: "), std::string::npos) << o.str();
  const engine::Result<wormgen::GridData> big =
      wormgen::VoxelDataLoader::Load(dir / "hut_big.json");
  ASSERT_TRUE(big) << big.error;
  // The box of the hut has just 4 * 3 * 4 = 48 voxels, so reaching about 400 shows that "voxels"
  // scaled the solid up.
  EXPECT_NEAR(big.value.ActiveCount(), 400, 40);
  ASSERT_TRUE(wormgen::VoxelDataLoader::Load(dir / "hut.json"));

  // Without --out the command has to stop with exit code 2, although the recipe file itself is
  // good.
  std::vector<const char*> bad = {"wormshape", "--recipes", recipes.c_str()};
  std::ostringstream o2, e2;
  EXPECT_EQ(RunWormshape(static_cast<int>(bad.size()), bad.data(), o2, e2), 2);
  EXPECT_NE(e2.str().find("--recipes needs --out DIR"), std::string::npos);
}
