/*
 * Plays the way into the props scene twice, first without and then with the environment variable
 * WORMGAME_DEV_SCENES. Both games start in a level, switch to the islands and look for the
 * "PropsScene" button there. With the variable set, the buttons lead on into the scene, where the
 * props are counted and checked, and then back to the islands.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/meta/islands/IslandProps.h"
#include "game/meta/islands/MetaUI.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

// Asks for the scene change and then runs frames, at most 600, until a MetaUI exists; false if it
// does not appear in time.
bool EnterIslands(GameHarness& game) {
  game::GameManager::Instance()->LoadMetaScene();
  return game.RunUntil([] { return engine::FindObjectOfType<game::MetaUI>() != nullptr; }, 600);
}

TEST(IslandPropsScene, OnlyTheDevelopmentSwitchOpensItAndEveryPropIsAlive) {
  HarnessOptions o;
  o.levels = std::vector<game::LevelFile>{GameHarness::SixFreeWorms("Level_A")};
  o.ab = {{"island_meta", "1"}};
  ::unsetenv("WORMGAME_DEV_SCENES");
  {
    // Lives in its own block, so this game is gone before the variable is set and the second one
    // starts.
    GameHarness game(o);
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
    ASSERT_TRUE(EnterIslands(game));
    EXPECT_EQ(engine::FindGameObject("PropsScene"), nullptr) << "no switch, no way in";
  }
  ::setenv("WORMGAME_DEV_SCENES", "1", 1);
  GameHarness game(o);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(EnterIslands(game));
  ASSERT_TRUE(TapButton(game, "IslandCheatsButton"));
  ASSERT_TRUE(TapButton(game, "PropsScene"));
  // The walker's presence is taken as the sign that the scene has been built.
  ASSERT_TRUE(game.RunUntil([] { return engine::FindGameObject("Walker") != nullptr; }, 600));
  game.RunSeconds(1.0);
  const auto props = engine::FindObjectsOfType<game::RevivableObject>();
  EXPECT_EQ(props.size(), 7u) << "one of each kind";
  for (auto* p : props) EXPECT_TRUE(p->IsRevived()) << p->gameObject().name();
  EXPECT_FALSE(game.Store().HasKey("PropsIsland_meta_island_locked")) << "nothing is saved";
  ::unsetenv("WORMGAME_DEV_SCENES");
  ASSERT_TRUE(TapButton(game, "BackButton"));
  EXPECT_TRUE(
      game.RunUntil([] { return engine::FindObjectOfType<game::MetaUI>() != nullptr; }, 600));
}

}  // namespace
}  // namespace gametest
