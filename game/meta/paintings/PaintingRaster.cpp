/*
 * Turns a recipe's shapes into an id and an outline flag per pixel, and a rectangle, centre and
 * splash radius per element. The steps depend on each other: ids are complete before outlines are
 * found, and both are needed to measure the elements. Shapes are tested at pixel centres in a
 * space where x and y are both in picture widths, so a circle stays round in a picture that is not
 * square. One element without inner pixels fails the whole painting.
 */
#include "game/meta/paintings/PaintingRaster.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;

// Positive degrees turn counter-clockwise with y up; the shape tests pass a negative angle,
// turning the point back instead of the shape forward.
glm::vec2 Rotate(glm::vec2 p, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Into the work space: x and y both in picture widths from the bottom-left.
glm::vec2 Work(glm::vec2 recipePoint, float aspect) {
  return {recipePoint.x, recipePoint.y * aspect};
}

bool PolygonContains(const std::vector<glm::vec2>& pts, glm::vec2 p) {
  // Even-odd crossings of a ray towards +x.
  bool inside = false;
  // j trails i, so the first edge joins the last point to the first and closes the polygon; with
  // no points the loop does not run.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const glm::vec2 a = pts[i], b = pts[j];
    // Horizontal edges fail this test, so the division below is never by zero, and a ray through a
    // vertex where the outline carries on upwards counts one crossing, not two.
    if ((a.y > p.y) != (b.y > p.y)) {
      const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

std::vector<glm::vec2> StarPoints(const PaintShape& s, glm::vec2 c) {
  std::vector<glm::vec2> pts;
  for (int k = 0; k < 2 * s.count; ++k) {
    // Starts straight up, plus the rotation, and alternates outer and inner points: a count of 5
    // gives 10 points 36 degrees apart.
    const float a = (90.0f + s.rotation) * kPi / 180.0f + static_cast<float>(k) * kPi / s.count;
    const float r = (k % 2 == 0) ? s.radius : s.inner;
    pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

// A conservative half-size around the centre, in widths (polygons use their points).
float Reach(const PaintShape& s) {
  switch (s.kind) {
    case PaintShapeKind::Circle:
    case PaintShapeKind::Star:
      return s.radius;
    case PaintShapeKind::Ellipse:
      return std::max(s.radii.x, s.radii.y);
    case PaintShapeKind::PetalRing:
      return s.inner + s.length;
    case PaintShapeKind::RoundedRect:
      // Half the diagonal is enough at whatever rotation: 0.3 by 0.4 gives 0.25.
      return 0.5f * std::hypot(s.size.x, s.size.y);
    case PaintShapeKind::Blob:
      return s.radius * (1.0f + s.wobble);
    case PaintShapeKind::Polygon:
      return 0.0f;
  }
  return 0.0f;
}

}  // namespace

// p is in widths from the bottom-left; the shape's centre is converted to the same space, while
// its lengths are already in widths.
bool ShapeContains(const PaintShape& s, glm::vec2 p, float aspect) {
  const glm::vec2 c = Work(s.center, aspect);
  switch (s.kind) {
    case PaintShapeKind::Circle: {
      const glm::vec2 d = p - c;
      return d.x * d.x + d.y * d.y <= s.radius * s.radius;
    }
    case PaintShapeKind::Ellipse: {
      const glm::vec2 d = Rotate(p - c, -s.rotation);
      const float x = d.x / s.radii.x, y = d.y / s.radii.y;
      return x * x + y * y <= 1.0f;
    }
    case PaintShapeKind::Polygon: {
      std::vector<glm::vec2> pts;
      pts.reserve(s.points.size());
      for (glm::vec2 q : s.points) pts.push_back(Work(q, aspect));
      return PolygonContains(pts, p);
    }
    case PaintShapeKind::Star:
      return PolygonContains(StarPoints(s, c), p);
    case PaintShapeKind::PetalRing: {
      // Each petal an ellipse whose base sits `inner` from the centre.
      const float half = 0.5f * s.length;
      for (int k = 0; k < s.count; ++k) {
        const float a = s.rotation + 360.0f * static_cast<float>(k) / static_cast<float>(s.count);
        // Moves the point into the petal's own frame, with the petal's middle at 0: inner 0.1 and
        // length 0.2 make a petal from 0.1 to 0.3 along its axis.
        const glm::vec2 d = Rotate(p - c, -a) - glm::vec2(s.inner + half, 0.0f);
        const float x = d.x / half, y = d.y / (0.5f * s.width);
        if (x * x + y * y <= 1.0f) return true;
      }
      return false;
    }
    case PaintShapeKind::RoundedRect: {
      const glm::vec2 d = Rotate(p - c, -s.rotation);
      const glm::vec2 half = 0.5f * s.size;
      const float r = std::min({s.corner, half.x, half.y});
      // q is measured from the centre of the nearest corner circle. Size 0.4 by 0.2 with corner
      // 0.05 and d = (0.19, 0.09) gives q = (0.04, 0.04), whose squared length 0.0032 exceeds
      // 0.0025, so the point is outside.
      const glm::vec2 q = glm::vec2(std::abs(d.x), std::abs(d.y)) - (half - glm::vec2(r));
      const glm::vec2 out(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
      return out.x * out.x + out.y * out.y <= r * r && std::max(q.x, q.y) <= r;
    }
    case PaintShapeKind::Blob: {
      const glm::vec2 d = p - c;
      const float a = std::atan2(d.y, d.x) - s.rotation * kPi / 180.0f;
      // The edge distance swings count times around the centre, between radius × (1 - wobble) and
      // radius × (1 + wobble).
      const float r = s.radius * (1.0f + s.wobble * std::sin(static_cast<float>(s.count) * a));
      return d.x * d.x + d.y * d.y <= r * r;
    }
  }
  return false;
}

engine::Result<std::shared_ptr<const PaintingRaster>> RasterisePainting(
    const PaintingRecipe& recipe) {
  using R = engine::Result<std::shared_ptr<const PaintingRaster>>;
  auto out = std::make_shared<PaintingRaster>();
  PaintingRaster& r = *out;
  const int W = recipe.width, H = recipe.height;
  r.width = W;
  r.height = H;
  r.backgroundTop = recipe.backgroundTop;
  r.backgroundBottom = recipe.backgroundBottom;
  r.ids.assign(static_cast<size_t>(W) * H, 0);
  r.outline.assign(r.ids.size(), 0);
  const float aspect = static_cast<float>(H) / static_cast<float>(W);
  const float px = 1.0f / static_cast<float>(W);  // one pixel in widths

  // Painter's order: each element writes its id over what lies beneath.
  for (size_t i = 0; i < recipe.elements.size(); ++i) {
    const PaintShape& s = recipe.elements[i].shape;
    // The box just limits which pixels are tested; the one-pixel margins below absorb rounding.
    glm::vec2 lo, hi;
    if (s.kind == PaintShapeKind::Polygon) {
      lo = glm::vec2(std::numeric_limits<float>::max());
      hi = -lo;
      for (glm::vec2 q : s.points) {
        const glm::vec2 w = Work(q, aspect);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    } else {
      const glm::vec2 c = Work(s.center, aspect);
      lo = c - glm::vec2(Reach(s));
      hi = c + glm::vec2(Reach(s));
    }
    // Work y grows upwards; pixel rows grow downwards.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x / px)) - 1);
    const int x1 = std::min(W, static_cast<int>(std::ceil(hi.x / px)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((aspect - hi.y) / px)) - 1);
    const int y1 = std::min(H, static_cast<int>(std::ceil((aspect - lo.y) / px)) + 1);
    const uint8_t id = static_cast<uint8_t>(i + 1);
    for (int y = y0; y < y1; ++y) {
      const float wy = aspect - (static_cast<float>(y) + 0.5f) * px;
      for (int x = x0; x < x1; ++x) {
        const glm::vec2 p((static_cast<float>(x) + 0.5f) * px, wy);
        if (ShapeContains(s, p, aspect)) r.ids[r.Index(x, y)] = id;
      }
    }
  }

  // A pixel lies on an outline when a 4-neighbour belongs to another region, so every edge
  // gets a line two pixels wide, one on each side.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Needs the final ids. Neighbours beyond the picture are not looked at, so its border alone
      // makes no outline.
      const uint8_t id = r.ids[r.Index(x, y)];
      const bool edge = (x > 0 && r.ids[r.Index(x - 1, y)] != id) ||
                        (x + 1 < W && r.ids[r.Index(x + 1, y)] != id) ||
                        (y > 0 && r.ids[r.Index(x, y - 1)] != id) ||
                        (y + 1 < H && r.ids[r.Index(x, y + 1)] != id);
      r.outline[r.Index(x, y)] = edge ? 1 : 0;
    }

  // Per element: its rectangle, the centroid of its inner pixels, then a centre inside it.
  const size_t n = recipe.elements.size();
  r.elements.resize(n);
  std::vector<double> sx(n, 0.0), sy(n, 0.0);
  std::vector<int> minX(n, W), minY(n, H), maxX(n, -1), maxY(n, -1);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int id = r.ids[r.Index(x, y)];
      if (id == 0) continue;
      const size_t e = static_cast<size_t>(id - 1);
      minX[e] = std::min(minX[e], x);
      maxX[e] = std::max(maxX[e], x);
      minY[e] = std::min(minY[e], y);
      maxY[e] = std::max(maxY[e], y);
      // Outline pixels widen the rectangle, since they are drawn too, but are left out of the
      // count and the centroid.
      if (r.outline[r.Index(x, y)]) continue;
      ++r.elements[e].pixelCount;
      sx[e] += x + 0.5;
      sy[e] += y + 0.5;
    }
  for (size_t e = 0; e < n; ++e) {
    RasterElement& el = r.elements[e];
    el.color = recipe.elements[e].color;
    // An element that is all outline, such as a strip two pixels wide inside the picture, ends
    // here too.
    if (el.pixelCount == 0)
      return R::Failure(fmt::format(
          "{}: field 'elements/{}': the element has no pixels of its own (outside the picture "
          "or covered by later elements)",
          recipe.file.string(), e));
    el.rect = {minX[e], minY[e], maxX[e] - minX[e] + 1, maxY[e] - minY[e] + 1};
    const float cx = static_cast<float>(sx[e] / el.pixelCount);
    const float cy = static_cast<float>(sy[e] / el.pixelCount);
    // The centroid of a ring or a crescent lies outside it: then the nearest inner pixel.
    int bx = std::clamp(static_cast<int>(cx), 0, W - 1),
        by = std::clamp(static_cast<int>(cy), 0, H - 1);
    const uint8_t id = static_cast<uint8_t>(e + 1);
    // The search is sure to find a pixel, as pixelCount is above 0 here; at equal distances the
    // first in row order stays.
    if (r.ids[r.Index(bx, by)] != id || r.outline[r.Index(bx, by)]) {
      float best = std::numeric_limits<float>::max();
      for (int y = el.rect.y; y < el.rect.y + el.rect.h; ++y)
        for (int x = el.rect.x; x < el.rect.x + el.rect.w; ++x) {
          if (r.ids[r.Index(x, y)] != id || r.outline[r.Index(x, y)]) continue;
          const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
          if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            bx = x;
            by = y;
          }
        }
    }
    const float pcx = static_cast<float>(bx) + 0.5f, pcy = static_cast<float>(by) + 0.5f;
    // From pixel rows going down to 0..1 going up: in a 100 by 100 picture, pixel (24, 74) gives
    // (0.245, 0.255).
    el.center = {pcx / static_cast<float>(W), 1.0f - pcy / static_cast<float>(H)};
    // The splash reaches the far corner of the farthest pixel.
    float far2 = 0.0f;
    for (int y = el.rect.y; y < el.rect.y + el.rect.h; ++y)
      for (int x = el.rect.x; x < el.rect.x + el.rect.w; ++x) {
        if (r.ids[r.Index(x, y)] != id) continue;
        // The extra 0.5 reaches the pixel's far corner: 3 right and 4 down gives 3.5² + 4.5² =
        // 32.5, a radius of 5.70 pixels, or 0.057 at width 100.
        const float dx = std::abs(x + 0.5f - pcx) + 0.5f, dy = std::abs(y + 0.5f - pcy) + 0.5f;
        far2 = std::max(far2, dx * dx + dy * dy);
      }
    el.radius = std::sqrt(far2) / static_cast<float>(W);
  }
  return R::Success(std::move(out));
}

}  // namespace game
