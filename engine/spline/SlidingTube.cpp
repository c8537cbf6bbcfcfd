/*
 * Builds a tube mesh along a clipped range of a spline and, when that range slides, moves the
 * rings still inside it and computes only the new ones. Rings sit on a grid measured from the
 * curve's start, so a ring's data does not depend on the range. Update picks the layout, then
 * shifts vertices in place or rebuilds the arrays and indices, and last writes both ends and caps.
 * Vertices run start ring, slots, end ring, start cap, end cap; the code that writes vertices and
 * WriteIndices must agree on that order.
 */
#include "engine/spline/SlidingTube.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/spline/MeshData.h"
#include "engine/spline/Spline.h"

namespace engine {
namespace {

// The same guards as BuildTube's.
constexpr int kMaxSegments = 1 << 16;
constexpr int kMaxSides = 256;
constexpr int kMaxCapRings = 64;

void Resize(MeshData& out, size_t vertices, size_t indices) {
  out.positions.resize(vertices);
  out.normals.resize(vertices);
  out.uvs.resize(vertices);
  out.colors.resize(vertices);
  out.indices.resize(indices);
}

// Moves `count` vertices from `from` to `to` in every attribute array (the ranges may overlap).
void MoveVertices(MeshData& out, size_t from, size_t to, size_t count) {
  auto move = [&](auto& v) {
    // Moving down copies front to back and moving up copies back to front, so no vertex is
    // overwritten before it is read.
    if (to < from)
      std::copy(v.begin() + from, v.begin() + from + count, v.begin() + to);
    else
      std::copy_backward(v.begin() + from, v.begin() + from + count, v.begin() + to + count);
  };
  move(out.positions);
  move(out.normals);
  move(out.uvs);
  move(out.colors);
}

// Copies forward, so the target must not start inside the source range; Update passes whole,
// separate rings.
void CopyVertices(MeshData& out, size_t from, size_t to, size_t count) {
  std::copy_n(out.positions.begin() + from, count, out.positions.begin() + to);
  std::copy_n(out.normals.begin() + from, count, out.normals.begin() + to);
  std::copy_n(out.uvs.begin() + from, count, out.uvs.begin() + to);
  std::copy_n(out.colors.begin() + from, count, out.colors.begin() + to);
}

}  // namespace

// Forgets the cached frames and the last layout, so the next Update does a full build. The ring_
// table can stay, as it depends only on the side count.
void SlidingTube::Reset() {
  built_ = false;
  grid_.clear();
  layout_ = Layout{};
}

// A flat cap is one ring plus a hub; a round one is capRings rings plus a hub. With 8 sides a ring
// has 9 vertices, so a flat cap takes 10 and a round cap of 4 rings takes 37.
uint32_t SlidingTube::CapVerts() const {
  switch (layout_.caps) {
    case TubeCap::None:
      return 0;
    case TubeCap::Flat:
      return RingVerts() + 1;
    case TubeCap::Round:
      return static_cast<uint32_t>(layout_.capRings) * RingVerts() + 1;
  }
  return 0;
}

// Extends the cache in order up to ring k, because each ring's up vector comes from the one
// before. The framing is therefore the same wherever the range starts. Needs k >= 0 and a positive
// step, and the returned reference lasts only until the cache next grows.
const SlidingTube::Frame& SlidingTube::GridFrame(const Spline& spline, int k) {
  const float length = spline.CalculateLength();
  while (grid_.size() <= static_cast<size_t>(k)) {
    const int i = static_cast<int>(grid_.size());
    const float distance = static_cast<float>(i) * layout_.step;
    const float p = length > 0.0f ? std::min(distance / length, 1.0f) : 0.0f;
    SplineSample s = spline.Evaluate(p);
    // Carrying the previous ring's up forward keeps the frame from twisting.
    const glm::vec3 up = i == 0 ? s.up : OrthogonalUp(s.forward, grid_.back().up);
    grid_.push_back(Frame{s.position, s.forward, up, glm::cross(up, s.forward),
                          layout_.radius * s.size, s.color, distance});
  }
  return grid_[static_cast<size_t>(k)];
}

// Frames an end of the range, which usually falls between grid rings. It is not cached, since it
// moves with the range; taking `upBefore` from a neighbouring ring keeps the end from twisting
// against the tube.
SlidingTube::Frame SlidingTube::EndFrame(const Spline& spline, float distance, float length,
                                         const glm::vec3& upBefore) {
  const float p = length > 0.0f ? Clamp01(distance / length) : 0.0f;
  SplineSample s = spline.Evaluate(p);
  const glm::vec3 up = OrthogonalUp(s.forward, upBefore);
  return Frame{s.position, s.forward, up, glm::cross(up, s.forward), layout_.radius * s.size,
               s.color,    distance};
}

// Writes sides + 1 vertices, the last repeating the first position with its own u so the texture
// can wrap. A bend of (1, 0) gives a plain ring; (cos, sin) of an angle tilts the normals along
// the curve and places the ring on a sphere around the centre, which is how round caps are made.
void SlidingTube::WriteRing(MeshData& out, uint32_t at, const Frame& f, float cosBend,
                            float sinBend, float v) const {
  const int sides = layout_.sides;
  for (int j = 0; j <= sides; ++j) {
    const glm::vec2 cs = ring_[static_cast<size_t>(j)];
    const glm::vec3 dir = f.right * cs.x + f.up * cs.y;
    const glm::vec3 normal = dir * cosBend + f.forward * sinBend;
    const float u = static_cast<float>(j) / static_cast<float>(sides) * layout_.uvScaleX;
    const uint32_t i = at + static_cast<uint32_t>(j);
    out.positions[i] = f.center + normal * f.radius;
    out.normals[i] = normal;
    out.uvs[i] = {u, v};
    out.colors[i] = f.color;
  }
}

void SlidingTube::WriteCap(MeshData& out, uint32_t at, const Frame& f, bool start) const {
  const float vScale = layout_.uvScaleY;
  const float sign = start ? -1.0f : 1.0f;
  auto put = [&](uint32_t i, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    out.positions[i] = p;
    out.normals[i] = n;
    out.uvs[i] = uv;
    out.colors[i] = f.color;
  };
  if (layout_.caps == TubeCap::Flat) {
    const glm::vec3 normal = sign * f.forward;
    put(at, f.center, normal, {0.5f, 0.5f});
    const int sides = layout_.sides;
    for (int j = 0; j <= sides; ++j) {
      // The modulo gives the seam vertex angle 0 again, so it meets the first one exactly.
      float a = 2.0f * kPi * static_cast<float>(j % sides) / static_cast<float>(sides);
      glm::vec3 dir = f.right * std::cos(a) + f.up * std::sin(a);
      put(at + 1 + static_cast<uint32_t>(j), f.center + dir * f.radius, normal,
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
  } else if (layout_.caps == TubeCap::Round) {
    const int rings = layout_.capRings;
    for (int r = 0; r < rings; ++r) {
      // Angles stop short of the pole, which is the hub: 4 rings lie at 0, 22.5, 45 and 67.5
      // degrees. v advances by the arc length radius * phi, so the texture runs on from the tube
      // at the same scale.
      float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
      WriteRing(out, at + static_cast<uint32_t>(r) * RingVerts(), f, std::cos(phi),
                sign * std::sin(phi), (f.distance + sign * f.radius * phi) * vScale);
    }
    put(at + static_cast<uint32_t>(rings) * RingVerts(), f.center + sign * f.forward * f.radius,
        sign * f.forward, {0.5f, (f.distance + sign * f.radius * 0.5f * kPi) * vScale});
  }
}

// Indices depend only on the side count, capacity and cap shape, not on where the range lies, so
// in-place updates leave them untouched.
void SlidingTube::WriteIndices(MeshData& out) const {
  const int sides = layout_.sides;
  const uint32_t ringVerts = RingVerts();
  size_t index = 0;
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    out.indices[index++] = a;
    out.indices[index++] = b;
    out.indices[index++] = c;
  };
  // Joins two rings with two triangles a side, facing outwards when ringB lies further along the
  // curve. The start cap's rings go backwards, so it needs `flip` to keep facing out.
  auto strip = [&](uint32_t ringA, uint32_t ringB, bool flip) {
    for (int j = 0; j < sides; ++j) {
      uint32_t a = ringA + static_cast<uint32_t>(j), b = a + 1;
      uint32_t c = ringB + static_cast<uint32_t>(j), d = c + 1;
      if (flip) {
        tri(a, c, b);
        tri(b, c, d);
      } else {
        tri(a, b, c);
        tri(b, d, c);
      }
    }
  };
  auto fan = [&](uint32_t ring, uint32_t hub, bool flip) {
    for (int j = 0; j < sides; ++j) {
      uint32_t a = ring + static_cast<uint32_t>(j), b = a + 1;
      if (flip)
        tri(a, hub, b);
      else
        tri(a, b, hub);
    }
  };
  // Start ring, the slots, end ring: one strip between each two.
  const int rings = layout_.capacity + 2;
  for (int i = 0; i + 1 < rings; ++i)
    strip(static_cast<uint32_t>(i) * ringVerts, static_cast<uint32_t>(i + 1) * ringVerts, false);
  const uint32_t capStart = static_cast<uint32_t>(rings) * ringVerts;
  for (int c = 0; c < 2; ++c) {
    const bool start = c == 0;
    const uint32_t at = capStart + static_cast<uint32_t>(c) * CapVerts();
    if (layout_.caps == TubeCap::Flat) {
      // The start cap faces -forward, so its fan turns the other way.
      fan(at + 1, at, start);
    } else if (layout_.caps == TubeCap::Round) {
      const int capRings = layout_.capRings;
      for (int r = 0; r + 1 < capRings; ++r) {
        uint32_t a = at + static_cast<uint32_t>(r) * ringVerts;
        strip(a, a + ringVerts, start);
      }
      fan(at + static_cast<uint32_t>(capRings - 1) * ringVerts,
          at + static_cast<uint32_t>(capRings) * ringVerts, start);
    }
  }
}

void SlidingTube::Update(const Spline& spline, const TubeSettings& settings, MeshData& out) {
  ++out.version;
  // A NaN clip opens its end fully, and reversed clips are swapped, so from <= to holds below.
  float from = std::isnan(settings.clipFrom) ? 0.0f : Clamp01(settings.clipFrom);
  float to = std::isnan(settings.clipTo) ? 1.0f : Clamp01(settings.clipTo);
  if (from > to) std::swap(from, to);
  const float length = spline.CalculateLength();
  const float fromD = from * length, toD = to * length;
  const float span = toD - fromD;
  // Written as a negated comparison so that a NaN span also ends here. The mesh becomes empty, and
  // clearing built_ makes the next drawable range a full build with fresh frames.
  if (spline.PointCount() < 2 || !(span > 1e-6f)) {
    Resize(out, 0, 0);
    built_ = false;
    return;
  }

  Layout want;
  want.sides = Clamp(settings.sides, 3, kMaxSides);
  want.capRings = Clamp(settings.roundCapRings, 1, kMaxCapRings);
  want.caps = settings.caps;
  want.radius = settings.radius;
  want.uvScaleX = settings.uvScale.x;
  want.uvScaleY = settings.uvScale.y;
  const float perUnit = std::isfinite(settings.segmentsPerUnit) ? settings.segmentsPerUnit : 0.0f;
  // Without a positive density the tube is one segment from end to end.
  want.step = perUnit > 0.0f ? std::max(1.0f / perUnit, length / kMaxSegments) : 0.0f;
  // Room for every grid ring strictly inside the range, with a margin so that the rounding of a
  // sliding range whose length is a whole number of steps (most worms) keeps one layout.
  want.capacity =
      want.step > 0.0f
          ? std::min(static_cast<int>(std::floor(span / want.step + 0.01f)) + 1, kMaxSegments)
          : 0;
  // Being part of the layout, the spline's version turns any edit it records into a full build.
  want.splineVersion = spline.version();

  // The grid rings strictly inside the range: first..first + count - 1.
  int first = 0, count = 0;
  if (want.step > 0.0f) {
    // A grid ring exactly on an end is left out, as the end ring is already there. With step 0.5
    // and a range from 1 to 3, first is 3 and last is 5, giving rings at 1.5, 2 and 2.5. As fromD
    // is not negative, first is at least 1, so ring first - 1 exists.
    first = static_cast<int>(std::floor(fromD / want.step)) + 1;
    const int last = static_cast<int>(std::ceil(toD / want.step)) - 1;
    count = std::clamp(last - first + 1, 0, want.capacity);
  }

  // Cached frames outlive a change of sides, caps or texture scale, because none of those enter a
  // Frame.
  const bool gridValid = built_ && layout_.step == want.step && layout_.radius == want.radius &&
                         layout_.splineVersion == want.splineVersion;
  // Counted from `want`, because CapVerts() reads layout_, which still holds the previous layout
  // here.
  const uint32_t ringVerts = static_cast<uint32_t>(want.sides) + 1;
  const uint32_t capVerts = want.caps == TubeCap::Flat ? ringVerts + 1
                            : want.caps == TubeCap::Round
                                ? static_cast<uint32_t>(want.capRings) * ringVerts + 1
                                : 0;
  const size_t vertices = static_cast<size_t>(want.capacity + 2) * ringVerts + 2 * capVerts;
  // In place only over what this wrote last (nobody else rewrote the data since).
  const bool inPlace = built_ && want == layout_ && builtVersion_ + 1 == out.version &&
                       out.positions.size() == vertices && out.normals.size() == vertices &&
                       out.uvs.size() == vertices && out.colors.size() == vertices;
  if (!gridValid) grid_.clear();
  layout_ = want;
  if (ring_.size() != static_cast<size_t>(want.sides) + 1) {
    // Rotate (cos, sin) step by step instead of calling trig per vertex; the seam repeats the
    // first vertex exactly.
    ring_.resize(static_cast<size_t>(want.sides) + 1);
    const float step = 2.0f * kPi / static_cast<float>(want.sides);
    const float cs = std::cos(step), sn = std::sin(step);
    float c = 1.0f, s = 0.0f;
    for (int j = 0; j < want.sides; ++j) {
      ring_[static_cast<size_t>(j)] = {c, s};
      float nc = c * cs - s * sn;
      s = s * cs + c * sn;
      c = nc;
    }
    ring_.back() = {1.0f, 0.0f};
  }

  const int capacity = want.capacity;
  // Grid rings whose slot already holds them.
  int keptFrom = 0, keptTo = 0;  // grid indices [keptFrom, keptTo)
  if (inPlace) {
    // The overlap of the old and new ranges moves to its new slots. If rings 3 to 5 were held and
    // 4 to 6 are wanted, keptFrom is 4 and keptTo is 6, so slots 1 and 2 move to slots 0 and 1 and
    // only ring 6 is computed.
    const int shift = first - firstGrid_;
    keptFrom = std::max(first, firstGrid_);
    keptTo = std::min(first + count, firstGrid_ + gridCount_);
    if (keptFrom < keptTo) {
      const auto n = static_cast<size_t>(keptTo - keptFrom) * ringVerts;
      const size_t src = SlotVertex(keptFrom - firstGrid_);
      const size_t dst = SlotVertex(keptFrom - first);
      if (shift != 0) MoveVertices(out, src, dst, n);
    }
    ++inPlaceUpdates_;
  } else {
    size_t indices = static_cast<size_t>(capacity + 1) * static_cast<size_t>(want.sides) * 6;
    if (want.caps == TubeCap::Flat)
      indices += 2 * static_cast<size_t>(want.sides) * 3;
    else if (want.caps == TubeCap::Round)
      indices += 2 * (static_cast<size_t>(want.capRings - 1) * static_cast<size_t>(want.sides) * 6 +
                      static_cast<size_t>(want.sides) * 3);
    Resize(out, vertices, indices);
    WriteIndices(out);
    ++fullBuilds_;
  }
  if (keptFrom >= keptTo) keptFrom = keptTo = first;

  if (want.step > 0.0f) {
    // What the first build needs; once the range reaches further (a crawl), room for the whole
    // curve at once, so the crawl does not grow the cache step by step.
    const auto needed = static_cast<size_t>(std::max(first + count, 1));
    if (grid_.capacity() < needed) {
      const auto whole = static_cast<size_t>(std::floor(length / want.step)) + 2;
      grid_.reserve(grid_.empty() ? needed + 1 : std::max(whole, needed));
    }
  }

  // The rings that came into the range.
  for (int k = first; k < first + count; ++k) {
    if (k >= keptFrom && k < keptTo) continue;
    // `f` refers into grid_, so it must be used up before another GridFrame call can reallocate
    // the cache.
    const Frame& f = GridFrame(spline, k);
    WriteRing(out, SlotVertex(k - first), f, 1.0f, 0.0f, f.distance * want.uvScaleY);
  }

  // The ends, framed from the grid ring before each.
  const glm::vec3 startUp =
      want.step > 0.0f ? GridFrame(spline, first - 1).up : spline.EvaluateUp(from);
  const Frame start = EndFrame(spline, fromD, length, startUp);
  // With no grid ring inside the range, the end takes its up from the start.
  const glm::vec3 endUp = count > 0 ? GridFrame(spline, first + count - 1).up : start.up;
  const Frame end = EndFrame(spline, toD, length, endUp);
  WriteRing(out, 0, start, 1.0f, 0.0f, start.distance * want.uvScaleY);
  const uint32_t endAt = SlotVertex(capacity);
  WriteRing(out, endAt, end, 1.0f, 0.0f, end.distance * want.uvScaleY);
  // Spare slots repeat the end ring, so the strips between them have no area and the index count
  // can stay fixed. A span of 10 at step 0.25 has 41 slots; starting at 0 it fills 39, and slots
  // 39 and 40 collapse onto the end.
  for (int slot = count; slot < capacity; ++slot)
    CopyVertices(out, endAt, SlotVertex(slot), ringVerts);
  const uint32_t capStart = endAt + ringVerts;
  WriteCap(out, capStart, start, true);
  WriteCap(out, capStart + CapVerts(), end, false);

  // The next Update measures its shift from these and works in place only if the data's version
  // has moved by its own single step since.
  firstGrid_ = first;
  gridCount_ = count;
  builtVersion_ = out.version;
  built_ = true;
}

}  // namespace engine
