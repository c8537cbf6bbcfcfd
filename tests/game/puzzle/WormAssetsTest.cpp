// The worm data under assets/worms: the shipped files, and bad files.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/puzzle/WormAssets.h"
#include "game/services/TwResources.h"
#include "tests/support/TestSupport.h"

namespace {

using game::WormAssets;

// Skins are compared by position, so the same skins in another order in the file would fail too.
TEST(WormAssets, ShippedFilesLoadCleanAndMatchTheDefaults) {
  // The capture starts before the load, since the check below is about what loading logs.
  engine::LogCapture logs;
  const auto dir = game::TidewellSDK::TwResources::AssetsRoot() / "worms";
  const WormAssets shipped = WormAssets::Load(dir);
  EXPECT_FALSE(logs.Contains("WORMS", engine::LogLevel::Warn)) << dir;
  const WormAssets defaults = WormAssets::Defaults();
  // This must be an ASSERT: the loop uses one index for both lists, and a shorter list of defaults
  // would be read past its end.
  ASSERT_EQ(shipped.skins.size(), defaults.skins.size());
  for (size_t i = 0; i < shipped.skins.size(); ++i) {
    EXPECT_EQ(shipped.skins[i].name, defaults.skins[i].name);
    EXPECT_EQ(shipped.skins[i].builder, defaults.skins[i].builder);
    EXPECT_EQ(shipped.skins[i].palette, defaults.skins[i].palette);
  }
  EXPECT_EQ(shipped.palettes, defaults.palettes);
  EXPECT_EQ(shipped.namedColors, defaults.namedColors);
  EXPECT_FLOAT_EQ(shipped.Tuning("default").coinDelay, 0.33f);
  EXPECT_FLOAT_EQ(shipped.Tuning("default").bumpCurve.Evaluate(0.3f), 1.0f);
}

// Both limits are strict and apply to each colour by itself. For example (1, 0.4, 0.4) has
// saturation 0.6 and value 1 and passes, while (1, 0.5, 0.5) has saturation exactly 0.5 and fails.
TEST(WormAssets, PalettesAreBrightAndSaturated) {
  for (const auto& [name, colors] : WormAssets::Defaults().palettes)
    for (const glm::vec4& c : colors) {
      float h = 0, s = 0, v = 0;
      engine::RgbToHsv(c, &h, &s, &v);
      EXPECT_GT(s, 0.5f) << name;
      EXPECT_GT(v, 0.6f) << name;
    }
}

struct BadFile {
  const char* file;
  const char* text;
  const char* message;  // part of the logged line
};

class BadWormFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadWormFile, IsNamedAndReplacedByDefaults) {
  testsupport::TempDir dir;
  const BadFile& c = GetParam();
  // Only this one file is written, so the others are missing from the same load and may log errors
  // of their own. The checks below therefore look for the expected text anywhere in the log and do
  // not count errors.
  testsupport::WriteFile(dir / c.file, c.text);
  engine::LogCapture logs;
  const WormAssets a = WormAssets::Load(dir.path());
  EXPECT_TRUE(logs.Contains((dir / c.file).string(), engine::LogLevel::Error));
  EXPECT_TRUE(logs.Contains(c.message, engine::LogLevel::Error));
  // Every part still has something to build worms with.
  EXPECT_FALSE(a.skins.empty());
  EXPECT_FALSE(a.Palette("candy").empty());
  // The default speed has to survive the row that gives "fast" as the speed, as well as the rows
  // where tuning.json is not there at all.
  EXPECT_FLOAT_EQ(a.Tuning("default").speed, 10.0f);
}

// Field paths join keys and array positions with slashes, counting from 0, so skins/0/pallete is a
// key of the first skin. The last row stops right after a colon and cannot be parsed, so it
// expects only the file name and not the parser's wording.
INSTANTIATE_TEST_SUITE_P(
    Table, BadWormFile,
    ::testing::Values(
        BadFile{"skins.json", R"({"format":1,"skins":[{"name":"A","pallete":"candy"}]})",
                "field 'skins/0/pallete': unknown key"},
        BadFile{"skins.json", R"({"format":1,"skins":[{"name":"A"},{"name":"A"}]})",
                "listed twice"},
        BadFile{"skins.json", R"({"format":1,"skins":[{"name":"A","bodyRadius":3}]})",
                "skins/0/bodyRadius"},
        BadFile{"tuning.json", R"({"format":1,"tunings":{"default":{"speed":"fast"}}})",
                "field 'tunings/default/speed': expected a number"},
        BadFile{"tuning.json", R"({"format":1,"tunings":{"default":{"bumpCurve":[[0]]}}})",
                "tunings/default/bumpCurve"},
        BadFile{"palettes.json", R"({"format":1,"palettes":{"candy":["red"]}})",
                "palettes/candy/0"},
        BadFile{"palettes.json", R"({"format":2,"palettes":{}})", "field 'format'"},
        BadFile{"palettes.json", R"({"format":1,"palettes":)", "palettes.json"}));

TEST(WormAssets, MissingFilesAreNamed) {
  testsupport::TempDir dir;
  engine::LogCapture logs;
  const WormAssets a = WormAssets::Load(dir.path());
  EXPECT_TRUE(logs.Contains("skins.json: the file is missing", engine::LogLevel::Error));
  EXPECT_EQ(a.skins.size(), WormAssets::Defaults().skins.size());
}

TEST(WormAssets, ForcedColoursByNameOrHex) {
  const WormAssets a = WormAssets::Defaults();
  glm::vec4 c;
  // The key in namedColors is "red", so the lookup must not depend on case.
  EXPECT_TRUE(a.ResolveColor("Red", &c));
  EXPECT_EQ(c, a.namedColors.at("red"));
  EXPECT_TRUE(a.ResolveColor("blue_worm", &c));
  EXPECT_TRUE(a.ResolveColor("#102030", &c));
  EXPECT_FALSE(a.ResolveColor("plaid", &c));
  // The capture starts only here, so the warning has to come from ForceMaterial and not from the
  // failed ResolveColor above. An unknown name still yields a material, which carries that name.
  engine::LogCapture logs;
  EXPECT_EQ(a.ForceMaterial("plaid")->name(), "plaid");
  EXPECT_TRUE(logs.Contains("plaid", engine::LogLevel::Warn));
}

}  // namespace
