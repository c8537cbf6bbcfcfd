// The highlight looks and picker tuning of the worm tuning file: the shipped
// file reads, and each kind of bad value is refused naming file and field.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Json.h"
#include "game/puzzle/PlayAidsTuning.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using game::PlayAidsTuning;

// Reads the tuning file from the repository's assets, so editing a bump colour or its transition
// time there also means editing this test. For the hand only the order of its two durations is
// fixed, not their values.
TEST(PlayAidsTuning, TheShippedFileReadsAndMatchesTheDefaultsOfTheLooks) {
  auto t = PlayAidsTuning::Load(gametest::GameHarness::RepoAssets() / "worms" / "tuning.json");
  ASSERT_TRUE(t) << t.error;
  EXPECT_EQ(t.value.bump.outlineColor, glm::vec4(0.0f, 1.0f, 0.06f, 1.0f));
  EXPECT_EQ(t.value.bump.fillColor, glm::vec4(0.14f, 1.0f, 0.0f, 0.5f));
  EXPECT_FLOAT_EQ(t.value.bump.transitionDuration, 0.4f);
  EXPECT_TRUE(t.value.hint.loop);
  EXPECT_GT(t.value.hand.maxDuration, t.value.hand.minDuration);
}

// The cases cover unknown keys, an unknown look, colour parts outside 0 to 1, negative times and a
// minDuration of 0. The field is named by its full path from the root, with slashes.
TEST(PlayAidsTuning, BadValuesAreRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"highlights": {"bump": {"glow": 1}}})", "highlights/bump/glow"},
      {R"({"highlights": {"flash": {}}})", "highlights/flash"},
      {R"({"highlights": {"hint": {"transitionDuration": -0.1}}})",
       "highlights/hint/transitionDuration"},
      {R"({"highlights": {"bump": {"fillColor": [0.1, 1.2, 0, 1]}}})", "highlights/bump/fillColor"},
      {R"({"highlights": {"misclick": {"outlineColor": [0, -0.5, 0]}}})",
       "highlights/misclick/outlineColor"},
      {R"({"pickers": {"hand": {"minDuration": 0}}})", "pickers/hand/minDuration"},
      {R"({"pickers": {"hand": {"maxDuration": -2}}})", "pickers/hand/maxDuration"},
      {R"({"pickers": {"hand": {"showUpDuration": -1}}})", "pickers/hand/showUpDuration"},
      {R"({"pickers": {"bird": {"wings": 2}}})", "pickers/bird/wings"},
      {R"({"pickers": {"bird": {"showUpDuration": -0.5}}})", "pickers/bird/showUpDuration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto parsed = engine::ParseJson(c.json, "tuning.json");
    // The text itself is valid JSON, so the refusal below comes from FromJson and not from the
    // parser.
    ASSERT_TRUE(parsed);
    auto t = PlayAidsTuning::FromJson(parsed.value, "worms/tuning.json");
    ASSERT_FALSE(t);
    EXPECT_NE(t.error.find("worms/tuning.json"), std::string::npos) << t.error;
    // The quotes are part of the search, so the message has to name exactly this path and not a
    // longer one that contains it.
    EXPECT_NE(t.error.find(std::string("'") + c.field + "'"), std::string::npos) << t.error;
  }
}

// The same check seen from the outside: a bad tuning value must stop the boot and reach the boot
// error with file and field.
TEST(PlayAidsTuning, TheBootRefusesABadLookAndNamesIt) {
  gametest::HarnessOptions options;
  options.levels = {gametest::GameHarness::MakeLevel(
      "Level_A", {gametest::GameHarness::StraightWorm({0, 0, 0}, {1, 0, 0})})};
  options.editAssets = [](const std::filesystem::path& dir) {
    const auto file = dir / "worms" / "tuning.json";
    nlohmann::json j = nlohmann::json::parse(testsupport::ReadFile(file));
    // One value is changed and the rest of the file stays as read, so the error can be put down to
    // this field.
    j["highlights"]["bump"]["transitionDuration"] = -1;
    testsupport::WriteFile(file, j.dump(2));
  };
  gametest::GameHarness game(options);
  ASSERT_FALSE(game.ok());
  EXPECT_NE(game.BootError().find("tuning.json"), std::string::npos) << game.BootError();
  EXPECT_NE(game.BootError().find("highlights/bump/transitionDuration"), std::string::npos)
      << game.BootError();
}

}  // namespace
