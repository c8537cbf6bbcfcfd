// The worm's looks: what a template is made of, the colour choice, the clip
// range, and a body mesh that is built only when something will draw it.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/puzzle/EyeAnimator.h"
#include "game/puzzle/WormClipper.h"
#include "game/puzzle/WormMaterialSetter.h"
#include "game/puzzle/WormTube.h"
#include "game/puzzle/WormUvSetter.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using game::Worm;

// Parallel worms three units apart along x, all heading up y, so none lies in another's way.
game::LevelFile Row(const std::string& name, int n) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < n; ++i)
    worms.push_back(Straight({3.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}, 5));
  return PuzzleTest::File(name, std::move(worms));
}

TEST_F(PuzzleTest, WormHasABodyAHeadAndTwoEyesLookingAhead) {
  game::Level* level = LoadLevel(Row("Lvl_Look", 1));
  Worm* worm = level->GetWormAt(0);
  engine::GameObject* skin = worm->SkinContainer();
  ASSERT_NE(skin, nullptr);
  // Parts are found by their object names, here and at DefaultHead/Ball below, so renaming one in
  // the template breaks this test.
  engine::Transform* head = skin->transform().Find("Head");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(skin->transform().Find("Body"), nullptr);
  ASSERT_NE(skin->GetComponentInChildren<game::WormTube>(), nullptr);
  auto* eyes = head->gameObject().GetComponentInChildren<game::EyeAnimator>();
  ASSERT_NE(eyes, nullptr);
  ASSERT_TRUE(eyes->eye0 && eyes->eye1);
  // The head sits half a unit behind the tip and faces the head direction.
  const glm::vec3 forward = head->rotation() * glm::vec3(0, 0, 1);
  // Both vectors have length one, so a dot product of 1 means they point the same way.
  EXPECT_NEAR(glm::dot(forward, worm->HeadDirectionWorld()), 1.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(head->position(), worm->HeadPositionWorld()), 0.0f, 1e-3f);
  // Both eyes are in front of the head's centre; their pupils are dark.
  for (engine::GameObject* pupil : {eyes->eye0.get(), eyes->eye1.get()}) {
    // Projected on the head direction, the offset is how far forward the pupil sits; sideways
    // distance doesn't count.
    const glm::vec3 toPupil = pupil->transform().position() - head->position();
    EXPECT_GT(glm::dot(toPupil, worm->HeadDirectionWorld()), 0.2f);
    const glm::vec4 c = pupil->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
    EXPECT_LT(c.r + c.g + c.b, 0.5f);
  }
  // The head ball is larger than the body.
  const auto* tube = skin->GetComponentInChildren<game::WormTube>();
  // The ball's scale is its diameter, hence the half before it is compared with the tube's radius.
  EXPECT_GT(head->Find("DefaultHead/Ball")->localScale().x * 0.5f, tube->settings.radius);
  EXPECT_EQ(tube->settings.caps, engine::TubeCap::Round);
}

TEST_F(PuzzleTest, WormsTakePaletteColoursByIndex) {
  game::Level* level = LoadLevel(Row("Lvl_Colour", 8));
  const auto& palette = game::WormAssets::Shared().PaletteMaterials("candy", 0.55f);
  // Stops the test here on a palette of another size, since the loop below indexes eight entries
  // without a check.
  ASSERT_EQ(palette.size(), 8u);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(level->GetWormAt(i)->GetWormMat(), palette[static_cast<size_t>(i)]);
}

TEST_F(PuzzleTest, MaterialIndexWrapsAroundThePalette) {
  game::Level* level = LoadLevel(Row("Lvl_Wrap", 1));
  Worm* worm = level->GetWormAt(0);
  auto* setter = worm->gameObject().GetComponentInChildren<game::WormMaterialSetter>();
  std::vector<std::shared_ptr<engine::Material>> five;
  for (int i = 0; i < 5; ++i) five.push_back(std::make_shared<engine::Material>());
  // Replaces the worm's palette before Initialize(), which is where the material gets chosen.
  setter->materials = five;
  std::vector<engine::SplinePoint> points(2);
  points[0].position = {0, 0, 0};
  points[1].position = {0, 1, 0};
  points[1].tangent = points[0].tangent = {0, 1, 0};
  worm->Initialize(points, level, 7, nullptr);
  // Index 7 in a palette of five gives 7 % 5 = 2. The five materials are all default-made and
  // alike, so it is the pointer that tells which one was taken.
  EXPECT_EQ(setter->meshRenderer->sharedMaterial(), five[2]);
}

TEST_F(PuzzleTest, FullClipHidesHalfAUnitAtEachEnd) {
  game::Level* level = LoadLevel(Row("Lvl_Clip", 1));
  Worm* worm = level->GetWormAt(0);
  auto* tube = worm->gameObject().GetComponentInChildren<game::WormTube>();
  const engine::Spline& s = worm->LocalSpline();
  // The tube keeps its clip range as fractions of the spline, so they are turned back into
  // distances before being compared with the worm's ends.
  EXPECT_NEAR(s.DistanceAtPercent(tube->ClipFrom()), worm->TailDistance() + 0.5f, 1e-3f);
  EXPECT_NEAR(s.DistanceAtPercent(tube->ClipTo()), worm->HeadDistance() - 0.5f, 1e-3f);
  // The clip end has to travel with the head: two units further on, it must still lie half a unit
  // behind it.
  worm->MoveHeadTo(worm->HeadDistance() + 2.0f, true);
  EXPECT_NEAR(s.DistanceAtPercent(tube->ClipTo()), worm->HeadDistance() - 0.5f, 1e-3f);
}

TEST_F(PuzzleTest, UvScaleFollowsTheWormLength) {
  game::Level* level = LoadLevel(Row("Lvl_Uv", 1));
  Worm* worm = level->GetWormAt(0);
  auto* tube = worm->gameObject().GetComponentInChildren<game::WormTube>();
  // Added by hand after the level has loaded, and wired to worm and tube before Initialize() runs.
  // The count of 1 at the end is therefore that one call, not the load.
  auto* uv = tube->gameObject().AddComponent<game::WormUvSetter>();
  uv->worm = worm;
  uv->builder = tube;
  // Set before Initialize(), because the scale checked below is worked out during that call. The
  // setter is static, so the value isn't tied to this one worm.
  Worm::SetMaxDistanceValue(50.0f);
  std::vector<engine::SplinePoint> points(2);
  points[1].position = {0, 5, 0};
  points[1].tangent = points[0].tangent = {0, 1, 0};
  worm->Initialize(points, level, 0, nullptr);  // length 6
  EXPECT_FLOAT_EQ(tube->settings.uvScale.y, 10.0f * 0.01f);
  EXPECT_EQ(uv->loadedCount, 1);
}

TEST_F(PuzzleTest, BodyMeshIsBuiltOnlyWhenSomethingDrawsIt) {
  game::Level* level = LoadLevel(Row("Lvl_Mesh", 2));
  Worm* mover = level->GetWormAt(0);
  auto* tube = mover->gameObject().GetComponentInChildren<game::WormTube>();
  auto* still = level->GetWormAt(1)->gameObject().GetComponentInChildren<game::WormTube>();
  // Leaves a rebuild pending, which must cost nothing as long as nothing draws.
  mover->MoveHeadTo(mover->HeadDistance() + 0.5f, true);
  Frames(3);
  EXPECT_EQ(tube->BuildCount(), 0u);  // headless without a renderer: no meshes at all

  // Adding the renderer halfway lets one test cover both cases. Loading and the move above then
  // come to a single build, not one each.
  engine.AddModule<engine::RenderSystem>();
  Frames(1);
  EXPECT_EQ(tube->BuildCount(), 1u);  // what was pending is built on the first drawn frame
  EXPECT_GT(tube->mesh()->vertexCount(), 0u);
  // Taken after the first drawn frame, so the neighbour's own first build is not held against it.
  const uint64_t stillBuilds = still->BuildCount();
  for (int i = 0; i < 5; ++i) {
    mover->MoveHeadTo(mover->HeadDistance() + 0.1f, true);
    Frames(1);
  }
  // The first build plus one for each of the five moves makes 6. The five idle frames that follow
  // must add none, and the worm that stood still must not have been rebuilt by its neighbour's
  // moves.
  EXPECT_EQ(tube->BuildCount(), 6u);  // once per frame in which it moved
  Frames(5);
  EXPECT_EQ(tube->BuildCount(), 6u);
  EXPECT_EQ(still->BuildCount(), stillBuilds);
}

}  // namespace
}  // namespace puzzletest
