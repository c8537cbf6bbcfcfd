/*
 * Boots from asset folders on disk to check that the playmate characters are read during Boot,
 * before any scene is registered. One test uses the repository's own assets, the other a temporary
 * copy with one broken file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/challenges/playmate/FriendshipCharacters.h"
#include "game/scenes/Boot.h"
#include "tests/game/core/FrameTestFixture.h"
#include "tests/support/TestSupport.h"

using namespace game;

namespace {

// Four steps up from this source file: scenes, game, tests, then the repository's root.
const std::filesystem::path kRepoAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
    "assets";

using PlaymateBoot = gametest::FrameTest;

TEST_F(PlaymateBoot, TheShippedCharactersAreReadAtBoot) {
  ASSERT_TRUE(Boot(engine, {kRepoAssets}));
  EXPECT_EQ(FriendshipCharacters::Shared().configs.size(), 6u);
}

TEST_F(PlaymateBoot, ABadCharacterAssetStopsTheBootWithOneLine) {
  testsupport::TempDir assets;
  // Real assets are copied for the rest, so that the character file is what stops the boot.
  for (const char* dir : {"settings", "levels", "worms", "rewards"})
    std::filesystem::copy(kRepoAssets / dir, assets.path() / dir,
                          std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(assets.path() / "challenges");
  // The extra field "colour" is what the reader must reject and name in its error.
  testsupport::WriteFile(assets.path() / "challenges" / "playmate_characters.json",
                         R"({"format": 1, "buttons": 5, "wormColors": [], "characters": [],
                             "colour": 1})");
  BootResult r = Boot(engine, {assets.path()});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("playmate_characters.json: field 'colour'"), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  EXPECT_FALSE(engine.scenes().IsRegistered("Start"));
}

}  // namespace
