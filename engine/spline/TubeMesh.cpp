/*
 * Builds the vertex and index arrays of a tube swept along a spline. BuildTube works out the exact
 * array sizes first, then a TubeWriter fills them through two running cursors, with no growth or
 * bounds check on the way. Body rings come first, then the strips joining them, then the start cap
 * and the end cap, which reuse the first and last body frames. The size formulas and the writing
 * calls must therefore change together.
 */
#include "engine/spline/TubeMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/spline/MeshData.h"
#include "engine/spline/Spline.h"

namespace engine {
namespace {

// Guard memory against absurd settings.
constexpr int kMaxSegments = 1 << 16;
constexpr int kMaxSides = 256;
constexpr int kMaxCapRings = 64;

// Cross-section of the tube at one ring. `distance` is measured from the start of the whole
// spline, not from the clip start.
struct Frame {
  glm::vec3 center;
  glm::vec3 forward;
  glm::vec3 up;
  glm::vec3 right;
  float radius;
  glm::vec4 color;
  float distance;
};

// Writes vertices and indices in place; the vectors are already sized.
class TubeWriter {
 public:
  TubeWriter(const TubeSettings& settings, int sides, MeshData& out)
      : settings_(settings), sides_(sides), out_(out) {}

  uint32_t vertex() const { return vertex_; }

  // One ring of sides + 1 vertices. The bend angle tilts it toward forward (sinBend > 0, end
  // cap) or backward (start cap); the tube itself has no bend.
  void Ring(const Frame& f, float cosBend, float sinBend, float v) {
    // Rotate (cos, sin) step by step instead of calling trig per vertex.
    const float step = 2.0f * kPi / static_cast<float>(sides_);
    const float cs = std::cos(step), sn = std::sin(step);
    float c = 1.0f, s = 0.0f;
    for (int j = 0; j <= sides_; ++j) {
      if (j == sides_) {
        // The seam repeats the first vertex exactly.
        c = 1.0f;
        s = 0.0f;
      }
      glm::vec3 dir = f.right * c + f.up * s;
      // With dir perpendicular to forward this stays unit length, as cos² + sin² = 1, so it serves
      // both as normal and as offset direction. Bending it over 0 to 90 degrees sweeps a
      // hemisphere.
      glm::vec3 normal = dir * cosBend + f.forward * sinBend;
      // The seam vertex gets the full uvScale.x while vertex 0 has 0, which is why one position
      // needs two vertices.
      float u = static_cast<float>(j) / static_cast<float>(sides_) * settings_.uvScale.x;
      Put(f.center + normal * f.radius, normal, {u, v}, f.color);
      // The new cosine waits in nc because the sine update still needs the old one. With 4 sides
      // (c, s) goes (1, 0), (0, 1), (-1, 0).
      float nc = c * cs - s * sn;
      s = s * cs + c * sn;
      c = nc;
    }
  }

  // Flat disc: centre then a ring, all facing `normal`.
  void Disc(const Frame& f, const glm::vec3& normal) {
    Put(f.center, normal, {0.5f, 0.5f}, f.color);
    for (int j = 0; j <= sides_; ++j) {
      // The modulo brings the last vertex back to angle 0, so the disc closes exactly.
      float a = 2.0f * kPi * static_cast<float>(j % sides_) / static_cast<float>(sides_);
      glm::vec3 dir = f.right * std::cos(a) + f.up * std::sin(a);
      Put(f.center + dir * f.radius, normal, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
          f.color);
    }
  }

  void Point(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& uv,
             const glm::vec4& color) {
    Put(p, normal, uv, color);
  }

  // Quads between two consecutive rings; `flip` for rings that advance toward -forward.
  void Strip(uint32_t ringA, uint32_t ringB, bool flip) {
    // Only sides_ quads: the ring's extra vertex serves as the right edge of the last one, so no
    // index wraps round.
    for (int j = 0; j < sides_; ++j) {
      uint32_t a = ringA + static_cast<uint32_t>(j), b = a + 1;
      uint32_t c = ringB + static_cast<uint32_t>(j), d = c + 1;
      if (flip) {
        Tri(a, c, b);
        Tri(b, c, d);
      } else {
        Tri(a, b, c);
        Tri(b, d, c);
      }
    }
  }

  // Triangles from a ring to one vertex (centre or pole).
  void Fan(uint32_t ring, uint32_t hub, bool flip) {
    for (int j = 0; j < sides_; ++j) {
      uint32_t a = ring + static_cast<uint32_t>(j), b = a + 1;
      if (flip) {
        Tri(a, hub, b);
      } else {
        Tri(a, b, hub);
      }
    }
  }

 private:
  void Put(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, const glm::vec4& color) {
    out_.positions[vertex_] = p;
    out_.normals[vertex_] = n;
    out_.uvs[vertex_] = uv;
    out_.colors[vertex_] = color;
    ++vertex_;
  }

  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    out_.indices[index_++] = a;
    out_.indices[index_++] = b;
    out_.indices[index_++] = c;
  }

  const TubeSettings& settings_;
  int sides_;
  MeshData& out_;
  uint32_t vertex_ = 0;
  size_t index_ = 0;
};

// Sets the exact counts that TubeWriter will fill. Elements kept from an earlier build are all
// overwritten.
void Resize(MeshData& out, size_t vertices, size_t indices) {
  out.positions.resize(vertices);
  out.normals.resize(vertices);
  out.uvs.resize(vertices);
  out.colors.resize(vertices);
  out.indices.resize(indices);
}

void FlatCap(TubeWriter& w, const Frame& f, bool start) {
  // Read before Disc moves the cursor; the ring then starts one past the centre.
  uint32_t center = w.vertex();
  w.Disc(f, start ? -f.forward : f.forward);
  // The start cap faces -forward, so its fan turns the other way.
  w.Fan(center + 1, center, start);
}

void RoundCap(TubeWriter& w, const Frame& f, bool start, int rings, float vScale) {
  const float sign = start ? -1.0f : 1.0f;
  uint32_t first = w.vertex();
  for (int r = 0; r < rings; ++r) {
    // Runs from 0 to just short of 90 degrees, where the pole takes over: 4 rings give 0, 22.5, 45
    // and 67.5. Ring 0 coincides with the tube's own end ring.
    float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
    // v goes on by arc length over the dome, radius times phi, so the texture continues from the
    // tube without a jump. The start cap counts downward.
    w.Ring(f, std::cos(phi), sign * std::sin(phi), (f.distance + sign * f.radius * phi) * vScale);
  }
  uint32_t pole = w.vertex();
  w.Point(f.center + sign * f.forward * f.radius, sign * f.forward,
          {0.5f, (f.distance + sign * f.radius * 0.5f * kPi) * vScale}, f.color);
  // Vertices per ring, recovered from the cursor: 8 sides and 4 rings wrote 36, so 9.
  const auto ringVerts = static_cast<uint32_t>(pole - first) / static_cast<uint32_t>(rings);
  // With a single ring this loop does nothing and the fan alone closes the cap as a cone.
  for (int r = 0; r + 1 < rings; ++r) {
    uint32_t a = first + static_cast<uint32_t>(r) * ringVerts;
    w.Strip(a, a + ringVerts, start);
  }
  w.Fan(first + static_cast<uint32_t>(rings - 1) * ringVerts, pole, start);
}

}  // namespace

void BuildTube(const Spline& spline, const TubeSettings& settings, MeshData& out) {
  // Bumped before the early return, so a mesh that becomes empty counts as a change too.
  ++out.version;
  // NaN is replaced by the matching end of the full range.
  float from = std::isnan(settings.clipFrom) ? 0.0f : Clamp01(settings.clipFrom);
  float to = std::isnan(settings.clipTo) ? 1.0f : Clamp01(settings.clipTo);
  if (from > to) std::swap(from, to);
  const float length = spline.CalculateLength();
  const float span = (to - from) * length;
  // Written as a negated comparison so that a NaN length also ends up here.
  if (spline.PointCount() < 2 || !(span > 1e-6f)) {
    Resize(out, 0, 0);
    return;
  }

  const int sides = Clamp(settings.sides, 3, kMaxSides);
  const int capRings = Clamp(settings.roundCapRings, 1, kMaxCapRings);
  float perUnit = std::isfinite(settings.segmentsPerUnit) ? settings.segmentsPerUnit : 0.0f;
  // Rounded up and clamped while still a float, so a huge product cannot overflow the int. A span
  // of 2.6 at 4 per unit gives ceil(10.4) = 11 segments.
  const int segments = static_cast<int>(
      Clamp(std::ceil(span * std::max(perUnit, 0.0f)), 1.0f, static_cast<float>(kMaxSegments)));

  const size_t ringVerts = static_cast<size_t>(sides) + 1;
  // For 8 sides and 10 segments: 11 * 9 = 99 vertices and 10 * 8 * 6 = 480 indices.
  size_t vertices = static_cast<size_t>(segments + 1) * ringVerts;
  size_t indices = static_cast<size_t>(segments) * static_cast<size_t>(sides) * 6;
  size_t capVertices = 0, capIndices = 0;
  if (settings.caps == TubeCap::Flat) {
    capVertices = ringVerts + 1;
    capIndices = static_cast<size_t>(sides) * 3;
  } else if (settings.caps == TubeCap::Round) {
    // For 8 sides and 4 cap rings: 4 * 9 + 1 = 37 vertices and 3 * 48 + 24 = 168 indices.
    capVertices = static_cast<size_t>(capRings) * ringVerts + 1;
    capIndices = static_cast<size_t>(capRings - 1) * static_cast<size_t>(sides) * 6 +
                 static_cast<size_t>(sides) * 3;
  }
  Resize(out, vertices + 2 * capVertices, indices + 2 * capIndices);

  TubeWriter w(settings, sides, out);
  Frame first{}, last{};
  glm::vec3 up(0.0f);
  for (int i = 0; i <= segments; ++i) {
    // The last ring takes `to` itself, free of the rounding in the interpolation.
    float p = i == segments
                  ? to
                  : from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    SplineSample s = spline.Evaluate(p);
    // Carrying the previous ring's up forward keeps the frame from twisting.
    up = i == 0 ? s.up : OrthogonalUp(s.forward, up);
    Frame f{s.position, s.forward, up, glm::cross(up, s.forward), settings.radius * s.size,
            s.color,    p * length};
    w.Ring(f, 1.0f, 0.0f, f.distance * settings.uvScale.y);
    if (i == 0) first = f;
    last = f;
  }
  // Ring i starts at i * ringVerts only because the body rings were the first vertices written.
  for (int i = 0; i < segments; ++i) {
    auto a = static_cast<uint32_t>(static_cast<size_t>(i) * ringVerts);
    w.Strip(a, a + static_cast<uint32_t>(ringVerts), false);
  }

  if (settings.caps == TubeCap::Flat) {
    FlatCap(w, first, true);
    FlatCap(w, last, false);
  } else if (settings.caps == TubeCap::Round) {
    RoundCap(w, first, true, capRings, settings.uvScale.y);
    RoundCap(w, last, false, capRings, settings.uvScale.y);
  }
}

}  // namespace engine
