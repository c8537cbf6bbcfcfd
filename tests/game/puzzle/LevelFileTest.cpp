/*
 * Checks that level files are read, checked and written under one set of rules. Texts put together
 * by hand go through ParseLevelFile, levels built in memory go through CheckLevelFile or
 * WriteLevelFile, and one test makes the full trip to disk and back through LoadLevelFile.
 * Refusals are tested by their message, which has to name the file and the field or worm at fault,
 * so a change of wording there shows up here. The tests hand nothing on to each other, and those
 * that write do so in a temporary directory of their own, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/storage/Json.h"
#include "game/puzzle/LevelFile.h"
#include "tests/support/TestSupport.h"

using namespace game;

namespace {

// A level file around a list of worm texts.
std::string Level(const std::string& worms, const std::string& extra = "") {
  // The extra text lands between the name and the worms, so it has to bring its own trailing
  // comma, as in "misclickCount": -1, followed by a space. An empty worm list gives "worms": [],
  // which still parses as JSON.
  return R"({"format": 1, "name": "Level_007", )" + extra + R"("worms": [)" + worms + "]}";
}

// A worm lying along +x from (0,0,0), head at the +x end, pointing +x.
const char* kStraight =
    R"({"points": [[2, 0, 0], [1, 0, 0], [0, 0, 0]], "forward": [1, 0, 0], "up": [0, 1, 0]})";

// A valid level whose settings, misclick count, hard flag and move limit all differ from the
// defaults, so a field lost in writing or reading cannot pass by falling back to its default. One
// worm has a forced colour and the other has none, which covers both written forms. Other tests
// copy it and break one thing.
LevelFile SampleLevel() {
  LevelFile level;
  level.name = "Level_042";
  level.settings.rotatable = false;
  level.settings.rotateSensitivity = {-35.5f, 80.0f};
  level.settings.rotateSpace = engine::Space::Self;
  level.misclickCount = 3;
  level.isHardLevel = true;
  level.maxMoveCount = 12;
  LevelFileWorm a;
  // Points may sit on halves: the grid asks only that the points of a level lie whole units apart,
  // and both worms here share the same half offset. Each forward points away from the worm's
  // second point and each up is perpendicular to it, as the checks demand.
  a.points = {{1.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}};
  a.forward = {1, 0, 0};
  a.up = {0, 0, -1};
  LevelFileWorm b;
  b.points = {{-1.5f, 0.5f, 0.5f}, {-1.5f, 0.5f, 1.5f}};
  b.forward = {0, 0, -1};
  b.up = {-1, 0, 0};
  b.forceColor = "king_gold";
  level.worms = {a, b};
  return level;
}

}  // namespace

TEST(LevelFileTest, WritesAndReadsBackTheSameLevelInAStableLayout) {
  testsupport::TempDir dir;
  const LevelFile level = SampleLevel();
  std::string error;
  ASSERT_TRUE(WriteLevelFile(dir / "Level_042.json", level, &error)) << error;
  // The text is kept before loading so that it can be compared with what the loaded level
  // produces.
  const std::string text = testsupport::ReadFile(dir / "Level_042.json");

  engine::Result<LevelFile> loaded = LoadLevelFile(dir / "Level_042.json");
  ASSERT_TRUE(loaded) << loaded.error;
  const LevelFile& l = loaded.value;
  EXPECT_EQ(l.name, "Level_042");
  EXPECT_FALSE(l.settings.rotatable);
  EXPECT_EQ(l.settings.rotateSensitivity, glm::vec2(-35.5f, 80.0f));
  EXPECT_EQ(l.settings.rotateSpace, engine::Space::Self);
  EXPECT_EQ(l.misclickCount, 3);
  EXPECT_TRUE(l.isHardLevel);
  EXPECT_FALSE(l.isChallengeLevel);
  EXPECT_EQ(l.maxMoveCount, 12);
  ASSERT_EQ(l.worms.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // Exact comparison is sound because halves and whole numbers have exact float values, so the
    // trip through decimal text loses nothing.
    EXPECT_EQ(l.worms[i].points, level.worms[i].points);
    EXPECT_EQ(l.worms[i].forward, level.worms[i].forward);
    EXPECT_EQ(l.worms[i].up, level.worms[i].up);
    EXPECT_EQ(l.worms[i].forceColor, level.worms[i].forceColor);
  }
  // The text of what was read is the text that was written: keys in a fixed
  // order, one worm per line.
  EXPECT_EQ(LevelFileText(l), text);
  // Pins the form of one worm's line: whole numbers carry no decimal point, a missing colour is
  // written as null, and the comma at the end is there because a second worm follows.
  EXPECT_NE(text.find("\n    {\"points\": [[1.5, 0.5, -0.5], [0.5, 0.5, -0.5], [0.5, -0.5, "
                      "-0.5]], \"forward\": [1, 0, 0], \"up\": [0, 0, -1], \"forceColor\": null},"
                      "\n"),
            std::string::npos)
      << text;
  EXPECT_LT(text.find("\"format\""), text.find("\"name\""));
  EXPECT_LT(text.find("\"maxMoveCount\""), text.find("\"worms\""));
}

TEST(LevelFileTest, OptionalFieldsTakeTheirDefaults) {
  // The text holds only the format, the name and one worm without a colour, so the values below
  // come from the defaults.
  engine::Result<LevelFile> r = ParseLevelFile(Level(kStraight), "Level_007.json");
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(r.value.settings.rotatable);
  EXPECT_EQ(r.value.settings.rotateSpace, engine::Space::World);
  EXPECT_EQ(r.value.misclickCount, 5);
  EXPECT_FALSE(r.value.isHardLevel);
  EXPECT_EQ(r.value.maxMoveCount, 0);
  EXPECT_FALSE(r.value.worms[0].forceColor.has_value());
}

// Each text is refused for the fault its row names, found by a fragment of the message. Faults in
// a field are reported by its path, such as worms/0/colour, and faults in a worm's shape by the
// worm's number, counted from 0.
TEST(LevelFileTest, EveryCheckRejectsItsFaultNamingTheFileAndTheWorm) {
  // A second worm that sits clear of kStraight.
  const std::string other =
      R"({"points": [[0, 2, 0], [0, 3, 0]], "forward": [0, -1, 0], "up": [1, 0, 0]})";
  // Where a text breaks two rules, the row also fixes which is reported. The half step from (0, 5,
  // 0) to (0, 5.5, 0) is no unit step either, but the grid message is expected. In the row blocked
  // by its own body, the head at (0, 0, 0) points along +x and point 4 at (2, 0, 0) lies on that
  // line, though it does not touch the head.
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"not JSON", "{\"format\": 1,", "parse error"},
      {"unknown format", R"({"format": 2, "name": "L", "worms": []})",
       "field 'format': format 2 is not known (this build reads format 1)"},
      {"unknown key", Level(kStraight, R"("wormCount": 1, )"), "field 'wormCount': unknown key"},
      {"unknown worm key",
       Level(R"({"points": [[1, 0, 0], [0, 0, 0]], "forward": [1, 0, 0], "up": [0, 1, 0], )"
             R"("colour": 2})"),
       "field 'worms/0/colour': unknown key"},
      {"unknown settings key", Level(kStraight, R"("settings": {"rotatble": true}, )"),
       "field 'settings/rotatble': unknown key"},
      {"missing name", R"({"format": 1, "worms": []})", "field 'name': the field is missing"},
      {"name that is a path",
       std::string(R"({"format": 1, "name": "../../etc/x", "worms": [)") + kStraight + "]}",
       "field 'name': \"../../etc/x\" is not a plain file name"},
      {"negative misclicks", Level(kStraight, R"("misclickCount": -1, )"),
       "field 'misclickCount': -1 is negative"},
      {"no worms", Level(""), "field 'worms': the level has no worms"},
      {"one point", Level(R"({"points": [[0, 0, 0]], "forward": [1, 0, 0], "up": [0, 1, 0]})"),
       "worm 0: has 1 point(s); a worm needs at least 2"},
      {"diagonal step",
       Level(R"({"points": [[0, 0, 0], [1, 1, 0]], "forward": [-1, 0, 0], "up": [0, 0, 1]})"),
       "worm 0: the step from point 0 to point 1 is (1, 1, 0), not a unit step along one axis"},
      {"long step",
       Level(R"({"points": [[0, 0, 0], [2, 0, 0]], "forward": [-1, 0, 0], "up": [0, 1, 0]})"),
       "not a unit step"},
      {"half step",
       Level(kStraight + std::string(", ") +
             R"({"points": [[0, 5, 0], [0, 5.5, 0]], "forward": [0, -1, 0], "up": [1, 0, 0]})"),
       "worm 1: point 1 (0, 5.5, 0) is off the level's unit grid"},
      {"point far away",
       Level(R"({"points": [[0, 0, 1e7], [0, 0, 0]], "forward": [0, 0, 1], "up": [0, 1, 0]})"),
       "field 'worms/0/points/0': entry 2: "},
      {"worm crossing itself",
       Level(R"({"points": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 0]], )"
             R"("forward": [0, 0, 1], "up": [0, 1, 0]})"),
       "worm 0: point 4 lies in the same cell as its point 0"},
      {"two worms in one cell",
       Level(kStraight + std::string(", ") +
             R"({"points": [[1, 0, 0], [1, 0, 1]], "forward": [0, 0, -1], "up": [0, 1, 0]})"),
       "worm 1: point 0 lies in the same cell as point 1 of worm 0"},
      {"forward not an axis",
       Level(R"({"points": [[1, 0, 0], [0, 0, 0]], "forward": [1, 1, 0], "up": [0, 0, 1]})"),
       "worm 0: forward (1, 1, 0) is not a unit axis vector"},
      {"forward too short",
       Level(R"({"points": [[1, 0, 0], [0, 0, 0]], "forward": [0.5, 0, 0], "up": [0, 0, 1]})"),
       "worm 0: forward (0.5, 0, 0) is not a unit axis vector"},
      {"forward into the body",
       Level(R"({"points": [[1, 0, 0], [0, 0, 0]], "forward": [-1, 0, 0], "up": [0, 1, 0]})"),
       "worm 0: forward (-1, 0, 0) points back into its own second point"},
      {"up not an axis",
       Level(R"({"points": [[1, 0, 0], [0, 0, 0]], "forward": [1, 0, 0], "up": [0, 0.7, 0.7]})"),
       "worm 0: up (0, 0.7, 0.7) is not a unit axis vector"},
      {"up along forward",
       Level(kStraight + std::string(", ") +
             R"({"points": [[0, 2, 0], [0, 3, 0]], "forward": [0, -1, 0], "up": [0, 1, 0]})"),
       "worm 1: up (0, 1, 0) is not perpendicular to forward (0, -1, 0)"},
      {"blocked by its own body",
       Level(other + ", " +
             R"({"points": [[0, 0, 0], [0, -1, 0], [1, -1, 0], [2, -1, 0], [2, 0, 0]], )"
             R"("forward": [1, 0, 0], "up": [0, 1, 0]})"),
       "worm 1: its way out is blocked by its own body (point 4 lies ahead of the head)"},
      {"force colour of the wrong type",
       Level(R"({"points": [[1, 0, 0], [0, 0, 0]], "forward": [1, 0, 0], "up": [0, 1, 0], )"
             R"("forceColor": 3})"),
       "field 'worms/0/forceColor': expected a string"},
  };
  for (const Case& c : cases) {
    engine::Result<LevelFile> r = ParseLevelFile(c.text, "levels/Level_007.json");
    // Stops at the first text wrongly accepted, since there would be no error to look into.
    ASSERT_FALSE(r) << c.what;
    EXPECT_NE(r.error.find("levels/Level_007.json: "), std::string::npos)
        << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.what << ": " << r.error;
  }
}

// A level's name names its record in the data directory, so it is held to a
// plain word that can be no other file there; writing is refused the same way.
TEST(LevelFileTest, ALevelNameIsAPlainWordAndNoneOfTheGamesFiles) {
  struct Case {
    std::string name;
    const char* expected;  // null: accepted
  } cases[] = {
      {"Level_001", nullptr},
      {"a-B_9", nullptr},
      {std::string(100, 'x'), nullptr},
      {"prefs.sqlite", "\"prefs.sqlite\" is not a plain file name"},
      {"services.json", "\"services.json\" is not a plain file name"},
      {"services.jsonl", "is not a plain file name"},
      {"wormgame.log", "is not a plain file name"},
      {"Level 001", "\"Level 001\" is not a plain file name (letters, digits, '_' and '-'"},
      {"Level.001", "is not a plain file name"},
      {"..", "is not a plain file name"},
      {"levels/Level_001", "is not a plain file name"},
      {"Level\n1", "\"Level\\x0a1\" is not a plain file name"},
      {"Niveau_\xc3\xa9", "is not a plain file name"},
      {std::string(101, 'x'), "at most 100 characters"},
      {"", "field 'name': the name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // dump() quotes and escapes the name, so a line break in it still gives valid JSON and the
    // refusal comes from the name check, not from the parser.
    const std::string text = R"({"format": 1, "name": )" + nlohmann::json(c.name).dump() +
                             R"(, "worms": [)" + kStraight + "]}";
    engine::Result<LevelFile> r = ParseLevelFile(text, "levels/Level_007.json");
    LevelFile level = SampleLevel();
    // Only the name inside the level changes; the file written to is Level_007.json in every case,
    // so a refusal cannot come from the path.
    level.name = c.name;
    testsupport::TempDir dir;
    std::string writeError;
    const bool written = WriteLevelFile(dir.path() / "Level_007.json", level, &writeError);
    if (!c.expected) {
      EXPECT_TRUE(r) << r.error;
      EXPECT_TRUE(written) << writeError;
      continue;
    }
    ASSERT_FALSE(r);
    // The parser's message is checked together with its file prefix. The writer's is searched for
    // the fragment alone, because its path lies in a temporary directory.
    EXPECT_NE(r.error.find("levels/Level_007.json: field 'name': "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    EXPECT_FALSE(written);
    EXPECT_NE(writeError.find(c.expected), std::string::npos) << writeError;
  }
}

TEST(LevelFileTest, AWormHoldsNoMorePointsThanTheGameExtendsItTo) {
  // A serpentine through a plate 7 cells wide: its points span 6 units, plus
  // one, so its worms hold at most 7 + 30 = 37 points.
  auto serpentine = [](int count) {
    LevelFile level;
    level.name = "Serpent";
    LevelFileWorm w;
    for (int i = 0; i < count; ++i) {
      // Every other row runs backwards so that consecutive points stay one unit apart: point 6 is
      // (6, 0, 0), point 7 is (6, 1, 0) and point 8 is (5, 1, 0).
      const int row = i / 7, col = i % 7;
      w.points.push_back(glm::vec3(row % 2 == 0 ? col : 6 - col, row, 0));
    }
    // The head is at the origin and the body fills the rows above it, so the way out along -y is
    // free.
    w.forward = {0, -1, 0};
    w.up = {0, 0, 1};
    level.worms = {w};
    return level;
  };
  // With 37 or 38 points the rows reach only y = 5, so the width of 6 stays the largest span and
  // the limit is 37 for both. That puts one level exactly at the limit and the other one past it.
  EXPECT_EQ(MaxPointsPerWorm(serpentine(37)), 37);
  EXPECT_EQ(CheckLevelFile(serpentine(37), "Serpent.json"), "");
  EXPECT_EQ(CheckLevelFile(serpentine(38), "Serpent.json"),
            "Serpent.json: worm 0: has 38 points; a worm of this level holds at most 37 (the "
            "level size + 30, and never more than 100)");

  // However large the level, never more than 100.
  LevelFile line;
  line.name = "Line";
  LevelFileWorm w;
  // 101 points span 100 units, which would allow 100 + 1 + 30 = 131 points without the cap.
  for (int i = 0; i < 101; ++i) w.points.push_back(glm::vec3(0, 0, -i));
  w.forward = {0, 0, 1};
  line.worms = {w};
  EXPECT_EQ(MaxPointsPerWorm(line), 100);
  EXPECT_NE(CheckLevelFile(line, "Line.json").find("has 101 points"), std::string::npos);
}

TEST(LevelFileTest, AMissingFileAndABadLevelToWriteAreErrors) {
  testsupport::TempDir dir;
  engine::Result<LevelFile> missing = LoadLevelFile(dir / "Level_404.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error.find("Level_404.json: the file is missing"), std::string::npos);

  LevelFile bad = SampleLevel();
  // This forward is a valid axis and clear of the body, which runs along +z, so the up parallel to
  // it is the only fault.
  bad.worms[1].forward = {1, 0, 0};
  bad.worms[1].up = {1, 0, 0};
  std::string error;
  EXPECT_FALSE(WriteLevelFile(dir / "Level_042.json", bad, &error));
  EXPECT_NE(error.find("worm 1: up (1, 0, 0) is not perpendicular"), std::string::npos) << error;
  // A refused level must leave no file behind at the target path.
  EXPECT_FALSE(std::filesystem::exists(dir / "Level_042.json"));

  bad = SampleLevel();
  // NaN compares false with everything, so a check that only looks for too large a difference
  // would let it through.
  bad.worms[0].forward = {NAN, 0, 0};
  EXPECT_NE(CheckLevelFile(bad, "x.json").find("worm 0: forward (nan, 0, 0) is not a unit axis"),
            std::string::npos);
}

TEST(LevelFileTest, ALevelOverTheWormLimitIsRefusedWithTheCountAndTheLimit) {
  // The entries need not be worms: the array is counted before any is read.
  auto entries = [](size_t n) {
    std::string s;
    s.reserve(n * 3);
    // Gives "{},{},{}" for three entries, 3n - 1 characters, which the reserve covers.
    for (size_t i = 0; i < n; ++i) s += i == 0 ? "{}" : ",{}";
    return s;
  };
  struct Case {
    size_t worms;
    const char* expected;
  } cases[] = {
      // At the limit the worms are read, and the first is no worm.
      {20000, "Big.json: field 'worms/0/points': the field is missing"},
      {20001, "Big.json: field 'worms': the level has 20001 worms; a level holds at most 20000"},
      {1000000,
       "Big.json: field 'worms': the level has 1000000 worms; a level holds at most 20000"},
  };
  for (const Case& c : cases) {
    const engine::Result<LevelFile> r = ParseLevelFile(Level(entries(c.worms)), "Big.json");
    ASSERT_FALSE(r) << c.worms;
    // The whole message is compared here, not a fragment. The row at 20000 shows that the limit
    // itself is allowed, as reading gets as far as the first entry.
    EXPECT_EQ(r.error, c.expected);
  }

  // A level built in memory is held to the same limit before it is written.
  LevelFile big = SampleLevel();
  // The added worms have no points, yet the count is what gets reported, so it has to be checked
  // before the worms themselves.
  big.worms.resize(LevelFile::MAX_WORMS + 1);
  EXPECT_EQ(CheckLevelFile(big, "Big.json"),
            "Big.json: field 'worms': the level has 20001 worms; a level holds at most 20000");
}
