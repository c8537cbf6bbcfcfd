/*
 * Follows worms hitting the two kinds of island target, regions and paintable props, from the
 * saved count to the visible result. Counts are put in the store before Build, since targets take
 * their starting state from it; hits then go in through OnShot or AddWorm, and frames let the
 * brush and the colour line catch up. The ground map tests check which pixels that progress
 * colours, first on a bare map and then on a built island.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/meta/islands/IslandEvents.h"
#include "game/meta/islands/IslandGround.h"
#include "game/meta/islands/IslandGroundMaps.h"
#include "tests/game/meta/IslandFixture.h"

using game::MetaIslandRegion;
using game::PaintableObject;
using islandtest::Island;
using islandtest::IslandTest;
using islandtest::Placeholder;

namespace {

// Brush scale runs from 1 to 5 with progress: 50 of 200 worms is 0.25, so 1 + 4 * 0.25 = 2. Saved
// counts outside the range are clamped, with 900 treated as 200 and -3 as 0.
TEST_F(IslandTest, ARegionStartsFromItsSavedCount) {
  const struct {
    int saved, hitPoint;
    float progress, scale;
    bool brushShown;
  } cases[] = {{50, 150, 0.25f, 2.0f, true},
               {200, 0, 1.0f, 5.0f, false},
               {900, 0, 1.0f, 5.0f, false},
               {-3, 200, 0.0f, 1.0f, true}};
  for (const auto& c : cases) {
    // Each row needs an empty store, and its count has to be saved before Build, when the region
    // takes it up.
    store.DeleteAll();
    store.SetInt("A_A_T0_worm_count", c.saved);
    Build({{Island("A", {"r200", "p10"}), Placeholder()}});
    auto* region = Target<MetaIslandRegion>(0, 0);
    EXPECT_EQ(region->HitPoint(), c.hitPoint) << "saved " << c.saved;
    EXPECT_FLOAT_EQ(region->Progress(), c.progress) << "saved " << c.saved;
    EXPECT_FLOAT_EQ(region->brush->transform().localScale().y, c.scale) << "set at once";
    EXPECT_EQ(region->brush->activeSelf(), c.brushShown);
  }
}

TEST_F(IslandTest, TheHitThatFillsARegionSavesHidesTheBrushAndTellsOnce) {
  store.SetInt("A_A_T0_worm_count", 195);
  Build({{Island("A", {"r200", "p10"}), Placeholder()}});
  auto* region = Target<MetaIslandRegion>(0, 0);
  int filled = 0;
  std::vector<float> progress;
  auto a = game::IslandEvents::Current().regionCompleted.AddListener(
      [&](MetaIslandRegion* r) { filled += r == region; });
  auto b = region->OnProgressUpdated.AddListener([&](float p) { progress.push_back(p); });
  region->OnShot(region->ShootPosition(), Fire(region, 5));
  EXPECT_EQ(store.GetInt("A_A_T0_worm_count"), 200);
  EXPECT_FALSE(region->brush->activeSelf());
  EXPECT_EQ(filled, 1);
  // The filling hit reports progress twice, both times as 1, so listeners must cope with a
  // repeated value.
  EXPECT_EQ(progress, (std::vector<float>{1.0f, 1.0f}));
  region->OnShot(region->ShootPosition(), 3);
  EXPECT_EQ(store.GetInt("A_A_T0_worm_count"), 200) << "a full region counts nothing";
  EXPECT_EQ(filled, 1);
}

TEST_F(IslandTest, HitEffectsGoBackToTheRegionsPoolOldestFirstOneAFrame) {
  Build({{Island("A", {"r200", "p10"}), Placeholder()}});
  auto* region = Target<MetaIslandRegion>(0, 0);
  std::vector<engine::ParticleSystem*> made;
  // The factory keeps a list of what it made, which lets the test stop chosen effects and see
  // whether a later hit was served without making a new one.
  region->wormParticle = [&](engine::Transform* parent) {
    auto* p = engine::GameObject::Create("Hit", parent)->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->looping = true;  // plays until the test stops it
    made.push_back(p);
    return p;
  };
  region->wormParticleRotation = engine::Euler(-90.0f, 0.0f, 0.0f);
  for (int i = 0; i < 3; ++i) region->OnShot({1.0f * i, 0.0f, 2.0f}, Fire(region, 1));
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[2]->transform().position(), glm::vec3(2.0f, 0.0f, 2.0f));
  EXPECT_NEAR(glm::dot(made[2]->transform().rotation(), region->wormParticleRotation), 1.0f, 1e-5f);
  EXPECT_EQ(region->WormCount(), 3) << "the effect takes nothing from the hit";

  // Only the middle effect has stopped. The region looks at the oldest one first, and that is
  // still playing, so nothing is returned yet.
  made[1]->Stop(true);
  Frames(3);
  EXPECT_EQ(region->PlayingParticleCount(), 3) << "the younger one waits for the oldest";
  EXPECT_EQ(region->PooledParticleCount(), 0);
  made[0]->Stop(true);
  made[2]->Stop(true);
  // All three have stopped by now, yet one goes back on each frame, in the order they were fired.
  for (int expectPooled : {1, 2, 3}) {
    Frames(1);
    EXPECT_EQ(region->PooledParticleCount(), expectPooled) << "one a frame";
  }
  // Copies are taken from the pool last in, first out, so this hit gets made[2] and leaves the
  // other two pooled.
  region->OnShot({}, Fire(region, 1));
  EXPECT_EQ(made.size(), 3u) << "a pooled copy serves the next hit";
  EXPECT_EQ(region->PlayingParticleCount(), 1);
  EXPECT_TRUE(made[2]->isPlaying()) << "the last returned is the first taken";
}

TEST_F(IslandTest, TheBrushGrowsSteadilyAtSixtyFramesWithFiftyHertzSteps) {
  Build({{Island("A", {"r100", "p10"}), Placeholder()}});
  auto* region = Target<MetaIslandRegion>(0, 0);
  // Half of 100 worms puts the target scale at 1 + 4 * 0.5 = 3.
  region->AddWorm(50);
  // Frames at 60 Hz restart the blend; physics steps at 50 Hz close a share of the gap.
  double frameT = 0.0, stepT = 0.0;
  float last = region->BrushScale();
  for (int frame = 0; frame < 600; ++frame) {
    frameT += 1.0 / 60.0;
    region->Update();
    // A frame is shorter than a step, so some frames run no step at all. Over the 600 frames, 10
    // seconds, Update keeps restarting the blend between steps, and the brush must still reach its
    // target.
    while (stepT + 0.02 <= frameT) {
      stepT += 0.02;
      region->StepBrush(stepT - 1.0 / 120.0);
      const float s = region->BrushScale();
      ASSERT_FALSE(std::isnan(s));
      ASSERT_GE(s, last) << "never shrinks";
      last = s;
    }
  }
  EXPECT_NEAR(last, 3.0f, 0.01f) << "reaches its target";
  // A step before the blend began counts as no time at all.
  region->AddWorm(25);
  region->Update();
  const float before = region->BrushScale();
  region->StepBrush(-100.0);
  EXPECT_FLOAT_EQ(region->BrushScale(), before);
}

TEST_F(IslandTest, TheGroundMapHoldsEachBrushDiscWithinItsRegion) {
  game::IslandRecipe island = Island("A", {"r10", "r10", "p10"});
  // A radius of 4 on an 8 pixel map makes one pixel one unit, with pixel centres at 0.5, 1.5, 2.5
  // and 3.5 either side of the middle.
  island.radius = 4.0f;
  auto& left = *island.targets[0].region;  // x < 0
  left.shape = game::RegionShape::Sector;
  left.fromDeg = 90.0f;
  left.toDeg = 270.0f;
  left.outer = 4.0f;
  auto& right = *island.targets[1].region;
  right.fromDeg = -90.0f;
  right.toDeg = 90.0f;
  right.outer = 4.0f;
  game::IslandGroundMaps maps(island, 8);
  // A disc of radius 3.6 pixels on the centre, limited to the left half within radius 4.
  maps.StampBrush(0, {0.0f, 0.0f}, 3.6f / game::IslandGroundMaps::kBrushRadiusPerScale);
  // In the top row, the pixel at (-0.5, 3.5) is 3.54 from the centre and inside 3.6, while (-1.5,
  // 3.5) is 3.81 away and stays out. The mirrored pixels on the right fall within the disc too but
  // belong to the other region.
  const char* golden[8] = {"...#....", ".###....", ".###....", "####....",
                           "####....", ".###....", ".###....", "...#...."};
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += maps.finalMap().Get(x, y).r > 0.5f ? '#' : '.';
    EXPECT_EQ(row, golden[y]) << "row " << y;
  }
  maps.FillRegion(1);
  EXPECT_GT(maps.PaintedAt({3.5f, 0.5f}), 0.5f) << "a full region is coloured whole";
  // This corner is 4.95 from the centre, beyond the outer radius of 4 of both regions.
  EXPECT_LT(maps.PaintedAt({-3.5f, 3.5f}), 0.5f) << "outside every region";
}

TEST_F(IslandTest, TheGroundMapIsRebuiltFromSavedProgressAndDroppedOnCompletion) {
  // The first region is full at 10 of 10 and gets coloured whole; the second is at 5 of 10 and
  // gets a disc around its brush.
  store.SetInt("A_A_T0_worm_count", 10);
  store.SetInt("A_A_T1_worm_count", 5);
  Build({{Island("A", {"r10", "r10", "p10"}), Placeholder()}});
  auto* ground = IslandAt(0)
                     ->gameObject()
                     .transform()
                     .Find("Ground")
                     ->gameObject()
                     .GetComponent<game::IslandGround>();
  ASSERT_NE(ground, nullptr);
  const game::IslandGroundMaps& maps = *ground->maskController->Maps();
  EXPECT_GT(maps.PaintedAt({2.25f, 3.9f}), 0.5f) << "the full region, far from its brush";
  EXPECT_GT(maps.PaintedAt({-2.5f, 0.3f}), 0.5f) << "the half region, at its brush";
  EXPECT_LT(maps.PaintedAt({-2.5f, 2.2f}), 0.5f) << "the half region, beyond its disc";
  EXPECT_LT(maps.PaintedAt({-1.8f, 3.0f}), 0.5f);
  // Goes to 9 of 10, so the target scale rises from 3 to 4.6 but the region isn't full. The frames
  // after it let the brush grow, and the farther point must still be bare.
  Target<MetaIslandRegion>(0, 1)->AddWorm(4);
  Frames(60);
  EXPECT_GT(maps.PaintedAt({-2.5f, 2.2f}), 0.5f) << "restamped as the brush grows";
  EXPECT_LT(maps.PaintedAt({-1.8f, 3.0f}), 0.5f);

  engine::GameObject* mesh = engine::GameObject::Create("Mesh", &ground->transform());
  auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
  // Gives the renderer a map to lose; without it the null check at the end would pass for the
  // wrong reason.
  renderer->SetTexture("_BlendMap", maps.finalMap().texture());
  ground->renderers = {renderer};
  // The last worm of the second region and then the 10 for the prop complete the island. Its maps
  // are not read after this.
  Target<MetaIslandRegion>(0, 1)->OnShot({}, 1);
  IslandAt(0)->ShootTargets[2]->OnShot({}, 10);
  ASSERT_TRUE(IslandAt(0)->IsCompleted());
  EXPECT_EQ(renderer->renderMaterial()->GetTexture("_BlendMap"), nullptr)
      << "a completed island's ground needs no map";
}

TEST_F(IslandTest, APaintableCountsHitsUpToItsTargetAndPaintsOnce) {
  Build({{Island("A", {"p30"}), Placeholder()}});
  auto* prop = Target<PaintableObject>(0, 0);
  int painted = 0;
  auto sub = game::IslandEvents::Current().objectPainted.AddListener(
      [&](PaintableObject* p) { painted += p == prop; });
  // The hits add up to exactly the 30 worms needed, so the painted event is due on the third hit
  // and not before. The extra 5 afterwards change neither the saved count nor the number of
  // events.
  const int hits[] = {11, 11, 8};
  const int counts[] = {11, 22, 30};
  for (int i = 0; i < 3; ++i) {
    prop->OnShot(prop->ShootPosition(), Fire(prop, hits[i]));
    EXPECT_EQ(store.GetInt("A_T0"), counts[i]);
    EXPECT_EQ(painted, i == 2 ? 1 : 0);
  }
  prop->OnShot(prop->ShootPosition(), 5);
  EXPECT_EQ(store.GetInt("A_T0"), 30);
  EXPECT_EQ(painted, 1);
}

TEST_F(IslandTest, TheColourLineRunsFromWorldHeightZeroToTheTopOfTheProp) {
  Build({{Island("A", {"p100"}), Placeholder()}});
  auto* prop = Target<PaintableObject>(0, 0);
  // A box 2.5 tall standing from 0.5 to 3.0.
  engine::GameObject* model = engine::GameObject::Create("Model", &prop->transform());
  model->AddComponent<engine::MeshFilter>()->SetMesh(engine::MakeCubeMesh());
  auto* r = model->AddComponent<engine::MeshRenderer>();
  model->transform().SetLocalPosition({0.0f, 1.75f, 0.0f});
  model->transform().SetLocalScale({1.0f, 2.5f, 1.0f});
  prop->meshRenderers = {r};
  // Has to follow the change of renderers, as the range is worked out from their bounds.
  prop->UpdateHeightsRange();
  // The range starts from world height 0 and not from the box's foot at 0.5, and is widened by 0.1
  // at both ends: -0.1 to 3.1.
  EXPECT_NEAR(prop->MinHeight(), -0.1f, 1e-5f);
  EXPECT_NEAR(prop->MaxHeight(), 3.1f, 1e-5f);
  prop->OnShot(prop->ShootPosition(), 50);
  Frames(120);
  // Half of the 3.2 range above -0.1 is 1.5. The line is still a hair below that after 120 frames,
  // so the shown share is just under 50% and its floor reads 49%.
  EXPECT_NEAR(prop->CutoffHeight(), 1.5f, 0.01f);
  EXPECT_EQ(prop->ProgressText(), "49%") << "the floor of the shown share";
}

}  // namespace
