// The cross-promotion menu: the settings asset and its refusals, the entries
// (the running game skipped, coming soon last, tags), the store links and
// the open and download events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/services/CrossPromoMenu.h"
#include "game/ui/GameIcons.h"
#include "sdk/CallLog.h"
#include "sdk/LocalDeviceInfo.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::CrossPromoGame;
using game::CrossPromoGameTag;
using game::CrossPromoItem;
using game::CrossPromoMenu;
using game::CrossPromoMenuSettings;

// The repository's settings folder.
std::filesystem::path RepoSettings() {
  // Four steps up from this source file: services, game, tests, then the root that holds assets.
  // Moving the file to another depth means changing the number of steps.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
         "assets" / "settings";
}

// Builds menus from code instead of from a scene, and writes settings files into the fixture's
// asset folder.
class CrossPromoTest : public kittest::KitFixture {
 protected:
  std::filesystem::path Write(const std::string& json) {
    const auto file = assets_.path() / "promo.json";
    // Each call replaces the same promo.json, so load one file before writing the next. The
    // refusal test looks for this file name in the error text.
    testsupport::WriteFile(file, json);
    return file;
  }
  std::vector<std::string> DesignIds() {
    std::vector<std::string> ids;
    for (const auto& r : calls().Records())
      if (r.service == "analytics" && r.name == "design") ids.push_back(r.args["id"]);
    return ids;
  }
  // The menu goes before the settings it registered with.
  void Drop(CrossPromoMenu* menu) {
    // Tests keep the settings as a local variable and the menu holds a pointer to them, so call
    // this before the test returns. The frame run afterwards lets the engine process the destroy
    // while the settings still exist.
    engine::Destroy(&menu->gameObject());
    Frames(1);
  }
  // A menu over `settings`, entries made with an icon, a title and a tag.
  CrossPromoMenu* MakeMenu(CrossPromoMenuSettings& settings) {
    auto* root = engine::GameObject::Create("Menu");
    auto* container = engine::GameObject::Create("Items", &root->transform());
    // The placeholder and the coming soon object are in the container before any entry exists.
    // That lets the tests check that the first gets hidden and the second is moved behind the
    // entries.
    engine::GameObject::Create("Placeholder", &container->transform());
    auto* soon = engine::GameObject::Create("ComingSoon", &container->transform());
    // No entries exist yet when this function returns; the tests run one frame before they read
    // Items().
    auto* menu = root->AddComponent<CrossPromoMenu>();
    menu->settings = &settings;
    // The menu's own root is also the object that is shown and hidden.
    menu->menuObj = root;
    menu->menuItemContainer = container;
    menu->comingSoonObj = soon;
    // Stands in for an item prefab: the menu calls it with the parent to use and gets back an item
    // whose image and text fields are filled.
    menu->menuItemPf = [](engine::Transform& parent) {
      auto* go = engine::GameObject::Create("Item", &parent);
      auto* item = go->AddComponent<CrossPromoItem>();
      item->iconImg =
          engine::GameObject::Create("Icon", &go->transform())->AddComponent<engine::ui::Image>();
      item->titleText =
          engine::GameObject::Create("Title", &go->transform())->AddComponent<engine::ui::Text>();
      auto* tag = engine::GameObject::Create("Tag", &go->transform());
      item->tagImg = tag->AddComponent<engine::ui::Image>();
      // The text sits below the tag image's object, so switching that object off hides both.
      item->tagText = engine::GameObject::Create("TagText", &tag->transform())
                          ->AddComponent<engine::ui::Text>();
      return item;
    };
    return menu;
  }
};

TEST_F(CrossPromoTest, TheShippedAssetLoads) {
  auto loaded = CrossPromoMenuSettings::Load(RepoSettings() / "CrossPromoMenuSettings.json");
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.value.games.size(), 4u);
}

// Each game's icon is one the game draws into the shared atlas (an unknown
// name would show a plain white square), drawn with solid and soft edges.
TEST_F(CrossPromoTest, EveryShippedGameHasAnIconDrawnInCode) {
  // The icons have to be in the shared atlas before the loop asks for them by name.
  game::AddGameIcons();
  auto loaded = CrossPromoMenuSettings::Load(RepoSettings() / "CrossPromoMenuSettings.json");
  ASSERT_TRUE(loaded) << loaded.error;
  engine::ui::SpriteFactory& atlas = engine::ui::SpriteFactory::Default();
  for (const CrossPromoGame& g : loaded.value.games) {
    SCOPED_TRACE(g.title);
    ASSERT_TRUE(atlas.Has(g.icon)) << g.icon;
    const engine::Sprite& s = atlas.Get(g.icon);
    const engine::Image& img = atlas.atlas()->image;
    // uv holds the sprite's corner as a fraction of the atlas, so multiplying by the atlas size
    // gives the pixel: 0.25 in an atlas 512 wide would start at column 128.
    const int x0 = static_cast<int>(s.uv.x * img.width), y0 = static_cast<int>(s.uv.y * img.height);
    int solid = 0, clear = 0, partial = 0;
    for (int y = 0; y < static_cast<int>(s.size.y); ++y)
      for (int x = 0; x < static_cast<int>(s.size.x); ++x) {
        // The fourth byte of a pixel is its alpha. Each comparison below adds 0 or 1, so a pixel
        // lands in exactly one of the three counters.
        const uint8_t a = img.Pixel(x0 + x, y0 + y)[3];
        solid += a == 255;
        clear += a == 0;
        partial += a > 0 && a < 255;
      }
    // A filled square would have solid pixels only; demanding clear and partly covered ones as
    // well proves a drawn shape with soft edges.
    EXPECT_GT(solid, 0);
    EXPECT_GT(clear, 0);
    EXPECT_GT(partial, 0);
  }
}

TEST_F(CrossPromoTest, ABadAssetIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // One row per kind of refusal: an unknown key, a missing field, a colon in the title and a tag
  // outside the known set. The title becomes part of a design event id, where colons separate the
  // parts.
  const Case cases[] = {
      {R"({"games": [], "extra": 1})", "extra"},
      {R"({"games": [{"title": "A", "androidBundleID": "a.b", "iosAppID": "1", "tag": "None"}]})",
       "icon"},
      {R"({"games": [{"title": "A:B", "androidBundleID": "a.b", "iosAppID": "1", "icon": "Star",
                      "tag": "None"}]})",
       "title"},
      {R"({"games": [{"title": "A", "androidBundleID": "a.b", "iosAppID": "1", "icon": "Star",
                      "tag": "Racing"}]})",
       "tag"},
  };
  for (const Case& c : cases) {
    auto loaded = CrossPromoMenuSettings::Load(Write(c.json));
    ASSERT_FALSE(loaded) << c.json;
    // Both names must appear in the message, so that whoever edits the asset can find the mistake
    // from the log alone.
    EXPECT_NE(loaded.error.find("promo.json"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.field), std::string::npos) << loaded.error;
  }
}

TEST_F(CrossPromoTest, TheMenuSkipsTheRunningGameAndEndsWithComingSoon) {
  Install();
  CrossPromoMenuSettings settings;
  // The second entry carries the identifier of the running application, so four games give three
  // items and Pebble Dash moves up to index 1.
  settings.games = {
      {"Knot Garden", "com.fernhollow.knotgarden", "1", "Star", CrossPromoGameTag::Puzzle},
      {"Us", sdk::LocalDeviceInfo::kApplicationIdentifier, "2", "Star", CrossPromoGameTag::None},
      {"Pebble Dash", "com.fernhollow.pebbledash", "3", "Gem", CrossPromoGameTag::Arcade},
      {"Lantern Bay", "com.fernhollow.lanternbay", "4", "Heart", CrossPromoGameTag::None}};
  CrossPromoMenu* menu = MakeMenu(settings);
  Frames(1);
  ASSERT_EQ(menu->Items().size(), 3u);
  EXPECT_EQ(menu->Items()[0]->titleText->text(), "Knot Garden");
  EXPECT_EQ(menu->Items()[1]->titleText->text(), "Pebble Dash");
  // Arcade shows its name in the second colour; None hides the tag.
  EXPECT_TRUE(menu->Items()[1]->tagImg->gameObject().activeSelf());
  EXPECT_EQ(menu->Items()[1]->tagText->text(), "Arcade");
  EXPECT_EQ(menu->Items()[1]->tagImg->color(), menu->Items()[1]->tagColorB);
  EXPECT_EQ(menu->Items()[0]->tagImg->color(), menu->Items()[0]->tagColorA);
  EXPECT_FALSE(menu->Items()[2]->tagImg->gameObject().activeSelf());
  // Coming soon was created before the items, so being the last child shows that the menu moved
  // it.
  engine::Transform& items = menu->menuItemContainer->transform();
  EXPECT_EQ(items.GetChild(items.childCount() - 1), &menu->comingSoonObj->transform());
  EXPECT_FALSE(items.GetChild(0)->gameObject().activeSelf()) << "the placeholder";
  EXPECT_FALSE(menu->menuObj->activeSelf());

  // Opening reports and shows.
  game::CrossPromoOpenMenuButton button;
  // The button knows nothing but the settings; it reaches the menu because the menu registered
  // itself there. The menu must therefore have been set up first.
  button.settings = &settings;
  button.OnOpenMenuButton();
  EXPECT_TRUE(menu->menuObj->activeSelf());
  EXPECT_EQ(DesignIds(), std::vector<std::string>{"zevavuvi:open"});
  Drop(menu);
}

TEST_F(CrossPromoTest, AnEmptyListShowsOnlyComingSoon) {
  Install();
  // The list of games stays empty, which is a valid state: no items are made and coming soon stays
  // visible.
  CrossPromoMenuSettings settings;
  CrossPromoMenu* menu = MakeMenu(settings);
  Frames(1);
  EXPECT_TRUE(menu->Items().empty());
  EXPECT_TRUE(menu->comingSoonObj->activeSelf());
  Drop(menu);
}

TEST_F(CrossPromoTest, ADownloadReportsTheTitleAndOpensTheStorePageOfAValidId) {
  Install();
  CrossPromoMenuSettings settings;
  // One usable bundle id, one with a space and one with a slash. The titles with spaces also show
  // that spaces are removed for the event id: "Two Words" is reported as getTwoWords.
  settings.games = {{"Two Words", "com.fernhollow.twowords", "1", "Star", CrossPromoGameTag::None},
                    {"Bad Id", "com.fern hollow", "2", "Star", CrossPromoGameTag::None},
                    {"Slash", "com/fernhollow", "3", "Star", CrossPromoGameTag::None}};
  CrossPromoMenu* menu = MakeMenu(settings);
  Frames(1);
  ASSERT_EQ(menu->Items().size(), 3u);
  for (const auto& item : menu->Items()) item->OnDownloadButton();
  EXPECT_EQ(DesignIds(), (std::vector<std::string>{"zevavuvi:getTwoWords", "zevavuvi:getBadId",
                                                   "zevavuvi:getSlash"}));
  // Three reports but a single opened page: the download is reported even when the id is refused,
  // and only the valid id reaches the device.
  ASSERT_EQ(Count("device", "openURL"), 1u);
  // %3D is the encoded equals sign, which keeps utm_source and its value together inside the one
  // referrer parameter.
  EXPECT_EQ(calls().Last("device", "openURL")->args["url"],
            "market://details?id=com.fernhollow.twowords&referrer=utm_source%3DZevAvuviWormTangle");
  EXPECT_TRUE(logs_.Contains("Invalid Android Bundle ID: com.fern hollow"));
  EXPECT_TRUE(logs_.Contains("Invalid Android Bundle ID: com/fernhollow"));
  Drop(menu);
}

}  // namespace
