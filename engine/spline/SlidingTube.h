#pragma once
// A tube along a spline whose clip range slides (a crawling worm's body), updated in place.
//
// The rings between the ends sit on a fixed grid of arc length, one every 1/segmentsPerUnit
// from the curve's start, with their rotation-minimising frames carried from the start of the
// curve; only the two end rings (at the clip percents exactly) and the caps follow the range.
// So when the range slides, the rings in between keep their values: they move down the vertex
// array as a block, and only the rings that came into the range, the ends and the caps are
// computed. The index list is written only when the number of grid rings the range can hold
// changes; while the range holds one ring fewer, the spare slot repeats the end ring (its
// triangles have no area).
//
// Vertex layout: start ring, `capacity` grid ring slots, end ring, start cap, end cap. Each ring
// has sides + 1 vertices (the UV seam repeats the first). Update() and a first build of the same
// range give the same vertices, index for index.
//
// The curve's grid frames are cached and follow the spline's version; the cache grows (and
// allocates) only when the range first reaches further along the curve.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/spline/TubeMesh.h"

namespace engine {

class Spline;
struct MeshData;

class SlidingTube {
 public:
  // Rewrites `out` (reusing its storage) for the settings' clip range and bumps its version.
  // A spline with fewer than two points or an empty range gives an empty mesh.
  void Update(const Spline& spline, const TubeSettings& settings, MeshData& out);
  // The next Update builds everything anew.
  void Reset();

  // Updates that rewrote the whole mesh (a new layout) and those that moved it in place.
  uint64_t fullBuilds() const { return fullBuilds_; }
  uint64_t inPlaceUpdates() const { return inPlaceUpdates_; }

 private:
  struct Frame {
    glm::vec3 center;
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 right;
    float radius;
    glm::vec4 color;
    float distance;
  };
  // What a build's vertex and index layout depends on, besides the range.
  struct Layout {
    int sides = 0;
    int capRings = 0;
    int capacity = -1;
    TubeCap caps = TubeCap::None;
    float radius = 0.0f;
    float uvScaleX = 0.0f;
    float uvScaleY = 0.0f;
    float step = 0.0f;
    uint64_t splineVersion = 0;
    bool operator==(const Layout&) const = default;
  };

  const Frame& GridFrame(const Spline& spline, int k);
  Frame EndFrame(const Spline& spline, float distance, float length, const glm::vec3& upBefore);
  void WriteRing(MeshData& out, uint32_t at, const Frame& f, float cosBend, float sinBend,
                 float v) const;
  void WriteCap(MeshData& out, uint32_t at, const Frame& f, bool start) const;
  void WriteIndices(MeshData& out) const;
  uint32_t RingVerts() const { return static_cast<uint32_t>(layout_.sides) + 1; }
  uint32_t CapVerts() const;
  uint32_t SlotVertex(int slot) const { return RingVerts() * static_cast<uint32_t>(1 + slot); }

  Layout layout_;
  std::vector<Frame> grid_;      // frame of grid ring k at k * step
  std::vector<glm::vec2> ring_;  // cos and sin of each side's angle
  int firstGrid_ = 0;            // grid index in slot 0
  int gridCount_ = 0;            // grid rings in the range (the slots after them repeat the end)
  uint64_t builtVersion_ = 0;    // out.version as this left it
  bool built_ = false;
  uint64_t fullBuilds_ = 0;
  uint64_t inPlaceUpdates_ = 0;
};

}  // namespace engine
