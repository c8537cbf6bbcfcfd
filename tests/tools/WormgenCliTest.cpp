/*
 * Drives the wormgen command line inside the test process and checks its exit code, its two output
 * streams and the files it writes. Wormgen() turns a list of arguments into a call of RunWormgen()
 * and returns the result as a CliRun. The fixture writes two shape files into a temporary folder
 * for the tests to generate from. Exit code 0 stands for success, 1 for a failed generation or
 * check, and 2 for bad usage or input, and many tests turn on the difference between 1 and 2. The
 * final test runs the README's own command on the shipped levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/LevelFile.h"
#include "tests/support/TestSupport.h"
#include "tools/shapes/Solid.h"
#include "tools/shapes/Voxelizer.h"
#include "tools/wormgen/WormgenCli.h"

namespace {

struct CliRun {
  int code;
  std::string out;
  std::string err;
};

// Takes the arguments by value, because the program name is put in front as argv[0] and the
// caller's list should stay as it is.
CliRun Wormgen(std::vector<std::string> args) {
  args.insert(args.begin(), "wormgen");
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, so this has to follow the insert, and args must
  // stay unchanged until RunWormgen() returns.
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int code = wormgen::RunWormgen(static_cast<int>(argv.size()), argv.data(), out, err, false);
  return {code, out.str(), err.str()};
}

// GoogleTest builds a new fixture for each test, so files written by one test are not seen through
// another's dir. The box has 4 x 3 x 3 = 36 cells, a number several tests rely on.
class WormgenCliTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteShape("box.json", wormshape::MakeBox({4, 3, 3}));
    WriteShape("ball.json", wormshape::MakeEllipsoid(glm::vec3(3.0f)));
  }
  void WriteShape(const std::string& name, const wormshape::Solid& solid) {
    testsupport::WriteFile(
        dir / name, wormshape::Voxelizer::ShapeText(wormshape::Voxelizer::Voxelize(solid).value));
  }
  // Gives the full path as text, in the form in which the command line receives it and repeats it
  // in messages.
  std::string P(const std::string& name) const { return (dir / name).string(); }

  testsupport::TempDir dir;
};

}  // namespace

TEST_F(WormgenCliTest, HelpListsTheModesAndExitsZero) {
  const CliRun r = Wormgen({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("--check"), std::string::npos);
  EXPECT_NE(r.out.find("--batch"), std::string::npos);
  EXPECT_NE(r.out.find("Exit codes: 0 ok, 1 generation or check failed, 2 bad usage or input."),
            std::string::npos);
}

TEST_F(WormgenCliTest, BadUsageAndBadInputExitTwo) {
  // The width is 2^64 - 1, which no signed 64-bit integer holds. The error has to show it as
  // written.
  testsupport::WriteFile(dir / "wide.json",
                         R"({"dimension": [{"width": 18446744073709551615, "height": 2,
                             "depth": 2}], "voxels": [{"x": 0, "y": 0, "z": 0}]})");
  testsupport::WriteFile(dir / "manifest.json", R"({"format": 1, "levels": []})");
  // Where the expected text ends in a newline, nothing may follow the message on its line. The
  // file m.json is never written, so the --jobs and --check cases have to fail on the arguments
  // themselves.
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "give one voxel shape file"},
      {{"--frobnicate"}, "wormgen: "},
      {{P("box.json")}, "--worms is required"},
      // Numbers: what is wrong and the range, with the value as given.
      {{P("box.json"), "-w", "0"}, "wormgen: --worms: 0 is out of range (1 to 20000)\n"},
      {{P("box.json"), "-w", "20001"}, "wormgen: --worms: 20001 is out of range (1 to 20000)\n"},
      {{P("box.json"), "-w", "99999999999"},
       "wormgen: --worms: 99999999999 is out of range (1 to 20000)\n"},
      {{P("box.json"), "-w", "many"},
       "wormgen: --worms: 'many' is not a whole number (1 to 20000)\n"},
      {{P("box.json"), "-w", "2.5"},
       "wormgen: --worms: '2.5' is not a whole number (1 to 20000)\n"},
      {{P("box.json"), "-w", "3", "-s", "-1"},
       "wormgen: --seed: -1 is out of range (0 to 18446744073709551615)\n"},
      {{P("box.json"), "-w", "3", "-s", "18446744073709551616"},
       "wormgen: --seed: 18446744073709551616 is out of range (0 to 18446744073709551615)\n"},
      {{P("box.json"), "-w", "3", "--max-points", "101"},
       "wormgen: --max-points: 101 is out of range (2 to 100)\n"},
      {{P("box.json"), "-w", "3", "--misclick-count", "-1"},
       "wormgen: --misclick-count: -1 is out of range (0 to 2147483647)\n"},
      {{"--batch", "m.json", "-j", "0"}, "wormgen: --jobs: 0 is out of range (1 to 2147483647)\n"},
      {{P("wide.json"), "-w", "3"},
       "wide.json: \"dimension\"[0]: width 18446744073709551615 is larger than 512\n"},
      {{"--check", P("manifest.json")},
       "manifest.json: field 'levels': the manifest lists no levels"},
      {{"--check"}, "--check needs at least one level file"},
      {{"--check", "--batch", "m.json", "x.json"}, "do not go together"},
      {{P("nothing.json"), "-w", "3"}, "nothing.json: the file is missing"},
  };
  for (const Case& c : cases) {
    const CliRun r = Wormgen(c.args);
    // A wrong argument and an unreadable input share code 2; code 1 is kept for a generation or
    // check that ran and failed.
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

TEST_F(WormgenCliTest, GeneratesTheSameFileForTheSameSeed) {
  // Three folders let the three files share one name. The level's name comes from the file name,
  // so with different names the texts would differ whatever the seed.
  for (const char* sub : {"a", "b", "c"}) std::filesystem::create_directory(dir / sub);
  const CliRun a = Wormgen(
      {P("ball.json"), "-w", "12", "-s", "77", "--dot-filter", "-o", P("a/Level_009.json")});
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_NE(a.out.find("worm count: 12\n"), std::string::npos) << a.out;
  const CliRun b = Wormgen(
      {P("ball.json"), "-w", "12", "-s", "77", "--dot-filter", "-o", P("b/Level_009.json")});
  ASSERT_EQ(b.code, 0) << b.err;
  const CliRun c = Wormgen(
      {P("ball.json"), "-w", "12", "-s", "78", "--dot-filter", "-o", P("c/Level_009.json")});
  ASSERT_EQ(c.code, 0) << c.err;

  const std::string text = testsupport::ReadFile(dir / "a" / "Level_009.json");
  EXPECT_EQ(text, testsupport::ReadFile(dir / "b" / "Level_009.json"));
  // Without this comparison a generator that ignored its seed would pass.
  EXPECT_NE(text, testsupport::ReadFile(dir / "c" / "Level_009.json"));
  engine::Result<game::LevelFile> level = game::LoadLevelFile(dir / "a" / "Level_009.json");
  ASSERT_TRUE(level) << level.error;
  EXPECT_EQ(level.value.name, "Level_009");
  EXPECT_EQ(level.value.worms.size(), 12u);
}

TEST_F(WormgenCliTest, AGridTooSmallForTheWormsFailsWithTheGeneratorsLine) {
  const CliRun r = Wormgen({P("box.json"), "-w", "30", "-o", P("out.json")});
  // 30 worms need 60 cells and the box has 36. The input itself is valid, so this is a failed
  // generation, code 1. The statistics are still printed, but no level file is left behind.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Grid size is too small for 30 worms!\n"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("fill rate: 0%\nfilled: 0/36\n"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.json"));
}

TEST_F(WormgenCliTest, CheckReportsTheGridModelAndTheSpheresPerLevel) {
  ASSERT_EQ(Wormgen({P("box.json"), "-w", "6", "-o", P("good.json")}).code, 0);
  // Worms 0 and 1 hold each other: the head at (0, 0, 0) looks along +x at the tail (2, 0, 0), and
  // the head at (2, 1, 0) looks along -x at the tail (0, 1, 0). Worm 2 is free, which makes it 2
  // of 3.
  testsupport::WriteFile(dir / "stuck.json", R"({"format": 1, "name": "stuck", "worms": [
    {"points": [[0, 0, 0], [0, 1, 0]], "forward": [1, 0, 0], "up": [0, 1, 0]},
    {"points": [[2, 1, 0], [2, 0, 0]], "forward": [-1, 0, 0], "up": [0, 1, 0]},
    {"points": [[6, 6, 6], [6, 6, 7]], "forward": [0, 0, -1], "up": [0, 1, 0]}]})");
  // A single point is too short for a worm, so this file fails on loading and not in a check.
  testsupport::WriteFile(dir / "broken.json", R"({"format": 1, "name": "broken", "worms": [
    {"points": [[0, 0, 0]], "forward": [1, 0, 0], "up": [0, 1, 0]}]})");

  CliRun r = Wormgen({"--check", P("good.json")});
  EXPECT_EQ(r.code, 0) << r.err;
  // Compares the whole output: one line per check, in this order, and no counts unless -v is
  // given.
  EXPECT_EQ(r.out, P("good.json") + ": grid model: ok\n" + P("good.json") + ": spheres: ok\n");

  r = Wormgen({"--check", "-v", P("good.json")});
  EXPECT_NE(r.out.find("grid model: ok (6 worms, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("spheres: ok (6 worms, "), std::string::npos) << r.out;

  r = Wormgen({"--check", P("good.json"), P("stuck.json")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find(P("stuck.json") + ": grid model: 2 of 3 worms cannot be released: 0, 1\n"),
            std::string::npos)
      << r.out;
  // The sphere check reports too, although the grid model has already refused the level.
  EXPECT_NE(r.out.find(P("stuck.json") + ": spheres: 2 of 3 worms can never leave: 0, 1\n"),
            std::string::npos)
      << r.out;

  r = Wormgen({"--check", P("stuck.json"), P("broken.json")});
  // The first file alone would give 1 and the second gives 2; the higher code wins when both occur
  // in a run.
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(P("broken.json") + ": worm 0: has 1 point(s)"), std::string::npos) << r.err;
}

TEST_F(WormgenCliTest, CheckRefusesALevelWhoseNameCouldNotNameItsRecord) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"prefs.sqlite", "field 'name': \"prefs.sqlite\" is not a plain file name"},
      {"wormgame.log", "field 'name': \"wormgame.log\" is not a plain file name"},
      {"Level 001", "field 'name': \"Level 001\" is not a plain file name"},
      {"../Level_001", "field 'name': \"../Level_001\" is not a plain file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the name varies. The worm is a sound one that points away from its own tail, so the
    // name is the one thing to refuse.
    testsupport::WriteFile(dir / "named.json",
                           std::string(R"({"format": 1, "name": ")") + c.name + R"(", "worms": [
      {"points": [[0, 0, 0], [0, 1, 0]], "forward": [0, -1, 0], "up": [1, 0, 0]}]})");
    const CliRun r = Wormgen({"--check", P("named.json")});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(P("named.json") + ": " + c.expected), std::string::npos) << r.err;
    // The level is refused before a check reports on it, so nothing reaches the normal output.
    EXPECT_EQ(r.out, "");
  }
}

// Runs four batches on one folder in sequence. The later ones compare against files the first one
// wrote, so their order matters.
TEST_F(WormgenCliTest, BatchRegeneratesEveryLevelAndTheIndex) {
  // The repository's layout: assets/levels, assets/shapes, docs.
  const std::filesystem::path levels = dir / "assets" / "levels";
  std::filesystem::create_directories(levels);
  std::filesystem::create_directories(dir / "assets" / "shapes");
  std::filesystem::create_directories(dir / "docs");
  // The manifest gives bare shape names, and the batch looks for them in assets/shapes beside the
  // levels folder.
  std::filesystem::rename(dir / "box.json", dir / "assets" / "shapes" / "box.json");
  std::filesystem::rename(dir / "ball.json", dir / "assets" / "shapes" / "ball.json");
  testsupport::WriteFile(levels / "manifest.json", R"({"format": 1, "levels": [
    {"file": "Level_001.json", "shape": "box.json", "worms": 5, "seed": 3},
    {"file": "Level_002.json", "shape": "ball.json", "worms": 14, "seed": 4, "isHardLevel": true,
     "settings": {"rotatable": false}}]})");
  // The manifest is the one path passed in; the shapes, the levels and the index are found from
  // where it lies.
  const std::string manifest = (levels / "manifest.json").string();

  CliRun r = Wormgen({"--batch", manifest, "-j", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("] Level_002.json: 14 worms, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("regenerated 2 levels"), std::string::npos) << r.out;
  engine::Result<game::LevelFile> two = game::LoadLevelFile(levels / "Level_002.json");
  ASSERT_TRUE(two) << two.error;
  EXPECT_EQ(two.value.name, "Level_002");
  // The hard-level flag and the settings come from the manifest entry and have to reach the level
  // file.
  EXPECT_TRUE(two.value.isHardLevel);
  EXPECT_FALSE(two.value.settings.rotatable);
  const std::string index = testsupport::ReadFile(dir / "docs" / "levels-index.md");
  // The row holds the level's number, its file, its shape, the 36 cells of the box and the 5
  // worms.
  EXPECT_NE(index.find("| 1 | Level_001.json | box.json | 36 | 5 | "), std::string::npos) << index;
  EXPECT_NE(index.find("| 2 | Level_002.json | ball.json | "), std::string::npos) << index;

  // Threads change nothing: a second run writes the same bytes.
  const std::string first = testsupport::ReadFile(levels / "Level_002.json");
  ASSERT_EQ(Wormgen({"--batch", manifest, "-j", "1"}).code, 0);
  EXPECT_EQ(testsupport::ReadFile(levels / "Level_002.json"), first);
  EXPECT_EQ(testsupport::ReadFile(dir / "docs" / "levels-index.md"), index);

  // A shape that is missing fails the batch and leaves the index alone.
  testsupport::WriteFile(levels / "manifest.json", R"({"format": 1, "levels": [
    {"file": "Level_001.json", "shape": "box.json", "worms": 5, "seed": 9},
    {"file": "Level_002.json", "shape": "gone.json", "worms": 5, "seed": 4}]})");
  r = Wormgen({"--batch", manifest});
  // A missing shape counts as bad input, hence 2 and not 1.
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("Level_002.json: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("gone.json: the file is missing"), std::string::npos) << r.err;
  EXPECT_EQ(testsupport::ReadFile(dir / "docs" / "levels-index.md"), index);
  // The level whose shape is gone keeps its earlier contents. The first level is not compared, as
  // its seed has changed from 3 to 9.
  EXPECT_EQ(testsupport::ReadFile(levels / "Level_002.json"), first);

  // A bad manifest names the field.
  testsupport::WriteFile(levels / "manifest.json",
                         R"({"format": 1, "levels": [{"file": "../x.json", "shape": "box.json",
                             "worms": 5, "seed": 1}]})");
  r = Wormgen({"--batch", manifest});
  EXPECT_EQ(r.code, 2);
  // The field is given as a path into the JSON, with entries counted from 0. A name with a folder
  // part is refused, since it would lead out of the levels folder.
  EXPECT_NE(r.err.find("field 'levels/0/file': expected a plain file name"), std::string::npos)
      << r.err;
}

TEST(WormgenReadmeTest, TheReadmesCheckCommandPassesOnTheShippedFolder) {
  // The command as the README gives it, its file pattern expanded as the shell
  // would ("folder/*.json": every such file of the folder, in order).
  const std::string readme = testsupport::ReadFile("README.md");
  const std::string command = "`wormgen --check ";
  const size_t at = readme.find(command);
  ASSERT_NE(at, std::string::npos) << "README.md gives no check command";
  const size_t from = at + command.size();
  // Takes the text up to the closing backtick of the command.
  const std::string pattern = readme.substr(from, readme.find('`', from) - from);
  const size_t star = pattern.find('*');
  ASSERT_NE(star, std::string::npos) << pattern;
  const size_t slash = pattern.rfind('/', star);
  ASSERT_NE(slash, std::string::npos) << pattern;
  const std::string folder = pattern.substr(0, slash);
  const std::string head = pattern.substr(slash + 1, star - slash - 1);
  const std::string tail = pattern.substr(star + 1);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The length test keeps head and tail from sharing characters: for "ab*ba" the name "aba"
    // starts and ends correctly, but its 3 characters are fewer than the 4 needed.
    if (name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail))
      files.push_back(folder + "/" + name);
  }
  // A directory iterator promises no order, so the names are sorted to get a fixed one.
  std::sort(files.begin(), files.end());
  // Stops a pattern that matches nothing, or just one file, from passing as a check of the whole
  // folder.
  ASSERT_GT(files.size(), 1u) << pattern;

  std::vector<std::string> args = {"--check"};
  args.insert(args.end(), files.begin(), files.end());
  const CliRun r = Wormgen(args);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The manifest among them is checked as the manifest.
  EXPECT_NE(r.out.find(folder + "/manifest.json: manifest: ok\n"), std::string::npos) << r.out;
}
