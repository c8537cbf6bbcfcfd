/*
 * Checks the timing of the screen that presents a newly unlocked item: fade in, then a burst, then
 * closing on a tap. Each test drives the built screen directly, steps the engine by fixed frames,
 * and reads the burst image's scale to tell which stage has been reached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/CosmeticTabFile.h"
#include "game/core/GameContext.h"
#include "game/economy/ShopItemData.h"
#include "game/screens/UnlockScreen.h"
#include "game/ui/GameIcons.h"

namespace {

class UnlockScreenTest : public ::testing::Test {
 protected:
  // Icons are added before the screen is built, and one frame runs so that tests start from a
  // settled, hidden screen.
  UnlockScreenTest() {
    game::AddGameIcons();
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    screen = game::UnlockScreen::Build(engine::ui::RectTransform::Of(*canvas));
    engine.RunFrames(1);
  }
  std::shared_ptr<game::ShopItemData> Item(game::CosmeticKind kind) {
    game::CosmeticItemRecord r;
    r.itemName = "Thing";
    r.price = 10;
    return game::ShopItemData::FromRecord(kind, r);
  }
  float Burst() const { return screen->burstImg->transform().localScale().x; }
  // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.25 s is 15 frames.
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

  game::GameContext context;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  game::UnlockScreen* screen = nullptr;
};

TEST_F(UnlockScreenTest, NoItemChangesNothing) {
  screen->DoUnlockItem(nullptr);
  Seconds(0.5);
  EXPECT_FALSE(screen->mainContainer->activeSelf());
  EXPECT_FALSE(screen->graphicRaycaster->blocksRaycasts());
  EXPECT_EQ(Burst(), 0.0f);
}

TEST_F(UnlockScreenTest, AnUnlockFadesInThenBurstsAndATapClosesIt) {
  auto trail = Item(game::CosmeticKind::Trail);
  screen->DoUnlockItem(trail.get());
  EXPECT_TRUE(screen->mainContainer->activeSelf());
  EXPECT_TRUE(screen->graphicRaycaster->blocksRaycasts());
  EXPECT_EQ(screen->unlockedItemIcon->sprite()->name, "TrailIcon");
  Seconds(0.2);
  EXPECT_EQ(Burst(), 0.0f) << "the burst waits for the fade";
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Burst(), 1.0f);
  screen->OnClickedButton();
  EXPECT_FALSE(screen->graphicRaycaster->blocksRaycasts()) << "at once";
  Seconds(0.6);
  EXPECT_EQ(Burst(), 0.0f);
}

TEST_F(UnlockScreenTest, TwoUnlocksInARowReplaceTheIconAndRestartTheFade) {
  auto skin = Item(game::CosmeticKind::Skin);
  auto background = Item(game::CosmeticKind::Background);
  screen->DoUnlockItem(skin.get());
  Seconds(0.25);
  screen->DoUnlockItem(background.get());
  EXPECT_EQ(screen->unlockedItemIcon->sprite()->name, "BackgroundIcon");
  // This is 0.25 + 0.2 = 0.45 s after the first unlock. The last check shows that 0.45 s is enough
  // for a full burst, so a scale of 0 means the fade was restarted.
  Seconds(0.2);
  EXPECT_EQ(Burst(), 0.0f) << "the second fade started again";
  Seconds(0.25);
  EXPECT_FLOAT_EQ(Burst(), 1.0f);
}

}  // namespace
