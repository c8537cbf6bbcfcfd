// The paints jar and its balls: counters that survive a restart, flights, sizing, the box, and
// the shoot routine's taps and holds, on a fake clock of 1/60 s frames.
#include <gtest/gtest.h>

#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintsJar.h"
#include "game/meta/paintings/SpecialWorm.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

using game::PaintsJar;

// Tests that need saved counters on restart must store them before Setup, since the jar restores
// its balls when it starts.
class JarTest : public metatest::MetaTest {
 protected:
  // A service with paintings of the given counts, and the jar, started.
  PaintsJar* Setup(const std::vector<std::vector<int>>& counts) {
    service = MakeService(counts);
    jar = PaintsJar::Create(nullptr);
    // Lets a frame pass so that the jar has started before the test looks at it.
    Frames(1);
    return jar;
  }
  // The number the next ball will get; balls in the jar carry the numbers just below it.
  int Index() { return store.GetInt("pj_ball_index"); }
  int Count() { return store.GetInt("pj_ball_count"); }
  // Skips entries whose ball is gone, and sorts so that the tests do not depend on the jar's own
  // order.
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (auto& b : jar->CurrentBalls())
      if (b.get()) out.push_back(b->BallIndex());
    std::sort(out.begin(), out.end());
    return out;
  }
  game::PaintingService* service = nullptr;
  PaintsJar* jar = nullptr;
};

// The restored balls are the last ones handed out: with the next index 10 and a count of 3 they
// are 10 - 3 = 7 up to 9. Restoring them must not hand out new numbers, so both counters stay as
// they were.
TEST_F(JarTest, TheSavedBallsAreMadeAgainWithTheirNumbersAndColours) {
  store.SetInt("pj_ball_count", 3);
  store.SetInt("pj_ball_index", 10);
  Setup({{6, 6}});
  EXPECT_EQ(Numbers(), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(Index(), 10);
  EXPECT_EQ(Count(), 3);
  for (auto& b : jar->CurrentBalls())
    EXPECT_EQ(engine::ToHexColor(b->Color()),
              engine::ToHexColor(service->GetPaintItemData(b->BallIndex())->color));
}

// Stored counters, the ball numbers they should restore, and the next index the jar should then
// report.
struct SavedCase {
  int index, count;  // as saved
  std::vector<int> balls;
  int indexAfter;
};

class JarSavedValuesTest : public JarTest, public ::testing::WithParamInterface<SavedCase> {};

// The index is limited to 0 to 12 first and the count to 0 up to that index. The order matters for
// 40 and 2: the index becomes 12, and the balls are 10 and 11, which exist in the paintings.
TEST_P(JarSavedValuesTest, ReadsDamagedCountersSafely) {
  store.SetInt("pj_ball_index", GetParam().index);
  store.SetInt("pj_ball_count", GetParam().count);
  Setup({{6, 6}});  // 12 in all
  EXPECT_EQ(Numbers(), GetParam().balls);
  EXPECT_EQ(jar->GetNextBallIndex(), GetParam().indexAfter);
  EXPECT_EQ(jar->SavedBallCount(), static_cast<int>(GetParam().balls.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, JarSavedValuesTest,
    ::testing::Values(SavedCase{-4, 2, {}, 0},           // a negative index reads 0
                      SavedCase{5, -3, {}, 5},           // a negative count reads 0
                      SavedCase{2, 6, {0, 1}, 2},        // a count above the index is cut to it
                      SavedCase{40, 2, {10, 11}, 12}));  // past the total: all handed out

// Spawning and handing over are separate steps, and only the second moves the saved counters.
TEST_F(JarTest, AHandedOverBallIsTheJarsFromTheStartOfItsFlight) {
  Setup({{10}});
  // Set after the start, so the spawned balls take their numbers from the store at the time of the
  // call.
  store.SetInt("pj_ball_index", 2);
  std::vector<game::PaintBall*> balls = jar->SpawnBalls(4, jar->BallsContainer());
  ASSERT_EQ(balls.size(), 4u);
  EXPECT_EQ(Index(), 2);  // making balls hands nothing over
  jar->AddBallsFromSpecialWorm(balls);
  // Saved at once: a run killed now restores these four balls, numbered 2..5.
  EXPECT_EQ(Index(), 6);
  EXPECT_EQ(Count(), 4);
  // The saved count already includes the balls in flight, while BallCount holds only those that
  // have landed.
  EXPECT_EQ(jar->BallCount(), 0);
  // The fourth ball lands after 0.75 + 3 × 0.3 = 1.65 s, so two seconds are enough for all.
  Seconds(2.0);
  EXPECT_EQ(jar->BallCount(), 4);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Numbers(), (std::vector<int>{2, 3, 4, 5}));
}

class FlightTest : public JarTest, public ::testing::WithParamInterface<int> {};

// Arrival times are read from the falling count of moving balls, one frame at a time.
TEST_P(FlightTest, TheLastBallArrivesAfterAThreeQuarterSecondAndEachEarlierOne03Later) {
  const int n = GetParam();
  Setup({{10}});
  jar->AddBallsFromSpecialWorm(jar->SpawnBalls(n, jar->BallsContainer()));
  EXPECT_EQ(jar->MovingBallsCount(), n);
  // The count drops by one at each arrival: 0.75 s, then every 0.3 s.
  std::vector<double> arrivals;
  int moving = n;
  // 180 frames are 3 s, well past the 1.65 s of the slowest case.
  for (int frame = 1; frame <= 180; ++frame) {
    Frames(1);
    // Records one arrival for each step of the count, so two balls landing in one frame would
    // still give two entries.
    for (; moving > jar->MovingBallsCount(); --moving) arrivals.push_back(frame / 60.0);
  }
  ASSERT_EQ(arrivals.size(), static_cast<size_t>(n));
  for (int k = 0; k < n; ++k)
    EXPECT_NEAR(arrivals[static_cast<size_t>(k)], 0.75 + 0.3 * k, 1.5 / 60.0) << k;
  EXPECT_EQ(jar->BallCount(), n);
}

INSTANTIATE_TEST_SUITE_P(Balls, FlightTest, ::testing::Values(1, 2, 3, 4));

// The scale falls from 1.5 at three balls to 1.0 at seven, which puts five halfway at 1.25, and
// stays level on either side.
TEST(PaintsJarBallScalerTest, SizesBallsByTheirNumber) {
  game::PaintsJarBallScaler scaler;
  const std::pair<int, float> cases[] = {{0, 1.5f}, {3, 1.5f}, {5, 1.25f}, {7, 1.0f}, {9, 1.0f}};
  for (auto [count, scale] : cases) {
    scaler.SetScaleReferenceCount(count);
    EXPECT_FLOAT_EQ(scaler.TargetScale().x, scale) << count << " balls";
  }
}

// The box spans -1 to 1 on x, -1 to 3 on y and -0.2 to 0.2 on z. With radius 0.5 the limits on z
// would cross, 0.3 below -0.3, so that axis needs its own rule.
TEST(BoxConstraintTest, HoldsABallInsideAndAWiderBallAtTheCentre) {
  game::BoxConstraint box;
  box.bounds = engine::Bounds(glm::vec3(0, 1, 0), glm::vec3(2, 4, 0.4f));  // centre and size
  const glm::vec3 p = box.ClampPosition({5, -9, 3}, 0.5f);
  EXPECT_FLOAT_EQ(p.x, 0.5f);  // the face shrunk by the radius
  EXPECT_FLOAT_EQ(p.y, -0.5f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);  // wider than the box on z: held at its centre
}

// The chosen worm is the first one whose value is at least the ball count, so 4 balls take the 5
// at index 1. When none is large enough, as with 10, the last is used.
TEST(SpecialWormSpawnerTest, ChoosesTheWormToCarryTheBalls) {
  const std::vector<int> worms{3, 5, 9};
  const std::pair<int, int> cases[] = {{0, 0}, {2, 0}, {4, 1}, {5, 1}, {9, 2}, {10, 2}};
  for (auto [count, index] : cases)
    EXPECT_EQ(game::SpecialWormSpawner::GetWormIndex(worms, count), index) << count << " balls";
  EXPECT_EQ(game::SpecialWormSpawner::GetWormIndex({6}, 2), 0);
}

// A starting state for the spawner and whether it should spawn.
struct GateCase {
  const char* what;
  int level;
  const char* test;  // an A/B test moved out of its control group, or ""
  bool painted;
  bool keySet;
  bool spawns;
};

class SpawnGateTest : public JarTest, public ::testing::WithParamInterface<GateCase> {};

// The A/B groups belong to the manager, not to the fixture, so they are reset both before and
// after. The check is an EXPECT, which does not return early, so the final reset still runs when a
// case fails.
TEST_P(SpawnGateTest, SpecialWormsFromLevel8WhileTheMetaIsInForce) {
  Setup({{10}});
  game::ABTestManager::ResetToDefaults();
  const GateCase& c = GetParam();
  game::GameManager::SetPlayerLevel(c.level);
  // The name is wrapped in a std::string because comparing two char pointers would compare
  // addresses, not text.
  if (std::string(c.test) == "island") game::ABTestManager::IslandMetaTest.SetValue("1");
  if (std::string(c.test) == "league") game::ABTestManager::LeagueTest.SetValue("01");
  if (std::string(c.test) == "misclick") game::ABTestManager::MisclickTest.SetValue("01");
  if (std::string(c.test) == "paint") game::ABTestManager::PaintIslandTest.SetValue("01");
  service->SetCollectionPainted(c.painted);
  // The mark is kept per level, as in 8_sp_worm, so it blocks only the level being played.
  if (c.keySet) store.SetInt(std::to_string(c.level) + "_sp_worm", 1);
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<game::SpecialWormSpawner>();
  EXPECT_EQ(spawner->IsSpawnLevel(), c.spawns) << c.what;
  game::ABTestManager::ResetToDefaults();
}

// Every refused case differs from the accepted level 8 case in one condition, so each condition is
// shown to be enough by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnGateTest,
    ::testing::Values(GateCase{"level 7", 7, "", false, false, false},
                      GateCase{"level 8", 8, "", false, false, true},
                      GateCase{"island meta", 8, "island", false, false, false},
                      GateCase{"league", 8, "league", false, false, false},
                      GateCase{"misclick", 8, "misclick", false, false, false},
                      GateCase{"paint island", 8, "paint", false, false, false},
                      GateCase{"sequence painted", 8, "", true, false, false},
                      GateCase{"released here before", 8, "", false, true, false}));

// The halves decide this table: 75 gives 45 and pays 40, but 175 gives 105 and pays 110. Neither
// rounding halves up nor rounding them to even on exact values yields both, so the arithmetic must
// stay in single precision.
TEST(PaintUITest, GemsAreSixTenthsOfTheRewardRoundedToTensAsSinglePrecisionRoundsThem) {
  const std::pair<int, int> cases[] = {{25, 20},  {50, 30},   {75, 40},  {100, 60},
                                       {125, 80}, {175, 110}, {225, 140}};
  for (auto [reward, gems] : cases) EXPECT_EQ(game::PaintUI::GemReward(reward), gems) << reward;
  // The number is padded with zeros to three digits.
  EXPECT_EQ(game::PaintUI::ResourceId(4), "painting_004");
  EXPECT_EQ(game::PaintUI::ResourceId(12), "painting_012");
}

}  // namespace
