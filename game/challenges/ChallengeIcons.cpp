#include "game/challenges/ChallengeIcons.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/ShapeSdf.h"
#include "engine/ui/SpriteFactory.h"

namespace game {
namespace {

using S = engine::ui::ShapeSdf;

// A stopwatch: ring, crown and two hands.
float Clock(glm::vec2 p) {
  float ring = std::abs(S::Circle(p - glm::vec2(0, -6), 48)) - 8.0f;
  float crown = S::RoundBox(p - glm::vec2(0, 54), {12, 8}, 3);
  float hands = S::Union(S::Segment(p, {0, -6}, {0, 26}, 5), S::Segment(p, {0, -6}, {20, -18}, 5));
  return S::Union(S::Union(ring, crown), hands);
}

// An open box seen from the front, with a worm peeking out.
float Box(glm::vec2 p) {
  float box = S::RoundBox(p - glm::vec2(0, -18), {52, 36}, 6);
  float inside = S::RoundBox(p - glm::vec2(0, -8), {40, 22}, 4);
  float rim = S::Subtract(box, inside);
  float worm = S::Union(S::Segment(p, {-18, 6}, {-2, 40}, 11), S::Circle(p - glm::vec2(4, 44), 14));
  return S::Union(rim, worm);
}

// A chest: rounded lid over a box, a band and a lock.
float Chest(glm::vec2 p) {
  float lid = S::RoundBox(p - glm::vec2(0, 22), {56, 22}, 16);
  float body = S::RoundBox(p - glm::vec2(0, -22), {56, 28}, 6);
  float gap = S::RoundBox(p - glm::vec2(0, 0), {60, 3}, 0);
  float lock = S::RoundBox(p - glm::vec2(0, -2), {10, 14}, 3);
  return S::Union(S::Subtract(S::Union(lid, body), gap), lock);
}

// A key: a ring bow and a toothed blade.
float Key(glm::vec2 p) {
  float bow = std::abs(S::Circle(p - glm::vec2(-30, 0), 22)) - 8.0f;
  float blade = S::Segment(p, {-8, 0}, {54, 0}, 7);
  float teeth = S::Union(S::RoundBox(p - glm::vec2(40, -14), {5, 10}, 2),
                         S::RoundBox(p - glm::vec2(24, -12), {5, 8}, 2));
  return S::Union(S::Union(bow, blade), teeth);
}

// Two round heads side by side.
float Friends(glm::vec2 p) {
  float a = S::Union(S::Circle(p - glm::vec2(-24, 22), 20),
                     S::RoundBox(p - glm::vec2(-24, -30), {28, 22}, 14));
  float b = S::Union(S::Circle(p - glm::vec2(26, 22), 20),
                     S::RoundBox(p - glm::vec2(26, -30), {28, 22}, 14));
  return S::Union(a, b);
}

// A wheel of eight spokes in a rim.
float Wheel(glm::vec2 p) {
  float rim = std::abs(S::Circle(p, 54)) - 6.0f;
  float d = S::Union(rim, S::Circle(p, 10));
  for (int i = 0; i < 4; ++i) {
    const float a = 3.14159265f * 0.25f * static_cast<float>(i);
    const glm::vec2 dir{std::cos(a) * 50.0f, std::sin(a) * 50.0f};
    d = S::Union(d, S::Segment(p, -dir, dir, 4));
  }
  return d;
}

float Pointer(glm::vec2 p) {
  return S::Polygon(p, {{-30, 50}, {30, 50}, {0, -50}});
}

}  // namespace

// Drawn small (48 pixels): the shared atlas has little room left, and
// the shapes stay smooth when shown larger.
static engine::ui::DrawnIcon Half(const char* name, float (*shape)(glm::vec2)) {
  engine::ui::DrawnIcon icon;
  icon.name = name;
  icon.alphaAt = [shape](glm::vec2 p) {
    return S::Coverage(shape(p * (128.0f / 48.0f)) * (48.0f / 128.0f));
  };
  icon.width = icon.height = 48;
  return icon;
}

void AddChallengeIcons() {
  engine::ui::SpriteFactory::AddDefaultIcons({
      Half("ChallengeClock", Clock),
      Half("ChallengeBox", Box),
      Half("ChallengeChest", Chest),
      Half("ChallengeKey", Key),
      Half("ChallengeFriends", Friends),
      Half("LuckyWheelIcon", Wheel),
      Half("WheelPointer", Pointer),
  });
}

}  // namespace game
