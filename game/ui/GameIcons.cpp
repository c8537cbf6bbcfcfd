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

// A curled worm: a thick arc of body with a round head and one eye hole.
float WormShape(glm::vec2 p) {
  float body = S::Segment(p, {-40, -30}, {-10, -38}, 14);
  body = S::Union(body, S::Segment(p, {-10, -38}, {22, -22}, 14));
  body = S::Union(body, S::Segment(p, {22, -22}, {30, 8}, 14));
  float head = S::Circle(p - glm::vec2(26, 30), 24);
  float eye = S::Circle(p - glm::vec2(32, 36), 7);
  return S::Subtract(S::Union(body, head), eye);
}

// Three puffs trailing behind a dot.
float TrailShape(glm::vec2 p) {
  float d = S::Circle(p - glm::vec2(34, 20), 22);
  d = S::Union(d, S::Circle(p - glm::vec2(-4, 0), 16));
  d = S::Union(d, S::Circle(p - glm::vec2(-34, -18), 11));
  return S::Union(d, S::Circle(p - glm::vec2(-56, -34), 7));
}

// A framed picture with a hill and a sun.
float BackgroundShape(glm::vec2 p) {
  float frame = S::Subtract(S::RoundBox(p, {58, 46}, 8), S::RoundBox(p, {46, 34}, 4));
  float hill = S::Subtract(S::Circle(p - glm::vec2(-10, -70), 60),
                           S::Subtract(S::RoundBox(p, {200, 200}, 0), S::RoundBox(p, {46, 34}, 4)));
  float sun = S::Circle(p - glm::vec2(24, 12), 10);
  return S::Union(S::Union(frame, hill), sun);
}

// A chest: a box with a lid line and a lock.
float ChestShape(glm::vec2 p) {
  float box = S::RoundBox(p - glm::vec2(0, -8), {54, 38}, 8);
  float lid = S::Segment(p, {-54, 8}, {54, 8}, 3);
  float lock = S::RoundBox(p - glm::vec2(0, 4), {9, 12}, 3);
  return S::Subtract(S::Subtract(box, lid), lock);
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
      {"WormIcon", [](glm::vec2 p) { return S::Coverage(WormShape(p)); }},
      {"TrailIcon", [](glm::vec2 p) { return S::Coverage(TrailShape(p)); }},
      {"BackgroundIcon", [](glm::vec2 p) { return S::Coverage(BackgroundShape(p)); }},
      {"ChestIcon", [](glm::vec2 p) { return S::Coverage(ChestShape(p)); }},
      {"PointingHand", [](glm::vec2 p) { return S::Coverage(PointingHand(p)); }},
  };
}

void AddGameIcons() {
  engine::ui::SpriteFactory::AddDefaultIcons(GameIcons());
}

}  // namespace game
