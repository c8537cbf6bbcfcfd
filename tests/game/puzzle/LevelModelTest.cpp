// The level's rules apart from its objects: the move limit and the saved
// record, on a model made from level file data.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/ChallengeRules.h"
#include "game/puzzle/LevelModel.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using game::ChallengeLevelData;
using game::ChallengeLevelRules;
using game::ChallengeLevelType;
using game::LevelModel;
using game::PlayerFacts;

// Five straight worms: the move limit is round(5 * 1.4) = 7, or 10 in the
// hard-move test's control group.
std::shared_ptr<const game::LevelFile> FiveWorms() {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 5; ++i) worms.push_back(Straight({3.0f * i, 0, 0}, {0, 1, 0}, 3));
  return std::make_shared<game::LevelFile>(PuzzleTest::File("Lvl_Model", std::move(worms)));
}

struct MovesCase {
  const char* name;
  ChallengeLevelType kind;
  bool challenge;
  int playerLevel;
  bool hardControl;
  int moved;
  int movesLeft;
  bool outOfMoves;
};

class MovesRunOut : public ::testing::TestWithParam<MovesCase> {};

TEST_P(MovesRunOut, FromPlayerLevelSixWhereTheModeAllows) {
  const MovesCase& c = GetParam();
  const ChallengeLevelData data(c.kind, 1, 11);
  const ChallengeLevelRules challenge(true, &data);
  const game::ChallengeRules& rules = c.challenge
                                          ? static_cast<const game::ChallengeRules&>(challenge)
                                          : game::ChallengeRules::Regular();
  LevelModel model("Lvl_Model", FiveWorms());
  model.Record() = game::LevelStateData("Lvl_Model", 5);
  model.Record().movedCount = c.moved;
  const PlayerFacts player{c.playerLevel, c.hardControl};
  EXPECT_EQ(model.MovesLeft(rules, player), c.movesLeft);
  EXPECT_EQ(model.IsOutOfMoves(rules, player), c.outOfMoves);
  // A record at its limit resumes only where moves never run out.
  EXPECT_EQ(model.IsResumable(rules, player), !c.outOfMoves);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovesRunOut,
    ::testing::Values(
        MovesCase{"Level5NeverRunsOut", ChallengeLevelType::Time, false, 5, false, 7, 0, false},
        MovesCase{"Level6RunsOut", ChallengeLevelType::Time, false, 6, false, 7, 0, true},
        MovesCase{"Level6OneLeft", ChallengeLevelType::Time, false, 6, false, 6, 1, false},
        MovesCase{"HardControlGroupGetsTwicePerWorm", ChallengeLevelType::Time, false, 6, true, 9,
                  1, false},
        MovesCase{"TimeRushNeverRunsOut", ChallengeLevelType::Time, true, 20, false, 7, 0, false},
        MovesCase{"ColorBoxNeverRunsOut", ChallengeLevelType::ColorBox, true, 20, false, 7, 0,
                  false},
        MovesCase{"TreasureHuntRunsOut", ChallengeLevelType::KingWorm, true, 20, false, 7, 0,
                  true}),
    [](const ::testing::TestParamInfo<MovesCase>& p) { return std::string(p.param.name); });

// The saved record is taken up when it fits the level and may be resumed;
// otherwise play starts from a fresh one, written at once where the saved one
// may not be resumed (one that does not fit is written over at the next save).
TEST_F(PuzzleTest, TheModelRestoresAFittingRecordAndReplacesTheRest) {
  game::LevelStateData saved("Lvl_Model", 5);
  saved.wormDistances = {-1.0f, 0.0f, 2.5f, 0.0f, -1.0f};
  saved.movedCount = 3;
  saved.starProgress = 0.5f;
  const ChallengeLevelData colorBox(ChallengeLevelType::ColorBox, 1, 11);
  const ChallengeLevelRules inColorBox(true, &colorBox);
  game::LevelStateData shortRecord("Lvl_Model", 4);
  shortRecord.movedCount = 3;
  game::LevelStateData atLimit = saved;
  atLimit.movedCount = 7;
  struct Case {
    const char* what;
    const game::LevelStateData& onDisk;
    const game::ChallengeRules& rules;
    int playerLevel;
    bool resumed;
    bool rewritten;
  } cases[] = {
      {"a record in play", saved, game::ChallengeRules::Regular(), 6, true, false},
      {"a record for another worm count", shortRecord, game::ChallengeRules::Regular(), 6, false,
       false},
      {"a record at the move limit", atLimit, game::ChallengeRules::Regular(), 6, false, true},
      {"at the limit below level 6", atLimit, game::ChallengeRules::Regular(), 5, true, false},
      {"a challenge always starts fresh", saved, inColorBox, 6, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.onDisk.Save());
    LevelModel model("Lvl_Model", FiveWorms());
    EXPECT_EQ(model.OpenRecord(c.rules, {c.playerLevel, false}), c.resumed);
    const game::LevelStateData expected =
        c.resumed ? c.onDisk : game::LevelStateData("Lvl_Model", 5);
    EXPECT_EQ(model.Record().ToText(), expected.ToText());
    EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl_Model"),
              c.rewritten ? expected.ToText() : c.onDisk.ToText());

    // Play goes on from the record: the worms it holds as gone are counted out.
    model.StartCounts(c.rules);
    for (float d : model.Record().wormDistances)
      if (d < 0.0f) model.WormGone();
    EXPECT_EQ(model.CurrentWormCount(), c.resumed ? 3 : 5);
  }
}

// A level object put together by hand (a path container per worm, a point
// object per point, the head turned to its axes) lays the same worms as the
// level file it was made from.
TEST_F(PuzzleTest, AHandMadeLevelObjectLaysTheWormsOfItsFile) {
  const game::LevelFile file = PuzzleTest::File(
      "Lvl_Hand",
      {MakeWorm({{0, 2, 0}, {0, 1, 0}, {0, 0, 0}, {-1, 0, 0}, {-1, 0, 1}}, {0, 1, 0}, {1, 0, 0}),
       Straight({4, 0, 0}, {1, 0, 0}, 3)});
  engine::GameObject* root = engine::GameObject::Create("Lvl_Hand");
  root->SetActive(false);
  auto* data = root->AddComponent<game::LevelData>();
  engine::GameObject* container =
      engine::GameObject::Create("PositionsContainer", &root->transform());
  for (const game::LevelFileWorm& w : file.worms) {
    engine::GameObject* path = engine::GameObject::Create("Path", &container->transform());
    for (size_t k = 0; k < w.points.size(); ++k) {
      engine::GameObject* point = engine::GameObject::Create("Point", &path->transform());
      point->transform().SetLocalPosition(w.points[k]);
      if (k == 0) point->transform().SetLocalRotation(engine::LookRotation(w.forward, w.up));
    }
  }
  data->SetPositionsContainer(&container->transform());
  ASSERT_EQ(data->wormCount, 2);

  const LevelModel byHand("Lvl_Hand", data->FileData());
  const LevelModel fromFile("Lvl_Hand", std::make_shared<game::LevelFile>(file));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::vector<engine::SplinePoint> a = byHand.WormPoints(i), b = fromFile.WormPoints(i);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k].position, b[k].position);
      EXPECT_LT(glm::length(a[k].tangent - b[k].tangent), 1e-5f);
      EXPECT_LT(glm::length(a[k].normal - b[k].normal), 1e-5f);
    }
  }
}

}  // namespace
}  // namespace puzzletest
