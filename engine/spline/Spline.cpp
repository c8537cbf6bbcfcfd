/*
 * Turns a list of points into cubic segments plus a table of arc length, and answers position,
 * direction, size and colour queries by percent of length. The editing calls change the authored
 * points; Build copies them, cleans and transforms the copies, fits the segments, then integrates
 * speed into the table. A query that reads the curve first rebuilds it if dirty, turns its percent
 * into a distance, and lets Locate find the segment and parameter u at which the cubics and point
 * values are read. The built data is mutable state shared by the const queries, so the rebuild has
 * to come before any look at the segments.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

namespace engine {
namespace {

constexpr glm::vec3 kForward(0.0f, 0.0f, 1.0f);
// Below this squared length a derivative gives no direction.
constexpr float kTinySquared = 1e-12f;

float SanitizePercent(float percent) {
  return std::isnan(percent) ? 0.0f : Clamp01(percent);
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 FiniteOrZero(const glm::vec3& v) {
  return IsFinite(v) ? v : glm::vec3(0.0f);
}

// Replaces non-finite values so one bad point cannot poison the arc-length table.
bool Sanitize(SplinePoint* p) {
  // Tested before the assignments below, which would hide the bad values.
  bool bad = !IsFinite(p->position) || !IsFinite(p->tangent) || !IsFinite(p->normal) ||
             !std::isfinite(p->size);
  p->position = FiniteOrZero(p->position);
  p->tangent = FiniteOrZero(p->tangent);
  p->normal = FiniteOrZero(p->normal);
  if (!std::isfinite(p->size)) p->size = 1.0f;
  return !bad;
}

// Horner form of 3au² + 2bu + c. Its length is the curve's speed per unit of u, the quantity that
// Build integrates and Locate inverts.
glm::vec3 Derivative(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float u) {
  return (3.0f * a * u + 2.0f * b) * u + c;
}

}  // namespace

Spline::Spline(std::vector<SplinePoint> points) : points_(std::move(points)) {
  Build();
}

void Spline::SetPoints(const std::vector<SplinePoint>& points) {
  points_.assign(points.begin(), points.end());
}

bool Spline::SetPoint(int index, const SplinePoint& point) {
  if (index < 0 || index >= PointCount()) {
    log::Warn("Spline: SetPoint index {} is out of range ({} points); ignored", index,
              PointCount());
    return false;
  }
  points_[static_cast<size_t>(index)] = point;
  return true;
}

bool Spline::SetPointPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PointCount()) {
    log::Warn("Spline: SetPointPosition index {} is out of range ({} points); ignored", index,
              PointCount());
    return false;
  }
  points_[static_cast<size_t>(index)].position = position;
  return true;
}

void Spline::AddPoint(const SplinePoint& point) {
  points_.push_back(point);
}

bool Spline::RemovePoint(int index) {
  if (index < 0 || index >= PointCount()) {
    log::Warn("Spline: RemovePoint index {} is out of range ({} points); ignored", index,
              PointCount());
    return false;
  }
  points_.erase(points_.begin() + index);
  return true;
}

void Spline::SetSamplesPerSegment(int samples) {
  samplesPerSegment_ = Clamp(samples, 1, kMaxSamplesPerSegment);
}

void Spline::Rebuild() {
  Build();
}

void Spline::RebuildIfDirty() const {
  if (dirty_) Build();
}

// Direction for a point without a tangent of its own. It reads the built positions, so Build must
// have cleaned and transformed all of them first. The first and last points have one neighbour and
// take that chord's direction. At a right-angle turn from +x to +z the result is (0.5, 0, 0.5),
// about 0.71 long, which slows the curve through the corner.
glm::vec3 Spline::AutoDirection(int index) const {
  int last = static_cast<int>(built_.size()) - 1;
  const glm::vec3& p = built_[static_cast<size_t>(index)].position;
  glm::vec3 in(0.0f), out(0.0f);
  if (index > 0) in = Normalize(p - built_[static_cast<size_t>(index - 1)].position);
  if (index < last) out = Normalize(built_[static_cast<size_t>(index + 1)].position - p);
  if (in == glm::vec3(0.0f)) return out;
  if (out == glm::vec3(0.0f)) return in;
  // Shortens at sharp turns like Catmull-Rom, and vanishes (a cusp, not a loop) where the curve
  // doubles back.
  return 0.5f * (in + out);
}

void Spline::Build() const {
  // Works on a copy, so the authored points stay in their own space and a later rebuild does not
  // apply the transform a second time.
  built_.assign(points_.begin(), points_.end());
  int badPoints = 0;
  for (SplinePoint& p : built_) {
    if (!Sanitize(&p)) ++badPoints;
    if (transform_) {
      const SplineTransform& t = *transform_;
      p.position = TransformPoint(t.position, t.rotation, t.scale, p.position);
      p.tangent = TransformVector(t.rotation, t.scale, p.tangent);
      p.normal = TransformNormal(t.rotation, t.scale, p.normal);
    }
  }
  if (badPoints > 0) {
    log::Warn("Spline: {} point(s) with non-finite values; those values were replaced by zero",
              badPoints);
  }

  size_t segmentCount = built_.size() > 1 ? built_.size() - 1 : 0;
  segments_.resize(segmentCount);
  for (size_t i = 0; i < segmentCount; ++i) {
    const SplinePoint& p0 = built_[i];
    const SplinePoint& p1 = built_[i + 1];
    glm::vec3 delta = p1.position - p0.position;
    float chord = glm::length(delta);
    // A zero tangent means automatic. Scaling the direction by this segment's own chord gives the
    // two sides of a point different speeds but the same direction. On a straight run both ends
    // equal delta, so a and b come out zero and the speed is constant.
    glm::vec3 m0 =
        p0.tangent != glm::vec3(0.0f) ? p0.tangent : AutoDirection(static_cast<int>(i)) * chord;
    glm::vec3 m1 =
        p1.tangent != glm::vec3(0.0f) ? p1.tangent : AutoDirection(static_cast<int>(i + 1)) * chord;
    Segment& s = segments_[i];
    // Hermite coefficients: the cubic passes through p0 at u = 0 and p1 at u = 1, with derivatives
    // m0 and m1 there.
    s.a = m0 + m1 - 2.0f * delta;
    s.b = 3.0f * delta - 2.0f * m0 - m1;
    s.c = m0;
    s.d = p0.position;
  }

  builtSamples_ = samplesPerSegment_;
  const int samples = builtSamples_;
  // One more boundary than intervals: 3 points at 8 samples give 16 intervals and 17 boundaries.
  // With no segments the single zero entry remains.
  cumulative_.resize(segmentCount * static_cast<size_t>(samples) + 1);
  speeds_.resize(segmentCount * static_cast<size_t>(samples));
  cumulative_[0] = 0.0f;
  // Summed in double so that rounding does not build up over many intervals; only the stored
  // values are cut to float.
  double total = 0.0;
  size_t k = 1;
  for (const Segment& s : segments_) {
    // Restarted for each segment, because the speed can jump at a point. Inside a segment the end
    // speed of one interval is reused as the start speed of the next.
    float startSpeed = glm::length(s.c);
    for (int sub = 0; sub < samples; ++sub) {
      float u0 = static_cast<float>(sub) / static_cast<float>(samples);
      float u1 = static_cast<float>(sub + 1) / static_cast<float>(samples);
      float endSpeed = glm::length(Derivative(s.a, s.b, s.c, u1));
      total += static_cast<double>(ArcLength(s, u0, u1));
      // Interval k - 1 runs from boundary k - 1 to boundary k, so this has to come before k is
      // advanced.
      speeds_[k - 1] = {startSpeed, endSpeed};
      cumulative_[k++] = static_cast<float>(total);
      startSpeed = endSpeed;
    }
  }
  // The same rounded value as the last table entry, so a distance clamped to the length is always
  // found by the search in Locate.
  length_ = static_cast<float>(total);
  dirty_ = false;
  ++version_;
}

float Spline::ArcLength(const Segment& s, float u0, float u1) {
  // Three-point Gauss-Legendre: exact for constant speed, ~1e-9 relative on a table interval.
  constexpr float kNode = 0.7745966692414834f;
  constexpr float kOuter = 5.0f / 9.0f;
  constexpr float kInner = 8.0f / 9.0f;
  // Maps the nodes from [-1, 1] onto [u0, u1]. The weights sum to 2, so a constant speed v gives
  // half * 2v = (u1 - u0) * v.
  float half = 0.5f * (u1 - u0);
  float mid = 0.5f * (u0 + u1);
  float sum = kOuter * glm::length(Derivative(s.a, s.b, s.c, mid - half * kNode)) +
              kInner * glm::length(Derivative(s.a, s.b, s.c, mid)) +
              kOuter * glm::length(Derivative(s.a, s.b, s.c, mid + half * kNode));
  return half * sum;
}

Spline::Location Spline::Locate(float distance) const {
  // Also returned when there are no segments, so callers must rule out an empty list before
  // indexing with the result.
  if (segments_.empty() || !(length_ > 0.0f)) return {0, 0.0f};
  distance = Clamp(distance, 0.0f, length_);
  // The interval [k, j] with cumulative[k] < cumulative[j]: zero-length segments are skipped.
  auto first = cumulative_.begin();
  // For a positive distance this is the first boundary at or beyond it, so the one before is
  // strictly smaller. At zero that search would stop at entry 0, with no interval before it; the
  // upper bound instead passes all leading zeros. A table starting 0, 0, 0, 2 gives j = 3.
  auto it = distance > 0.0f ? std::lower_bound(first, cumulative_.end(), distance)
                            : std::upper_bound(first, cumulative_.end(), 0.0f);
  auto j = static_cast<size_t>(std::clamp<std::ptrdiff_t>(
      it - first, 1, static_cast<std::ptrdiff_t>(cumulative_.size()) - 1));
  size_t k = j - 1;
  const auto samples = static_cast<size_t>(builtSamples_);
  // With 8 samples, interval 19 is sub-interval 3 of segment 2, covering u from 0.375 to 0.5.
  int segment = static_cast<int>(k / samples);
  auto sub = static_cast<float>(k % samples);
  float u0 = sub / static_cast<float>(samples);
  float u1 = (sub + 1.0f) / static_cast<float>(samples);

  float span = cumulative_[j] - cumulative_[k];
  if (!(span > 0.0f)) return {segment, u0};
  float t = Clamp01((distance - cumulative_[k]) / span);
  // u as a cubic Hermite in distance, from the speeds at both ends of the interval: exact for
  // constant speed and close to the true inverse elsewhere, without any root finding.
  const glm::vec2& speed = speeds_[k];
  float h = u1 - u0;
  // Slope of u against distance, scaled so that constant speed gives 1; with both slopes 1 the
  // cubic below reduces to w = t. A speed near zero would make the slope unbounded. The cap of 3
  // keeps the cubic monotone, so u never runs backwards as distance grows.
  float m0 = speed.x > 0.0f ? std::min(span / (h * speed.x), 3.0f) : 3.0f;
  float m1 = speed.y > 0.0f ? std::min(span / (h * speed.y), 3.0f) : 3.0f;
  float t2 = t * t, t3 = t2 * t;
  float w = (t3 - 2.0f * t2 + t) * m0 + (3.0f * t2 - 2.0f * t3) + (t3 - t2) * m1;
  return {segment, u0 + h * Clamp01(w)};
}

Spline::Location Spline::LocatePercent(float percent) const {
  return Locate(SanitizePercent(percent) * length_);
}

glm::vec3 Spline::ForwardAt(const Location& at) const {
  const Segment& s = segments_[static_cast<size_t>(at.segment)];
  glm::vec3 d1 = Derivative(s.a, s.b, s.c, at.u);
  if (glm::dot(d1, d1) > kTinySquared) return glm::normalize(d1);
  // Stationary point (a cusp or zero tangent): the curve leaves along the second derivative.
  glm::vec3 d2 = 6.0f * s.a * at.u + 2.0f * s.b;
  // Just after a stop the velocity points along the second derivative, just before it the opposite
  // way. A zero tangent at u = 1 is approached from before, so the sign is flipped to keep forward
  // pointing along the travel.
  if (at.u >= 0.5f) d2 = -d2;
  if (glm::dot(d2, d2) > kTinySquared) return glm::normalize(d2);
  // Fallbacks from local to global: this segment's chord, the line from first to last point, then
  // a fixed axis, so the result has unit length even if all points coincide.
  glm::vec3 chord = built_[static_cast<size_t>(at.segment) + 1].position -
                    built_[static_cast<size_t>(at.segment)].position;
  if (glm::dot(chord, chord) > kTinySquared) return glm::normalize(chord);
  glm::vec3 overall = built_.back().position - built_.front().position;
  if (glm::dot(overall, overall) > kTinySquared) return glm::normalize(overall);
  return kForward;
}

glm::vec3 Spline::UpAt(const Location& at, const glm::vec3& forward) const {
  const auto i = static_cast<size_t>(at.segment);
  // The blend is not unit length and can cancel out midway between opposite normals; OrthogonalUp
  // makes the usable up vector from it.
  glm::vec3 hint = LerpUnclamped(built_[i].normal, built_[i + 1].normal, at.u);
  return OrthogonalUp(forward, hint);
}

SplineSample Spline::SinglePointSample() const {
  SplineSample out;
  if (built_.empty()) return out;
  const SplinePoint& p = built_.front();
  glm::vec3 forward = Normalize(p.tangent);
  out.position = p.position;
  out.forward = forward != glm::vec3(0.0f) ? forward : kForward;
  out.up = OrthogonalUp(out.forward, p.normal);
  out.size = p.size;
  out.color = p.color;
  return out;
}

SplineSample Spline::Evaluate(float percent) const {
  RebuildIfDirty();
  if (segments_.empty()) {
    SplineSample out = SinglePointSample();
    out.percent = SanitizePercent(percent);
    return out;
  }
  Location at = LocatePercent(percent);
  const Segment& s = segments_[static_cast<size_t>(at.segment)];
  const SplinePoint& p0 = built_[static_cast<size_t>(at.segment)];
  const SplinePoint& p1 = built_[static_cast<size_t>(at.segment) + 1];
  SplineSample out;
  out.percent = SanitizePercent(percent);
  out.position = ((s.a * at.u + s.b) * at.u + s.c) * at.u + s.d;
  out.forward = ForwardAt(at);
  out.up = UpAt(at, out.forward);
  out.size = LerpUnclamped(p0.size, p1.size, at.u);
  out.color = p0.color + (p1.color - p0.color) * at.u;
  return out;
}

glm::vec3 Spline::EvaluatePosition(float percent) const {
  RebuildIfDirty();
  if (segments_.empty()) return SinglePointSample().position;
  Location at = LocatePercent(percent);
  const Segment& s = segments_[static_cast<size_t>(at.segment)];
  return ((s.a * at.u + s.b) * at.u + s.c) * at.u + s.d;
}

glm::vec3 Spline::EvaluateForward(float percent) const {
  RebuildIfDirty();
  if (segments_.empty()) return SinglePointSample().forward;
  return ForwardAt(LocatePercent(percent));
}

glm::vec3 Spline::EvaluateUp(float percent) const {
  RebuildIfDirty();
  if (segments_.empty()) return SinglePointSample().up;
  Location at = LocatePercent(percent);
  return UpAt(at, ForwardAt(at));
}

glm::quat Spline::EvaluateRotation(float percent) const {
  return Evaluate(percent).rotation();
}

float Spline::EvaluateSize(float percent) const {
  RebuildIfDirty();
  if (segments_.empty()) return SinglePointSample().size;
  Location at = LocatePercent(percent);
  const auto i = static_cast<size_t>(at.segment);
  return LerpUnclamped(built_[i].size, built_[i + 1].size, at.u);
}

glm::vec4 Spline::EvaluateColor(float percent) const {
  RebuildIfDirty();
  if (segments_.empty()) return SinglePointSample().color;
  Location at = LocatePercent(percent);
  const auto i = static_cast<size_t>(at.segment);
  return built_[i].color + (built_[i + 1].color - built_[i].color) * at.u;
}

float Spline::Travel(float fromPercent, float distance, float* moved) const {
  RebuildIfDirty();
  float from = SanitizePercent(fromPercent);
  if (!(length_ > 0.0f) || std::isnan(distance)) {
    if (moved) *moved = 0.0f;
    return from;
  }
  float start = from * length_;
  // On a curve of length 10, moving 3 from percent 0.9 stops at 10: moved is 1 and the result is
  // 1. An infinite distance ends at the matching end.
  float end = Clamp(start + distance, 0.0f, length_);
  if (moved) *moved = end - start;
  return Clamp01(end / length_);
}

float Spline::CalculateLength() const {
  RebuildIfDirty();
  return length_;
}

float Spline::CalculateLength(float fromPercent, float toPercent) const {
  RebuildIfDirty();
  return std::fabs(SanitizePercent(toPercent) - SanitizePercent(fromPercent)) * length_;
}

float Spline::PercentAtDistance(float distance) const {
  RebuildIfDirty();
  if (!(length_ > 0.0f) || std::isnan(distance)) return 0.0f;
  return Clamp01(distance / length_);
}

float Spline::DistanceAtPercent(float percent) const {
  RebuildIfDirty();
  return SanitizePercent(percent) * length_;
}

float Spline::PercentOfPoint(int index) const {
  RebuildIfDirty();
  if (segments_.empty() || !(length_ > 0.0f)) return 0.0f;
  // The upper limit is the segment count, which is the last point's index. Point i lies at
  // boundary i * builtSamples_, so at 8 samples the last of 4 points reads entry 24, the end of
  // the table.
  int segment = Clamp(index, 0, static_cast<int>(segments_.size()));
  // Uses the sample count the table was built with, since samplesPerSegment_ may have changed
  // since then.
  size_t k = static_cast<size_t>(segment) * static_cast<size_t>(builtSamples_);
  return Clamp01(cumulative_[k] / length_);
}

int Spline::PercentToPointIndex(float percent) const {
  const int n = PointCount();
  if (n <= 1) return 0;
  // Written as a negated comparison so that NaN also gives 0.
  if (!(percent > 0.0f)) return 0;
  if (percent >= 1.0f) return n - 1;
  // Point percents rise along the curve: the last one not beyond `percent`.
  int lo = 0, hi = n - 1;
  while (lo < hi) {
    // Rounds up, because lo = mid would never advance with lo = 0 and hi = 1 if mid were 0. For
    // point percents 0, 0.25, 0.5, 1 and percent 0.6, mid is 2 (kept), then 3 (rejected), giving
    // 2.
    const int mid = (lo + hi + 1) / 2;
    if (PercentOfPoint(mid) <= percent)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace engine
