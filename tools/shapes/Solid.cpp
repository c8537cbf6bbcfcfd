/*
 * Builds solids as a bounding box paired with a function that tells whether a point is inside. The
 * basic shapes are made around the origin. Union, Difference and Intersection ask the functions of
 * their parts, while Translate, Scale and Rotate carry the point back into the inner solid's space
 * and ask there. Captures are held by value or shared ownership, so a solid does not depend on the
 * arguments it was made from. Whoever changes a shape has to keep the box around the points its
 * function accepts.
 */
#include "tools/shapes/Solid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <numbers>
#include <string>

#include "tools/shapes/BlockFont.h"

namespace wormshape {
namespace {

// The lower edge belongs to the range and the upper one does not, so a whole size n covers n
// whole-number points: size 4 takes -2 to 1, size 3 takes -1 to 1. Two shapes that share a face do
// not both claim the points on it.
bool HalfOpen(float v, float size) {
  return v >= -size * 0.5f && v < size * 0.5f;
}

Box Centred(const glm::vec3& size) {
  return {-size * 0.5f, size * 0.5f};
}

// A 90-degree rotation must move grid points onto grid points exactly.
float Snap(float v) {
  // The cosine of 90 degrees comes out near 6e-17 instead of 0. That is enough to push a point
  // lying on a face to the wrong side.
  if (std::abs(v) < 1e-6f) return 0.0f;
  if (std::abs(v - 1.0f) < 1e-6f) return 1.0f;
  if (std::abs(v + 1.0f) < 1e-6f) return -1.0f;
  return v;
}

// Turns the two coordinates that follow the axis in cyclic order and leaves the axis itself alone.
// For z (2) these are x and y, so with c = 0 and s = 1 the point (1, 0, 0) goes to (0, 1, 0).
// Reading from p and writing to r keeps the second line from using an already turned value.
glm::vec3 RotateAbout(const glm::vec3& p, int axis, float c, float s) {
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  glm::vec3 r = p;
  r[a] = c * p[a] - s * p[b];
  r[b] = s * p[a] + c * p[b];
  return r;
}

}  // namespace

Solid MakeBox(const glm::vec3& size) {
  return {Centred(size), [size](const glm::vec3& p) {
            return HalfOpen(p.x, size.x) && HalfOpen(p.y, size.y) && HalfOpen(p.z, size.z);
          }};
}

// Dividing by the radii turns the test into one against a unit sphere, so no radius may be 0. The
// surface counts as inside, unlike the upper faces of a box.
Solid MakeEllipsoid(const glm::vec3& r) {
  return {{-r, r}, [r](const glm::vec3& p) {
            const glm::vec3 q = p / r;
            return q.x * q.x + q.y * q.y + q.z * q.z <= 1.0f;
          }};
}

// Stands along y with half-open ends and a closed round side: radius 1 and height 2 give 5 points
// at y = -1 and 5 at y = 0.
Solid MakeCylinder(float radius, float height) {
  return {Centred({2 * radius, height, 2 * radius}), [=](const glm::vec3& p) {
            return HalfOpen(p.y, height) && p.x * p.x + p.z * p.z <= radius * radius;
          }};
}

Solid MakeCone(float radius, float height) {
  return {Centred({2 * radius, height, 2 * radius}), [=](const glm::vec3& p) {
            // This has to come before the radius. Above the tip r is negative, but r * r is
            // positive again, and a second, upside-down cone would appear.
            if (!HalfOpen(p.y, height)) return false;
            const float r = radius * (height * 0.5f - p.y) / height;
            return p.x * p.x + p.z * p.z <= r * r;
          }};
}

Solid MakePyramid(float base, float height) {
  return {Centred({base, height, base}), [=](const glm::vec3& p) {
            if (!HalfOpen(p.y, height)) return false;
            // The side shrinks evenly from the full base at the bottom to 0 at the top. For base 3
            // and height 3 it is 2.5, 1.5 and 0.5 at y = -1, 0 and 1, which covers 9, 1 and 1
            // points.
            const float side = base * (height * 0.5f - p.y) / height;
            return HalfOpen(p.x, side) && HalfOpen(p.z, side);
          }};
}

Solid MakeTorus(float major, float minor) {
  const float outer = major + minor;
  return {Centred({2 * outer, 2 * minor, 2 * outer}), [=](const glm::vec3& p) {
            // The distance from the ring's centre line, measured in the flat plane. With major 5
            // and minor 2, the point (6, 1, 0) has d = 1 and 1 + 1 <= 4, so it is inside; the
            // origin has d = -5 and falls in the hole.
            const float d = std::sqrt(p.x * p.x + p.z * p.z) - major;
            return d * d + p.y * p.y <= minor * minor;
          }};
}

Solid MakeHeart(float size, float depth) {
  // The implicit heart (x² + 9/4 z² + y² - 1)³ - x² y³ - 9/80 z² y³ <= 0 spans
  // x in ±1.14, y in -1..1.24 and z in ±2/3.
  const float k = size / 2.28f;
  // Depth has its own scale, so the thickness can change without changing the outline.
  const float kz = depth / 1.3334f;
  const Box box{{-size * 0.5f, -1.12f * k, -depth * 0.5f}, {size * 0.5f, 1.12f * k, depth * 0.5f}};
  return {box, [=](const glm::vec3& p) {
            // The curve's y range of -1 to 1.24 has its middle at 0.12. Adding that centres the
            // heart on the origin and matches the box's 1.12 * k above and below.
            const float x = p.x / k, y = p.y / k + 0.12f, z = p.z / kz;
            const float a = x * x + 2.25f * z * z + y * y - 1.0f;
            const float y3 = y * y * y;
            return a * a * a - x * x * y3 - 0.1125f * z * z * y3 <= 0.0f;
          }};
}

Solid MakeStar(int points, float outer, float inner, float depth) {
  auto corners = std::make_shared<std::vector<glm::vec2>>();
  for (int i = 0; i < 2 * points; ++i) {
    // Starts straight up and goes round in equal steps, with outer and inner corners taking turns.
    // Five points give 10 corners, 36 degrees apart.
    const float angle = static_cast<float>(std::numbers::pi / 2 + i * std::numbers::pi / points);
    const float r = i % 2 == 0 ? outer : inner;
    corners->push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return {Centred({2 * outer, 2 * outer, depth}), [corners, depth](const glm::vec3& p) {
            if (!HalfOpen(p.z, depth)) return false;
            // Even-odd crossing test on the star's outline.
            bool in = false;
            const std::vector<glm::vec2>& c = *corners;
            // j trails i by one and starts at the last corner, so the edge that closes the outline
            // is tested too.
            for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
              // The first condition picks edges that cross the point's height. It also keeps the
              // division below from dividing by 0, as a level edge never passes it.
              if ((c[i].y > p.y) != (c[j].y > p.y) &&
                  p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
                in = !in;
            }
            return in;
          }};
}

// Returns false and leaves *out untouched when a character has no glyph. Width counts the gaps
// between letters but none after the last: "HI" is 2 * 5 + 1 = 11 pixels wide.
bool MakeText(const std::string& text, float scale, float depth, Solid* out) {
  std::vector<const char* const*> glyphs;
  for (char c : text) {
    const char* const* g = BlockFont::Glyph(c);
    if (!g) return false;
    glyphs.push_back(g);
  }
  const int n = static_cast<int>(glyphs.size());
  const float width = static_cast<float>(n * BlockFont::WIDTH + (n - 1) * BlockFont::SPACING);
  const float height = static_cast<float>(BlockFont::HEIGHT);
  const glm::vec3 size{width * scale, height * scale, depth};
  *out = {Centred(size), [=](const glm::vec3& p) {
            if (!HalfOpen(p.z, depth)) return false;
            // Converts the point to font pixels counted from the lower left corner of the text.
            // The range check below must come before the casts, since they become array indexes.
            const float u = p.x / scale + width * 0.5f;
            const float v = p.y / scale + height * 0.5f;
            if (u < 0.0f || v < 0.0f || u >= width || v >= height) return false;
            const int column = static_cast<int>(std::floor(u));
            // Glyph rows run from the top down while v grows upwards, so v = 6.5 reads row 0 and v
            // = 0.5 reads row 6.
            const int row = BlockFont::HEIGHT - 1 - static_cast<int>(std::floor(v));
            const int cell = BlockFont::WIDTH + BlockFont::SPACING;
            // A cell is one letter and its gap, 6 columns. Column 7 of "HI" is letter 1, pixel 1;
            // column 5 gives x = 5, the gap, and is refused below.
            const int glyph = column / cell;
            const int x = column % cell;
            if (glyph >= n || x >= BlockFont::WIDTH) return false;
            return glyphs[static_cast<size_t>(glyph)][row][x] == '#';
          }};
  return true;
}

Solid Union(std::vector<Solid> parts) {
  // An empty list gets a default box, and any_of over no parts is false, so the result contains
  // nothing.
  Box b = parts.empty() ? Box{} : parts.front().bounds;
  for (const Solid& s : parts) {
    b.min = glm::min(b.min, s.bounds.min);
    b.max = glm::max(b.max, s.bounds.max);
  }
  return {b, [parts = std::move(parts)](const glm::vec3& p) {
            return std::any_of(parts.begin(), parts.end(),
                               [&](const Solid& s) { return s.contains(p); });
          }};
}

Solid Difference(Solid base, std::vector<Solid> cuts) {
  // The box is copied before base is moved into the function. It stays the base's box even where
  // the cuts remove a whole side, so it may be larger than what is left.
  const Box b = base.bounds;
  return {b, [base = std::move(base), cuts = std::move(cuts)](const glm::vec3& p) {
            if (!base.contains(p)) return false;
            return std::none_of(cuts.begin(), cuts.end(),
                                [&](const Solid& s) { return s.contains(p); });
          }};
}

Solid Intersection(std::vector<Solid> parts) {
  Box b = parts.empty() ? Box{} : parts.front().bounds;
  for (const Solid& s : parts) {
    b.min = glm::max(b.min, s.bounds.min);
    b.max = glm::min(b.max, s.bounds.max);
  }
  // Parts that do not overlap leave min above max. Spans of 0 to 2 and 5 to 7 give min 5 and max
  // 2; raising max to 5 makes a flat box rather than an inverted one.
  b.max = glm::max(b.max, b.min);
  return {b, [parts = std::move(parts)](const glm::vec3& p) {
            // all_of is true for an empty list, so without the first test an intersection of
            // nothing would contain every point.
            return !parts.empty() && std::all_of(parts.begin(), parts.end(),
                                                 [&](const Solid& s) { return s.contains(p); });
          }};
}

Solid Translate(Solid s, const glm::vec3& offset) {
  const Box b{s.bounds.min + offset, s.bounds.max + offset};
  return {b, [s = std::move(s), offset](const glm::vec3& p) { return s.contains(p - offset); }};
}

// Factors must be above 0: a zero would be divided by, and a negative one would swap the box's min
// and max.
Solid Scale(Solid s, const glm::vec3& f) {
  const Box b{s.bounds.min * f, s.bounds.max * f};
  return {b, [s = std::move(s), f](const glm::vec3& p) { return s.contains(p / f); }};
}

Solid Rotate(Solid s, int axis, float degrees) {
  const double rad = double(degrees) * std::numbers::pi / 180.0;
  const float c = Snap(static_cast<float>(std::cos(rad)));
  const float sn = Snap(static_cast<float>(std::sin(rad)));
  // Starts inside out, so the first corner sets both ends.
  Box b{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose min or max per axis, which visits the 8 corners: i = 5 takes
    // max x, min y and max z. The new box encloses the turned old one, so at 45 degrees it grows
    // beyond the solid's own size.
    const glm::vec3 corner{(i & 1) ? s.bounds.max.x : s.bounds.min.x,
                           (i & 2) ? s.bounds.max.y : s.bounds.min.y,
                           (i & 4) ? s.bounds.max.z : s.bounds.min.z};
    const glm::vec3 r = RotateAbout(corner, axis, c, sn);
    b.min = glm::min(b.min, r);
    b.max = glm::max(b.max, r);
  }
  return {b, [s = std::move(s), axis, c, sn](const glm::vec3& p) {
            // The negated sine turns the point backwards, into the space of the unrotated solid.
            // The box above is turned forwards with the same c and sn, and the two must stay
            // opposite.
            return s.contains(RotateAbout(p, axis, c, -sn));
          }};
}

}  // namespace wormshape
