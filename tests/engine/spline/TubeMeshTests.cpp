/*
 * Builds tubes along a straight spline and along one that bends through a right angle, then checks
 * the arrays BuildTube leaves in a MeshData. The tests share one vertex layout: rings of sides + 1
 * vertices, the last repeating the first to close the seam, plus cap vertices when caps are asked
 * for. Expected counts, radii and clip ranges are worked out from the spline's length and sizes.
 * The last test builds twice into one mesh, since a rebuild is expected to refill the arrays in
 * place.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/spline/MeshData.h"
#include "engine/spline/Spline.h"
#include "engine/spline/TubeMesh.h"

namespace {

using engine::MeshData;
using engine::Spline;
using engine::SplinePoint;
using engine::TubeCap;
using engine::TubeSettings;

// Lies along the x axis from the origin, so a vertex's x is also its distance along the spline.
Spline Line(float length) {
  return Spline({SplinePoint{.position = {0, 0, 0}}, SplinePoint{.position = {length, 0, 0}}});
}

// Runs 2 units along x, then 2 units up y. Size is 0.5 + y, giving 0.5, 0.5, 0.5, 1.5 and 2.5 at
// the points, so a test can derive the expected size from the height alone.
Spline Corner() {
  std::vector<SplinePoint> pts;
  for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(2, 0, 0),
                      glm::vec3(2, 1, 0), glm::vec3(2, 2, 0)}) {
    pts.push_back(SplinePoint{.position = p, .size = 0.5f + p.y});
  }
  return Spline(pts);
}

TEST(TubeMesh, CountsForSidesAndCaps) {
  Spline line = Line(2.0f);
  // A segment has one quad per side, two triangles or 6 indices: 4 * 6 * 6 = 144. A flat cap
  // brings its own ring and a centre, 7 + 1 vertices, and a fan of 6 triangles. A round cap has 3
  // rings and a pole, 22 vertices, with two bands of quads between the rings and a fan to the
  // pole, 2 * 36 + 18 = 90 indices.
  const struct {
    int sides;
    TubeCap caps;
    size_t vertices, indices;
  } cases[] = {
      // 2 units at 2 per unit: 4 segments, 5 rings of sides + 1 vertices.
      {6, TubeCap::None, 5 * 7, 4 * 6 * 6},
      {3, TubeCap::None, 5 * 4, 4 * 3 * 6},
      {6, TubeCap::Flat, 5 * 7 + 2 * (7 + 1), 4 * 6 * 6 + 2 * 6 * 3},
      // Round caps with 3 latitude rings and a pole each.
      {6, TubeCap::Round, 5 * 7 + 2 * (3 * 7 + 1), 4 * 6 * 6 + 2 * (2 * 6 * 6 + 6 * 3)},
      {1, TubeCap::None, 5 * 4, 4 * 3 * 6},  // fewer than 3 sides is raised to 3
  };
  for (const auto& c : cases) {
    TubeSettings settings{
        .sides = c.sides, .caps = c.caps, .segmentsPerUnit = 2.0f, .roundCapRings = 3};
    MeshData mesh;
    engine::BuildTube(line, settings, mesh);
    SCOPED_TRACE(testing::Message() << "sides " << c.sides << " caps " << int(c.caps));
    EXPECT_EQ(c.vertices, mesh.positions.size());
    EXPECT_EQ(c.vertices, mesh.normals.size());
    EXPECT_EQ(c.vertices, mesh.uvs.size());
    EXPECT_EQ(c.vertices, mesh.colors.size());
    EXPECT_EQ(c.indices, mesh.indices.size());
    EXPECT_EQ(1u, mesh.version);
  }
}

TEST(TubeMesh, NormalsAreUnitAndTrianglesFaceOutwards) {
  Spline corner = Corner();
  for (TubeCap caps : {TubeCap::None, TubeCap::Flat, TubeCap::Round}) {
    MeshData mesh;
    engine::BuildTube(corner, {.sides = 8, .radius = 0.2f, .caps = caps}, mesh);
    ASSERT_FALSE(mesh.indices.empty());
    for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(1.0f, glm::length(n), 1e-4f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      // Checked with ASSERT because the indices are used to read positions and normals next.
      ASSERT_LT(std::max({a, b, c}), mesh.positions.size());
      glm::vec3 face =
          glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      // Just the sign of the dot product matters, so the sum need not be normalised. A triangle
      // with no area has a zero cross product and fails too.
      glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
      ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3 << " caps " << int(caps);
    }
  }
}

TEST(TubeMesh, RingsSitAtRadiusTimesSize) {
  Spline corner = Corner();
  MeshData mesh;
  engine::BuildTube(corner, {.sides = 5, .radius = 0.3f, .segmentsPerUnit = 3.0f}, mesh);
  const size_t ring = 6;
  // Stepping by 6 works if the mesh holds side rings alone, so the default cap setting must add no
  // vertices.
  for (size_t first = 0; first < mesh.positions.size(); first += ring) {
    // Ring centre: the average of the distinct vertices.
    glm::vec3 centre(0.0f);
    // The sixth vertex repeats the first and would pull the average towards it.
    for (size_t j = 0; j < 5; ++j) centre += mesh.positions[first + j];
    centre /= 5.0f;
    float expected = 0.3f * (0.5f + centre.y);  // size grows with y along the corner
    float radius = glm::length(mesh.positions[first] - centre);
    EXPECT_NEAR(expected, radius, 0.03f);
    EXPECT_EQ(mesh.positions[first], mesh.positions[first + 5]);  // the seam closes exactly
  }
}

TEST(TubeMesh, ClipRangeCoversOnlyThatPart) {
  Spline line = Line(4.0f);
  MeshData mesh;
  engine::BuildTube(line, {.clipFrom = 0.5f, .clipTo = 1.0f, .radius = 0.25f}, mesh);
  ASSERT_FALSE(mesh.positions.empty());
  float minX = 1e9f, maxX = -1e9f;
  for (const glm::vec3& p : mesh.positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(2.0f, minX, 1e-4f);
  EXPECT_NEAR(4.0f, maxX, 1e-4f);
  // v is the distance along the whole spline, so the texture does not slide with the clip.
  EXPECT_NEAR(2.0f, mesh.uvs.front().y, 1e-4f);

  // The mesh still holds the previous tube here, so an empty range has to clear it.
  engine::BuildTube(line, {.clipFrom = 0.7f, .clipTo = 0.7f}, mesh);
  EXPECT_TRUE(mesh.positions.empty());
  EXPECT_TRUE(mesh.indices.empty());
  engine::BuildTube(Spline({SplinePoint{}}), {}, mesh);
  EXPECT_TRUE(mesh.positions.empty());
}

TEST(TubeMesh, RebuildingTheSameSizeKeepsTheBuffers) {
  Spline spline = Corner();
  TubeSettings settings{.sides = 10, .caps = TubeCap::Round};
  MeshData mesh;
  engine::BuildTube(spline, settings, mesh);
  const auto* positions = mesh.positions.data();
  const auto* normals = mesh.normals.data();
  const auto* uvs = mesh.uvs.data();
  const auto* colors = mesh.colors.data();
  const auto* indices = mesh.indices.data();
  const glm::vec3 firstBefore = mesh.positions.front();

  // Same length, shifted: same counts, new contents.
  std::vector<SplinePoint> moved = spline.points();
  for (SplinePoint& p : moved) p.position.z += 1.0f;
  spline.SetPoints(moved);
  spline.Rebuild();
  engine::BuildTube(spline, settings, mesh);
  EXPECT_EQ(2u, mesh.version);
  EXPECT_EQ(positions, mesh.positions.data());
  EXPECT_EQ(normals, mesh.normals.data());
  EXPECT_EQ(uvs, mesh.uvs.data());
  EXPECT_EQ(colors, mesh.colors.data());
  EXPECT_EQ(indices, mesh.indices.data());
  // Equal pointers would also fit a build that wrote nothing, so this shows the contents changed.
  EXPECT_NEAR(firstBefore.z + 1.0f, mesh.positions.front().z, 1e-5f);
}

}  // namespace
