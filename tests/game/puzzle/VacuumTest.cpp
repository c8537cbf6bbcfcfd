// The vacuum: the curve it lays into its tube, and in a booted game the worms
// it takes, their order and spacing, a second use queued behind the first,
// a crawl that stalls, and the level it empties.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/EventHub.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/puzzle/powerups/VacuumPowerUpController.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using H = GameHarness;
using Vacuum = game::VacuumPowerUpController;

// ---- the curve into the tube ----

std::vector<engine::SplinePoint> Polyline(int n) {
  std::vector<engine::SplinePoint> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    out[static_cast<size_t>(i)].position = {0.0f, static_cast<float>(i), 0.0f};
    out[static_cast<size_t>(i)].tangent = {0.0f, 1.0f, 0.0f};
  }
  return out;
}

const std::vector<Vacuum::TubeNode> kTube = {
    {{10.0f, 4.0f, 3.0f}, {0.0f, -1.0f, 0.0f}},
    {{10.0f, 3.0f, 3.0f}, {0.0f, -0.6f, 0.8f}},
    {{10.0f, 2.5f, 4.0f}, {0.0f, 0.0f, 1.0f}},
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what, int index) {
  EXPECT_LT(glm::distance(a, b), 1e-4f)
      << what << " " << index << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
      << ", " << b.y << ", " << b.z << ")";
}

TEST(VacuumCurve, LastPointsLieOnTheTubeAndThePathRunsStraightToTheMouthPlusTheBulge) {
  struct Case {
    const char* name;
    engine::AnimationCurve bulge;
    float scale;
  };
  const Case cases[] = {
      {"straight", engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f), 5.0f},
      {"bulging", engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int kPoints = 20, kHead = 5;
    std::vector<engine::SplinePoint> pts = Polyline(kPoints);
    Vacuum::RewriteCurve(pts, kHead, kTube, c.bulge, c.scale);
    for (int k = 0; k < 3; ++k) {
      ExpectNear(pts[static_cast<size_t>(kPoints - 3 + k)].position, kTube[k].position, "tube", k);
      ExpectNear(pts[static_cast<size_t>(kPoints - 3 + k)].tangent, kTube[k].forward, "way", k);
    }
    // Up to two past the head nothing moves.
    for (int i = 0; i <= kHead + 2; ++i)
      ExpectNear(pts[static_cast<size_t>(i)].position, {0.0f, static_cast<float>(i), 0.0f}, "kept",
                 i);
    // From there q = 20 - 3 - 7 = 10 even steps towards the mouth, pushed sideways
    // (away from the mouth in the screen plane) by the bulge.
    const glm::vec3 a{0.0f, 7.0f, 0.0f};
    const glm::vec3 mouth = kTube.front().position;
    const glm::vec3 d = glm::normalize(mouth - a);
    const float distance = glm::distance(a, mouth);
    const glm::vec3 side = glm::normalize(glm::vec3(a.x - mouth.x, a.y - mouth.y, 0.0f));
    for (int step = 0; step < 10; ++step) {
      const float t = static_cast<float>(step) / 10.0f;
      const glm::vec3 expected = a + d * (distance * t) + side * (c.bulge.Evaluate(t) * c.scale);
      ExpectNear(pts[static_cast<size_t>(7 + step)].position, expected, "path", step);
    }
  }
}

TEST(VacuumCurve, WithNoRoomBetweenHeadAndTubeOnlyTheTubePointsMove) {
  for (int head : {15, 16, 19}) {
    SCOPED_TRACE(head);
    std::vector<engine::SplinePoint> pts = Polyline(20);
    Vacuum::RewriteCurve(pts, head, kTube, engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f),
                         5.0f);
    for (int i = 0; i < 17; ++i)
      ExpectNear(pts[static_cast<size_t>(i)].position, {0.0f, static_cast<float>(i), 0.0f}, "kept",
                 i);
    ExpectNear(pts[19].position, kTube.back().position, "end", 19);
  }
}

// ---- in the game ----

// Worms pointing away from the camera, each free, rows shifted sideways.
HarnessOptions Grid(int count) {
  HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 head{static_cast<float>(-6 + 3 * (i % 5) + i / 5),
                         static_cast<float>(-6 + 3 * (i / 5)), 0.0f};
    worms.push_back(H::StraightWorm(head, {0, 0, 1}));
  }
  o.levels = std::vector{H::MakeLevel("Level_Vacuum", worms)};
  o.prefs = {{"level_", 18}};
  return o;
}

class VacuumUse : public ::testing::Test {
 protected:
  void Boot(int worms) {
    game = std::make_unique<GameHarness>(Grid(worms));
    ASSERT_TRUE(game->ok()) << game->BootError();
    ASSERT_TRUE(game->RunUntilPlaying());
    vacuum = engine::FindObjectOfType<Vacuum>();
    ASSERT_NE(vacuum, nullptr);
    sub = game::EventHub::Instance()->OnWormReleased.AddListener([this](game::Worm* w) {
      released.push_back(w);
      times.push_back(engine::Time::time());
      ++releases[w];
    });
  }
  game::PowerUp& Asset() { return *game::PowerUpCollection::Shared().Find("Vacuum"); }
  bool RunUntilDone(int frames = 1200) {
    // A level the vacuum finishes may end with the painting screen: the bot shoots and goes on.
    return game->RunUntil(
        [&] {
          if (game->TapAtThePaintingScreen()) return false;
          return !vacuum->InUse() && game->State() != game::GameState::Paused;
        },
        frames);
  }
  std::unique_ptr<GameHarness> game;
  Vacuum* vacuum = nullptr;
  engine::Subscription sub;
  std::vector<game::Worm*> released;
  std::vector<double> times;
  std::map<game::Worm*, int> releases;
};

float Far(const game::Worm* w) {
  const glm::vec3 h = w->HeadPosition();
  return glm::dot(h, h);
}

TEST_F(VacuumUse, TakesTheTenFarthestFarthestFirstAFewFramesApartForNoMove) {
  Boot(25);
  game::Level* level = game->CurrentLevel();
  std::vector<game::Worm*> all;
  for (const auto& w : level->Worms()) all.push_back(w.get());
  std::stable_sort(all.begin(), all.end(),
                   [](const game::Worm* a, const game::Worm* b) { return Far(a) > Far(b); });
  const int moves = level->MovesLeft();

  Asset().Activate();
  game->RunFrames(2);
  EXPECT_EQ(game->State(), game::GameState::Paused);
  EXPECT_TRUE(Asset().IsBeingUsed);
  ASSERT_TRUE(RunUntilDone());

  ASSERT_EQ(released.size(), 10u);
  EXPECT_EQ(released, std::vector<game::Worm*>(all.begin(), all.begin() + 10));
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.15, 0.02) << i;
  for (game::Worm* w : released) EXPECT_FALSE(w->gameObject().activeSelf());
  EXPECT_EQ(level->CurrentWormCount(), 15);
  EXPECT_EQ(level->MovesLeft(), moves);
  EXPECT_FALSE(Asset().IsBeingUsed);
  EXPECT_EQ(game->State(), game::GameState::Playing);
  EXPECT_FALSE(vacuum->model->activeSelf());
}

TEST_F(VacuumUse, TwoUsesQueuedTogetherAndATapReleaseEachWormOnceAndTheLastCompleteTheLevel) {
  Boot(12);
  game::Level* level = game->CurrentLevel();
  // One worm is already crawling off from a tap: the level has counted it out.
  // With no slide the vacuum chooses while it still crawls.
  vacuum->showDuration = 0.0f;
  level->GetWormAt(0)->OnClick();
  ASSERT_TRUE(level->GetWormAt(0)->IsUnblocked());
  const int moves = level->MovesLeft();
  Asset().Activate();
  Asset().Activate();
  ASSERT_TRUE(game->RunUntilState(game::GameState::LevelCompleted, 2400));
  EXPECT_EQ(released.size(), 12u);
  for (const auto& [worm, n] : releases) EXPECT_EQ(n, 1) << worm->gameObject().name();
  EXPECT_EQ(level->CurrentWormCount(), 0);
  EXPECT_EQ(level->MovesLeft(), moves);
}

TEST_F(VacuumUse, ACrawlThatStallsIsEndedSoThePauseEnds) {
  Boot(3);
  // Every worm stops at once on its way in.
  auto stop = game::EventHub::Instance()->OnWormReleased.AddListener(
      [](game::Worm* w) { w->StopMoving(); });
  Asset().Activate();
  // Room for the painting screen a special worm among them brings at the end; a
  // stalled crawl that is never ended keeps the pause for ever.
  ASSERT_TRUE(RunUntilDone(static_cast<int>((vacuum->crawlTimeLimit + 30.0f) * 60.0f)))
      << "state " << static_cast<int>(game->State()) << " in use " << vacuum->InUse();
  EXPECT_EQ(released.size(), 3u);
  for (game::Worm* w : released) EXPECT_FALSE(w->gameObject().activeSelf());
}

TEST_F(VacuumUse, APlaymateLevelTakesSixAnOrdinaryOneTen) {
  Boot(4);
  game::Level* ordinary = game->CurrentLevel();
  EXPECT_EQ(vacuum->WormCountFor(ordinary), 10);
  game::ChallengeLevelData playmate(game::ChallengeLevelType::Friend, 1, 1);
  game::ChallengeLevelData colorBox(game::ChallengeLevelType::ColorBox, 1, 1);
  for (auto [data, expected] : {std::pair{&playmate, 6}, std::pair{&colorBox, 10}}) {
    auto level = std::make_shared<game::Level>(ordinary->Data(), data);
    level->SetIsChallengeLevel(true);
    EXPECT_EQ(vacuum->WormCountFor(level.get()), expected);
  }
  EXPECT_EQ(vacuum->WormCountFor(ordinary), 10);
}

}  // namespace
}  // namespace gametest
