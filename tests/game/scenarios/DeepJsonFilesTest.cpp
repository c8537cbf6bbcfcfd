#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/CameraSettings.h"
#include "game/core/GameSettings.h"
#include "game/puzzle/LevelFile.h"
#include "game/puzzle/LevelStateData.h"
#include "game/puzzle/WormAssets.h"
#include "game/services/TidewellSettingsAsset.h"
#include "sdk/ServicesConfig.h"
#include "tests/game/core/FrameTestFixture.h"

namespace {

using Path = std::filesystem::path;

// `{"<key>": [[[…]]]}` with the arrays `depth` deep: what a damaged or hostile
// file looks like to a reader that recursed once per level.
std::string Nested(const char* key, int depth) {
  return std::string("{\"") + key + "\": " + std::string(depth, '[') + std::string(depth, ']') +
         "}";
}

class DeepJsonFilesTest : public gametest::FrameTest {};

// Each format the game reads, nested 100,000 deep: enough to overflow the stack
// of a reader that copies or prints the value (nlohmann recurses once per
// level). An error naming the file, the safe default, no crash.
TEST_F(DeepJsonFilesTest, AFileNestedThousandsDeepIsAnErrorNamingTheFile) {
  struct Case {
    const char* what;
    const char* fileName;
    const char* key;
    // Reads the file; returns the error it gave (or the log line) or "" on success.
    std::function<std::string(const Path&)> read;
  };
  const Case cases[] = {
      {"level file", "Level_001.json", "worms",
       [](const Path& f) { return game::LoadLevelFile(f).error; }},
      {"level record", "Level_001", "wormDistances",
       [this](const Path&) {
         game::LevelStateData record("Level_001", 3);
         record.movedCount = 2;
         if (record.Load()) return std::string();
         EXPECT_EQ(record.movedCount, 2) << "the record stays as it was";
         // The read's error comes first, then the line that moves the file aside.
         const auto errors = logs.Messages(engine::LogLevel::Error);
         EXPECT_EQ(errors.size(), 2u);
         if (errors.size() > 1) {
           EXPECT_NE(errors[1].find("moved the damaged"), std::string::npos);
         }
         return errors.empty() ? std::string("(nothing logged)") : errors.front();
       }},
      {"services.json", "services.json", "ads",
       [this](const Path& f) {
         const sdk::ServicesConfig c = sdk::ServicesConfig::Load(f);
         EXPECT_EQ(c.ads.mode, sdk::ServiceMode::Fill) << "the defaults";
         const auto errors = logs.Messages(engine::LogLevel::Error);
         return errors.empty() ? std::string("(nothing logged)") : errors.back();
       }},
      {"kit settings asset", "TidewellSettings.json", "Android",
       [](const Path& f) { return game::TidewellSDK::TidewellSettingsAsset::Read(f).error; }},
      {"game settings asset", "GameSettings.json", "levelDatas",
       [](const Path& f) { return game::GameSettings::Load(f, f.parent_path()).error; }},
      {"camera settings asset", "CameraSettings.json", "margin",
       [](const Path& f) { return game::CameraSettings::Load(f).error; }},
      {"worm skins", "skins.json", "skins",
       [](const Path& f) { return game::WormAssets::LoadSkins(f).error; }},
      {"worm tuning", "tuning.json", "tunings",
       [](const Path& f) { return game::WormAssets::LoadTunings(f).error; }},
      {"worm palettes", "palettes.json", "palettes",
       [](const Path& f) { return game::WormAssets::LoadPalettes(f, nullptr).error; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs.Clear();
    const Path file = dataDir / c.fileName;
    testsupport::WriteFile(file, Nested(c.key, 100000));
    const std::string error = c.read(file);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper than 64 arrays and objects at line 1, column"),
              std::string::npos)
        << error;
  }
}

}  // namespace
