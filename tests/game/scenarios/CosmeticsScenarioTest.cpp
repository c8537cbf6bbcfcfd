// The cosmetics through the player's own path: the Skins button, the shop's
// tabs and cards, the ad button, closing during play, and a restart; and the
// trails behind tapped worms over a level's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/economy/BackgroundSetter.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/GemManager.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/SkinShop.h"
#include "game/economy/TrailController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::GameState;
using H = GameHarness;

int64_t Gems() {
  return game::GemManager::Instance()->GemCount();
}

size_t Loads(const GameHarness& game) {
  return static_cast<size_t>(
      std::count(game.StateTrace().begin(), game.StateTrace().end(), GameState::LevelLoading));
}

std::string WornSkin(GameHarness& game) {
  game::Level* level = game.CurrentLevel();
  return level && !level->WormTemplates().empty() ? level->WormTemplates().front()->name() : "";
}

TEST(CosmeticsScenario, ABuyerWearsOneItemOfEachKindAndKeepsThemAcrossARestart) {
  GameHarness game({.levels = std::vector{H::SixFreeWorms("Level_A"), H::SixFreeWorms("Level_B")}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_FALSE(game::ABTestManager::CurrencyTest.IsControlGroup()) << "gems are in force";
  EXPECT_EQ(WornSkin(game), "Worm_Classic");

  // Opened and closed with nothing changed: the level plays on.
  const size_t firstLoads = Loads(game);
  ASSERT_TRUE(TapButton(game, "SkinsButton"));
  ASSERT_TRUE(TapButton(game, "ShopCloseButton"));
  game.RunFrames(5);
  EXPECT_EQ(Loads(game), firstLoads);
  EXPECT_FALSE(game::SkinShop::Instance()->IsOpen());

  ASSERT_TRUE(TapButton(game, "SkinsButton"));
  game.RunFrames(2);
  ASSERT_TRUE(game::SkinShop::Instance()->IsOpen());
  ASSERT_TRUE(TapButton(game, "Card_Stripes"));  // 150 gems
  game.RunFrames(2);
  EXPECT_EQ(Gems(), 150);
  ASSERT_TRUE(TapButton(game, "TrailsTab"));
  ASSERT_TRUE(TapButton(game, "Card_Sparkle"));  // 100 gems
  game.RunFrames(2);
  EXPECT_EQ(Gems(), 50);
  // The ad button pays 300 gems by a blast.
  ASSERT_TRUE(TapButton(game, "ShopAdButton"));
  ASSERT_TRUE(game.RunUntil([] { return Gems() == 350; }, 900));
  ASSERT_TRUE(TapButton(game, "BackgroundTab"));
  ASSERT_TRUE(TapButton(game, "Card_Night"));  // 300 gems
  game.RunFrames(2);
  EXPECT_EQ(Gems(), 50);
  EXPECT_EQ(game.Store().GetString("worm_skin_"), "Stripes");
  EXPECT_EQ(game.Store().GetString("trail_skin"), "Sparkle");
  EXPECT_EQ(game.Store().GetString("background_skin"), "Night");
  // A rank item reads its rank and stays locked at rank 0.
  game::Level* before = game.CurrentLevel();
  ASSERT_TRUE(TapButton(game, "TrailsTab"));
  // An ad item plays the stand-in ad, then is owned and worn.
  ASSERT_TRUE(TapButton(game, "Card_Rainbow"));
  ASSERT_TRUE(
      game.RunUntil([&] { return game.Store().GetString("trail_skin") == "Rainbow"; }, 600));
  EXPECT_TRUE(game::CosmeticCatalog::Current().Find("Trails", "Rainbow")->IsPurchased());
  engine::GameObject* fire = engine::FindGameObject("Card_Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_FALSE(fire->GetComponent<engine::ui::Button>()->IsInteractable());

  // Closing during play restarts the level once, in the new skin.
  const size_t loads = Loads(game);
  ASSERT_TRUE(TapButton(game, "ShopCloseButton"));
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentLevel() != before; }, 600));
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(Loads(game), loads + 1);
  EXPECT_EQ(WornSkin(game), "Worm_Stripes");
  ASSERT_TRUE(game::BackgroundSetter::Instance()->Shown());
  EXPECT_TRUE(game::BackgroundSetter::Instance()->IsWhite());
  game::Worm* worm = game.FreeWorms().front();
  ASSERT_TRUE(game.TapWorm(*worm));
  game.RunFrames(10);
  ASSERT_EQ(game::TrailController::Instance()->ActiveTrails().size(), 1u);
  EXPECT_TRUE(game::TrailController::Instance()->ActiveTrails()[0].IsEmitting());

  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(WornSkin(game), "Worm_Stripes");
  EXPECT_EQ(game::TrailController::Instance()->CurrentSkinName(), "Rainbow");
  ASSERT_TRUE(game::BackgroundSetter::Instance()->Shown());
  EXPECT_TRUE(game::BackgroundSetter::Instance()->IsWhite());
  EXPECT_EQ(Gems(), 50);
}

TEST(CosmeticsScenario, ADamagedSkinsTabLeavesTheOtherTabsAndTheFirstSkin) {
  HarnessOptions options;
  options.levels = {H::SixFreeWorms("Level_A")};
  options.editAssets = [](const std::filesystem::path& assets) {
    testsupport::WriteFile(assets / "cosmetics" / "skins.json", "{ \"format\": 1, \"title\": ");
  };
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  game.Store().SetString("worm_skin_", "Lava");
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(WornSkin(game), "Worm_Classic");
  EXPECT_TRUE(game.Logs().Contains("skins.json", engine::LogLevel::Error));
  game::SkinShop* shop = game::SkinShop::Instance();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->tabs.size(), 2u);
  EXPECT_NE(shop->FindTab("Trails"), nullptr);
  EXPECT_NE(shop->FindTab("Background"), nullptr);
  ASSERT_TRUE(TapButton(game, "SkinsButton"));
  ASSERT_TRUE(TapButton(game, "Card_Sparkle"));
  game.RunFrames(2);
  EXPECT_EQ(game.Store().GetString("trail_skin"), "Sparkle");
}

game::ParticleSkinItem* Trail(const std::string& name) {
  return dynamic_cast<game::ParticleSkinItem*>(
      game::CosmeticCatalog::Current().Find("Trails", name));
}

TEST(CosmeticsScenario, TrailsFollowTappedWormsFromAPoolWarmedAtLevelLoad) {
  GameHarness game({.levels = std::vector{H::SixFreeWorms("Level_A"), H::SixFreeWorms("Level_B")}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  game.Store().SetString("trail_skin", "sparkle");  // any letter case
  game.Store().SetString("Trails", "Sparkle");      // the shop's tab wears the same
  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::TrailController* trails = game::TrailController::Instance();
  ASSERT_NE(trails, nullptr);
  EXPECT_FALSE(trails->IsNoTrail());
  const int made = trails->CreatedCount();
  EXPECT_EQ(static_cast<int>(trails->PoolSize()), made);

  // Two taps on one worm make one trail, and taps make no trail object.
  game::Worm* first = game.FreeWorms().front();
  ASSERT_TRUE(game.TapWorm(*first));
  game.RunFrames(2);
  game.TapWorm(*first);
  game.RunFrames(2);
  ASSERT_EQ(trails->ActiveTrails().size(), 1u);
  EXPECT_EQ(trails->CreatedCount(), made);

  // No tick outside play: the trail stays where it was while the worm crawls on.
  const glm::vec3 at = trails->ActiveTrails()[0].Particle()->transform().position();
  game::GameManager::ChangeState(GameState::Paused);
  game.RunFrames(5);
  EXPECT_EQ(trails->ActiveTrails()[0].Particle()->transform().position(), at);
  game::GameManager::ChangeState(GameState::Playing);

  // A disabled worm's trail goes back to the pool.
  ASSERT_TRUE(game.RunUntil([&] { return trails->ActiveTrails().empty(); }, 900));
  EXPECT_EQ(static_cast<int>(trails->PoolSize()), made);

  // "default" switches them off with the lists kept; a real trail converts them.
  game::Worm* second = game.FreeWorms().front();
  ASSERT_TRUE(game.TapWorm(*second));
  game.RunFrames(3);
  Trail("default")->EquipSkin();
  EXPECT_TRUE(trails->IsNoTrail());
  EXPECT_EQ(game.Store().GetString("trail_skin"), "");
  ASSERT_EQ(trails->ActiveTrails().size(), 1u);
  EXPECT_FALSE(trails->ActiveTrails()[0].Particle()->IsEmissionEnabled());
  Trail("Bubbles")->EquipSkin();
  ASSERT_EQ(trails->ActiveTrails().size(), 1u);
  EXPECT_EQ(trails->ActiveTrails()[0].Particle()->gameObject().name(), "Trail_Bubbles");
  EXPECT_EQ(game.Store().GetString("trail_skin"), "Bubbles");

  // A new level pools every trail.
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_TRUE(trails->ActiveTrails().empty());
  EXPECT_GE(static_cast<int>(trails->PoolSize()), 1);

  // Gone, the controller hears nothing more.
  engine::Destroy(&trails->gameObject());
  game.RunFrames(1);
  // Any free worm the camera sees (the lowest may sit under the power-up row).
  ASSERT_TRUE(game.TapAFreeWorm());
  game.RunFrames(30);
}

}  // namespace
}  // namespace gametest
