/*
 * Builds flat-coloured solids into one mesh. The shapes break down into Quad and Tri calls, and
 * Tri alone writes vertices and indices, so the corner order a shape passes decides which way each
 * face points. Calls keep adding to the same mesh until Finish marks it changed and hands it out.
 */
#include "game/meta/islands/LowPolyKit.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace game {

// The normal comes from the winding, so swapping two corners turns the face round. A triangle with
// almost no area gets an upward normal instead of a division by zero.
void LowPolyKit::Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
  engine::MeshData& d = mesh_->data;
  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  const auto base = static_cast<uint32_t>(d.positions.size());
  for (const glm::vec3& p : {a, b, c}) {
    d.positions.push_back(p);
    d.normals.push_back(n);
    d.uvs.push_back({p.x, p.z});
    d.colors.push_back(color);
  }
  d.indices.insert(d.indices.end(), {base, base + 1, base + 2});
}

// Split along the a-c diagonal: the corners must follow the outline in order, and a quad that is
// not flat gets two normals.
void LowPolyKit::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
  Tri(a, b, c, color);
  Tri(a, c, d, color);
}

void LowPolyKit::Box(glm::vec3 base, glm::vec3 size, glm::vec4 color) {
  const glm::vec3 h = size * 0.5f;
  const float x0 = base.x - h.x, x1 = base.x + h.x, z0 = base.z - h.z, z1 = base.z + h.z;
  const float y0 = base.y, y1 = base.y + size.y;
  const glm::vec3 p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1},
                          {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
  Quad(p[4], p[7], p[6], p[5], color);  // top
  Quad(p[0], p[1], p[2], p[3], color);  // bottom
  Quad(p[0], p[4], p[5], p[1], color);  // -z
  Quad(p[2], p[6], p[7], p[3], color);  // +z
  Quad(p[3], p[7], p[4], p[0], color);  // -x
  Quad(p[1], p[5], p[6], p[2], color);  // +x
}

void LowPolyKit::Frustum(glm::vec3 base, float r0, float r1, float height, int sides,
                         glm::vec4 color) {
  const glm::vec3 top = base + glm::vec3(0.0f, height, 0.0f);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / sides;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / sides;
    const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
    const glm::vec3 b0 = base + d0 * r0, b1 = base + d1 * r0;
    const glm::vec3 t0 = top + d0 * r1, t1 = top + d1 * r1;
    // At r1 0 the top ring shrinks to a point, so each side is one triangle and needs no cap. Six
    // sides give 24 triangles for a frustum, 12 for a cone.
    if (r1 > 0.0f) {
      Quad(b0, t0, t1, b1, color);
      Tri(top, t1, t0, color);
    } else {
      Tri(b0, top, b1, color);
    }
    Tri(base, b0, b1, color);
  }
}

void LowPolyKit::Prism(glm::vec3 base, glm::vec3 size, glm::vec4 color) {
  const glm::vec3 h = size * 0.5f;
  const float x0 = base.x - h.x, x1 = base.x + h.x, z0 = base.z - h.z, z1 = base.z + h.z;
  const float y0 = base.y, y1 = base.y + size.y;
  const glm::vec3 a(x0, y0, z0), b(x1, y0, z0), c(x1, y0, z1), d(x0, y0, z1);
  const glm::vec3 r0(x0, y1, base.z), r1(x1, y1, base.z);
  Quad(a, r0, r1, b, color);
  Quad(c, r1, r0, d, color);
  Tri(d, r0, a, color);
  Tri(b, r1, c, color);
  Quad(a, b, c, d, color);
}

void LowPolyKit::Ball(glm::vec3 c, float r, glm::vec4 color) {
  const glm::vec3 v[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const int faces[8][3] = {{2, 4, 0}, {2, 1, 4}, {2, 5, 1}, {2, 0, 5},
                           {3, 0, 4}, {3, 4, 1}, {3, 1, 5}, {3, 5, 0}};
  for (const auto& f : faces) {
    const glm::vec3 a = v[f[0]], b = v[f[1]], d = v[f[2]];
    // Normalizing pushes the edge midpoints out to the sphere; (0.5, 0.5, 0) would otherwise lie
    // at 0.71 of the radius and the shape would stay an octahedron. Each of the 8 faces becomes 4,
    // so 32 triangles.
    const glm::vec3 ab = glm::normalize(a + b), bd = glm::normalize(b + d),
                    da = glm::normalize(d + a);
    auto P = [&](glm::vec3 q) { return c + q * r; };
    Tri(P(a), P(ab), P(da), color);
    Tri(P(ab), P(b), P(bd), color);
    Tri(P(da), P(bd), P(d), color);
    Tri(P(ab), P(bd), P(da), color);
  }
}

// The mesh is shared, not copied: a shape added later changes the one already handed out.
std::shared_ptr<engine::Mesh> LowPolyKit::Finish() {
  mesh_->MarkChanged();
  return mesh_;
}

}  // namespace game
