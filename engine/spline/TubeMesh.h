#pragma once
// A tube mesh following a spline: rings of `sides` vertices (plus one repeated for the UV seam)
// at even steps of arc length between the clip percents, with optional caps at both ends.
#include <glm/vec2.hpp>

namespace engine {

class Spline;
struct MeshData;

enum class TubeCap { None, Flat, Round };

struct TubeSettings {
  // Percents of the spline covered; swapped if reversed.
  float clipFrom = 0.0f;
  float clipTo = 1.0f;
  // Radial segments, 3 to 256.
  int sides = 8;
  // Multiplied by each point's size.
  float radius = 1.0f;
  TubeCap caps = TubeCap::None;
  // u runs 0..uvScale.x around the tube; v is the distance along the spline times uvScale.y,
  // so the texture stays put on the curve when the clip range moves.
  glm::vec2 uvScale{1.0f, 1.0f};
  // Rings per unit of length (at least one segment in all).
  float segmentsPerUnit = 4.0f;
  // Latitude rings of a round cap, 1 to 64.
  int roundCapRings = 4;
};

// Rewrites `out` (reusing its capacity) and bumps its version. A spline with fewer than two
// points or an empty clip range gives an empty mesh. Rings follow a rotation-minimising frame
// started from the spline's up at clipFrom, so the tube never twists where the curve turns
// through the up hint.
void BuildTube(const Spline& spline, const TubeSettings& settings, MeshData& out);

}  // namespace engine
