// The power-ups drawn by the real backend in a hidden window: the play
// screen's row (charges, a price, an ad badge and locks) and the vacuum
// sliding in and sucking up worms.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/puzzle/powerups/VacuumPowerUpController.h"
#include "game/screens/PowerUpButton.h"
#include "game/ui/UIStyle.h"
#include "tests/game/gl/GameScreenshotTest.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"

namespace {

using gametest::At;
using gametest::Near;

using gametest::Shot;

// The share of grid points inside `object`'s box that show `color`.
float ShareIn(const engine::Image& img, const engine::GameObject& object, glm::vec4 color) {
  const engine::ui::Rect r = engine::ui::RectTransform::Of(object)->screenRect();
  int hits = 0, samples = 0;
  for (float fy = 0.2f; fy <= 0.81f; fy += 0.1f)
    for (float fx = 0.2f; fx <= 0.81f; fx += 0.1f) {
      const int x = static_cast<int>(r.x + r.width * fx), y = static_cast<int>(r.y + r.height * fy);
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      ++samples;
      if (Near(At(img, x, y), color, 14)) ++hits;
    }
  return samples ? static_cast<float>(hits) / static_cast<float>(samples) : 0.0f;
}

// The vacuum's red body, lit from any side.
int Red(const engine::Image& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      if (p[0] > 150 && p[1] < 110 && p[2] < 120 && p[0] > p[1] * 2) ++n;
    }
  return n;
}

game::PowerUpButton* ButtonOf(const char* asset) {
  for (auto* b : engine::FindObjectsOfType<game::PowerUpButton>(true))
    if (b->powerUp && b->powerUp->Name() == asset) return b;
  return nullptr;
}

gametest::HarnessOptions Level(int playerLevel) {
  gametest::HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 8; ++i)
    worms.push_back(gametest::GameHarness::StraightWorm(
        {-7.0f + 2.0f * static_cast<float>(i), 1.0f, 0}, {0, 1, 0}));
  o.levels = std::vector{gametest::GameHarness::MakeLevel("Level_PowerUpShots", worms)};
  o.prefs = {{"level_", playerLevel}};
  return o;
}

using PowerUpsScreenshot = gametest::GameScreenshotTest;

TEST_F(PowerUpsScreenshot, TheRowShowsChargesAPriceAnAdBadgeAndLocks) {
  // Level 16: the vacuum and the hand are still locked.
  Boot(Level(16));
  ASSERT_TRUE(game_->RunUntilPlaying());
  // Extra moves spent: with 100 coins its price shows; the hint spent with no
  // coins left shows the ad badge; the double release keeps its charge.
  game_->Store().SetInt("powerup_ExtraMoves", 0);
  game_->Store().SetInt("powerup_Hint", 0);
  game::CoinManager::Instance()->SetCoinCount(100);
  for (const char* name : {"ExtraMoves", "Hint", "DoubleRelease", "Vacuum", "PickUp"})
    ButtonOf(name)->UpdateUI();
  game_->RunSeconds(0.5);
  engine::Image priced = Shot(*window, "powerups_row_price");
  EXPECT_GT(ShareIn(priced, *ButtonOf("ExtraMoves")->priceObj, game::UIStyle::kCoin), 0.2f);
  EXPECT_GT(ShareIn(priced, *ButtonOf("DoubleRelease")->counterObj, game::UIStyle::kGo), 0.4f);
  for (const char* locked : {"Vacuum", "PickUp"}) {
    SCOPED_TRACE(locked);
    EXPECT_GT(ShareIn(priced, *ButtonOf(locked)->lockObj, game::UIStyle::kDisabled), 0.4f);
  }
  game::CoinManager::Instance()->SetCoinCount(0);
  ButtonOf("Hint")->UpdateUI();
  game_->RunSeconds(0.2);
  engine::Image ad = Shot(*window, "powerups_row_ad");
  EXPECT_GT(ShareIn(ad, *ButtonOf("Hint")->adIcon, game::UIStyle::kOffer), 0.2f);
  EXPECT_TRUE(ButtonOf("Hint")->adIcon->activeInHierarchy());
}

TEST_F(PowerUpsScreenshot, TheVacuumSlidesInAndTakesWorms) {
  Boot(Level(20));
  ASSERT_TRUE(game_->RunUntilPlaying());
  game_->RunSeconds(0.3);
  engine::Image before = Shot(*window, "vacuum_before");
  const int redBefore = Red(before);
  game::PowerUpCollection::Shared().Find("Vacuum")->Activate();
  game_->RunSeconds(0.9);  // slid in, the first worms on their way
  auto* vacuum = engine::FindObjectOfType<game::VacuumPowerUpController>();
  ASSERT_NE(vacuum, nullptr);
  ASSERT_TRUE(vacuum->InUse());
  engine::Image during = Shot(*window, "vacuum_in_use");
  EXPECT_GT(Red(during), redBefore + during.width * during.height / 100)
      << "the red vacuum body covers a good part of the view";
  ASSERT_TRUE(game_->RunUntil([&] { return !vacuum->InUse(); }, 900));
  game_->RunSeconds(0.3);
  engine::Image after = Shot(*window, "vacuum_after");
  EXPECT_LT(Red(after), redBefore + after.width * after.height / 400) << "slid away";
}

}  // namespace
