// The level: move limits, running out of moves, completion, loading and
// unloading, and the current-level handle.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/LevelEvaluator.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using game::Level;
using game::LoadStatus;

// `n` free worms side by side, heads up.
game::LevelFile FreeWorms(const std::string& name, int n) {
  // Worm i stands at x = 3 * i with its head at y = 0 and its body down to y = -2. All move up
  // along parallel lines, so none blocks another and they can be tapped in any order.
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < n; ++i)
    worms.push_back(Straight({3.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}, 3));
  return PuzzleTest::File(name, std::move(worms));
}

// The group is the value of the move count test, and challengeStage sets the flag stored in the
// level file, which is separate from playing in a challenge mode.
struct MoveLimitCase {
  const char* group;
  int worms;
  bool challengeStage;
  int expected;
};

class MoveLimit : public PuzzleTest, public ::testing::WithParamInterface<MoveLimitCase> {};

TEST_P(MoveLimit, FollowsTheGroup) {
  const MoveLimitCase& c = GetParam();
  // The group is chosen before the level is built, so the limit is worked out under it.
  game::ABTestManager::MoveCountHardTest.SetValue(c.group);
  game::LevelFile file = FreeWorms("Lvl_Moves", c.worms);
  file.isChallengeLevel = c.challengeStage;
  // Every row stores 12, but only the hard group with the stage flag uses it. Elsewhere the
  // expected value differs from 12, which shows that the stored limit is ignored.
  file.maxMoveCount = 12;
  EXPECT_EQ(MakeLevel(file)->MaxMoveCount(), c.expected);
}

// In the hard group, 1.4 per worm is rounded to the nearest whole: 1.4 to 1, 2.8 to 3, 9.8 to 10
// and 16.8 to 17. The control group gets two per worm, 10 for five, whatever the stage flag says.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveLimit,
    ::testing::Values(MoveLimitCase{"hard", 1, false, 1}, MoveLimitCase{"hard", 2, false, 3},
                      MoveLimitCase{"hard", 5, false, 7}, MoveLimitCase{"hard", 7, false, 10},
                      MoveLimitCase{"hard", 12, false, 17}, MoveLimitCase{"hard", 5, true, 12},
                      MoveLimitCase{"control", 5, false, 10},
                      MoveLimitCase{"control", 5, true, 10}));

TEST_F(PuzzleTest, BelowLevel6MovesNeverRunOut) {
  game::GameManager::SetPlayerLevel(5);
  CountEvents();
  Level* level = LoadLevel(FreeWorms("Lvl_L5", 3));  // limit 4
  // Six moves against a limit of 4 leave a negative number, and still a tap must be accepted and
  // no failure raised.
  level->StateData().movedCount = 6;
  EXPECT_LT(level->MovesLeft(), 0);
  EXPECT_FALSE(level->IsOutOfMoves());
  level->GetWormAt(0)->OnClick();
  Frames(1);
  EXPECT_EQ(counts.clicked, 1);
  EXPECT_EQ(counts.failed, 0);
}

TEST_F(PuzzleTest, FromLevel6TheLastMoveFailsWhileWormsRemain) {
  game::GameManager::SetPlayerLevel(6);
  CountEvents();
  Level* level = LoadLevel(FreeWorms("Lvl_L6", 3));
  // With 3 of 4 moves used, the next tap is the last one allowed.
  level->StateData().movedCount = 3;
  level->GetWormAt(0)->OnClick();  // frees a worm, but two remain
  // Checked without running a frame: the failure is raised during the tap itself, not when the
  // worm has left.
  EXPECT_EQ(counts.failed, 1);
  EXPECT_TRUE(level->IsOutOfMoves());
  level->GetWormAt(1)->OnClick();  // out of moves: ignored
  // The refused tap raises no click event either, so the count stays at the one from the first
  // worm.
  EXPECT_EQ(counts.clicked, 1);
}

TEST_F(PuzzleTest, LastMoveFreeingLastWormCompletes) {
  game::GameManager::SetPlayerLevel(8);
  CountEvents();
  Level* level = LoadLevel(FreeWorms("Lvl_Last", 1));  // limit 1
  level->GetWormAt(0)->OnClick();
  // The tap uses the only move, but it also frees the only worm, so reaching the limit must not
  // count as failing.
  EXPECT_EQ(counts.failed, 0);
  // Completion follows once the worm has left, hence the wait over several frames.
  ASSERT_TRUE(FramesUntil([&] { return counts.completed > 0; }));
  EXPECT_TRUE(level->StateData().isCompleted);
}

TEST_F(PuzzleTest, PowerUpWormTapCostsNoMove) {
  Level* level = LoadLevel(FreeWorms("Lvl_PowerUp", 2));
  // The tag must be set before the tap, because it decides whether that tap is charged. The
  // untagged second worm shows that a normal tap still costs one.
  level->GetWormAt(0)->Tag(game::WormTags::ReleasedByPowerUp);
  level->GetWormAt(0)->OnClick();
  EXPECT_EQ(level->MovedCount(), 0);
  level->GetWormAt(1)->OnClick();
  EXPECT_EQ(level->MovedCount(), 1);
}

TEST_F(PuzzleTest, CompletionWaitsForEveryReleaseThenOneFrame) {
  CountEvents();
  Level* level = LoadLevel(FreeWorms("Lvl_Two", 2));
  // The -1 stays if the second release is never seen, so it cannot be mistaken for "no completion
  // yet", which is 0.
  int completedAtRelease = -1;
  int releases = 0;
  subs.push_back(hub->OnWormReleased.AddListener([&](game::Worm*) {
    if (++releases == 2) completedAtRelease = counts.completed;
  }));
  level->GetWormAt(0)->OnClick();
  level->GetWormAt(1)->OnClick();
  // The count drops when a worm is tapped, not when it has left. It is already 0 here, so
  // completion cannot hang on this number alone.
  EXPECT_EQ(level->CurrentWormCount(), 0);
  ASSERT_TRUE(FramesUntil([&] { return releases == 2; }));
  EXPECT_EQ(completedAtRelease, 0);
  EXPECT_EQ(counts.completed, 0);
  // The second release and the completion are one frame apart: the count is 0 both during the
  // release and after its frame, then 1.
  Frames(1);
  EXPECT_EQ(counts.completed, 1);
  // Completing a level that is already complete must not raise the event again.
  level->CompleteLevel();
  Frames(3);
  EXPECT_EQ(counts.completed, 1);
}

TEST_F(PuzzleTest, ChallengeModesDecideTheirOwnEnd) {
  CountEvents();
  game::ChallengeLevelData colorBox(game::ChallengeLevelType::ColorBox, 1, 11);
  Level* level = LoadLevel(FreeWorms("Lvl_Box", 1), &colorBox);
  EXPECT_FALSE(level->IsOutOfMoves());
  level->GetWormAt(0)->OnClick();
  // Long enough for the single worm to leave. In this mode an emptied level does not complete by
  // itself.
  Frames(120);
  EXPECT_EQ(counts.completed, 0);

  game::ChallengeLevelData timeRush(game::ChallengeLevelType::Time, 2, 11);
  Level* rush = LoadLevel(FreeWorms("Lvl_Rush", 1), &timeRush);
  rush->GetWormAt(0)->OnClick();
  // The color box level raised no completion, so the counter is still 0 and this one can only come
  // from the time level.
  EXPECT_TRUE(FramesUntil([&] { return counts.completed == 1; }));
}

TEST_F(PuzzleTest, LargeLevelsLayOutOneWormPerFrame) {
  Level* big = MakeLevel(FreeWorms("Lvl_31", 31));
  big->Load();
  std::vector<float> progress;
  // Progress is read before each frame. The first sample is already 1/31, so Load lays out the
  // first worm itself and each frame adds another.
  while (big->Status() == LoadStatus::Loading) {
    progress.push_back(big->LoadProgress());
    Frames(1);
  }
  ASSERT_GE(progress.size(), 31u);
  EXPECT_FLOAT_EQ(progress[0], 1.0f / 31.0f);
  EXPECT_FLOAT_EQ(progress[1], 2.0f / 31.0f);
  EXPECT_EQ(big->Worms().size(), 31u);

  // Thirty is the largest count laid out at once: all worms exist as soon as Load returns, with no
  // frame in between. One worm more, as above, spreads the work over frames.
  Level* small = MakeLevel(FreeWorms("Lvl_30", 30));
  small->Load();
  EXPECT_EQ(small->Worms().size(), 30u);
  EXPECT_FLOAT_EQ(small->LoadProgress(), 1.0f);
  Frames(1);
  EXPECT_EQ(small->Status(), LoadStatus::Loaded);
}

TEST_F(PuzzleTest, LoadedLevelFramesItsWorms) {
  CountEvents();
  Level* level = LoadLevel(FreeWorms("Lvl_Bounds", 3));
  EXPECT_EQ(counts.loaded, 1);
  EXPECT_NE(level->Evaluator(), nullptr);
  // Points span x 0..6, y -2..0, z 0; the box grows by one.
  EXPECT_EQ(level->Bound().size(), glm::vec3(7.0f, 3.0f, 1.0f));
  // MaxLength matches the longest side of the box, 7 along x, and the distance on the next line is
  // 30 more than that.
  EXPECT_FLOAT_EQ(level->MaxLength(), 7.0f);
  EXPECT_FLOAT_EQ(game::Worm::MaxDistance(), 37.0f);
  EXPECT_EQ(level->Pivot(), level->Bound().center());
  // An index one past the end and a negative one both give null, so callers may probe without
  // checking the range first.
  EXPECT_EQ(level->GetWormAt(3), nullptr);
  EXPECT_EQ(level->GetWormAt(-1), nullptr);
  EXPECT_EQ(level->GetWormAt(1)->gameObject().name(), "Worm_1");
  EXPECT_EQ(level->PivotTf()->childCount(), 3u);
}

TEST_F(PuzzleTest, UnloadTakesTheWormsDownOnePerFrame) {
  Level* level = LoadLevel(FreeWorms("Lvl_Unload", 3));
  // This handle does not own the object; it turns empty once the object is destroyed, which the
  // last check uses.
  engine::Ref<engine::GameObject> root = level->Root();
  level->Unload();
  EXPECT_EQ(level->Status(), LoadStatus::Unloading);
  // The level is hidden at once, although its worms are removed over the following frames.
  EXPECT_FALSE(root->activeSelf());
  ASSERT_TRUE(FramesUntil([&] { return level->Status() == LoadStatus::Unloaded; }, 10));
  EXPECT_TRUE(level->Worms().empty());
  Frames(1);
  EXPECT_FALSE(root);
}

TEST_F(PuzzleTest, UnloadWhileLoadingStopsAndRemovesWhatWasLaidOut) {
  CountEvents();
  // Forty worms are above the 30 laid out at once, so the level is still loading after three
  // frames.
  Level* level = MakeLevel(FreeWorms("Lvl_Abort", 40));
  engine::Ref<engine::GameObject> root = level->Root();
  level->Load();
  Frames(3);
  ASSERT_EQ(level->Status(), LoadStatus::Loading);
  const size_t laidOut = level->Worms().size();
  EXPECT_GT(laidOut, 0u);
  EXPECT_LT(laidOut, 40u);
  level->Unload();
  ASSERT_TRUE(FramesUntil([&] { return level->Status() == LoadStatus::Unloaded; }, 60));
  Frames(2);
  EXPECT_FALSE(root);
  EXPECT_TRUE(level->Worms().empty());
  // The stopped load must not report itself as finished, neither at the unload nor later.
  EXPECT_EQ(counts.loaded, 0);
}

TEST_F(PuzzleTest, CurrentLevelHandleEmptiesWithTheLevel) {
  game::GameManager* gm = engine::GameObject::Create("GM")->AddComponent<game::GameManager>();
  {
    // Held by a single shared pointer in this block, so the level is destroyed at the closing
    // brace. The manager's handle must not keep it alive or point to it afterwards.
    auto level = std::make_shared<Level>(game::BuildLevelObject(FreeWorms("Lvl_Ref", 1)), nullptr);
    gm->SetCurrentLevel(level.get());
    EXPECT_EQ(gm->CurrentLevel().get(), level.get());
  }
  EXPECT_FALSE(gm->CurrentLevel());
}

TEST_F(PuzzleTest, OwnerMayDropTheLevelRightAfterUnload) {
  auto level = std::make_shared<Level>(game::BuildLevelObject(FreeWorms("Lvl_Drop", 2)), nullptr);
  level->Load();
  ASSERT_TRUE(FramesUntil([&] { return level->Status() == LoadStatus::Loaded; }));
  engine::Ref<engine::GameObject> root = level->Root();
  std::weak_ptr<Level> weak = level;
  level->Unload();
  level.reset();
  // The only outside owner is gone, so the running unload must hold the level itself. Once the
  // worms are down it lets go, and the weak pointer expires.
  EXPECT_FALSE(weak.expired());  // its unloading keeps it
  ASSERT_TRUE(FramesUntil([&] { return weak.expired(); }, 10));
  Frames(1);
  EXPECT_FALSE(root);
}

TEST_F(PuzzleTest, HintChoosesTheFreeWormFarthestOut) {
  // Worm 1 is blocked by worm 2; worm 0 is free with its head nearer the centre.
  Level* level = LoadLevel(
      File("Lvl_Hint", {Straight({0, 1, 0}, {0, 1, 0}, 2), Straight({4, 0, 0}, {1, 0, 0}, 2),
                        MakeWorm({{7, -2, 0}, {7, -1, 0}, {7, 0, 0}, {7, 1, 0}}, {0, -1, 0})}));
  game::Worm* hinted = nullptr;
  ASSERT_TRUE(level->HintWorm(hinted));
  EXPECT_EQ(hinted, level->GetWormAt(2));
  // Asking for a hint is charged to the record even though no worm has been tapped.
  EXPECT_EQ(level->HintUsedCount(), 1);
}

TEST_F(PuzzleTest, VacuumTakesAtMostFiveUnreleasedWorms) {
  Level* level = LoadLevel(FreeWorms("Lvl_Vacuum", 7));
  // One of seven worms is taken out first, which leaves six to choose from, one more than the cap
  // of five.
  level->GetWormAt(0)->Disable(false);
  std::vector<game::Worm*> picked;
  EXPECT_TRUE(level->VacuumWorm(picked));
  EXPECT_EQ(picked.size(), 5u);
  // The call only chooses the worms: none of those handed back is released yet.
  for (game::Worm* w : picked) EXPECT_FALSE(w->IsReleased());
}

TEST_F(PuzzleTest, ReplaceWormLaysANewWormOnThePath) {
  Level* level = LoadLevel(FreeWorms("Lvl_Replace", 2));
  game::Worm* old = level->GetWormAt(1);
  // The old worm's object is switched off but can still be read right after the call, which the
  // check on the old pointer relies on. The new worm takes over the same index.
  level->ReplaceWorm(1, *level->WormTemplates().front());
  game::Worm* fresh = level->GetWormAt(1);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(old->gameObject().activeSelf());
  EXPECT_EQ(fresh->IndexInLevel(), 1);
  level->ReplaceWorm(5, *level->WormTemplates().front());  // out of range: nothing
  EXPECT_EQ(level->Worms().size(), 2u);
}

TEST_F(PuzzleTest, EquippedSkinChoosesTheTemplates) {
  // The skin is read from the store while the level is set up, so it must be stored before
  // loading.
  store.SetString(game::Worm::SKIN_KEY, "Stripes");
  std::string reported;
  game::PuzzleSeams::Get().notifySkinUse = [&](const std::string& s) { reported = s; };
  Level* level = LoadLevel(FreeWorms("Lvl_Skin", 1));
  EXPECT_EQ(level->WormTemplates().front()->name(), "Worm_Stripes");
  EXPECT_EQ(reported, "Stripes");

  game::ChallengeLevelData challenge(game::ChallengeLevelType::Time, 1, 11);
  Level* inChallenge = LoadLevel(FreeWorms("Lvl_SkinCh", 1), &challenge);
  // The store still holds Stripes here; a challenge uses the classic template whatever skin is
  // equipped.
  EXPECT_EQ(inChallenge->WormTemplates().front()->name(), "Worm_Classic");
}

}  // namespace
}  // namespace puzzletest
