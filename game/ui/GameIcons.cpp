#include "game/ui/GameIcons.h"

#include <cmath>
#include <glm/vec2.hpp>

#include "engine/ui/ShapeSdf.h"

namespace game {
namespace {

using S = engine::ui::ShapeSdf;

float Coin(glm::vec2 p) {
  float groove = std::abs(S::Circle(p, 44)) - 3.5f;
  float mark = S::RoundBox(p, {8, 24}, 4);
  return S::Subtract(S::Subtract(S::Circle(p, 58), groove), mark);
}

float Gem(glm::vec2 p) {
  std::vector<glm::vec2> outline{{-28, 40}, {28, 40}, {54, 12}, {0, -50}, {-54, 12}};
  float d = S::Polygon(p, outline) - 2.0f;
  float facets = S::Segment(p, {-54, 12}, {54, 12}, 4);
  facets = S::Union(facets, S::Segment(p, {-16, 12}, {0, -50}, 4));
  facets = S::Union(facets, S::Segment(p, {16, 12}, {0, -50}, 4));
  facets = S::Union(facets, S::Segment(p, {-16, 12}, {-28, 40}, 4));
  facets = S::Union(facets, S::Segment(p, {16, 12}, {28, 40}, 4));
  return S::Subtract(d, facets);
}

// A hand pointing up with its index finger, the tip at the top.
float PointingHand(glm::vec2 p) {
  float d = S::RoundBox(p - glm::vec2(-16, 22), {13, 40}, 12);
  d = S::Union(d, S::RoundBox(p - glm::vec2(8, -30), {38, 30}, 18));
  d = S::Union(d, S::RoundBox(p - glm::vec2(-38, -22), {11, 24}, 10));
  for (float x : {6.0f, 28.0f}) d = S::Union(d, S::RoundBox(p - glm::vec2(x, 2), {10, 16}, 9));
  return d;
}

}  // namespace

std::vector<engine::ui::DrawnIcon> GameIcons() {
  return {
      {"Coin", [](glm::vec2 p) { return S::Coverage(Coin(p)); }},
      {"Gem", [](glm::vec2 p) { return S::Coverage(Gem(p)); }},
      {"Heart",
       [](glm::vec2 p) {
         return S::Coverage(S::Heart(p, {0, -50}, 92));
       }},
      {"PointingHand", [](glm::vec2 p) { return S::Coverage(PointingHand(p)); }},
  };
}

void AddGameIcons() {
  engine::ui::SpriteFactory::AddDefaultIcons(GameIcons());
}

}  // namespace game
