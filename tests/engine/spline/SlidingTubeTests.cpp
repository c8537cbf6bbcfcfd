/*
 * Moves a clip range along a bent curve step by step and checks the mesh a SlidingTube keeps up to
 * date against one made by a second SlidingTube with no history. The same SlidingTube and MeshData
 * are carried from step to step, because reuse of the earlier result is what is tested. Clip ends
 * are fractions of the curve, so lengths in units are divided by CalculateLength first. Bounds of
 * a BuildTube mesh serve as a second yardstick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/spline/MeshData.h"
#include "engine/spline/SlidingTube.h"
#include "engine/spline/Spline.h"
#include "engine/spline/TubeMesh.h"

namespace {

using engine::MeshData;
using engine::SlidingTube;
using engine::Spline;
using engine::SplinePoint;
using engine::TubeCap;
using engine::TubeSettings;

// A worm's curve: a bent body, then a long straight run to crawl out on.
Spline WormCurve() {
  std::vector<SplinePoint> pts;
  // The straight pieces add up to 17 units, 10 of them in the last one, so a body of 5 or 6 units
  // can crawl through the bends and out beyond them.
  const glm::vec3 body[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0},
                            {2, 2, 1}, {3, 2, 1}, {3, 2, 2}, {3, 2, 12}};
  // Size grows from 0.8 to 1.2 and green falls from 1 to 0.2, so a stale vertex differs in more
  // than its position.
  for (int i = 0; i < 9; ++i)
    pts.push_back(SplinePoint{.position = body[i],
                              .size = 0.8f + 0.05f * static_cast<float>(i),
                              .color = {1, 1.0f - 0.1f * static_cast<float>(i), 1, 1}});
  return Spline(pts);
}

// Vertex for vertex, index for index; the first difference named.
std::string Difference(const MeshData& a, const MeshData& b) {
  // Sizes come first so that the loops below stay inside both meshes; normals, uvs and colors are
  // read with the position index and must be as long as positions.
  if (a.positions.size() != b.positions.size() || a.indices.size() != b.indices.size())
    return "sizes " + std::to_string(a.positions.size()) + "/" + std::to_string(a.indices.size()) +
           " against " + std::to_string(b.positions.size()) + "/" +
           std::to_string(b.indices.size());
  constexpr float kTolerance = 1e-5f;
  for (size_t i = 0; i < a.positions.size(); ++i) {
    if (glm::distance(a.positions[i], b.positions[i]) > kTolerance)
      return "position " + std::to_string(i);
    if (glm::distance(a.normals[i], b.normals[i]) > kTolerance)
      return "normal " + std::to_string(i);
    if (glm::distance(a.uvs[i], b.uvs[i]) > kTolerance) return "uv " + std::to_string(i);
    if (glm::distance(a.colors[i], b.colors[i]) > kTolerance) return "colour " + std::to_string(i);
  }
  for (size_t i = 0; i < a.indices.size(); ++i)
    if (a.indices[i] != b.indices[i]) return "index " + std::to_string(i);
  return {};
}

engine::Bounds BoundsOf(const MeshData& m) {
  glm::vec3 lo = m.positions.at(0), hi = lo;
  for (const glm::vec3& p : m.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return engine::Bounds::FromMinMax(lo, hi);
}

TEST(SlidingTube, UpdatedInPlaceEqualsBuiltAnew) {
  Spline curve = WormCurve();
  const float length = curve.CalculateLength();
  const struct {
    TubeCap caps;
    int sides;
    float perUnit;
  } settingsCases[] = {
      {TubeCap::Round, 16, 4.0f},
      {TubeCap::Flat, 6, 3.0f},
      {TubeCap::None, 5, 7.5f},
      {TubeCap::Round, 8, 0.0f},  // no density: one segment end to end
  };
  for (const auto& sc : settingsCases) {
    SCOPED_TRACE("sides " + std::to_string(sc.sides) + ", " + std::to_string(sc.perUnit) +
                 " per unit");
    TubeSettings settings{.sides = sc.sides,
                          .radius = 0.4f,
                          .caps = sc.caps,
                          .segmentsPerUnit = sc.perUnit,
                          .roundCapRings = 4};
    SlidingTube sliding;
    MeshData mesh;
    std::mt19937 random(7);
    // A body of 6 units crawling out and back in steps of a frame, with a few jumps.
    float tail = 0.0f;
    const float body = 6.0f;
    // Steps 36, 73, 110 and 147 jump back by 3.1 units, the others move by -0.05 to 0.3. The clamp
    // holds the tail between 0 and length - 6, so the clip range stays within 0 to 1 and spans 6
    // units throughout.
    for (int step = 0; step < 160; ++step) {
      std::uniform_real_distribution<float> small(-0.05f, 0.3f);
      float move = step % 37 == 36 ? -3.1f : small(random);
      tail = std::clamp(tail + move, 0.0f, length - body);
      settings.clipFrom = tail / length;
      settings.clipTo = (tail + body) / length;
      sliding.Update(curve, settings, mesh);

      SlidingTube fresh;
      MeshData rebuilt;
      fresh.Update(curve, settings, rebuilt);
      const std::string diff = Difference(mesh, rebuilt);
      ASSERT_TRUE(diff.empty()) << "step " << step << ": " << diff;
    }
    // Equal meshes would also come out of a full build on every step, so more than 100 of the 160
    // updates must have taken the in-place route.
    EXPECT_GT(sliding.inPlaceUpdates(), 100u) << "the crawl moved the tube in place";

    // The surface is the tube BuildTube lays over the same range, up to where the corners of
    // a ring turned a little differently fall.
    MeshData reference;
    engine::BuildTube(curve, settings, reference);
    const engine::Bounds a = BoundsOf(mesh), b = BoundsOf(reference);
    // The gap between a circle and the middle of a polygon's side, at radius 0.4 times the largest
    // size 1.2. With 5 sides, 0.48 * (1 - cos 36°) is about 0.092, so the bounds may differ by
    // about 0.2.
    const float corners = 0.4f * 1.2f * (1.0f - std::cos(3.14159f / static_cast<float>(sc.sides)));
    EXPECT_LT(glm::distance(a.min(), b.min()), 0.02f + 2.0f * corners);
    EXPECT_LT(glm::distance(a.max(), b.max()), 0.02f + 2.0f * corners);
  }
}

TEST(SlidingTube, ACrawlReusesTheMeshStorageAndFollowsANewCurve) {
  Spline curve = WormCurve();
  const float length = curve.CalculateLength();
  TubeSettings settings{.sides = 12, .radius = 0.4f, .caps = TubeCap::Round};
  SlidingTube sliding;
  MeshData mesh;
  settings.clipFrom = 0.0f;
  settings.clipTo = 5.0f / length;
  sliding.Update(curve, settings, mesh);
  const glm::vec3* positions = mesh.positions.data();
  const uint32_t* indices = mesh.indices.data();
  // A copy of the values, since the pointer check alone would miss indices rewritten in the same
  // storage.
  const std::vector<uint32_t> firstIndices = mesh.indices;
  // The last frame has its tail at 0.17 * 39 = 6.63 and its head at 11.63, short of the curve's
  // end, so the span remains 5 units.
  for (int frame = 1; frame < 40; ++frame) {
    const float tail = 0.17f * static_cast<float>(frame);
    settings.clipFrom = tail / length;
    settings.clipTo = (tail + 5.0f) / length;
    sliding.Update(curve, settings, mesh);
  }
  EXPECT_EQ(mesh.positions.data(), positions);
  EXPECT_EQ(mesh.indices.data(), indices);
  EXPECT_EQ(mesh.indices, firstIndices) << "the triangles stay as they are while it crawls";
  EXPECT_EQ(sliding.fullBuilds(), 1u);

  // The curve itself changed (a bump pushed a point): everything is built from it again.
  curve.SetPoint(2, SplinePoint{.position = {2.0f, -0.5f, 0.3f}});
  // SetPoint changes only the stored point; the curve the tube samples follows after Rebuild.
  curve.Rebuild();
  sliding.Update(curve, settings, mesh);
  SlidingTube fresh;
  MeshData rebuilt;
  fresh.Update(curve, settings, rebuilt);
  EXPECT_EQ(Difference(mesh, rebuilt), "");

  // Data rewritten by someone else is not patched over.
  mesh.positions.assign(mesh.positions.size(), glm::vec3(9.0f));
  // The vertex count is unchanged, so the raised version is the sign that the contents are no
  // longer the tube's own.
  ++mesh.version;
  sliding.Update(curve, settings, mesh);
  EXPECT_EQ(Difference(mesh, rebuilt), "");

  // An empty range empties the mesh; the next range builds again.
  settings.clipTo = settings.clipFrom;
  sliding.Update(curve, settings, mesh);
  EXPECT_TRUE(mesh.positions.empty());
  EXPECT_TRUE(mesh.indices.empty());
  settings.clipTo = settings.clipFrom + 4.0f / length;
  sliding.Update(curve, settings, mesh);
  // This tube has built before; the reset drops that state so that the reference again has no
  // history.
  fresh.Reset();
  fresh.Update(curve, settings, rebuilt);
  EXPECT_EQ(Difference(mesh, rebuilt), "");
}

}  // namespace
