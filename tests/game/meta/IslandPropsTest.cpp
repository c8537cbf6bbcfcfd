/*
 * Checks the things that come to life on an island: revivable objects, reviver balls, trees, corn,
 * the dog, the stone figure, flowers and particle bursts. Pure helpers such as LeafDelays and
 * CornLook are called directly, while components are added to a scene between BeginBuild and
 * EndBuild and then advanced by frames of a sixtieth of a second. Props tied to a region hang
 * under its transform and react to its worm count. Several tests run a frame after building so
 * that components have started before they are triggered.
 */
#include <gtest/gtest.h>

#include "engine/render/BlendShapeRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/util/Random.h"
#include "game/meta/islands/IslandMeshes.h"
#include "game/meta/islands/IslandProps.h"
#include "game/meta/islands/MetaParticleProvider.h"
#include "tests/game/meta/IslandFixture.h"

using game::IslandTree;
using game::RevivableObject;
using game::ReviverBall;
using islandtest::Island;
using islandtest::IslandTest;
using islandtest::Placeholder;

namespace {

TEST(ReviverBall, ReachesSpheresWhollyWithinItsRadius) {
  // The expected cut fits a comparison of squares: 0.38 gives 0.1444 + 0.09 = 0.2344, under 0.5
  // squared (0.25), while 0.41 gives 0.1681 + 0.09 = 0.2581, over it. The height gap of 5 would
  // rule out every case if it counted.
  const struct {
    float distance;
    bool in;
  } cases[] = {{0.38f, true}, {0.41f, false}, {0.0f, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ReviverBall::IsInRadius({0.0f, 5.0f, 0.0f}, {c.distance, 0.0f, 0.0f}, 0.3f, 0.5f),
              c.in)
        << c.distance << " (heights are ignored)";
}

TEST_F(IslandTest, ARevivableObjectComesAliveAtItsRegionsThreshold) {
  // The region's target is 100 and the threshold lies at 95. A saved 95 or 96 revives at once
  // without animation, 94 plus one hit crosses it in play and animates, and 93 plus one stops at
  // 94 and stays waiting.
  const struct {
    int saved, hit;
    bool instant, animated;
  } cases[] = {
      {96, 0, true, false}, {94, 1, false, true}, {93, 1, false, false}, {95, 0, true, false}};
  for (const auto& c : cases) {
    store.DeleteAll();
    store.SetInt("A_A_T0_worm_count", c.saved);
    Build({{Island("A", {"r100", "p10"}), Placeholder()}});
    auto* region = Target<game::MetaIslandRegion>(0, 0);
    engine.world().BeginBuild();
    auto* obj = engine::GameObject::Create("Lamp", &region->transform());
    auto* revive = obj->AddComponent<RevivableObject>();
    engine.world().EndBuild();
    int instant = 0, animated = 0;
    // Both listeners must be in place before the first frame, because an object whose region is
    // already past the threshold revives during it.
    auto a = revive->onInstantRevive.AddListener([&] { ++instant; });
    auto b = revive->onRevived.AddListener([&] { ++animated; });
    Frames(1);
    if (c.hit) region->OnShot({}, c.hit);
    EXPECT_EQ(instant, c.instant ? 1 : 0) << "saved " << c.saved;
    EXPECT_EQ(animated, c.animated ? 1 : 0) << "saved " << c.saved;
    EXPECT_EQ(revive->IsRevived(), c.instant || c.animated);
    // The layer tells the two states apart: an object keeps the waiting layer until it is revived,
    // then moves to layer 0.
    EXPECT_EQ(obj->layer(), revive->IsRevived() ? 0 : RevivableObject::kWaitingLayer);
  }
}

TEST_F(IslandTest, AReviverBallFillsAtOnceOrGrowsAndRevivesWhatItReaches) {
  // A grown ball starts at a quarter of its size and takes 0.4 seconds, so its first step of a
  // sixtieth adds 0.75 * 0.0417 and gives about 0.281. An automatic fill jumps to full size and
  // revives nothing.
  const struct {
    bool autoFill;
    float scaleAtOnce;
    bool revives;
  } cases[] = {{true, 1.0f, false}, {false, 0.25f + 0.75f * (1.0f / 60.0f) / 0.4f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autoFill ? "auto" : "grown");
    store.DeleteAll();
    // The store is empty, so the region holds no worms and cannot revive the lamp itself; only the
    // ball can.
    Build({{Island("A", {"r100", "p10"}), Placeholder()}});
    auto* region = Target<game::MetaIslandRegion>(0, 0);
    engine.world().BeginBuild();
    auto* lamp = engine::GameObject::Create("Lamp", &region->transform());
    auto* revive = lamp->AddComponent<RevivableObject>();
    auto* ballObj = engine::GameObject::Create("Ball");
    auto* ball = ballObj->AddComponent<ReviverBall>();
    auto* look = engine::GameObject::Create("Look", &ballObj->transform())
                     ->AddComponent<engine::MeshRenderer>(
                         std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Ball"));
    engine.world().EndBuild();
    Frames(1);
    // The ball is 0.2 to the side, within reach, and 3 above, which must not matter.
    ballObj->transform().SetPosition(lamp->transform().position() + glm::vec3(0.2f, 3.0f, 0.0f));
    ball->DoFil(c.autoFill);
    EXPECT_NEAR(ballObj->transform().localScale().x, c.scaleAtOnce, 1e-4f)
        << "a grown ball takes its first step at once";
    // Growth needs 24 frames, so 40 leave a margin and also show that the scale stops at 1.
    Frames(40);
    EXPECT_FLOAT_EQ(ballObj->transform().localScale().x, 1.0f);
    EXPECT_EQ(revive->IsRevived(), c.revives);
    if (!c.autoFill) {
      // Red ends near 0.4 because the ball grew for 0.4 seconds; a share of the duration would
      // have ended at 1.
      EXPECT_NEAR(look->material().GetColor("_Color").r, 0.4f, 0.02f)
          << "brightens with the seconds grown, not the share of the duration";
    }
  }
}

TEST(IslandTree, LeavesShowOneAfterAnother) {
  engine::Random rng(3);
  const auto single = IslandTree::LeafDelays(1, 0.2f, 0.4f, false, rng);
  EXPECT_EQ(single, std::vector<float>{0.0f}) << "a lone leaf shows at once";
  // Without chaining, each delay after the first is drawn from the range on its own and counts
  // from the start, so all leaves show within 0.4 seconds. Chained, each is added to the one
  // before, which puts the fourth leaf between 0.6 and 1.2 seconds.
  const auto apart = IslandTree::LeafDelays(4, 0.2f, 0.4f, false, rng);
  const auto chained = IslandTree::LeafDelays(4, 0.2f, 0.4f, true, rng);
  ASSERT_EQ(apart.size(), 4u);
  EXPECT_EQ(apart[0], 0.0f);
  EXPECT_EQ(chained[0], 0.0f);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_GE(apart[i], 0.2f);
    EXPECT_LE(apart[i], 0.4f);
    // The small slack absorbs float rounding, since the gap is recovered by subtracting summed
    // delays.
    EXPECT_GE(chained[i] - chained[i - 1], 0.2f - 1e-6f) << "sequential delays add up";
    EXPECT_LE(chained[i] - chained[i - 1], 0.4f + 1e-6f);
  }
}

TEST(IslandCorn, GrowsFromWhiteAndShortToGreenAndTall) {
  // Weight and red fall in a straight line as u rises, while the height goes from 0.65 to the
  // given 1.35, which makes (0.65 + 1.35) / 2 = 1 at the middle. A u of 2 gives the same look as
  // 1, so growth cannot overshoot.
  const struct {
    float u, weight, red, scaleY;
  } cases[] = {{0.0f, 100.0f, 1.0f, 0.65f},
               {0.5f, 50.0f, 0.5f, 1.0f},
               {1.0f, 0.0f, 0.0f, 1.35f},
               {2.0f, 0.0f, 0.0f, 1.35f}};
  for (const auto& c : cases) {
    const game::CornLook look = game::CornLook::At(c.u, 1.35f);
    EXPECT_FLOAT_EQ(look.blendWeight, c.weight) << c.u;
    EXPECT_FLOAT_EQ(look.color.r, c.red) << c.u;
    EXPECT_FLOAT_EQ(look.color.g, 1.0f);
    EXPECT_FLOAT_EQ(look.scaleY, c.scaleY) << c.u;
  }
}

TEST_F(IslandTest, ACornStalkGrowsOutOfItsSproutShapeInTwoSeconds) {
  auto mesh = game::IslandMeshes::CornStalk();
  // The test addresses the grow shape by index 0 from here on, so a different index would make the
  // later weights meaningless.
  ASSERT_EQ(mesh->GetBlendShapeIndex(game::IslandMeshes::kCornGrowShape), 0);
  engine.world().BeginBuild();
  auto* fieldObj = engine::GameObject::Create("Field");
  auto* field = fieldObj->AddComponent<game::IslandCornField>();
  auto* stalkObj = engine::GameObject::Create("Corn", &fieldObj->transform());
  auto* grow = stalkObj->AddComponent<engine::BlendShapeRenderer>(mesh);
  // Full weight is the sprout and zero is the grown stalk, so growing means lowering the weight.
  grow->SetBlendShapeWeight(0, 100.0f);
  field->stalks.push_back(stalkObj->AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Corn")));
  field->growShapes.push_back(grow);
  engine.world().EndBuild();
  // Measures the highest vertex of the deformed mesh. Apply comes first so that the positions
  // reflect the current weight.
  auto top = [&] {
    grow->Apply();
    float y = 0.0f;
    for (const glm::vec3& v : grow->mesh()->data.positions) y = std::max(y, v.y);
    return y;
  };
  const float sprout = top();
  field->Active();
  // The frame counts add up: 1, 60, 120 and 150 frames after Active. Each frame takes off 100 /
  // 120, about 0.83, so the tolerance of 0.5 catches growth that is a single frame early or late.
  const struct {
    int frames;
    float weight;
  } steps[] = {{1, 100.0f - 100.0f / 120.0f}, {59, 50.0f}, {60, 0.0f}, {30, 0.0f}};
  for (const auto& st : steps) {
    Frames(st.frames);
    EXPECT_NEAR(grow->GetBlendShapeWeight(0), st.weight, 0.5f);
  }
  EXPECT_GT(top(), sprout * 1.5f) << "the grown stalk stands well above its sprout";
}

TEST_F(IslandTest, TheRevivedDogRunsItsPathAndSettlesAtItsRunSpeed) {
  engine.world().BeginBuild();
  auto* dogObj = engine::GameObject::Create("Dog");
  auto* dog = dogObj->AddComponent<game::IslandDog>();
  auto* runner = engine::GameObject::Create("Runner", &dogObj->transform());
  runner->SetActive(false);
  dog->RunnerModel = &runner->transform();
  std::vector<engine::SplinePoint> line(2);
  line[1].position = {100.0f, 0.0f, 0.0f};  // long and straight: distance reads as x
  dog->path = std::make_shared<engine::Spline>(line);
  engine.world().EndBuild();
  Frames(30);
  EXPECT_FALSE(dog->IsMoving());
  EXPECT_EQ(runner->transform().localPosition(), glm::vec3(0.0f)) << "still stone";
  dog->OnReviveDog2();
  EXPECT_TRUE(runner->activeSelf());
  // Read before any frame runs, because followSpeed later changes to the run speed and the
  // distance check needs the opening pace.
  const float first = dog->followSpeed;
  // 120 frames make two seconds, one at each pace, so the distance is first * 1 + kRunSpeed * 1.
  // The path must be longer than that.
  Frames(120);
  EXPECT_FLOAT_EQ(dog->followSpeed, game::IslandDog::kRunSpeed);
  EXPECT_NEAR(runner->transform().localPosition().x, first + game::IslandDog::kRunSpeed, 0.05f)
      << "a second at the first pace, then a second at the run speed";
  EXPECT_NEAR(dog->Travelled(), runner->transform().localPosition().x, 1e-3f);
}

TEST_F(IslandTest, TheStoneGirlsAnimatorIsTriggeredAsHerShellBursts) {
  engine.world().BeginBuild();
  auto* girlObj = engine::GameObject::Create("Girl");
  auto* girl = girlObj->AddComponent<game::StoneFigure>();
  auto* aliveObj = engine::GameObject::Create("Alive", &girlObj->transform());
  int played = 0;
  engine::AnimationClip wave;
  wave.name = "Wave";
  wave.length = 0.5f;
  // An event at time 0 fires as the clip starts, so the counter records each time the animator
  // plays it.
  wave.events.push_back({0.0f, "", [&] { ++played; }});
  aliveObj->AddComponent<engine::ClipPlayer>()->AddClip(std::move(wave));
  girl->animator = aliveObj->AddComponent<engine::Animator>();
  girl->animator->AddTrigger("Alive", "Wave");
  girl->triggerName = "Alive";
  girl->aliveObj = aliveObj;
  aliveObj->SetActive(false);
  engine.world().EndBuild();
  Frames(1);
  girl->Alive();
  EXPECT_TRUE(aliveObj->activeSelf());
  // The shell has to burst between 40 and 60 frames after Alive, that is between two thirds of a
  // second and one second.
  Frames(40);
  EXPECT_EQ(played, 0) << "not before the shell bursts";
  Frames(20);
  EXPECT_EQ(played, 1);
  // Another second is twice the clip's length, enough for a repeat to show in the counter.
  Frames(60);
  EXPECT_EQ(played, 1) << "a trigger plays once";
}

TEST_F(IslandTest, FlowersThatMissTheirGroundAreTriedAgainThenLeftOut) {
  engine.world().BeginBuild();
  auto* spawner = engine::GameObject::Create("Flowers")->AddComponent<game::FlowerSpawner>();
  engine.world().EndBuild();
  spawner->count = 6;
  int tries = 0;
  spawner->makeFlower = [](engine::Transform* parent) {
    return engine::GameObject::Create("Flower", parent);
  };
  spawner->surface = [&](glm::vec3 at) {
    ++tries;
    return at.x > 0.0f;  // half the circle is ground
  };
  spawner->Spawn();
  EXPECT_EQ(spawner->Spawned(), 6) << "a miss is tried again";
  // The first surface counted its calls too, so the counter restarts to measure the second Spawn
  // alone.
  tries = 0;
  spawner->surface = [&](glm::vec3) {
    ++tries;
    return false;
  };
  const int before = spawner->Spawned();
  spawner->Spawn();
  // Spawned is a running total: the six flowers from the first call still count after a call that
  // places none.
  EXPECT_EQ(spawner->Spawned(), before) << "no ground, no flowers";
  // With every probe failing, each of the six flowers uses up its full allowance of tries and is
  // then given up, so Spawn ends even without ground.
  EXPECT_EQ(tries, 6 * game::FlowerSpawner::MAX_TRY);
}

}  // namespace

namespace {

TEST_F(IslandTest, FinishedBurstsWaitInTheirPoolForTheNextOne) {
  using P = game::MetaParticleProvider;
  engine.world().BeginBuild();
  auto* provider = engine::GameObject::Create("Particles")->AddComponent<P>();
  engine.world().EndBuild();
  int made = 0;
  // Builds one burst under the container it is handed and counts how often that happens, which is
  // how reuse is told from creation. The burst must not loop, or it would never finish and return
  // to the pool.
  auto maker = [&](engine::Transform* container) {
    ++made;
    auto* p =
        engine::GameObject::Create("Burst", container)->AddComponent<engine::ParticleSystem>();
    p->looping = false;
    p->playOnAwake = false;
    p->duration = 0.2f;
    p->startLifetime = {0.2f};
    return p;
  };
  EXPECT_TRUE(provider->AddTemplate(P::ParticleType::OnWormBulletHit, maker));
  EXPECT_FALSE(provider->AddTemplate(P::ParticleType::OnWormBulletHit, maker))
      << "a second template of one kind is refused";
  provider->SpawnParticle(P::ParticleType::OnPaintableObjectPainted, {});
  EXPECT_EQ(provider->PlayingCount(), 0) << "a kind without a template spawns nothing";
  provider->SpawnParticle(P::ParticleType::OnWormBulletHit, {1.0f, 0.0f, 0.0f});
  provider->SpawnParticle(P::ParticleType::OnWormBulletHit, {2.0f, 0.0f, 0.0f});
  EXPECT_EQ(provider->PlayingCount(), 2);
  // A burst emits for 0.2 seconds and its particles live 0.2 more, so one second is ample for both
  // to end.
  Frames(60);
  EXPECT_EQ(provider->PlayingCount(), 0);
  EXPECT_EQ(provider->PooledCount(P::ParticleType::OnWormBulletHit), 2);
  provider->SpawnParticle(P::ParticleType::OnWormBulletHit, {});
  // Two bursts playing at once needed two instances; the third spawn came after both had returned,
  // so nothing new was built.
  EXPECT_EQ(made, 2) << "reused from the pool";
}

}  // namespace
