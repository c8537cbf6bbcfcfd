// Boxes and triangle meshes in the world's queries and on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

// A closed cube of side 2 about the origin, its triangles counter-clockwise seen from outside.
void CubeMesh(std::vector<glm::vec3>& v, std::vector<uint32_t>& idx) {
  v.clear();
  idx.clear();
  // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is therefore (1,
  // -1, 1).
  for (int i = 0; i < 8; ++i)
    v.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
  // Each row goes round one face counter-clockwise from outside; {1, 3, 7, 5} is the face at x =
  // 1. Reversing a row would turn that face inward.
  const uint32_t quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  // Each quad splits along its first diagonal into two triangles of the same winding, 12 in all.
  for (const auto& q : quads) idx.insert(idx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

// A height field over [0, n] x [0, n] in x-z, facing up.
void HeightField(int n, float (*height)(float, float), std::vector<glm::vec3>& v,
                 std::vector<uint32_t>& idx) {
  v.clear();
  idx.clear();
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float fx = static_cast<float>(x), fz = static_cast<float>(z);
      v.push_back({fx, height(fx, fz), fz});
    }
  // A row holds n + 1 vertices, one more than its cells, so with n = 60 the vertex at (2, 1) is
  // number 63. The order must match the loops above, where x runs fastest.
  auto at = [n](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
  // Two triangles per cell, or 2 * n * n in total. Corners are taken in +z before +x so that the
  // normals point to +y.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1),
                             at(x + 1, z + 1)});
}

// Keeps pointers to the box, the mesh and the turned box, so that tests can query a collider
// directly as well as through the world.
class ShapeColliderTest : public physicstest::PhysicsScene {
 protected:
  // Along +z from the origin: sphere S (r 0.5) at z 5 on layer 3; box B (2 x 2 x 2) at z 10;
  // along +x: the cube mesh M at x 10; a box R turned 45 degrees about y and scaled 2 at x -10.
  void SetUp() override {
    Sphere("S", {0, 0, 5}, 0.5f, 3);
    box = GameObject::Create("B")->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->transform().SetPosition({0, 0, 10});
    GameObject* m = GameObject::Create("M");
    m->transform().SetPosition({10, 0, 0});
    mesh = m->AddComponent<MeshCollider>();
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    CubeMesh(v, idx);
    // The mesh collider has no geometry of its own; the cube is given to it here, in local space
    // about the origin.
    mesh->SetTriangles(v, idx);
    GameObject* r = GameObject::Create("R");
    r->transform().SetPosition({-10, 0, 0});
    r->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    r->transform().SetLocalScale(glm::vec3(2.0f));
    turned = r->AddComponent<BoxCollider>();
    // Enters the four objects into the world's queries, which answer from the last step.
    Step();
  }
  BoxCollider* box = nullptr;
  MeshCollider* mesh = nullptr;
  BoxCollider* turned = nullptr;
};

TEST_F(ShapeColliderTest, WorldRaysSeeBoxesAndMeshes) {
  const float inf = Physics::kInfinity;
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    uint32_t mask;
    const char* expected;  // "" for a miss
    float distance;
    glm::vec3 normal;
  };
  // The corner facing the origin is at x -10 + 1.414 = -8.586, so a ray from x -5 travels about
  // 3.586.
  const float corner = std::sqrt(2.0f);  // the turned 2 x 2 square's corner from its centre
  const Case cases[] = {
      {"the sphere before the box", {0, 0, 0}, {0, 0, 1}, kAllLayers, "S", 4.5f, {0, 0, -1}},
      {"the box behind a masked-out sphere", {0, 0, 0}, {0, 0, 1}, 1u, "B", 9.0f, {0, 0, -1}},
      {"the box from above", {0, 5, 10}, {0, -2, 0}, kAllLayers, "B", 4.0f, {0, 1, 0}},
      {"passing the box by", {0, 1.5f, 0}, {0, 0, 1}, kAllLayers, "", 0, {}},
      {"from inside the box", {0, 0, 10}, {0, 0, 1}, kAllLayers, "", 0, {}},
      {"the box on another layer", {0, 5, 10}, {0, -1, 0}, 1u << 3, "", 0, {}},
      {"the mesh from outside", {5, 0, 0}, {1, 0, 0}, kAllLayers, "M", 4.0f, {-1, 0, 0}},
      {"the mesh from below", {10, -5, 0.5f}, {0, 1, 0}, kAllLayers, "M", 4.0f, {0, -1, 0}},
      {"passing the mesh by", {5, 1.5f, 0}, {1, 0, 0}, kAllLayers, "", 0, {}},
      {"from inside the mesh", {10, 0, 0}, {1, 0, 0}, kAllLayers, "", 0, {}},
      {"the turned box's corner",
       {-5, 0, 0},
       {-1, 0, 0},
       kAllLayers,
       "R",
       5.0f - corner,
       {0.7071f, 0, 0.7071f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, hit, inf, c.mask);
    // Asserted, so that a wrong miss ends the test before the hit is read.
    ASSERT_EQ(got, std::string(c.expected) != "");
    if (!got) continue;
    ASSERT_NE(hit.shape, nullptr);
    EXPECT_EQ(hit.shape->gameObject().name(), c.expected);
    // hit.shape is set for each kind of collider, while hit.collider is set for spheres alone and
    // is null for boxes and meshes.
    EXPECT_EQ(hit.collider != nullptr, std::string(c.expected) == "S");
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // This ray strikes the edge where two faces meet, and rounding decides which face answers.
    // Only what both normals share is checked: no y part, and an x part of size 0.7071.
    if (c.expected != std::string("R")) {
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
      EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
    } else {
      EXPECT_NEAR(hit.normal.y, 0.0f, 1e-4f);  // either face at the corner
      EXPECT_NEAR(std::abs(hit.normal.x), 0.7071f, 1e-3f);
    }
    // Distances are in world units along the unit direction, even for the case whose direction has
    // length 2.
    glm::vec3 unit = glm::normalize(c.direction);
    EXPECT_NEAR(glm::distance(hit.point, c.origin + unit * hit.distance), 0.0f, 1e-4f);
  }
}

TEST_F(ShapeColliderTest, RaycastAllAndEachMixTheKindsNearestFirst) {
  RaycastHit hits[4];
  int n = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, kAllLayers, hits);
  // Spheres and boxes are sorted together by distance: S at 4.5, then B at 9.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].shape->gameObject().name(), "S");
  EXPECT_EQ(hits[1].shape->gameObject().name(), "B");
  RaycastHit one[1];
  // From z 20 the box's face at 11 is 9 away and the sphere 14.5, so a single slot must hold the
  // box.
  ASSERT_EQ(Physics::RaycastAll({0, 0, 20}, {0, 0, -1}, Physics::kInfinity, kAllLayers, one), 1);
  EXPECT_EQ(one[0].shape->gameObject().name(), "B") << "the box is nearer from that side";

  std::vector<std::string> seen;
  Physics::RaycastEach({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, kAllLayers,
                       [&](const RaycastHit& h) { seen.push_back(h.shape->gameObject().name()); });
  // The callback form's order is not relied on, so the names are sorted before comparing.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "S"}));

  Collider* found[8];
  // The cube's face is at z 1, a gap of 0.4 from the centre at 1.4, which is less than the radius
  // of 0.5.
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 1.4f}, 0.5f, kAllLayers, found), 1);
  EXPECT_EQ(found[0], mesh);
  // The same gap against the box face at z 9; moving the centre to 8.5 makes gap and radius equal,
  // which does not count.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 8.6f}, 0.5f, kAllLayers, found), 1);
  EXPECT_EQ(found[0], box);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 8.5f}, 0.5f, kAllLayers, found), 0)
      << "touching is not overlapping";
  // Reaches to z 9.2, just past the box's face at 9, and S lies wholly within it.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5.2f}, 4.0f, kAllLayers, found), 2) << "S and B";
}

TEST_F(ShapeColliderTest, ARayAgainstOneColliderAloneAndItsWorldBounds) {
  // No Step() follows, on purpose: a ray against one collider uses its present state, so the
  // sphere can be hit before the world's queries know of it.
  auto* sphere = Sphere("T", {0, 0, 7}, 0.5f);
  struct Case {
    const char* what;
    const Collider* collider;
    glm::vec3 origin, direction;
    float maxDistance;
    bool hit;
    float distance;
  };
  // Other colliders in the way don't matter here: S does not shield the box, and the ray to the
  // mesh from x -20 passes through R and still reports 29. Starts inside a shape, a zero direction
  // and a NaN origin must all give a plain miss.
  const Case cases[] = {
      {"the box through the sphere before it", box, {0, 0, 0}, {0, 0, 1}, 100, true, 9.0f},
      {"the box, too short", box, {0, 0, 0}, {0, 0, 1}, 8.5f, false, 0},
      {"the box from inside", box, {0, 0, 10}, {0, 0, 1}, 100, false, 0},
      {"the mesh past the box", mesh, {-20, 0, 0}, {1, 0, 0}, 100, true, 29.0f},
      {"the mesh missed", mesh, {0, 0, 0}, {0, 0, 1}, 100, false, 0},
      {"the mesh from inside", mesh, {10, 0, 0}, {0, 1, 0}, 100, false, 0},
      {"a sphere not yet stepped", sphere, {0, 0, 0}, {0, 0, 1}, 100, true, 6.5f},
      {"a sphere from inside", sphere, {0, 0, 7}, {0, 0, 1}, 100, false, 0},
      {"a zero direction", box, {0, 0, 0}, {0, 0, 0}, 100, false, 0},
      {"a NaN origin", mesh, {NAN, 0, 0}, {1, 0, 0}, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_EQ(c.collider->Raycast(c.origin, c.direction, hit, c.maxDistance), c.hit);
    if (!c.hit) continue;
    EXPECT_EQ(hit.shape, c.collider);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  }

  Bounds b = turned->worldBounds();
  // Turned by 45 degrees, the box reaches 1.414 from its centre along x and z, while its half
  // height stays 1.
  const float reach = std::sqrt(2.0f);  // half a diagonal of the 2 x 2 turned square
  EXPECT_NEAR(b.center().x, -10.0f, 1e-4f);
  EXPECT_NEAR(b.extents().x, reach, 1e-4f);
  EXPECT_NEAR(b.extents().y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents().z, reach, 1e-4f);
  Bounds m = mesh->worldBounds();
  // The cube spans x 9 to 11 about its object at x 10, so bounds are in world space, not mesh
  // space.
  EXPECT_NEAR(m.min().x, 9.0f, 1e-4f);
  EXPECT_NEAR(m.max().z, 1.0f, 1e-4f);
  Bounds s = sphere->worldBounds();
  EXPECT_NEAR(s.extents().z, 0.5f, 1e-6f);
}

TEST_F(ShapeColliderTest, DegenerateTrianglesAreSkipped) {
  auto* m = GameObject::Create("bad")->AddComponent<MeshCollider>();
  const std::vector<glm::vec3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}, {NAN, 0, 0}};
  const std::vector<uint32_t> idx = {0, 1, 2,  // kept
                                     0, 0, 1,  // a repeated corner
                                     0, 2, 3,  // zero area (in a line)
                                     0, 1, 9,  // past the vertices
                                     0, 1, 4,  // a NaN corner
                                     0, 1};    // a partial triangle
  // The return value counts the triangles kept. Of five whole triples and two leftover indices
  // only the first triple survives, and one bad entry does not reject the rest.
  EXPECT_EQ(m->SetTriangles(v, idx), 1u);
  RaycastHit hit;
  // The point (0.2, 0.2) is inside the kept triangle, which faces up towards the ray's start.
  EXPECT_TRUE(m->Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, hit));
  // A new call replaces the earlier triangles rather than adding to them.
  EXPECT_EQ(m->SetTriangles(v, {}), 0u);
  EXPECT_FALSE(m->Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, hit)) << "an empty mesh hits nothing";
}

// Compares the mesh collider's own ray query with a plain loop over its triangles, so a hit lost
// or misplaced by the query shows up.
TEST_F(ShapeColliderTest, MeshRaysMatchEveryTriangleTried) {
  std::vector<glm::vec3> v;
  std::vector<uint32_t> idx;
  HeightField(
      60, [](float x, float z) { return std::sin(x * 0.4f) * 2.0f + std::cos(z * 0.3f); }, v, idx);
  GameObject* go = GameObject::Create("field");
  go->transform().SetPosition({100, 0, 0});
  // The uneven scale makes distances differ between mesh and world space, so an error in
  // converting them would show. The field becomes 90 wide, and its heights shrink from within 3 to
  // within 1.5 of zero.
  go->transform().SetLocalScale({1.5f, 0.5f, 1.0f});
  auto* m = go->AddComponent<MeshCollider>();
  ASSERT_EQ(m->SetTriangles(v, idx), idx.size() / 3);
  // Taken once, after the object is placed and scaled; it holds for the loop because nothing moves
  // the object afterwards.
  const ColliderPose pose = m->CurrentPose();
  // A fixed seed, so that a failing ray number can be run again.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    // Origins lie over the field at heights 4 to 7, above its top of 1.5, and the directions point
    // downward, so no ray starts below the surface.
    glm::vec3 o(100.0f + u(rng) * 90.0f, 4.0f + u(rng) * 3.0f, u(rng) * 60.0f);
    glm::vec3 d = glm::normalize(glm::vec3(u(rng) - 0.5f, -u(rng), u(rng) - 0.5f));
    float best = Physics::kInfinity;
    for (uint32_t t = 0; t < m->triangleCount(); ++t) {
      glm::vec3 a, b, c;
      m->Triangle(t, a, b, c);
      // Triangle() gives corners in mesh space, and the ray is in world space, so the corners are
      // brought across before the test.
      a = glm::vec3(pose.toWorld * glm::vec4(a, 1));
      b = glm::vec3(pose.toWorld * glm::vec4(b, 1));
      c = glm::vec3(pose.toWorld * glm::vec4(c, 1));
      float dist;
      // Keeps the smallest distance; if no triangle is hit, best stays infinite and stands for a
      // miss.
      if (shape::RayTriangle(o, d, a, b, c, 1.0f, dist) && dist < best) best = dist;
    }
    RaycastHit hit;
    bool got = m->Raycast(o, d, hit);
    ASSERT_EQ(got, best < Physics::kInfinity) << "ray " << i;
    if (got) {
      ++hits;
      EXPECT_NEAR(hit.distance, best, 1e-3f) << "ray " << i;
      // The surface faces up, so a hit from above must have a normal with a positive y.
      EXPECT_GT(hit.normal.y, 0.0f);
    }
  }
  // Guards against a run in which most rays miss and the comparison means little.
  EXPECT_GT(hits, 100);
}

}  // namespace
