// The cross-promotion menu from the home screen, as a player finds it: the
// shipped list without the running game, coming soon last, and a download
// that opens the store page.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/screens/MainGameLoop.h"
#include "game/services/CrossPromoMenu.h"
#include "sdk/CallLog.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

// Walks one path from play to the home screen, into the menu and through one download, reading the
// recorded analytics and device calls after each step. Each lookup leans on the step before it, so
// the guards are ASSERTs: the item checks would read freed or null pointers if the menu had not
// opened.
TEST(CrossPromoScenario, TheHomeScreenOpensTheMenuOfOurOtherGames) {
  HarnessOptions options;
  options.prefs = {{"level_", 12}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  // The state is changed directly, so no level has to be won to reach the home screen.
  game.Loop()->ChangeState(game::GameState::HomeScreen);
  ASSERT_TRUE(TapButton(game, "CrossPromoOpenMenuButton", 1200));
  game.RunFrames(2);
  auto* menu = engine::FindObjectOfType<game::CrossPromoMenu>();
  ASSERT_NE(menu, nullptr) << "the menu did not open";
  EXPECT_TRUE(menu->menuObj->activeSelf());
  ASSERT_EQ(menu->Items().size(), 3u) << "three games, ours left out";
  EXPECT_EQ(menu->Items()[0]->titleText->text(), "Knot Garden");
  engine::Transform& items = menu->menuItemContainer->transform();
  // Child order decides the place on screen, so the last child, at index childCount() - 1, must be
  // the coming-soon entry.
  EXPECT_EQ(items.GetChild(items.childCount() - 1), &menu->comingSoonObj->transform());
  // Last returns the newest design event, so this has to be read before the download below records
  // its own.
  EXPECT_EQ(game.Calls().Last("analytics", "design")->args["id"], "zevavuvi:open");

  menu->Items()[0]->OnDownloadButton();
  EXPECT_EQ(game.Calls().Last("analytics", "design")->args["id"], "zevavuvi:getKnotGarden");
  EXPECT_EQ(game.Calls().Count("device", "openURL"), 1u);
  // Each error logged during the whole run becomes a failure of its own, with its text shown.
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    ADD_FAILURE() << line;
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST(CrossPromoScenario, ADamagedListIsReportedAtTheStartAndOnlyComingSoonIsShown) {
  HarnessOptions options;
  options.levels = std::vector{
      GameHarness::MakeLevel("Level_A", {GameHarness::StraightWorm({0, 0, 0}, {0, 1, 0}, 3)})};
  options.editAssets = [](const std::filesystem::path& assets) {
    // The JSON itself is well formed and the list holds this single entry, so the refusal comes
    // from the title's value and leaves no items.
    testsupport::WriteFile(assets / "settings" / "CrossPromoMenuSettings.json",
                           R"({"games": [{"title": "Bad: Title", "androidBundleID": "a.b",
                                "iosAppID": "1", "icon": "Star", "tag": "None"}]})");
  };
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  bool reported = false;
  // Both words must stand in the same line; two separate errors, one with the file and one with
  // the field, would not count.
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    reported |= line.find("CrossPromoMenuSettings.json") != std::string::npos &&
                line.find("title") != std::string::npos;
  EXPECT_TRUE(reported) << "the file and the field are named";
  // This test never opens the menu, unlike the one above, hence the extra true in the lookup.
  auto* menu = engine::FindObjectOfType<game::CrossPromoMenu>(true);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->Items().empty());
  EXPECT_TRUE(menu->comingSoonObj->activeSelf());
}

}  // namespace
}  // namespace gametest
