// The solvability test: the one-ray-per-worm peel against the plain pass loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/Json.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/WormCollider.h"
#include "tests/game/puzzle/PuzzleFixture.h"
#include "tests/support/RandomWormLayout.h"
#include "tests/support/Sanitized.h"
#include "tests/support/SolvabilityStates.h"

namespace puzzletest {
namespace {

using game::LevelEvaluator;
using game::Worm;

// Both answers of the level's evaluator, checked to agree.
bool BothAnswers(game::Level& level) {
  LevelEvaluator& e = *level.Evaluator();
  const bool fast = e.CanWin();
  const bool passes = e.CanWinByPasses();
  EXPECT_EQ(fast, passes);
  return fast;
}

TEST_F(PuzzleTest, OneFreeWormOfTwoWins) {
  // A runs into B; B is free.
  game::Level* level = LoadLevel(File(
      "Lvl_E2", {Straight({0, 0, 0}, {1, 0, 0}, 2), MakeWorm({{3, 1, 0}, {3, 0, 0}}, {0, 1, 0})}));
  EXPECT_TRUE(BothAnswers(*level));
}

TEST_F(PuzzleTest, TwoWormsBlockingEachOtherCannotWin) {
  // A runs into B's body and B's head points down into A's.
  game::Level* level =
      LoadLevel(File("Lvl_E3", {Straight({0, 0, 0}, {1, 0, 0}, 3), MakeWorm({{-1, 2, 0},
                                                                             {0, 2, 0},
                                                                             {1, 2, 0},
                                                                             {2, 2, 0},
                                                                             {3, 2, 0},
                                                                             {3, 1, 0},
                                                                             {3, 0, 0},
                                                                             {3, -1, 0}},
                                                                            {0, -1, 0})}));
  EXPECT_FALSE(BothAnswers(*level));
}

TEST_F(PuzzleTest, ChainIsPeeledInOneRayPerWorm) {
  // A <- B <- C: C blocks B, B (and C) block A; C is free. Listed A, B, C.
  game::Level* level = LoadLevel(File(
      "Lvl_Chain",
      {Straight({0, 0, 0}, {1, 0, 0}, 2), MakeWorm({{3, 1, 0}, {3, 0, 0}, {3, -1, 0}}, {1, 0, 0}),
       MakeWorm({{6, 2, 0}, {6, 1, 0}, {6, 0, 0}, {6, -1, 0}}, {0, 1, 0})}));
  LevelEvaluator& e = *level->Evaluator();
  EXPECT_TRUE(e.CanWinByPasses());
  EXPECT_EQ(e.LastRayCount(), 5);  // three in the first pass, two in the second
  EXPECT_TRUE(e.CanWin());
  EXPECT_EQ(e.LastRayCount(), 3);
}

TEST_F(PuzzleTest, ReleasedWormsCountAsGoneWithoutLoweringTheCount) {
  game::Level* level = LoadLevel(File(
      "Lvl_Gone", {Straight({0, 0, 0}, {1, 0, 0}, 2), MakeWorm({{3, 1, 0}, {3, 0, 0}}, {0, 1, 0}),
                   Straight({0, 5, 0}, {0, 1, 0}, 2)}));
  // B leaves: its spheres go off at once and the level stops counting it.
  level->GetWormAt(1)->OnClick();
  Frames(2);
  EXPECT_EQ(level->CurrentWormCount(), 2);
  LevelEvaluator& e = *level->Evaluator();
  EXPECT_TRUE(e.CanWin());
  EXPECT_EQ(e.LastRayCount(), 2);  // A and C; B is gone
  EXPECT_TRUE(e.CanWinByPasses());
  EXPECT_EQ(e.LastRayCount(), 1);  // A leaves and one worm is left
}

TEST_F(PuzzleTest, AWormAlongTheRayCannotHideABlockerBehindIt) {
  // X's ray runs along M's six spheres (M leaves upwards) and then meets U,
  // whose own ray comes down onto X's body: X and U hold each other.
  std::vector<glm::vec3> u{{-2, 5, 0}};
  for (int x = -2; x <= 11; ++x) u.push_back({static_cast<float>(x), 6, 0});
  for (int y = 5; y >= -2; --y) u.push_back({11, static_cast<float>(y), 0});
  game::Level* level = LoadLevel(
      File("Lvl_Hide",
           {Straight({0, 0, 0}, {1, 0, 0}, 4),
            MakeWorm({{3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}, {0, 1, 0}),
            MakeWorm(u, {0, -1, 0})}));
  EXPECT_FALSE(BothAnswers(*level));
}

// Bare worms on random layouts.
using EvaluatorRandom = PuzzleTest;

TEST_F(EvaluatorRandom, PeelAgreesWithThePassLoopOnRandomLevels) {
  engine::Random random(20240611);
  Worm::SetMaxDistance(8.0f);
  int wins = 0, losses = 0;
  for (int config = 0; config < 3000; ++config) {
    LayoutOptions o;
    o.worms = random.Range(2, 14);
    o.box = random.Range(3, 7);
    std::vector<game::LevelFileWorm> layout = RandomWormLayout(random, o);
    std::vector<engine::Ref<Worm>> worms;
    for (const auto& w : layout) worms.emplace_back(BareWorm(w));
    int live = static_cast<int>(worms.size());
    for (auto& w : worms) {
      const float r = random.Value();
      if (r < 0.1f) {
        w->Disable(false);  // gone, spheres off
        --live;
      } else if (r < 0.18f) {
        w->Release();  // gone, spheres still on (a worm still crawling out)
        --live;
      }
    }
    engine::Physics::SyncTransforms();
    const int count = live + (random.Value() < 0.1f ? 1 : 0);
    LevelEvaluator e(worms, [count] { return count; });
    const bool fast = e.CanWin();
    const int fastRays = e.LastRayCount();
    const bool passes = e.CanWinByPasses();
    ASSERT_EQ(fast, passes) << "configuration " << config;
    EXPECT_LE(fastRays, live);
    (fast ? wins : losses)++;
    for (auto& w : worms)
      if (w) engine::DestroyImmediate(&w->gameObject());
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(wins, 300);
  EXPECT_GT(losses, 300);
}

TEST_F(EvaluatorRandom, ChainsListedFrontFirstCostOneRayPerWorm) {
  std::vector<engine::Ref<Worm>> worms;
  for (const auto& w : BlockingChains(3, 12)) worms.emplace_back(BareWorm(w));
  engine::Physics::SyncTransforms();
  const int count = static_cast<int>(worms.size());
  LevelEvaluator e(worms, [count] { return count; });
  EXPECT_TRUE(e.CanWin());
  EXPECT_LE(e.LastRayCount(), count);
  EXPECT_TRUE(e.CanWinByPasses());
  EXPECT_GT(e.LastRayCount(), 5 * count);
}

// Both tests on one state, by a new evaluator (its tests mark 1, then 2);
// when it cannot be won, the worms each marks as able to leave must be the
// same too (the level tools list the others). Returns the answer.
bool ExpectSameAnswers(SolvabilityState& state, const std::string& where) {
  LevelEvaluator e(state.worms, [count = state.count] { return count; });
  const bool fast = e.CanWin();
  std::vector<int> fastMarks;
  for (const auto& w : state.worms) fastMarks.push_back(w->flagIndex);
  const bool passes = e.CanWinByPasses();
  EXPECT_EQ(fast, passes) << where;
  if (fast || passes) return fast;
  for (size_t i = 0; i < state.worms.size(); ++i)
    EXPECT_EQ(fastMarks[i] == 1, state.worms[i]->flagIndex == 2) << where << ", worm " << i;
  return fast;
}

// One evaluator kept through a game, as a level keeps it: between tests
// blocked worms are tapped (their spheres go up to the blocker, the test
// runs, they go back), free worms leave (released, crawling out, then off),
// worms turn, a collider moves with no physics step before the test, and
// something on the worm layer that is no worm comes, moves and goes. After
// every change the kept rays must give the pass loop's answer, and on a lost
// state mark the same worms as able to leave.
TEST_F(EvaluatorRandom, KeptRaysGiveThePassLoopsAnswerThroughoutPlay) {
  engine::Random random(4242);
  int compared = 0, lost = 0, won = 0;
#ifdef WG_SANITIZED
  const int layouts = 40;
#else
  const int layouts = 160;
#endif
  for (int config = 0; config < layouts; ++config) {
    LayoutOptions o;
    o.worms = random.Range(8, 40);
    o.box = random.Range(4, 8);
    o.straightHeads = 0.3f + 0.6f * random.Value();
    const std::vector<game::LevelFileWorm> layout = RandomWormLayout(random, o);
    std::vector<engine::Ref<Worm>> worms = LayBareWorms(layout);
    int count = static_cast<int>(worms.size());
    LevelEvaluator e(worms, [&count] { return count; });
    std::vector<Worm*> crawling;
    engine::GameObject* stranger = nullptr;
    // The tests mark the worms they find able to leave (or gone); the marks
    // are cleared before each so that they can be told apart.
    const auto clearMarks = [&] {
      for (const auto& w : worms) w->flagIndex = -1;
    };
    const auto compare = [&](const char* step) {
      clearMarks();
      const bool fast = e.CanWin();
      std::vector<bool> marked;
      for (const auto& w : worms) marked.push_back(w->flagIndex != -1);
      clearMarks();
      const bool passes = e.CanWinByPasses();
      ASSERT_EQ(fast, passes) << "layout " << config << ", after " << step;
      ++compared;
      (fast ? won : lost)++;
      if (fast) return;
      for (size_t i = 0; i < worms.size(); ++i)
        ASSERT_EQ(marked[i], worms[i]->flagIndex != -1)
            << "layout " << config << ", after " << step << ", worm " << i;
    };
    compare("the start");
    for (int step = 0; step < 30 && count > 1; ++step) {
      Worm* w = worms[static_cast<size_t>(random.Range(0, static_cast<int>(worms.size())))].get();
      const float r = random.Value();
      engine::RaycastHit hit;
      if (r < 0.4f) {
        if (w->IsReleased() || w->CanReleased(hit)) continue;
        w->GetCollider()->UpdatePositions(w->TailDistance() + hit.distance);
        engine::Physics::SyncTransforms();
        compare("a tap");
        w->GetCollider()->UpdatePositions(w->TailDistance());
        engine::Physics::SyncTransforms();
        compare("a crawl back");
      } else if (r < 0.6f) {
        if (w->IsReleased() || !w->CanReleased(hit)) continue;
        w->Release();
        --count;
        crawling.push_back(w);
        compare("a worm leaving");
      } else if (r < 0.72f && !crawling.empty()) {
        // The crawling worms move on; the first of them is then gone.
        for (Worm* c : crawling)
          c->GetCollider()->UpdatePositions(c->TailDistance() + 0.5f * (1 + step % 4));
        if (random.Value() < 0.5f) {
          crawling.front()->Disable(false);
          crawling.erase(crawling.begin());
        }
        engine::Physics::SyncTransforms();
        compare("worms crawling out");
      } else if (r < 0.8f) {
        if (w->IsReleased()) continue;
        w->transform().Rotate(glm::vec3(0, 0, 1), 90.0f, engine::Space::World);
        engine::Physics::SyncTransforms();
        compare("a worm turned");
      } else if (r < 0.88f) {
        if (w->IsReleased()) continue;
        // Moved with no physics step: the rays start from the new head
        // among the spheres as they were.
        w->GetCollider()->UpdatePositions(w->TailDistance() + 1.0f);
        compare("a move not yet stepped");
        w->GetCollider()->UpdatePositions(w->TailDistance());
        engine::Physics::SyncTransforms();
        compare("the move stepped back");
      } else {
        if (!stranger) {
          stranger = engine::GameObject::Create("Stranger");
          stranger->SetLayer(game::Worm::COLLIDER_LAYER);
          stranger->AddComponent<engine::SphereCollider>()->radius = 0.8f;
          stranger->SetActive(false);
        }
        const bool comes = !stranger->activeSelf();
        stranger->transform().SetPosition(
            glm::vec3(random.Range(0, o.box), random.Range(0, o.box), random.Range(0, o.box)));
        stranger->SetActive(comes || random.Value() < 0.6f);
        // Come with no physics step yet: the rays do not see it.
        if (comes && random.Value() < 0.5f) compare("a stranger not yet stepped");
        engine::Physics::SyncTransforms();
        compare("a stranger on the worm layer");
      }
      if (HasFatalFailure()) return;
    }
    if (stranger) engine::DestroyImmediate(stranger);
    for (auto& w : worms)
      if (w) engine::DestroyImmediate(&w->gameObject());
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(won, compared / 10);
  EXPECT_GT(lost, compared / 10);
}

// A gone worm still crawling out blocks nobody, but the plain loop's first
// pass meets it before marking it: a free worm whose ray meets a gone worm
// later in the list cannot leave in that pass. The kept rays follow gone
// worms crawling out of a ray and into one.
TEST_F(EvaluatorRandom, KeptRaysFollowGoneWormsCrawlingAcrossARay) {
  const auto worm = [](std::vector<glm::vec3> points, glm::vec3 forward) {
    game::LevelFileWorm w;
    w.points = std::move(points);  // head first
    w.forward = forward;
    return w;
  };
  // A points along +x through B; C points down onto A's tail; D sits below
  // A's ray and points up. B and D are gone, crawling out.
  std::vector<engine::Ref<Worm>> worms = LayBareWorms(
      {worm({{0, 0, 0}, {-1, 0, 0}}, {1, 0, 0}),
       worm({{3, 1, 0}, {3, 0, 0}, {3, -1, 0}}, {0, 1, 0}),
       worm({{-1, 3, 0}, {-1, 4, 0}}, {0, -1, 0}), worm({{5, -3, 0}, {5, -4, 0}}, {0, 1, 0})});
  Worm::SetMaxDistance(20.0f);
  worms[1]->Release();
  worms[3]->Release();
  engine::Physics::SyncTransforms();
  LevelEvaluator e(worms, [] { return 2; });
  const auto crawl = [](Worm& w, float by) {
    w.GetCollider()->UpdatePositions(w.TailDistance() + by);
    engine::Physics::SyncTransforms();
  };
  EXPECT_FALSE(e.CanWin());  // A meets B, which the first pass has not marked yet
  EXPECT_FALSE(e.CanWinByPasses());
  crawl(*worms[1], 4.0f);
  EXPECT_TRUE(e.CanWin());  // B is out of A's way
  EXPECT_TRUE(e.CanWinByPasses());
  crawl(*worms[3], 3.0f);
  EXPECT_FALSE(e.CanWin());  // D has come into it
  EXPECT_FALSE(e.CanWinByPasses());
}

TEST_F(EvaluatorRandom, TheTwoTestsAgreeOnTheShippedLevelsThroughoutAGame) {
  auto manifest = engine::ReadJsonFile<nlohmann::json>("assets/levels/manifest.json");
  ASSERT_TRUE(manifest) << manifest.error;
  const nlohmann::json& entries = manifest.value["levels"];
  ASSERT_GE(entries.size(), 100u);
  engine::Random random(77);
  int lost = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
#ifdef WG_SANITIZED
    // Many times slower there: a spread of the set and the largest level.
    if (i % 7 != 0 && i + 1 != entries.size()) continue;
#endif
    const std::string file = entries[i]["file"].get<std::string>();
    auto level = game::LoadLevelFile(std::filesystem::path("assets/levels") / file);
    ASSERT_TRUE(level) << level.error;
    // As shipped, then with a tenth of the worms turned round (often lost).
    for (bool turned : {false, true}) {
      const std::vector<game::LevelFileWorm> layout =
          turned ? TurnedRound(level.value.worms, random, 0.1f) : level.value.worms;
      SolvabilityState state(layout);
      for (float share : {0.0f, 0.3f, 0.6f, 0.9f}) {
        state.PlayOut(share, random);
        lost += !ExpectSameAnswers(state, file + (turned ? " turned" : "") + " at " +
                                              std::to_string(static_cast<int>(share * 100)) + "%");
      }
    }
  }
  // Lost states occur, so the marks were compared.
  EXPECT_GT(lost, 20);
}

}  // namespace
}  // namespace puzzletest
