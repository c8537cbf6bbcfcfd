/*
 * Runs the grass kernel directly and checks how many blades it emits, where they stand and what
 * colour they carry. GrassKernelInput describes the grid, its frustum and maps act as optional
 * filters on the cells, and Run replaces the output list with one record for each cell that
 * passes. The last test drives the Grass component in the headless engine, where the same count
 * must reach both the draw arguments and the renderer.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/math/Quat.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Mesh.h"
#include "game/meta/islands/Grass.h"
#include "game/meta/islands/IslandGroundMaps.h"
#include "tests/game/meta/IslandFixture.h"

using game::GrassDispatch;
using game::GrassKernel;
using game::GrassKernelInput;
using islandtest::IslandTest;

namespace {

TEST(GrassKernel, GroupsOfEightCoverTheGridAndCellsPastItWriteNothing) {
  // The group count is the resolution divided by eight, rounded up: 10 cells need 2 groups, the
  // second only partly used, and an empty grid needs none.
  const struct { int res, groups; } cases[] = {{1, 1}, {8, 1}, {10, 2}, {16, 2}, {17, 3}, {0, 0}};
  for (const auto& c : cases) {
    const GrassDispatch d = GrassDispatch::For(c.res);
    EXPECT_EQ(d.groupsX, c.groups) << c.res;
    EXPECT_EQ(d.groupsY, c.groups) << c.res;
    EXPECT_EQ(d.groupsZ, 1);
    GrassKernelInput in;
    in.resolution = c.res;
    std::vector<engine::InstanceRecord> out;
    GrassKernel::Run(in, out);
    EXPECT_EQ(out.size(), static_cast<size_t>(c.res * c.res)) << "one blade a cell, none past";
  }
  // The last group of a 17-wide grid holds one column and one row of cells.
  GrassKernelInput in;
  in.resolution = 17;
  std::vector<engine::InstanceRecord> out;
  // Group 2 starts at cell 16 on each axis, which is also the grid's last cell, so only (16, 16)
  // is left to write.
  GrassKernel::RunGroup(in, 2, 2, out);
  EXPECT_EQ(out.size(), 1u);
}

TEST(GrassKernel, BladesOutOfViewAreCulled) {
  GrassKernelInput in;
  in.resolution = 16;
  in.spacing = 0.25f;
  in.origin = {-2.0f, 0.0f, -2.0f};
  const glm::mat4 view =
      glm::lookAt(glm::vec3(0.0f, 5.0f, -6.0f), glm::vec3(0.0f), glm::vec3(0, 1, 0));
  const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
  auto planes = engine::GeometryUtility::CalculateFrustumPlanes(proj * view);
  in.frustum = &planes;
  std::vector<engine::InstanceRecord> out;
  GrassKernel::Run(in, out);
  EXPECT_EQ(out.size(), 256u) << "all in view";
  const glm::mat4 away =
      glm::lookAt(glm::vec3(0.0f, 5.0f, -6.0f), glm::vec3(0.0f, 5.0f, -20.0f), glm::vec3(0, 1, 0));
  // The input still points at planes, so assigning here is enough to change the view. Run must
  // also drop the 256 earlier records for the count to reach zero.
  planes = engine::GeometryUtility::CalculateFrustumPlanes(proj * away);
  GrassKernel::Run(in, out);
  EXPECT_EQ(out.size(), 0u) << "looking away draws nothing";
}

TEST(GrassKernel, BladesGrowInTheirRegionGreyUntilTheGroundIsColoured) {
  game::IslandRecipe island = islandtest::Island("A", {"r10", "r10", "p10"});
  game::IslandGroundMaps maps(island, 32);
  GrassKernelInput in;
  in.resolution = 24;
  // The grid runs from -6 to 6 and overhangs the island's outer radius of 5, so the region test
  // has cells to reject.
  in.spacing = 12.0f / 24.0f;
  in.origin = {-6.0f, 0.0f, -6.0f};
  in.maps = &maps;
  in.regionIndex = 0;
  std::vector<engine::InstanceRecord> out;
  GrassKernel::Run(in, out);
  ASSERT_FALSE(out.empty());
  for (const auto& r : out) {
    EXPECT_EQ(maps.RegionAt({r.position.x, r.position.z}), 0);
    EXPECT_EQ(r.color, engine::InstanceRecord::PackColor(GrassKernel::kGrey));
  }
  maps.FillRegion(0);
  GrassKernel::Run(in, out);
  for (const auto& r : out)
    EXPECT_EQ(r.color, engine::InstanceRecord::PackColor(GrassKernel::kGreen));
}

TEST_F(IslandTest, GrassHandsItsCountToTheDrawAndReleasesOnlyWhatItMade) {
  engine.world().BeginBuild();
  auto* grass = engine::GameObject::Create("Grass")->AddComponent<game::Grass>();
  grass->resolution = 10;
  auto* early = engine::GameObject::Create("Early")->AddComponent<game::Grass>();
  engine.world().EndBuild();
  // No frame has run yet, so this component goes before its start and has nothing to release.
  engine.world().DestroyImmediate(&early->gameObject());
  Frames(1);
  EXPECT_EQ(game::Grass::ReleaseCount(), 0) << "destroyed before it started";
  Frames(1);
  EXPECT_EQ(grass->Args().instanceCount, 100u) << "no camera culls nothing";
  EXPECT_EQ(grass->Args().indexCount, grass->Renderer()->mesh->indexCount());
  EXPECT_EQ(grass->Args().startVertex, 0u);
  EXPECT_EQ(grass->Renderer()->instanceCount(), 100u);
  engine::Destroy(&grass->gameObject());
  Frames(1);
  EXPECT_EQ(game::Grass::ReleaseCount(), 1);
}

}  // namespace
