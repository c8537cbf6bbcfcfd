/*
 * Checks the loading of the party's characters from JSON and the matching of material names to
 * colours. The first tests read the characters the fixture loaded from the shipped file; the next
 * ones parse that file again, change one thing and load the result, expecting either a precise
 * error or success. The last one runs the colour lookup on a small list of its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlaymateFixture.h"

namespace game::test {
namespace {

using Characters = PlaymateFixture;

TEST_F(Characters, ShippedAssetHasSixDistinctColoursAChestAndAGift) {
  ASSERT_EQ(characters.configs.size(), 6u);
  EXPECT_EQ(characters.buttonCount, 5);
  std::set<std::string> colors;
  for (const auto& c : characters.configs) {
    // The insertion reports false for a name already in the set, which is how a repeated colour is
    // caught.
    EXPECT_TRUE(colors.insert(c.targetColorName).second) << c.targetColorName;
    // Every target colour is one the pictures know.
    EXPECT_FALSE(FindColorNameByMaterial(characters.wormColors, c.targetColorName).empty());
    if (!c.IsChest()) {
      EXPECT_NE(c.powerUp, nullptr) << c.playerName;
    }
  }
  EXPECT_GE(IndexOfId("random"), 0);
  EXPECT_GE(IndexOfId("gift"), 0);
  EXPECT_EQ(characters.configs[static_cast<size_t>(IndexOfId("gift"))].powerUp->AnalyticID(),
            "gift");
}

TEST_F(Characters, BadAssetNamesTheFileAndTheField) {
  // One defect per case: edit makes it in a copy of the shipped data, and field is the path that
  // the error has to contain, such as characters/2/targetCount for the third entry.
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* field;
  };
  // The shipped data has six characters, so asking for 7 buttons is one too many. The colour RED
  // clashes with an entry that differs from it just in case, so duplicates are found without
  // regard to case.
  const Case cases[] = {
      {"unknown key", [](auto& j) { j["characters"][0]["speed"] = 3; }, "characters/0/speed"},
      {"unknown top key", [](auto& j) { j["extra"] = 1; }, "extra"},
      {"target below 1", [](auto& j) { j["characters"][2]["targetCount"] = 0; },
       "characters/2/targetCount"},
      {"colour used twice", [](auto& j) { j["characters"][3]["targetColor"] = "RED"; },
       "characters/3/targetColor"},
      {"unknown power-up", [](auto& j) { j["characters"][1]["powerUp"] = "Teleport"; },
       "characters/1/powerUp"},
      {"no power-up", [](auto& j) { j["characters"][1].erase("powerUp"); }, "characters/1/powerUp"},
      {"fewer characters than buttons", [](auto& j) { j["buttons"] = 7; }, "characters"},
      {"bad bar colour", [](auto& j) { j["characters"][0]["barFill"] = "green"; },
       "characters/0/barFill"},
      {"missing name", [](auto& j) { j["characters"][4].erase("name"); }, "characters/4/name"},
  };
  const nlohmann::json shipped = engine::JsonReader::ParseFile(kCharactersFile);
  for (const Case& c : cases) {
    // A fresh copy each time keeps the defects from piling up, so the reported field can come from
    // this case alone.
    nlohmann::json j = shipped;
    c.edit(j);
    auto r = FriendshipCharacters::Load(kCharactersFile, j, *powerUps);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(kCharactersFile), std::string::npos) << c.name << ": " << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << c.name << ": " << r.error;
    // The error has to fit on one line, along with the file and the field.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST_F(Characters, ChestNeedsNoPowerUp) {
  nlohmann::json j = engine::JsonReader::ParseFile(kCharactersFile);
  // Removing the same key from entry 1 is refused in the test above; the chest entry is the one
  // that may go without it.
  j["characters"][static_cast<size_t>(IndexOfId("random"))].erase("powerUp");
  EXPECT_TRUE(FriendshipCharacters::Load(kCharactersFile, j, *powerUps).ok);
}

TEST(FriendshipColors, MaterialMatchesTheEarlierListEntryInAnyCase) {
  // The order of this list decides the matches. "WORM_DARKBLUE" contains both "blue" and
  // "darkblue", and "Blue" comes first, so the longer name never wins here. The name comes back in
  // lower case although the list spells it "Blue".
  const std::vector<FriendshipWormColor> colors{
      {"Blue", {0, 0, 1, 1}}, {"red", {1, 0, 0, 1}}, {"darkblue", {0, 0, 0.5f, 1}}};
  struct Case {
    const char* material;
    const char* expected;
  };
  const Case cases[] = {
      {"Worm_RED_Glossy", "red"},
      // Both "red" and "blue" occur: the earlier entry wins.
      {"worm_red_blue", "blue"},
      {"WORM_DARKBLUE", "blue"},
      {"worm_green", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindColorNameByMaterial(colors, c.material), c.expected) << c.material;
  EXPECT_EQ(ColorForName(colors, "RED"), glm::vec4(1, 0, 0, 1));
  // An unknown colour name falls back to opaque white, all four components 1.
  EXPECT_EQ(ColorForName(colors, "green"), glm::vec4(1.0f));
}

}  // namespace
}  // namespace game::test
