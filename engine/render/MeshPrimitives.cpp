#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/math/Maths.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Clearing leaves the version alone, so a caller has to bump it once the new contents are in.
void Reset(MeshData& out) {
  out.positions.clear();
  out.normals.clear();
  out.uvs.clear();
  out.colors.clear();
  out.indices.clear();
}

// Pushes to all four arrays together, which keeps them the same length as Mesh::Validate demands.
void AddVertex(MeshData& out, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  out.positions.push_back(p);
  out.normals.push_back(n);
  out.uvs.push_back(uv);
  out.colors.emplace_back(1.0f);
}

// Four corners in order around the face; the two triangles are wound to face along `normal`.
void AddFace(MeshData& out, const glm::vec3 (&c)[4], const glm::vec3& normal) {
  const auto base = static_cast<uint32_t>(out.positions.size());
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) AddVertex(out, c[i], normal, uvs[i]);
  // Lets callers list corners in either direction. BuildQuad's corners run so that the cross
  // product points to +z while its normal is -z; the dot product is negative and the first,
  // reversed order is used.
  bool outward = glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), normal) > 0.0f;
  const uint32_t order[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}};
  for (uint32_t i : order[outward ? 1 : 0]) out.indices.push_back(base + i);
}

}  // namespace

void BuildSphere(MeshData& out, float radius, int segments, int rings) {
  Reset(out);
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const float pi = glm::pi<float>();
  for (int i = 0; i <= rings; ++i) {
    float theta = pi * static_cast<float>(i) / static_cast<float>(rings);
    // Runs to j == segments inclusive: the seam column is stored twice, since the same point needs
    // u = 0 on one side and u = 1 on the other. The default 24 by 16 sphere has 25 * 17 = 425
    // vertices.
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * pi * static_cast<float>(j) / static_cast<float>(segments);
      glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                  std::sin(theta) * std::sin(phi)};
      AddVertex(out, n * radius, n,
                {static_cast<float>(j) / static_cast<float>(segments),
                 static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // a and c are neighbours on one ring, b and d lie below them on the next. With 24 segments a
      // row is 25 long, so i = 1, j = 0 gives a = 25, b = 50, c = 26, d = 51.
      uint32_t a = i * row + j, b = a + row, c = a + 1, d = b + 1;
      // The pole rows collapse to a point: skip their degenerate triangles.
      if (i != 0) out.indices.insert(out.indices.end(), {a, c, b});
      if (i + 1 != static_cast<uint32_t>(rings)) out.indices.insert(out.indices.end(), {c, d, b});
    }
  }
  ++out.version;
}

void BuildCube(MeshData& out, const glm::vec3& size) {
  Reset(out);
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n = axes[a] * sign;
      // Axes are taken cyclically, so u cross v points along +axes[a] for both signs. The negative
      // faces thus list their corners the wrong way round and rely on AddFace to flip them.
      glm::vec3 u = axes[(a + 1) % 3] * h[(a + 1) % 3];
      glm::vec3 v = axes[(a + 2) % 3] * h[(a + 2) % 3];
      glm::vec3 centre = n * h[a];
      const glm::vec3 corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
      AddFace(out, corners, n);
    }
  }
  ++out.version;
}

void BuildQuad(MeshData& out, const glm::vec2& size) {
  Reset(out);
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 corners[4] = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
  AddFace(out, corners, {0, 0, -1});
  ++out.version;
}

std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>("Sphere");
  BuildSphere(m->data, radius, segments, rings);
  // Coarser spheres for when it looks small: each is used while its outline strays at most
  // half a pixel from the true circle, r (1 - cos(pi / segments)) <= 0.5, measured as the
  // backends measure (the sphere around the bounding box, sqrt(3) r).
  const struct { int segments, rings; } steps[] = {{12, 8}, {8, 6}, {6, 4}};
  for (const auto& step : steps) {
    // A step must be coarser in both directions to be worth having: a sphere of 12 segments and 16
    // rings skips the first step and keeps the other two.
    if (step.segments >= segments || step.rings >= rings) continue;
    auto lod = std::make_shared<Mesh>("Sphere (coarse)");
    BuildSphere(lod->data, radius, step.segments, step.rings);
    // The radius cancels out, so the limits suit any sphere size: about 25.4 pixels for 12
    // segments, 11.4 for 8 and 6.5 for 6. Going from fine to coarse gives the decreasing order
    // that Mesh::lods requires.
    const float stray = 1.0f - std::cos(kPi / static_cast<float>(step.segments));
    m->lods.push_back(Mesh::Lod{std::sqrt(3.0f) * 0.5f / stray, std::move(lod)});
  }
  return m;
}

std::shared_ptr<Mesh> MakeCubeMesh(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>("Cube");
  BuildCube(m->data, size);
  return m;
}

std::shared_ptr<Mesh> MakeQuadMesh(const glm::vec2& size) {
  auto m = std::make_shared<Mesh>("Quad");
  BuildQuad(m->data, size);
  return m;
}

}  // namespace engine
