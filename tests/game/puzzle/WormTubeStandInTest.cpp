// A worm body's coarser tube: made only for a backend that draws stand-ins, sliding with the
// body as it crawls, and dropped again when such a backend goes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/puzzle/WormTube.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

// Differs from the null renderer only in this answer, so a change in the tube's meshes below comes
// from the flag and not from any drawing.
struct StandInRenderer : engine::NullRenderer {
  bool drawsStandIns() const override { return true; }
};

// The plain average of the vertices, which lets meshes with different vertex counts be compared.
// The mesh must not be empty, or this divides by zero.
glm::vec3 Centre(const engine::Mesh& m) {
  glm::vec3 sum(0.0f);
  for (const glm::vec3& p : m.data.positions) sum += p;
  return sum / static_cast<float>(m.data.positions.size());
}

TEST_F(PuzzleTest, TheCoarseBodyIsMadeOnlyForABackendThatDrawsIt) {
  game::Level* level = LoadLevel(PuzzleTest::File(
      "Lvl_StandIn", {Straight({0, 0, 0}, {0, 1, 0}, 6), Straight({4, 0, 0}, {0, 1, 0}, 4)}));
  game::Worm* worm = level->GetWormAt(0);
  auto* tube = worm->gameObject().GetComponentInChildren<game::WormTube>();
  engine::RenderSystem& rs = engine.AddModule<engine::RenderSystem>();
  Frames(1);
  ASSERT_GT(tube->mesh()->vertexCount(), 0u);
  EXPECT_TRUE(tube->mesh()->lods.empty()) << "the null backend never draws one";

  StandInRenderer standIns;
  rs.SetRenderer(&standIns);
  // Read after the renderer is set, so the one extra build has to happen during the three frames
  // that follow, and must not repeat in each of them.
  const uint64_t builds = tube->BuildCount();
  Frames(3);
  EXPECT_EQ(tube->BuildCount(), builds + 1) << "built again once for the new backend";
  ASSERT_EQ(tube->mesh()->lods.size(), 1u);
  // This reference points into the lods entry, so it is used only until the renderer is taken away
  // below.
  const engine::Mesh& coarse = *tube->mesh()->lods[0].mesh;
  EXPECT_LT(coarse.vertexCount(), tube->mesh()->vertexCount());
  EXPECT_FLOAT_EQ(tube->mesh()->lodDetail, tube->settings.radius);

  // It crawls with the body.
  for (int i = 0; i < 6; ++i) {
    // Six steps of 0.3 move the body 1.8 units, so a coarse mesh left behind would miss the 0.05
    // limit by far.
    worm->MoveHeadTo(worm->HeadDistance() + 0.3f, true);
    Frames(1);
  }
  EXPECT_LT(glm::distance(Centre(coarse), Centre(*tube->mesh())), 0.05f);
  EXPECT_GT(tube->Tube().inPlaceUpdates(), 0u);

  rs.SetRenderer(nullptr);
  Frames(2);
  EXPECT_TRUE(tube->mesh()->lods.empty());
}

}  // namespace
}  // namespace puzzletest
