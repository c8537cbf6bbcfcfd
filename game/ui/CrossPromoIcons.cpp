/*
 * Draws three icons as signed distance functions, negative inside a shape and positive outside.
 * Each motif is built from unions of simple shapes and subtracted from a shared rounded tile, so
 * it shows as a hole. CrossPromoIcons pairs each drawing with its sprite name and passes the
 * distance through Coverage, point by point.
 */
#include "game/ui/CrossPromoIcons.h"

#include <cmath>
#include <glm/vec2.hpp>

#include "engine/ui/ShapeSdf.h"

namespace game {
namespace {

using S = engine::ui::ShapeSdf;

float Tile(glm::vec2 p) {
  return S::RoundBox(p, {58, 58}, 18);
}

float Ring(glm::vec2 p, glm::vec2 c, float r, float w) {
  // The absolute value turns the disc into a band reaching w to each side of the radius: r 22 and
  // w 6 cover 16 to 28 from the centre.
  return std::abs(S::Circle(p - c, r)) - w;
}

// Two linked rings and a leaf.
float KnotGarden(glm::vec2 p) {
  float knot = S::Union(Ring(p, {-14, 4}, 22, 6), Ring(p, {14, 4}, 22, 6));
  float leaf = S::Segment(p, {-4, -30}, {18, -44}, 6);
  return S::Subtract(Tile(p), S::Union(knot, leaf));
}

// Three pebbles rolling right, with speed lines behind them.
float PebbleDash(glm::vec2 p) {
  float pebbles = S::Circle(p - glm::vec2(22, -14), 18);
  pebbles = S::Union(pebbles, S::Circle(p - glm::vec2(-6, -22), 12));
  pebbles = S::Union(pebbles, S::Circle(p - glm::vec2(12, 18), 13));
  // The lines stop short of the pebbles so the holes stay apart: this one ends at x -14, while the
  // pebble beside it reaches only to 12 - 13 = -1.
  float lines = S::Segment(p, {-42, 20}, {-14, 20}, 4);
  lines = S::Union(lines, S::Segment(p, {-46, 0}, {-24, 0}, 4));
  lines = S::Union(lines, S::Segment(p, {-40, -38}, {-24, -38}, 4));
  return S::Subtract(Tile(p), S::Union(pebbles, lines));
}

// A lantern on its hook, its flame left solid, over a wave.
float LanternBay(glm::vec2 p) {
  float hook = Ring(p, {0, 40}, 8, 3);
  // Taking the smaller box out of the larger leaves only a frame to be cut, so the tile stays
  // solid inside the lantern.
  float body = S::Subtract(S::RoundBox(p - glm::vec2(0, 6), {20, 24}, 8),
                           S::RoundBox(p - glm::vec2(0, 6), {12, 16}, 4));
  float cap = S::RoundBox(p - glm::vec2(0, 32), {14, 4}, 2);
  float wave = S::Union(Ring(p, {-20, -52}, 16, 4), Ring(p, {20, -52}, 16, 4));
  // The box's upper edge is at -64 + 12 = -52, the height of the ring centres, so only the upper
  // halves remain as two arches. Their outer edges meet at x 0, as -20 + 16 + 4 = 0.
  wave = S::Subtract(wave, S::RoundBox(p - glm::vec2(0, -64), {60, 12}, 0));
  float cut = S::Union(S::Union(hook, body), S::Union(cap, wave));
  float flame = S::Circle(p - glm::vec2(0, 2), 6);
  return S::Union(S::Subtract(Tile(p), cut), flame);
}

}  // namespace

std::vector<engine::ui::DrawnIcon> CrossPromoIcons() {
  return {
      {"KnotGardenIcon", [](glm::vec2 p) { return S::Coverage(KnotGarden(p)); }},
      {"PebbleDashIcon", [](glm::vec2 p) { return S::Coverage(PebbleDash(p)); }},
      {"LanternBayIcon", [](glm::vec2 p) { return S::Coverage(LanternBay(p)); }},
  };
}

}  // namespace game
