/*
 * Builds the triangles for each way of drawing an image. The straight shapes all end in Quad,
 * while the radial fill builds a fan around the centre. Local y grows upwards but v grows
 * downwards, so each routine pairs the bottom edge with uv.w and the top with uv.y. Triangles
 * share one winding throughout, and empty shapes add no vertices.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Maths.h"

namespace engine::ui {
namespace {

// uv of a local point, by its place inside the rectangle.
glm::vec2 UvAt(const Rect& r, const glm::vec4& uv, glm::vec2 p) {
  // A rectangle with no extent maps to its left or bottom uv edge instead of dividing by zero.
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0.0f;
  float fy = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
  return {uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy};
}

// Empty or inverted quads are dropped here, so callers such as Sliced can pass zero-width strips
// without checking.
void Quad(UIMesh& out, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1) {
  // p0 lower-left, p1 upper-right; uv0/uv1 are the uvs at those corners.
  if (p1.x <= p0.x || p1.y <= p0.y) return;
  uint32_t a = out.AddVertex(p0, uv0);
  uint32_t b = out.AddVertex({p0.x, p1.y}, {uv0.x, uv1.y});
  uint32_t c = out.AddVertex(p1, uv1);
  uint32_t d = out.AddVertex({p1.x, p0.y}, {uv1.x, uv0.y});
  out.AddTriangle(a, b, c);
  out.AddTriangle(c, d, a);
}

}  // namespace

void ImageGeometry::Simple(UIMesh& out, const Rect& r, const glm::vec4& uv) {
  Quad(out, r.min(), r.max(), {uv.x, uv.w}, {uv.z, uv.y});
}

void ImageGeometry::Sliced(UIMesh& out, const Rect& r, const glm::vec4& uv, glm::vec4 border,
                           const glm::vec4& uvBorder, bool fillCenter) {
  for (int axis = 0; axis < 2; ++axis) {
    float size = axis == 0 ? r.width : r.height;
    // Pairs left with right on axis 0 and bottom with top on axis 1. Borders of 30 and 10 in a
    // width of 20 are scaled by 0.5 to 15 and 5, so they meet without overlapping. The uv borders
    // keep their size, so the whole corner image is squeezed.
    float sum = border[axis] + border[axis + 2];
    if (sum > size && sum > 0) {
      float k = std::max(size, 0.0f) / sum;
      border[axis] *= k;
      border[axis + 2] *= k;
    }
  }
  const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
  const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
  // uv.y (v0) is the top edge, uv.w (v1) the bottom one.
  const float us[4] = {uv.x, uv.x + uvBorder.x, uv.z - uvBorder.z, uv.z};
  const float vs[4] = {uv.w, uv.w - uvBorder.y, uv.y + uvBorder.w, uv.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      Quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

void ImageGeometry::FillHorizontal(UIMesh& out, const Rect& r, const glm::vec4& uv, float amount,
                                   bool fromRight) {
  amount = Clamp01(amount);
  if (amount <= 0.0f) return;
  float w = r.width * amount;
  glm::vec2 p0 = r.min(), p1 = r.max();
  if (fromRight)
    p0.x = r.xMax() - w;
  else
    p1.x = r.x + w;
  // Taking the uvs at the cut corners crops the sprite instead of squashing it: a quarter fill
  // from the left shows its left quarter.
  Quad(out, p0, p1, UvAt(r, uv, p0), UvAt(r, uv, p1));
}

void ImageGeometry::FillVertical(UIMesh& out, const Rect& r, const glm::vec4& uv, float amount,
                                 bool fromTop) {
  amount = Clamp01(amount);
  if (amount <= 0.0f) return;
  float h = r.height * amount;
  glm::vec2 p0 = r.min(), p1 = r.max();
  if (fromTop)
    p0.y = r.yMax() - h;
  else
    p1.y = r.y + h;
  Quad(out, p0, p1, UvAt(r, uv, p0), UvAt(r, uv, p1));
}

void ImageGeometry::FillRadial360(UIMesh& out, const Rect& r, const glm::vec4& uv, float amount,
                                  int origin, bool clockwise) {
  amount = Clamp01(amount);
  if (amount <= 0.0f || r.width <= 0 || r.height <= 0) return;
  // A full turn needs no fan, as the end ray would fall on the start ray.
  if (amount >= 1.0f) {
    Simple(out, r, uv);
    return;
  }
  // Angles live in the unit square stretched over the rectangle, so an
  // eighth of a turn from the top always reaches a corner.
  static const float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  // Angles run counter-clockwise from the right, so bottom is 270 and a clockwise sweep is
  // negative. Origins outside 0 to 3 are clamped to keep the index in range.
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
  glm::vec2 c = r.center();
  glm::vec2 half = r.size() * 0.5f;
  auto boundary = [&](float deg) {
    float a = deg * kDeg2Rad;
    glm::vec2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the direction out to the edge of the square: at 45
    // degrees both components become 1, which is the corner.
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return c + d / m * half;
  };
  uint32_t centre = out.AddVertex(c, UvAt(r, uv, c));
  std::vector<float> angles{start};
  // Corners sit at odd multiples of 45 degrees.
  float step = clockwise ? -90.0f : 90.0f;
  // Finds the first corner in the direction of travel: from 90 degrees that is 45 clockwise and
  // 135 the other way.
  float corner = clockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                           : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
  if (corner == start) corner += step;
  // Each corner passed needs its own vertex, or a triangle would cut straight across it. Half a
  // turn clockwise from the top yields 90, 45, -45, -90. The strict comparison avoids a duplicate
  // when the sweep ends on a corner.
  for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step)
    angles.push_back(corner);
  angles.push_back(start + sweep);
  uint32_t prev = 0;
  for (size_t i = 0; i < angles.size(); ++i) {
    glm::vec2 p = boundary(angles[i]);
    uint32_t v = out.AddVertex(p, UvAt(r, uv, p));
    // Wound the same way for either direction.
    if (i > 0) {
      if (clockwise)
        out.AddTriangle(centre, prev, v);
      else
        out.AddTriangle(centre, v, prev);
    }
    prev = v;
  }
}

Rect ImageGeometry::FitAspect(const Rect& r, float aspect, glm::vec2 pivot) {
  if (!(aspect > 0) || r.width <= 0 || r.height <= 0) return r;
  Rect o = r;
  // The wider side gives way: 200 by 100 at aspect 1 becomes 100 by 100, and a pivot of 0.5 moves
  // it right by 50.
  if (r.width / r.height > aspect) {
    o.width = r.height * aspect;
    o.x += (r.width - o.width) * pivot.x;
  } else {
    o.height = r.width / aspect;
    o.y += (r.height - o.height) * pivot.y;
  }
  return o;
}

}  // namespace engine::ui
