/*
 * Checks which background picture is shown after a level load or a purchase in the shop, and when
 * the matching text colour is announced. Each test writes a name under "background_skin", triggers
 * a load by hand, and then compares the top colour of the picture shown with the BackgroundChanged
 * events collected by the fixture. The two are checked apart because the picture can change
 * without an event. The last test covers only the arithmetic that fits a picture to a view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "game/core/AssetsRoot.h"
#include "game/core/EventHub.h"
#include "game/economy/BackgroundSetter.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "sdk/IAnalytics.h"
#include "tests/game/economy/EconomyFixture.h"

using game::BackgroundSetter;

namespace {

class BackgroundSetterTest : public economytest::EconomyTest {
 protected:
  BackgroundSetterTest() {
    engine.AddModule<engine::RenderSystem>();
    services->analytics().Initialize();
    game::CosmeticCatalog::LoadCurrent(game::AssetsRoot::Get() / "cosmetics");
    hub = Make<game::EventHub>("EventHub");
    // The listener is in place before the setter is made, so an event raised from its very start
    // would be recorded too.
    Own(hub->BackgroundChanged.AddListener([this](bool white) { events.push_back(white); }));
    setter = Make<BackgroundSetter>("BackgroundSetter");
  }
  void Own(engine::Subscription s) { subs.push_back(std::move(s)); }
  // Calls the setter directly with a bare level. Null challenge data makes it an ordinary level,
  // whatever the type and numbers in `data` say.
  void Load(bool challenge) {
    game::ChallengeLevelData data(game::ChallengeLevelType::Time, 1, 11);
    auto level = std::make_shared<game::Level>(nullptr, challenge ? &data : nullptr);
    setter->OnLevelLoaded(level.get());
  }
  // Red and green of the top colour as 0 to 255, or "none" without a picture. Adding 0.5 before
  // the cast rounds to the nearest whole number, so a channel stored as 20/255 can't come out as
  // 19 through float error.
  std::string ShownTop() const {
    if (!setter->Shown()) return "none";
    const glm::vec4 c = setter->Shown()->top;
    return std::to_string(static_cast<int>(c.r * 255 + 0.5f)) + "," +
           std::to_string(static_cast<int>(c.g * 255 + 0.5f));
  }

  game::EventHub* hub = nullptr;
  BackgroundSetter* setter = nullptr;
  std::vector<bool> events;
  // Declared after `events`, so it is destroyed before the list the listener writes to.
  std::vector<engine::Subscription> subs;
};

TEST_F(BackgroundSetterTest, ALevelLoadShowsTheStoredBackgroundAndTellsTheTextColour) {
  store.SetString("background_skin", "Night");
  Load(false);
  ASSERT_TRUE(setter->Shown());
  EXPECT_EQ(ShownTop(), "20,26");  // #141a3c
  EXPECT_TRUE(setter->IsWhite());
  EXPECT_EQ(events, std::vector<bool>{true});
  EXPECT_EQ(Designs("cosmetics:level_001:background:Night"), 1u);
  ASSERT_NE(engine::RenderSystem::Current(), nullptr);
  EXPECT_EQ(engine::RenderSystem::Current()->backgroundPicture(), setter->ShownTexture());
}

TEST_F(BackgroundSetterTest, EquippingInTheShopShowsAtOnceButRecoloursAtTheNextLoad) {
  auto* night = dynamic_cast<game::BackgroundShopItem*>(
      game::CosmeticCatalog::Current().Find("Background", "Night"));
  // Null if the entry is missing or is of another item type; either way the test has to stop
  // before using it.
  ASSERT_NE(night, nullptr);
  night->EquipSkin();
  EXPECT_EQ(ShownTop(), "20,26");
  EXPECT_EQ(store.GetString("background_skin"), "Night");
  // The picture and the stored name have already changed here, but the text colour is only
  // announced by the load that follows.
  EXPECT_TRUE(events.empty());
  Load(false);
  EXPECT_EQ(events, std::vector<bool>{true});
}

TEST_F(BackgroundSetterTest, AnEmptyNameClearsAndAnUnknownNameKeepsThePicture) {
  store.SetString("background_skin", "Sky");
  Load(false);
  // Forgets the event of the Sky load, so that the checks below see only what the later loads
  // raise.
  events.clear();
  store.SetString("background_skin", "Gone");
  Load(false);
  EXPECT_EQ(ShownTop(), "191,230") << "unchanged";
  EXPECT_TRUE(events.empty());
  store.SetString("background_skin", "");
  Load(false);
  EXPECT_FALSE(setter->Shown());
  EXPECT_EQ(engine::RenderSystem::Current()->backgroundPicture(), nullptr);
  EXPECT_TRUE(events.empty());
}

TEST_F(BackgroundSetterTest, WithoutABackgroundTabThePictureIsClearedAndNothingIsRaised) {
  // A catalogue read from an empty directory has no Background tab, so even a name that is
  // normally valid finds nothing.
  testsupport::TempDir empty;
  game::CosmeticCatalog::LoadCurrent(empty.path());
  store.SetString("background_skin", "Night");
  Load(false);
  EXPECT_FALSE(setter->Shown());
  EXPECT_TRUE(events.empty());
  game::CosmeticCatalog::LoadCurrent(game::AssetsRoot::Get() / "cosmetics");
}

TEST_F(BackgroundSetterTest, AChallengeLevelShowsItsPictureOrKeepsTheOneShown) {
  store.SetString("background_skin", "Sky");
  Load(false);
  events.clear();
  Load(true);  // no challenge picture: unchanged, nothing raised
  EXPECT_EQ(ShownTop(), "191,230");
  EXPECT_TRUE(events.empty());
  game::BackgroundLook challenge;
  challenge.top = {1.0f, 0.0f, 0.0f, 1.0f};
  // With a picture of its own the challenge level wins over the stored Sky: pure red gives
  // "255,0", and one event with false.
  setter->challengeBackground = challenge;
  Load(true);
  EXPECT_EQ(ShownTop(), "255,0");
  EXPECT_FALSE(setter->IsWhite());
  EXPECT_EQ(events, std::vector<bool>{false});
}

TEST_F(BackgroundSetterTest, TheFirstBackgroundBG0IsNeverReportedInAnyCase) {
  for (const char* name : {"BG_0", "bg_0", "Bg_0"}) {
    store.SetString("background_skin", name);
    Load(false);
  }
  size_t reported = 0;
  // The name is compared first, as only design records are sure to be read for a text "id".
  // Matching ":background:" alone catches a report under any spelling of the name.
  for (const auto& r : services->calls().Records())
    if (r.name == "design" &&
        r.args["id"].get<std::string>().find(":background:") != std::string::npos)
      ++reported;
  EXPECT_EQ(reported, 0u);
}

TEST_F(BackgroundSetterTest, ANullEntryOfTheTabIsSkippedBySearch) {
  auto* tab = game::CosmeticCatalog::Current().FindTab("Background");
  ASSERT_NE(tab, nullptr);
  // Placed at the front, so that a search from the start meets the null before it can reach Night.
  tab->skinGroups[0].items.insert(tab->skinGroups[0].items.begin(), nullptr);
  tab->OnEnable();
  store.SetString("background_skin", "Night");
  Load(false);
  EXPECT_EQ(ShownTop(), "20,26");
  game::CosmeticCatalog::LoadCurrent(game::AssetsRoot::Get() / "cosmetics");
}

TEST_F(BackgroundSetterTest, APictureFillsTheViewUndistortedAboutItsMiddle) {
  // A tall picture on a wide view shows its middle band; on a taller view, its middle columns.
  const glm::vec4 wide = engine::CoverUvRect(270, 480, 960, 540);
  EXPECT_FLOAT_EQ(wide.x, 0.0f);
  EXPECT_FLOAT_EQ(wide.z, 1.0f);
  // The rectangle holds the low corner in x, y and the high corner in z, w. Filling 960 wide
  // scales the picture by 960/270 to about 1707 high, of which 540 fit: a share of 0.316. Times
  // 480/270 that is 0.5625, the view's own height to width.
  EXPECT_NEAR((wide.w - wide.y) * 480.0f / 270.0f, 540.0f / 960.0f, 1e-5f);
  const glm::vec4 tall = engine::CoverUvRect(270, 480, 540, 1200);
  EXPECT_FLOAT_EQ(tall.y, 0.0f);
  EXPECT_NEAR((tall.z - tall.x) * 270.0f / 480.0f, 540.0f / 1200.0f, 1e-5f);
  // The cut is the same on both sides: the height sets a scale of 2.5, the picture becomes 675
  // wide and 540 of it show, so x is 0.1 and z is 0.9.
  EXPECT_NEAR(tall.x + tall.z, 1.0f, 1e-6f);
}

}  // namespace
