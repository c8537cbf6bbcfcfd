/*
 * Tests the loading of the league's names, avatars and tiers from a folder of JSON files. One test
 * writes copies with a single fault each and reads the error that Load returns; the other loads
 * the shipped folder and pins down its counts and rank rewards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/AssetsRoot.h"
#include "game/leagues/LeagueManager.h"
#include "tests/support/TestSupport.h"

namespace leaguetest {
namespace {

using J = nlohmann::json;

J Read(const std::string& name) {
  std::ifstream in(game::AssetsRoot::Get() / "leagues" / name);
  return J::parse(in);
}

// Each case damages one of the shipped files in a copy of the folder; the
// load fails naming the file and the field.
TEST(LeagueAssetsTest, BadAssetsNameFileAndField) {
  struct Case {
    const char* file;
    std::function<void(J&)> damage;  // null: the file is missing
    // Text the error has to contain besides the file name: a field, the offending value or, for a
    // name list cut from 407 entries, the count 406.
    const char* mentions;
  } cases[] = {
      {"tiers.json", nullptr, "tiers.json"},
      {"tiers.json", [](J& j) { j["tiers"] = J::array(); }, "tiers"},
      {"tiers.json", [](J& j) { j["tiers"][1]["colour"] = 1; }, "colour"},
      {"tiers.json", [](J& j) { j["tiers"][2]["rewards"][0]["kind"] = "gems"; }, "gems"},
      {"tiers.json", [](J& j) { j["tiers"][0]["rewards"][1]["count"] = 0; }, "count"},
      {"tiers.json", [](J& j) { j["tiers"][0]["mainColor"] = "red"; }, "mainColor"},
      {"tiers.json", [](J& j) { j["tiers"][3]["trophy"] = "vase"; }, "vase"},
      {"avatars.json", [](J& j) { j["avatars"] = J::array(); }, "avatars"},
      {"avatars.json", [](J& j) { j["avatars"][2]["shape"] = "blob"; }, "shape"},
      {"avatars.json", [](J& j) { j["avatars"][3].erase("unlockLevel"); }, "unlockLevel"},
      {"avatars.json", [](J& j) { j["avatars"][4]["_id"] = j["avatars"][0]["_id"]; }, "_id"},
      {"names.json", [](J& j) { j["names"].erase(j["names"].size() - 1); }, "406"},
      {"names.json", [](J& j) { j["names"][5] = j["names"][9]; }, "twice"},
      {"names.json", [](J& j) { j["names"][7] = "<b>x</b>"; }, "names[7]"},
      {"names.json", [](J& j) { j["extra"] = true; }, "extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.mentions);
    // A new folder for each case, filled from the shipped files, so no damage carries over to the
    // next.
    testsupport::TempDir dir;
    for (const char* f : {"names.json", "avatars.json", "tiers.json"}) {
      // A case without a damage function leaves its file out; the other two are still written, so
      // the missing file is the only fault.
      if (c.file == std::string(f) && !c.damage) continue;
      J j = Read(f);
      if (c.file == std::string(f)) c.damage(j);
      // The temporary stream closes at the end of this statement, so the file is complete before
      // Load reads it.
      std::ofstream(dir.path() / f) << j.dump();
    }
    auto loaded = game::LeagueAssets::Load(dir.path());
    // A failed ASSERT returns from the whole test, so a case that loads also stops the cases after
    // it.
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error.find(c.file), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.mentions), std::string::npos) << loaded.error;
  }
}

TEST(LeagueAssetsTest, ShippedAssets) {
  auto loaded = game::LeagueAssets::Load(game::AssetsRoot::Get() / "leagues");
  ASSERT_TRUE(loaded) << loaded.error;
  // The shortened name list in the test above relies on this figure: one fewer is the 406 its
  // error mentions.
  EXPECT_EQ(loaded.value.names.size(), 407u);
  EXPECT_EQ(loaded.value.tiers.size(), 6u);
  // Avatars have only a lower bound, while names and tiers are held to exact counts.
  EXPECT_GE(loaded.value.profiles->AvatarCount(), 12);
  for (const auto& t : loaded.value.tiers)
    EXPECT_EQ(t.rankRewards, (std::vector<int>{300, 200, 100}));
}

}  // namespace
}  // namespace leaguetest
