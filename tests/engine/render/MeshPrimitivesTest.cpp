/*
 * Builds the basic shapes and checks their triangles, bounds and validation messages. Closed
 * shapes go through a winding check, and the flat quad is tested by the direction of its normal.
 * The other tests refill or damage a mesh's data directly and then ask the mesh what it makes of
 * it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

using namespace engine;

namespace {

// Every triangle of a closed convex shape around the origin must face away from it.
void ExpectOutwardWinding(const MeshData& d, const char* what) {
  ASSERT_EQ(d.indices.size() % 3, 0u) << what;
  for (size_t i = 0; i < d.indices.size(); i += 3) {
    glm::vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]],
              c = d.positions[d.indices[i + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    // A triangle without area has a zero normal and no facing, so it gets its own message. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_GT(glm::length(n), 0.0f) << what << ": degenerate triangle " << i / 3;
    ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << what << ": triangle " << i / 3;
  }
}

TEST(MeshPrimitivesTest, ShapesAreValidAndWoundOutwards) {
  auto sphere = MakeSphereMesh(0.5f, 12, 8);
  auto cube = MakeCubeMesh({1, 2, 3});
  for (const Mesh* m : {sphere.get(), cube.get()}) {
    EXPECT_EQ(m->Validate(), "") << m->name;
    EXPECT_EQ(m->data.normals.size(), m->vertexCount());
    ExpectOutwardWinding(m->data, m->name.c_str());
  }
  EXPECT_NEAR(sphere->bounds().extents().y, 0.5f, 1e-5f);
  EXPECT_NEAR(cube->bounds().size().z, 3.0f, 1e-5f);
  // 6 faces of 2 triangles with 3 indices each.
  EXPECT_EQ(cube->indexCount(), 36u);

  auto quad = MakeQuadMesh({2, 1});
  const MeshData& q = quad->data;
  glm::vec3 n = glm::cross(q.positions[q.indices[1]] - q.positions[q.indices[0]],
                           q.positions[q.indices[2]] - q.positions[q.indices[0]]);
  EXPECT_LT(n.z, 0.0f) << "the quad faces -z, towards a camera looking along +z";
}

TEST(MeshPrimitivesTest, RebuildingBumpsTheVersionAndBounds) {
  Mesh m("m");
  BuildSphere(m.data, 1.0f);
  uint64_t v = m.version();
  EXPECT_NEAR(m.bounds().extents().x, 1.0f, 1e-5f);
  // The builder receives only the data, and the bounds have been read once already, so an old box
  // kept by the mesh would show up here.
  BuildSphere(m.data, 2.0f);
  EXPECT_GT(m.version(), v);
  EXPECT_NEAR(m.bounds().extents().x, 2.0f, 1e-5f);
}

TEST(MeshPrimitivesTest, ValidateNamesWhatIsWrong) {
  Mesh m("bad");
  BuildQuad(m.data);
  m.data.indices.insert(m.data.indices.end(), {0, 1, 9});
  EXPECT_NE(m.Validate().find("index 9"), std::string::npos) << m.Validate();
  // Building again replaces the bad index, which leaves the colour count as the only thing wrong.
  BuildQuad(m.data);
  m.data.colors.pop_back();
  EXPECT_NE(m.Validate().find("colors"), std::string::npos) << m.Validate();
}

}  // namespace
