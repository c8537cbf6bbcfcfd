// The island variant from the player's side: levels bank released worms, the island scene
// spends them on the first island, and an island left with bullets in flight completes on the
// next visit with its event, unlocking the next.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/MetaServices.h"
#include "game/meta/WormCollector.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/MetaUI.h"
#include "game/meta/islands/WormShooter.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

// Both tests boot the same island configuration and go from a level to the island scene through
// LoadMetaScene. The first fires until enough bullets are in the air, restarts, and finishes the
// island on a second visit, with the key-value store carrying progress across the restart. The
// second boots with an unreadable recipe and expects an error object with a way back to play.
// Pointers into a scene belong to one run, so they are looked up again after each restart.
HarnessOptions IslandVariant() {
  HarnessOptions o;
  o.levels = std::vector<game::LevelFile>{GameHarness::SixFreeWorms("Level_A"),
                                          GameHarness::SixFreeWorms("Level_B"),
                                          GameHarness::SixFreeWorms("Level_C")};
  o.ab = {{"island_meta", "1"}, {"paint-island", "01"}};
  o.seed = 11;
  return o;
}

// Loads the island scene and waits for the screen to settle on the current island.
game::MetaUI* EnterIslands(GameHarness& game) {
  game::GameManager::Instance()->LoadMetaScene();
  game::MetaUI* ui = nullptr;
  // The predicate also sets ui, looking it up afresh on each try because the scene appears some
  // time after the load call. The result of the wait is dropped: on a timeout the caller gets null
  // if no MetaUI came up, or one still in Start.
  game.RunUntil(
      [&] {
        ui = engine::FindObjectOfType<game::MetaUI>();
        return ui && ui->CurrentState() != game::MetaUIState::Start;
      },
      600);
  return ui;
}

TEST(IslandsScenario, LevelsBankWormsAndTheFirstIslandCompletesAcrossAKill) {
  GameHarness game(IslandVariant());
  ASSERT_TRUE(game.ok()) << game.BootError();
  for (int level = 0; level < 2; ++level) {
    ASSERT_TRUE(game.RunUntilPlaying()) << "level " << level;
    ASSERT_TRUE(game.PlayCurrentLevel());
    ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  }
  EXPECT_EQ(game.Store().GetInt(game::WormCollector::kBankKey), 12) << "two levels of six";

  game::MetaUI* ui = EnterIslands(game);
  ASSERT_NE(ui, nullptr);
  auto* services = game::MetaServices::Instance();
  ASSERT_NE(services, nullptr);
  auto* manager = services->GetService<game::MetaIslandsManager>();
  auto* shooter = services->GetService<game::WormShooter>();
  ASSERT_TRUE(manager && shooter);
  EXPECT_EQ(manager->CurrentIslandIndex(), 0);
  EXPECT_EQ(shooter->BulletReserveCount(), 500) << "every visit starts with 500";
  EXPECT_EQ(ui->CurrentState(), game::MetaUIState::Shoot);
  EXPECT_TRUE(manager->GetIslandAt(1)->IsLocked());
  game::MetaIsland* first = manager->CurrentIsland();

  // Hold until everything island 1 needs is in the air, then the app is killed.
  ui->ShootButtonDown();
  // CanShoot turns false once enough has been fired, which is earlier than completion; that gap is
  // where the restart has to fall.
  ASSERT_TRUE(game.RunUntil([&] { return !first->CanShoot(); }, 60 * 30));
  // A bullet leaves the reserve when fired but still counts until it lands, so a count above the
  // reserve means some are in flight.
  ASSERT_GT(shooter->BulletCount(), shooter->BulletReserveCount()) << "bullets still fly";
  ASSERT_FALSE(first->IsCompleted());
  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());

  // The restart ended the objects found earlier, so ui, services, manager and first are all
  // fetched anew before use.
  ui = EnterIslands(game);
  ASSERT_NE(ui, nullptr);
  services = game::MetaServices::Instance();
  manager = services->GetService<game::MetaIslandsManager>();
  first = manager->CurrentIsland();
  EXPECT_EQ(manager->CurrentIslandIndex(), 0);
  ASSERT_FALSE(first->IsCompleted()) << "what was lost in flight is fired again";
  int completions = 0;
  // Subscribed before the button goes down so the event cannot be missed, and kept in sub so the
  // listener stays for the rest of the test. The sum grows by 1 only when the completed island is
  // the first, so a repeated event would show as 2.
  auto sub = services->OnIslandCompleted.AddListener(
      [&](game::MetaIsland* i) { completions += i == first; });
  ui->ShootButtonDown();
  ASSERT_TRUE(game.RunUntil([&] { return first->IsCompleted(); }, 60 * 30));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(manager->GetIslandAt(1)->IsLocked()) << "the next island unlocks";
  // The saved index already names the second island here, before the next button moves the view to
  // it.
  EXPECT_EQ(game.Store().GetInt(game::MetaIslandsManager::ISLAND_INDEX_KEY), 1);
  ASSERT_TRUE(
      game.RunUntil([&] { return ui->CurrentState() == game::MetaUIState::IslandCompleted; }, 600));

  // The next-island face swings the camera over; play goes back to the levels.
  ui->OnNextButton();
  game.RunSeconds(1.5);
  EXPECT_EQ(manager->CurrentIsland(), manager->GetIslandAt(1));
  ui->OnPlayButton();
  EXPECT_TRUE(game.RunUntilPlaying());
}

TEST(IslandsScenario, ABrokenRecipeLeavesAMessageAndTheWayBackToPlay) {
  HarnessOptions o = IslandVariant();
  o.editAssets = [](const std::filesystem::path& assets) {
    // The text stops after a comma with its brace still open, so it cannot parse as JSON.
    testsupport::WriteFile(assets / "islands" / "island_2.json", R"({"name": "Island_2", )");
  };
  // Starting from 1 rather than 0 lets the check below notice a failed load that resets the index.
  o.prefs = {{"meta_island_idx", 1}};
  GameHarness game(std::move(o));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  // EnterIslands waits for a MetaUI, while this visit should end in IslandsError, so the load is
  // started directly.
  game::GameManager::Instance()->LoadMetaScene();
  ASSERT_TRUE(game.RunUntil([] { return engine::FindGameObject("IslandsError") != nullptr; }, 600));
  EXPECT_TRUE(game.Logs().Contains("island_2.json")) << "the error names the file";
  EXPECT_EQ(engine::FindObjectOfType<game::MetaIslandsManager>(), nullptr);
  // Some further frames give a late write the chance to happen before the store is checked.
  game.RunFrames(30);
  EXPECT_EQ(game.Store().GetInt("meta_island_idx"), 1) << "nothing saved is touched";
  EXPECT_FALSE(game.Store().HasKey("Island_1_meta_island_locked"));
  ASSERT_TRUE(TapButton(game, "PlayButton"));
  EXPECT_TRUE(game.RunUntilPlaying());
}

}  // namespace
}  // namespace gametest
