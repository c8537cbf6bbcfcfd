/*
 * Loads the game, camera and level settings from JSON and checks both the values and the wording
 * of the errors. The game settings tests write variants of one good document into a temporary
 * folder that also holds the level files it refers to. Each loader returns a result with a flag, a
 * value and an error, so the tests look at the flag first and read the value only on success. The
 * rejection tests are tables: one broken input per row, with the part of the message that must
 * point at the offending field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/CameraSettings.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelSettings.h"
#include "tests/support/TestSupport.h"

using namespace game;

namespace {

// This source file lies three folders below the root of the repository: the first parent_path
// removes the file name, the other three remove core, game and tests. The path comes from the time
// of compiling, so the sources must still be there when the test runs.
const std::filesystem::path kRepoAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
    "assets";

// A complete document, from which the failing cases are made by changing a single member. The two
// level files it names are created by the fixture.
const char* kGood = R"({
  "format": 1,
  "wormData": {"skins": []},
  "levelDatas": ["Level_001.json", "Level_002.json"],
  "challengeLevelDatas": [{"number": 1}],
  "missions": [],
  "paintingCollections": [],
  "powerUpCollection": []
})";

class GameSettingsTest : public ::testing::Test {
 protected:
  // The level files must exist before a load, because a listed file that is absent is an error. An
  // empty object is enough as their contents.
  GameSettingsTest() {
    std::filesystem::create_directory(levels());
    testsupport::WriteFile(levels() / "Level_001.json", "{}");
    testsupport::WriteFile(levels() / "Level_002.json", "{}");
  }
  std::filesystem::path levels() const { return dir.path() / "levels"; }
  std::filesystem::path Write(const std::string& text) {
    const auto file = dir.path() / "GameSettings.json";
    testsupport::WriteFile(file, text);
    return file;
  }
  // kGood with one member replaced (or removed when `value` is empty).
  std::string With(const std::string& key, const std::string& value) {
    auto j = nlohmann::json::parse(kGood);
    if (value.empty()) {
      j.erase(key);
    } else {
      // The value is JSON text, so "3" becomes a number, not a string. A key that the good
      // document lacks is added, which is how the unknown "levelData" gets in.
      j[key] = nlohmann::json::parse(value);
    }
    return j.dump();
  }
  testsupport::TempDir dir;
};

TEST_F(GameSettingsTest, AGoodAssetLoads) {
  auto r = GameSettings::Load(Write(kGood), levels());
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.value.LevelDatas().size(), 2u);
  EXPECT_EQ(r.value.LevelDatas()[1].file, "Level_002.json");
  // The entry keeps the bare name as written and also the full path below the levels folder passed
  // to Load.
  EXPECT_EQ(r.value.LevelDatas()[1].path, levels() / "Level_002.json");
  EXPECT_EQ(r.value.ChallengeLevelDatas().size(), 1u);
  EXPECT_TRUE(r.value.WormSkin().contains("skins"));
}

// Guards the real assets: a change to the settings files that the loaders reject fails here, with
// the loader's message as the output.
TEST_F(GameSettingsTest, TheShippedAssetsLoad) {
  auto game =
      GameSettings::Load(kRepoAssets / "settings" / "GameSettings.json", kRepoAssets / "levels");
  EXPECT_TRUE(game.ok) << game.error;
  auto camera = CameraSettings::Load(kRepoAssets / "settings" / "CameraSettings.json");
  EXPECT_TRUE(camera.ok) << camera.error;
}

// List entries are named by a zero-based index, so the 5 in second place is reported as
// 'levelDatas/1'. The "../GameSettings.json" entry points to a file that really exists, written
// for that very case, so it is refused for its form and not because it is absent.
TEST_F(GameSettingsTest, BadAssetsAreRejectedNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    std::string text;  // "" : no file
    std::string mentions;
  } cases[] = {
      {"missing file", "", "the file is missing"},
      {"malformed", R"({"format": 1, "levelDatas": [)", "parse error"},
      {"not an object", "[]", "expected a JSON object"},
      {"wrong type", With("levelDatas", "3"), "field 'levelDatas': expected an array"},
      {"unknown key", With("levelData", "[]"), "field 'levelData': unknown key"},
      {"missing field", With("missions", ""), "field 'missions': the field is missing"},
      {"entry not a name", With("levelDatas", R"(["Level_001.json", 5])"),
       "field 'levelDatas/1': expected a level file name"},
      {"level file absent", With("levelDatas", R"(["Level_404.json"])"),
       "field 'levelDatas/0': level file"},
      {"outside the folder", With("levelDatas", R"(["../GameSettings.json"])"),
       "field 'levelDatas/0': '../GameSettings.json' is not a plain file name"},
      {"format", With("format", "2"), "field 'format': unsupported version 2"},
      {"skins not an object", With("wormData", "[]"), "field 'wormData': expected an object"},
  };
  for (const Case& c : cases) {
    // Takes away the file of the previous case, so each row starts without one.
    std::filesystem::remove(dir.path() / "GameSettings.json");
    const auto file = c.text.empty() ? dir.path() / "GameSettings.json" : Write(c.text);
    auto r = GameSettings::Load(file, levels());
    EXPECT_FALSE(r.ok) << c.what;
    // Every message must contain the full path of the settings file and fit on a single line, next
    // to the part that is particular to the case.
    EXPECT_NE(r.error.find(file.string()), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.what << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(TuningConstantsTest, StarThresholds) {
  EXPECT_EQ(GameSettings::STARS_PERCENTS, (std::array<float, 3>{0.2f, 0.5f, 0.8f}));
}

TEST(LevelSettingsTest, DefaultsAndOverrides) {
  // Only a name to be put in the messages; the JSON is passed in directly, and no such file is
  // created here. The last argument is the prefix of the field names, as in 'settings/rotatable'.
  const std::filesystem::path file = "Level_007.json";
  auto empty = LevelSettings::FromJson(nlohmann::json::object(), file, "settings");
  ASSERT_TRUE(empty.ok) << empty.error;
  EXPECT_TRUE(empty.value.rotatable);
  EXPECT_EQ(empty.value.rotateSensitivity, glm::vec2(-70, 70));
  EXPECT_EQ(empty.value.rotateSpace, engine::Space::World);
  EXPECT_EQ(empty.value.camCenterOffset, glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(empty.value.camFitOffset, glm::vec2(7, 7));

  // Sets three of the fields to something other than their defaults, so a value that was not read
  // would be noticed.
  auto set = LevelSettings::FromJson(
      nlohmann::json::parse(
          R"({"rotatable": false, "rotateSensitivity": [-20, 30], "rotateSpace": "self"})"),
      file, "settings");
  ASSERT_TRUE(set.ok) << set.error;
  EXPECT_FALSE(set.value.rotatable);
  EXPECT_EQ(set.value.rotateSensitivity, glm::vec2(-20, 30));
  EXPECT_EQ(set.value.rotateSpace, engine::Space::Self);
}

TEST(LevelSettingsTest, BadValuesNameTheField) {
  const std::filesystem::path file = "Level_007.json";
  // The first row shows that a number is not taken for a truth value, and the last that a misspelt
  // key is an error rather than silently ignored.
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"rotatable": 1})", "field 'settings/rotatable': expected true or false"},
      {R"({"rotateSensitivity": [1]})",
       "field 'settings/rotateSensitivity': expected an array of 2"},
      {R"({"rotateSpace": "galaxy"})", "field 'settings/rotateSpace': expected \"world\" or"},
      {R"({"rotateSpeed": 3})", "field 'settings/rotateSpeed': unknown key"},
  };
  for (const Case& c : cases) {
    auto r = LevelSettings::FromJson(nlohmann::json::parse(c.json), file, "settings");
    EXPECT_FALSE(r.ok) << c.json;
    EXPECT_NE(r.error.find("Level_007.json: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

}  // namespace

// The range is open at 0 and closed at 1: 0 and 1.2 are refused while exactly 1 is accepted.
// Without the member the fill is 1.
TEST(CameraSettingsTest, TheFillIsOptionalAndKeptWithinTheView) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "CameraSettings.json";
  // The fill given for a rejected text is just a filler and is not compared.
  const struct {
    const char* text;
    float fill;            // when it loads
    const char* mentions;  // "" : it loads
  } cases[] = {
      {R"({"fitOffset": [1, 2]})", 1.0f, ""},
      {R"({"fitFill": 0.9})", 0.9f, ""},
      {R"({"fitFill": 1})", 1.0f, ""},
      {R"({"fitFill": 0})", 0.0f, "field 'fitFill': expected a number above 0 and at most 1"},
      {R"({"fitFill": 1.2})", 0.0f, "field 'fitFill': expected a number above 0 and at most 1"},
      {R"({"fitFill": -0.5})", 0.0f, "field 'fitFill': expected a number above 0 and at most 1"},
      {R"({"fitFill": "most"})", 0.0f, "field 'fitFill': expected a number, found a string"},
      {R"({"fitFil": 0.9})", 0.0f, "field 'fitFil': unknown key"},
  };
  for (const auto& c : cases) {
    testsupport::WriteFile(file, c.text);
    auto r = CameraSettings::Load(file);
    if (*c.mentions == 0) {
      ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
      EXPECT_FLOAT_EQ(r.value.fitFill, c.fill) << c.text;
      // The remaining checks are for rejected texts only.
      continue;
    }
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_NE(r.error.find(file.string()), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.text << ": " << r.error;
  }
}
