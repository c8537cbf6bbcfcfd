#include "game/challenges/playmate/PlaymateIcons.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/ShapeSdf.h"

namespace game {
namespace {

using S = engine::ui::ShapeSdf;

// The worms' eyes: a white cut out of the face, with the pupil looking up and
// to the side left standing in it.
float Eye(glm::vec2 p, glm::vec2 at) {
  const float white = S::Circle(p - at, 15);
  const float pupil = S::Circle(p - at - glm::vec2(4, 5), 7);
  return S::Subtract(white, pupil);
}

float Portrait(glm::vec2 p) {
  float face = S::Circle(p, 58);
  face = S::Subtract(face, Eye(p, {-20, 10}));
  face = S::Subtract(face, Eye(p, {20, 10}));
  // A small smile.
  const float smile =
      S::Subtract(S::Circle(p - glm::vec2(0, -14), 22), S::Circle(p - glm::vec2(0, -6), 22));
  return S::Subtract(face, smile);
}

// A ribbon hanging down with a notched tail.
float Banner(glm::vec2 p) {
  const std::vector<glm::vec2> outline{{-34, 60}, {34, 60}, {34, -60}, {0, -34}, {-34, -60}};
  return S::Polygon(p, outline) - 2.0f;
}

// Twelve soft rays around a bright centre.
float GlowAlpha(glm::vec2 p) {
  const float r = glm::length(p);
  if (r > 62.0f) return 0.0f;
  const float angle = std::atan2(p.y, p.x);
  const float rays = 0.5f + 0.5f * std::cos(angle * 12.0f);
  const float fade = 1.0f - r / 62.0f;
  const float core = std::clamp(1.0f - r / 26.0f, 0.0f, 1.0f);
  return std::clamp(std::max(core, rays * fade * fade * 1.4f), 0.0f, 1.0f);
}

// A chest with a rounded lid, a band and a lock.
float Chest(glm::vec2 p) {
  const float box = S::RoundBox(p - glm::vec2(0, -14), {54, 34}, 6);
  const float lid = S::RoundBox(p - glm::vec2(0, 26), {54, 14}, 10);
  const float seam = S::RoundBox(p - glm::vec2(0, 10), {60, 3}, 0);
  const float lock = S::RoundBox(p - glm::vec2(0, 4), {10, 12}, 3);
  return S::Union(S::Subtract(S::Union(box, lid), seam), lock);
}

// A round speech bubble with its tail pointing down left.
float Bubble(glm::vec2 p) {
  const float body = S::RoundBox(p - glm::vec2(6, 10), {52, 38}, 26);
  const std::vector<glm::vec2> tail{{-30, -14}, {-10, -20}, {-48, -52}};
  return S::Union(body, S::Polygon(p, tail));
}

// A ring with a filled centre.
float StageMarker(glm::vec2 p) {
  const float ring = std::abs(S::Circle(p, 50)) - 7.0f;
  return S::Union(ring, S::Circle(p, 34));
}

// A pennant on a pole.
float Flag(glm::vec2 p) {
  const float pole = S::RoundBox(p - glm::vec2(-36, 0), {5, 58}, 3);
  const std::vector<glm::vec2> cloth{{-32, 54}, {46, 30}, {-32, 6}};
  return S::Union(pole, S::Polygon(p, cloth));
}

}  // namespace

std::vector<engine::ui::DrawnIcon> PlaymateIcons() {
  return {
      {"PlaymatePortrait", [](glm::vec2 p) { return S::Coverage(Portrait(p)); }},
      {"PlaymateBanner", [](glm::vec2 p) { return S::Coverage(Banner(p)); }},
      {"PlaymateGlow", GlowAlpha},
      {"PlaymateChest", [](glm::vec2 p) { return S::Coverage(Chest(p)); }},
      {"PlaymateBubble", [](glm::vec2 p) { return S::Coverage(Bubble(p)); }},
      {"PlaymateStageMarker", [](glm::vec2 p) { return S::Coverage(StageMarker(p)); }},
      {"PlaymateFlag", [](glm::vec2 p) { return S::Coverage(Flag(p)); }},
  };
}

void AddPlaymateIcons() {
  engine::ui::SpriteFactory::AddDefaultIcons(PlaymateIcons());
}

}  // namespace game
