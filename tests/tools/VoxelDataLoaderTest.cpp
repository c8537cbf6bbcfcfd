/*
 * Feeds voxel shape texts to VoxelDataLoader and checks either the grid that comes back or the
 * error. Parse() takes the text and the name to put in its messages, so the bad inputs need no
 * files; Load() is used once, for a file that does not exist. Success and failure both arrive
 * through engine::Result.
 */
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "tools/wormgen/VoxelDataLoader.h"

using wormgen::GridData;
using wormgen::VoxelDataLoader;

TEST(VoxelDataLoaderTest, TheGridIsOneLargerThanTheDimensionAndHoldsTheListedVoxels) {
  const engine::Result<GridData> r = VoxelDataLoader::Parse(
      R"({"dimension": [{"width": 9, "height": 9, "depth": 9}, {"width": 1, "height": 1,
          "depth": 1}],
          "voxels": [{"x": 0, "y": 0, "z": 0}, {"x": 9, "y": 4, "z": 2.0}, {"x": 9, "y": 4,
          "z": 2}], "palette": ["ignored"]})",
      "shape.json");
  ASSERT_TRUE(r) << r.error;
  // A dimension of 9 gives indices 0 to 9, hence 10 cells a side. The second entry of the
  // dimension array, with its 1s, has no effect.
  EXPECT_EQ(r.value.Bounds, glm::ivec3(10, 10, 10));
  // Three voxels are listed but the last two name the same cell, since 2.0 is accepted as the
  // whole number 2. A repeated voxel is counted once.
  EXPECT_EQ(r.value.ActiveCount(), 2);
  EXPECT_TRUE(r.value.IsActive(0, 0, 0));
  EXPECT_TRUE(r.value.IsActive(9, 4, 2));
  EXPECT_FALSE(r.value.IsActive(9, 4, 3));
}

TEST(VoxelDataLoaderTest, BadShapesAreErrorsNamingTheFileAndTheProblem) {
  // A valid voxel list to splice into the cases about dimension, so that the dimension is the one
  // thing wrong with them.
  const std::string ok = R"("voxels": [{"x": 0, "y": 0, "z": 0}])";
  // The limits apply in two ways: a side may not exceed 512, and the cell count has its own cap.
  // 400 passes the first, but 401 x 401 x 401 is 64481201 cells, above 16777216. Voxel numbers in
  // the messages count from 0.
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {"[1, 2]", "shape.json: expected a JSON object"},
      {"{\"dimension\": [", "shape.json: parse error"},
      {"{" + ok + "}", "shape.json: missing \"dimension\""},
      {R"({"dimension": [], )" + ok + "}", "shape.json: \"dimension\" must be a non-empty array"},
      {R"({"dimension": [{"width": 2, "height": 2}], )" + ok + "}",
       "shape.json: \"dimension\"[0]: \"depth\" is missing"},
      {R"({"dimension": [{"width": 2, "height": 2.5, "depth": 2}], )" + ok + "}",
       "shape.json: \"dimension\"[0]: \"height\" must be a whole number, found 2.5"},
      {R"({"dimension": [{"width": -3, "height": 2, "depth": 2}], )" + ok + "}",
       "shape.json: \"dimension\"[0]: width -3 is negative"},
      {R"({"dimension": [{"width": 2, "height": 2, "depth": 513}], )" + ok + "}",
       "shape.json: \"dimension\"[0]: depth 513 is larger than 512"},
      // Numbers beyond any integer type are reported as written, never wrapped.
      {R"({"dimension": [{"width": 18446744073709551615, "height": 2, "depth": 2}], )" + ok + "}",
       "shape.json: \"dimension\"[0]: width 18446744073709551615 is larger than 512"},
      {R"({"dimension": [{"width": 2, "height": -1e300, "depth": 2}], )" + ok + "}",
       "shape.json: \"dimension\"[0]: height -1e+300 is negative"},
      {R"({"dimension": [{"width": 400, "height": 400, "depth": 400}], )" + ok + "}",
       "shape.json: the grid of 401x401x401 cells is too large (at most 16777216 cells)"},
      {R"({"dimension": [{"width": 2, "height": 2, "depth": 2}]})",
       "shape.json: missing \"voxels\""},
      {R"({"dimension": [{"width": 2, "height": 2, "depth": 2}], "voxels": []})",
       "shape.json: the shape has no voxels"},
      {R"({"dimension": [{"width": 2, "height": 2, "depth": 2}], "voxels": [{"x": 0, "y": 0,
          "z": 0}, {"x": 3, "y": 0, "z": 0}]})",
       "shape.json: voxel 1 at (3, 0, 0) is outside the 3x3x3 grid (x 0..2, y 0..2, z 0..2)"},
      {R"({"dimension": [{"width": 2, "height": 2, "depth": 2}], "voxels": [{"x": 0, "y": -1,
          "z": 0}]})",
       "shape.json: voxel 0 at (0, -1, 0) is outside"},
      {R"({"dimension": [{"width": 2, "height": 2, "depth": 2}], "voxels": [{"x":
          18446744073709551615, "y": 0, "z": 0}]})",
       "shape.json: voxel 0 at (18446744073709551615, 0, 0) is outside"},
      {R"({"dimension": [{"width": 2, "height": 2, "depth": 2}], "voxels": [{"x": 0, "y": 0}]})",
       "shape.json: voxel 0: \"z\" is missing"},
  };
  for (const Case& c : cases) {
    const engine::Result<GridData> r = VoxelDataLoader::Parse(c.text, "shape.json");
    // The assertion stops at the first text that is wrongly accepted, because there would be no
    // error message to search.
    ASSERT_FALSE(r) << c.text;
    // The expected text may be just the start of the message, as in the cases ending in "is
    // outside".
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
  testsupport::TempDir dir;
  // No file of this name was written to the folder, and the error must still name it.
  const engine::Result<GridData> missing = VoxelDataLoader::Load(dir / "nothing.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error.find("nothing.json: the file is missing"), std::string::npos);
}
