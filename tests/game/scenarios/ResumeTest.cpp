// A level in progress survives a restart of the game: the worms that left
// stay gone, a blocked worm stays where it stopped, the rest lie in place.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/scenarios/ScenarioLevels.h"

namespace gametest {
namespace {

// True once no unreleased worm is moving and the level's count of updating worms is zero. Worms
// already gone (null) are skipped, and a released worm on its way out does not fail the loop,
// though the count must still reach zero.
bool AtRest(game::Level& level) {
  for (const auto& ref : level.Worms())
    if (game::Worm* w = ref.get(); w && w->IsMoving() && !w->IsReleased()) return false;
  return level.currentUpdatingWormCount == 0;
}

TEST(ResumeScenario, TappedWormsStayGoneAfterARestartAndTheOthersStayPut) {
  HarnessOptions options;
  options.levels = {levels::Resume()};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* level = game.CurrentLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->Worms().size(), 5u);

  // Two free worms leave; worm 1 crawls up to worm 0 and stays there.
  ASSERT_TRUE(game.TapWorm(*level->GetWormAt(2)));
  ASSERT_TRUE(game.TapWorm(*level->GetWormAt(3)));
  ASSERT_TRUE(game.TapWorm(*level->GetWormAt(1)));
  // The taps follow each other without waiting, so all three worms may be moving at once; the
  // distance read below is final when everything has come to rest.
  ASSERT_TRUE(game.RunUntil(
      [&] {
        return level->GetWormAt(2)->IsReleased() && level->GetWormAt(3)->IsReleased() &&
               AtRest(*level);
      },
      600));
  game::Worm* blocked = level->GetWormAt(1);
  const float stoppedAt = blocked->HeadDistance();
  // More than one unit beyond the body's length shows that the worm really crawled before it
  // stopped; its head started 5 units above worm 0's row.
  EXPECT_GT(stoppedAt, blocked->Length() + 1.0f);
  // Positions are copied as values, because the level and its worms are replaced by the restart.
  const glm::vec3 worm0 = level->GetWormAt(0)->HeadPositionWorld();
  const glm::vec3 worm4 = level->GetWormAt(4)->HeadPositionWorld();
  // Leaves the game two frames to write its record before the file is read.
  game.RunFrames(2);

  nlohmann::json saved = game.ReadLevelState("Level_Resume");
  ASSERT_TRUE(saved.is_object());
  // The tap on the blocked worm counts as a move as well: two releases and one crawl make 3.
  EXPECT_EQ(saved["movedCount"], 3);
  ASSERT_EQ(saved["wormDistances"].size(), 5u);
  // In the record 0 marks a worm that has not moved, -1 one that was released, and any other value
  // is the head's distance along its path.
  EXPECT_EQ(saved["wormDistances"][0], 0.0);
  EXPECT_NEAR(saved["wormDistances"][1].get<float>(), stoppedAt, 1e-4);
  EXPECT_EQ(saved["wormDistances"][2], -1.0);
  EXPECT_EQ(saved["wormDistances"][3], -1.0);
  EXPECT_EQ(saved["wormDistances"][4], 0.0);

  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  // The old pointer is stale after the restart, so the level is fetched again.
  level = game.CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->MovedCount(), 3);
  // Five worms less the two released.
  EXPECT_EQ(level->CurrentWormCount(), 3);
  for (int gone : {2, 3}) {
    game::Worm* w = level->GetWormAt(gone);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsReleased()) << gone;
    EXPECT_FALSE(w->gameObject().activeInHierarchy()) << gone;
  }
  EXPECT_NEAR(level->GetWormAt(1)->HeadDistance(), stoppedAt, 1e-4);
  EXPECT_LT(glm::distance(level->GetWormAt(0)->HeadPositionWorld(), worm0), 1e-4f);
  EXPECT_LT(glm::distance(level->GetWormAt(4)->HeadPositionWorld(), worm4), 1e-4f);

  // And the resumed level plays on to its end.
  ASSERT_TRUE(game.PlayCurrentLevel());
  // The three remaining worms take one move each, the crawled one included, so the 3 restored
  // moves become 6.
  EXPECT_EQ(level->MovedCount(), 6);
}

}  // namespace
}  // namespace gametest
