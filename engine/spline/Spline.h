#pragma once
// A smooth curve through a list of points, queried by percent of its length.
//
// Shape: each segment is a cubic Hermite curve between two points. A point's tangent is used as
// given when set; otherwise it is the average of the unit directions of the two neighbouring
// chords, times the segment's chord length (Catmull-Rom with the spacing taken out). So two
// points make a straight segment, collinear points make a straight curve traversed at constant
// speed whatever their spacing, and uneven spacing does not make loops.
//
// Percent is the fraction of arc length: percent p lies p * CalculateLength() along the curve.
// An arc-length table (Gauss-integrated samples per segment, with the curve's speed at each
// sample) maps a distance to a segment and its parameter by binary search and a cubic inverse
// within the sample, so a query costs O(log n) and allocates nothing. Constant-speed runs, such
// as straight ones, map exactly.
//
// Editing changes points() at once; the curve follows at the next Rebuild(), or, after
// RebuildLate(), at the next query or RebuildIfDirty() (the owner calls it at the end of the
// frame). The transform and the sample count take effect the same way. With a transform set the
// curve is built in world space, so every query and every length is in world units.
//
// Queries are const but may rebuild a dirty spline; do not query one spline from several threads
// while it is dirty.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineTransform.h"

namespace engine {

class Spline {
 public:
  static constexpr int kDefaultSamplesPerSegment = 8;
  static constexpr int kMaxSamplesPerSegment = 256;

  Spline() = default;
  // Built at once.
  explicit Spline(std::vector<SplinePoint> points);

  const std::vector<SplinePoint>& points() const { return points_; }
  int PointCount() const { return static_cast<int>(points_.size()); }
  // Copies into the existing storage, so per-frame updates do not allocate.
  void SetPoints(const std::vector<SplinePoint>& points);
  // False (and a warning) for an index out of range.
  bool SetPoint(int index, const SplinePoint& point);
  // Moves point `index` to `position` keeping its tangent, so its tangent handles move with it;
  // false (and a warning) for an index out of range.
  bool SetPointPosition(int index, const glm::vec3& position);
  void AddPoint(const SplinePoint& point);
  bool RemovePoint(int index);

  void SetTransform(const SplineTransform& transform) { transform_ = transform; }
  void ClearTransform() { transform_.reset(); }
  const std::optional<SplineTransform>& transform() const { return transform_; }

  // Clamped to [1, kMaxSamplesPerSegment].
  void SetSamplesPerSegment(int samples);
  int samplesPerSegment() const { return samplesPerSegment_; }

  void Rebuild();
  void RebuildLate() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  // The built curve is a cache, so this is const like the queries that call it.
  void RebuildIfDirty() const;
  // Goes up by one at every rebuild; lets dependants (meshes) see that the curve changed.
  uint64_t version() const { return version_; }

  // Percents outside [0,1] are clamped; NaN reads as 0. Size and colour are interpolated
  // linearly in the segment parameter. An empty spline answers with SplineSample's defaults, a
  // single point with that point (forward along its tangent, else +z).
  SplineSample Evaluate(float percent) const;
  glm::vec3 EvaluatePosition(float percent) const;
  // Unit tangent. Where the curve stops (a cusp) it is the direction the curve leaves in.
  glm::vec3 EvaluateForward(float percent) const;
  // Point normals interpolated along the segment and orthogonalised against forward; without a
  // usable normal, +y orthogonalised, else a fixed perpendicular (see OrthogonalUp).
  glm::vec3 EvaluateUp(float percent) const;
  glm::quat EvaluateRotation(float percent) const;
  float EvaluateSize(float percent) const;
  glm::vec4 EvaluateColor(float percent) const;

  // Percent reached after moving `distance` (negative: backwards) from `fromPercent`, stopping at
  // the ends. `moved` receives the signed distance actually covered.
  float Travel(float fromPercent, float distance, float* moved = nullptr) const;
  float CalculateLength() const;
  // Length between two percents, whichever order they come in.
  float CalculateLength(float fromPercent, float toPercent) const;
  float PercentAtDistance(float distance) const;
  float DistanceAtPercent(float percent) const;
  // Percent at which the curve passes point `index` (clamped to the valid range).
  float PercentOfPoint(int index) const;
  // Index of the last point the curve has passed at `percent` (0 for an empty spline; the last
  // point at 1).
  int PercentToPointIndex(float percent) const;

 private:
  // P(u) = ((a u + b) u + c) u + d for u in [0,1].
  struct Segment {
    glm::vec3 a, b, c, d;
  };
  struct Location {
    int segment;
    float u;
  };

  void Build() const;
  glm::vec3 AutoDirection(int index) const;
  Location Locate(float distance) const;
  Location LocatePercent(float percent) const;
  static float ArcLength(const Segment& s, float u0, float u1);
  glm::vec3 ForwardAt(const Location& at) const;
  glm::vec3 UpAt(const Location& at, const glm::vec3& forward) const;
  // The lone point's values when there is no segment.
  SplineSample SinglePointSample() const;

  std::vector<SplinePoint> points_;
  std::optional<SplineTransform> transform_;
  int samplesPerSegment_ = kDefaultSamplesPerSegment;

  // The curve as of the last rebuild, in evaluation space.
  mutable std::vector<SplinePoint> built_;
  mutable std::vector<Segment> segments_;
  // Arc length at every sample boundary: builtSamples_ per segment, plus the start.
  mutable std::vector<float> cumulative_{0.0f};
  // Curve speed (length per unit u) at the start and end of each table interval.
  mutable std::vector<glm::vec2> speeds_;
  mutable int builtSamples_ = kDefaultSamplesPerSegment;
  mutable float length_ = 0.0f;
  mutable bool dirty_ = false;
  mutable uint64_t version_ = 0;
};

}  // namespace engine
