/*
 * Draws the game's icons from signed distance functions: a shape function returns how far a point
 * lies from its edge, negative inside. Union merges two shapes and Subtract cuts the second out of
 * the first, so the order of the calls decides what gets cut. GameIcons pairs the shapes with
 * names and turns their distances into opacity through Coverage, and AddGameIcons hands the list
 * to the sprite factory. Coordinates are centred on the icon with y pointing up, and box sizes are
 * half extents.
 */
#include "game/ui/GameIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <utility>

#include "engine/ui/ShapeSdf.h"
#include "game/ui/CrossPromoIcons.h"

namespace game {
namespace {

using S = engine::ui::ShapeSdf;

float Coin(glm::vec2 p) {
  // The absolute distance less a half width turns an edge into a band: here the circle of radius
  // 44 becomes a groove from 40.5 to 47.5, cut out of the disc of radius 58.
  float groove = std::abs(S::Circle(p, 44)) - 3.5f;
  float mark = S::RoundBox(p, {8, 24}, 4);
  return S::Subtract(S::Subtract(S::Circle(p, 58), groove), mark);
}

float Gem(glm::vec2 p) {
  std::vector<glm::vec2> outline{{-28, 40}, {28, 40}, {54, 12}, {0, -50}, {-54, 12}};
  // Taking 2 off the distance moves the outline outwards by 2 and rounds its corners.
  float d = S::Polygon(p, outline) - 2.0f;
  float facets = S::Segment(p, {-54, 12}, {54, 12}, 4);
  facets = S::Union(facets, S::Segment(p, {-16, 12}, {0, -50}, 4));
  facets = S::Union(facets, S::Segment(p, {16, 12}, {0, -50}, 4));
  facets = S::Union(facets, S::Segment(p, {-16, 12}, {-28, 40}, 4));
  facets = S::Union(facets, S::Segment(p, {16, 12}, {28, 40}, 4));
  // The facet lines are joined first and cut out together, so they show as transparent gaps in the
  // gem.
  return S::Subtract(d, facets);
}

// A curled worm: a thick arc of body with a round head and one eye hole.
float WormShape(glm::vec2 p) {
  // Each stroke starts where the last one ended, at (-10, -38) and (22, -22), so the body has no
  // breaks; move such a point in both calls.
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
  // The inner Subtract is everything outside the 46 by 34 window, so cutting it away keeps just
  // the part of the hill within the frame. The circle's top is at -70 + 60 = -10 and the window's
  // bottom at -34, which leaves a hill 24 high.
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
  // The index finger reaches 22 + 40 = 62, well above the folded fingers, whose tops are at 2 + 16
  // = 18.
  float d = S::RoundBox(p - glm::vec2(-16, 22), {13, 40}, 12);
  d = S::Union(d, S::RoundBox(p - glm::vec2(8, -30), {38, 30}, 18));
  d = S::Union(d, S::RoundBox(p - glm::vec2(-38, -22), {11, 24}, 10));
  for (float x : {6.0f, 28.0f}) d = S::Union(d, S::RoundBox(p - glm::vec2(x, 2), {10, 16}, 9));
  return d;
}

float Home(glm::vec2 p) {
  float roof = S::Polygon(p, {{-56, 4}, {0, 52}, {56, 4}}) - 3.0f;
  float body = S::RoundBox(p - glm::vec2{0, -22}, {38, 30}, 4);
  // The door's bottom, -34 - 18 = -52, is level with the body's, so the cut is open at the base
  // and leaves no sill.
  float door = S::RoundBox(p - glm::vec2{0, -34}, {11, 18}, 3);
  return S::Subtract(S::Union(roof, body), door);
}

// A loudspeaker with two arcs of sound.
float Sound(glm::vec2 p) {
  float box = S::RoundBox(p - glm::vec2{-32, 0}, {14, 16}, 3);
  float cone = S::Polygon(p, {{-30, -16}, {-30, 16}, {-2, 40}, {-2, -40}});
  float d = S::Union(box, cone);
  for (float r : {22.0f, 40.0f}) {
    float ring = std::abs(S::Circle(p - glm::vec2{4, 0}, r)) - 4.0f;
    // The max intersects the ring with the half plane x >= 12, so only the arc on the right
    // remains. At x = 0 the second term is 12, which is outside whatever the ring says.
    d = S::Union(d, std::max(ring, -(p.x - 12.0f)));
  }
  return d;
}

// Two quavers joined by a beam.
float Music(glm::vec2 p) {
  float d = S::Circle(p - glm::vec2{-26, -34}, 14);
  d = S::Union(d, S::Circle(p - glm::vec2{26, -26}, 14));
  // Each stem stands 12 to the right of its note head's centre (-26 to -14, 26 to 38), inside the
  // head's radius of 14, so the two join.
  d = S::Union(d, S::Segment(p, {-14, -34}, {-14, 40}, 4));
  d = S::Union(d, S::Segment(p, {38, -26}, {38, 48}, 4));
  return S::Union(d, S::Segment(p, {-14, 36}, {38, 44}, 9));
}

// A phone between two shakes.
float Vibration(glm::vec2 p) {
  float phone = S::Subtract(S::RoundBox(p, {22, 40}, 6), S::RoundBox(p, {14, 30}, 2));
  // The sign mirrors the bars to both sides, at x = 36 and 50; the outer one is shorter, 24
  // against 40.
  for (float side : {-1.0f, 1.0f}) {
    phone = S::Union(phone, S::Segment(p, {side * 36, -20}, {side * 36, 20}, 4));
    phone = S::Union(phone, S::Segment(p, {side * 50, -12}, {side * 50, 12}, 4));
  }
  return phone;
}

float Gift(glm::vec2 p) {
  float box = S::RoundBox(p - glm::vec2{0, -14}, {44, 34}, 4);
  float lid = S::RoundBox(p - glm::vec2{0, 26}, {50, 10}, 3);
  // The ribbon runs from -50 to 38, past the box's bottom at -48 and the lid's top at 36, so it
  // splits both right through. The bows are added after the cut, or it would take a strip out of
  // them.
  float ribbon = S::RoundBox(p - glm::vec2{0, -6}, {7, 44}, 1);
  float bows =
      S::Union(S::Circle(p - glm::vec2{-14, 44}, 11), S::Circle(p - glm::vec2{14, 44}, 11));
  return S::Union(S::Subtract(S::Union(box, lid), ribbon), bows);
}

float Piggy(glm::vec2 p) {
  float body = S::Circle(p, 42);
  float snout = S::RoundBox(p - glm::vec2{46, -2}, {10, 14}, 4);
  float ear = S::Polygon(p, {{-8, 30}, {14, 34}, {2, 54}});
  float legs = S::Union(S::RoundBox(p - glm::vec2{-20, -42}, {8, 12}, 3),
                        S::RoundBox(p - glm::vec2{20, -42}, {8, 12}, 3));
  // The coin slot is cut last, from the finished body, so no part joined later can fill it.
  float slot = S::RoundBox(p - glm::vec2{-6, 22}, {14, 3}, 1);
  return S::Subtract(S::Union(S::Union(S::Union(body, snout), ear), legs), slot);
}

// A rank badge: a shield with a rim, its middle left open for the number.
float RankBadge(glm::vec2 p) {
  std::vector<glm::vec2> outline{{-50, 52}, {50, 52}, {56, -4}, {0, -60}, {-56, -4}};
  float shield = S::Polygon(p, outline) - 4.0f;
  std::vector<glm::vec2> inner{{-38, 40}, {38, 40}, {43, -2}, {0, -45}, {-43, -2}};
  float rim = S::Subtract(shield, S::Polygon(p, inner));
  // Adding 4 shrinks the inner outline by 4, so the middle is filled again except for a gap 4 wide
  // that sets it off from the rim.
  return S::Union(rim, S::Polygon(p, inner) + 4.0f);
}

// A five-pointed star.
float RankStar(glm::vec2 p) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart in radians, starting at 90 degrees so that a tip points
    // straight up. Even corners are tips at radius 58 and odd ones notches at 24: i = 1 is a notch
    // at 126 degrees.
    const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? 58.0f : 24.0f;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return S::Polygon(p, points);
}

float Flame(glm::vec2 p) {
  float d = S::Circle(p - glm::vec2{0, -18}, 34);
  // The triangle's base at y = -4 lies within the disc, which is about 31 wide to each side there
  // against the base's 30, so the sides run on without a step.
  d = S::Union(d, S::Polygon(p, {{-30, -4}, {30, -4}, {6, 58}}));
  return S::Subtract(d, S::Circle(p - glm::vec2{0, -26}, 14));
}

// The power-ups: a "+" in a ring (extra moves), a bulb (hint), two arrows
// (double release) and a nozzle with its hose (vacuum).
float ExtraMovesShape(glm::vec2 p) {
  float ring = std::abs(S::Circle(p, 50)) - 7.0f;
  float plus = S::Union(S::RoundBox(p, {30, 9}, 3), S::RoundBox(p, {9, 30}, 3));
  return S::Union(ring, plus);
}

float HintShape(glm::vec2 p) {
  float bulb = S::Circle(p - glm::vec2{0, 16}, 38);
  float neck = S::RoundBox(p - glm::vec2{0, -28}, {18, 14}, 3);
  // The base's top is at -44 and the neck's bottom at -42, so a gap of 2 keeps them apart as
  // separate pieces.
  float base = S::RoundBox(p - glm::vec2{0, -50}, {14, 6}, 3);
  float shine = S::Circle(p - glm::vec2{-12, 28}, 9);
  return S::Subtract(S::Union(S::Union(bulb, neck), base), shine);
}

float DoubleReleaseShape(glm::vec2 p) {
  // A huge distance stands for an empty shape: the first Union replaces it with the first arrow.
  float d = 1e9f;
  for (float x : {-22.0f, 22.0f}) {
    d = S::Union(d, S::Segment(p, {x, -44}, {x, 30}, 8));
    // Each head is 22 wide to either side of x = -22 or 22, so the two heads just touch at x = 0.
    d = S::Union(d, S::Polygon(p, {{x - 22, 22}, {x + 22, 22}, {x, 54}}));
  }
  return d;
}

float VacuumShape(glm::vec2 p) {
  float nozzle = S::Polygon(p, {{-50, -50}, {10, -50}, {-6, -22}, {-34, -22}});
  float pipe = S::Segment(p, {-20, -22}, {20, 30}, 9);
  // The hose is a ring from 11 to 25 around (34, 30); the pipe's end at (20, 30) is 14 from that
  // centre, so it lands inside the band.
  float hose = std::abs(S::Circle(p - glm::vec2{34, 30}, 18)) - 7.0f;
  return S::Union(S::Union(nozzle, pipe), hose);
}

// Mission kinds: a clock (the timed kinds), a calendar page (one day's
// levels) and a shield (no bumps).
float ClockShape(glm::vec2 p) {
  float ring = std::abs(S::Circle(p, 50)) - 7.0f;
  float hands = S::Union(S::Segment(p, {0, 0}, {0, 32}, 6), S::Segment(p, {0, 0}, {22, -12}, 6));
  return S::Union(ring, hands);
}

float CalendarShape(glm::vec2 p) {
  float page = S::RoundBox(p - glm::vec2{0, -6}, {50, 46}, 8);
  float window = S::RoundBox(p - glm::vec2{0, -14}, {38, 28}, 4);
  float rings = S::Union(S::RoundBox(p - glm::vec2{-24, 44}, {6, 14}, 3),
                         S::RoundBox(p - glm::vec2{24, 44}, {6, 14}, 3));
  float day = S::RoundBox(p - glm::vec2{-12, -6}, {10, 10}, 2);
  // The day mark lies inside the window, so it has to be joined after the window is cut or it
  // would vanish with it.
  return S::Union(S::Union(S::Subtract(page, window), rings), day);
}

// A row of one to three stars: a rank's place within its tier.
float RankStarsShape(glm::vec2 p, int count) {
  float d = 1e9f;
  for (int k = 0; k < count; ++k) {
    // Centres the row on x = 0 with 40 between stars: one star is at 0, two are at -20 and 20,
    // three at -40, 0 and 40.
    const float x = (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * 40.0f;
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
      const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
      const float r = i % 2 == 0 ? 20.0f : 8.5f;
      points.push_back({x + r * std::cos(a), r * std::sin(a)});
    }
    d = S::Union(d, S::Polygon(p, points));
  }
  return d;
}

// A tier's badge: the outline changes every three tiers (shield, medal,
// hexagon, winged shield, crowned shield) and one to three pips tell the
// tiers of one outline apart.
float RankTierShape(glm::vec2 p, int tier) {
  // Tier 7 gives outline 2 and two pips, tier 13 outline 4 and two pips. The cap at 4 means that
  // tier 15 would look the same as tier 12, so more tiers than 15 need another outline.
  const int outline = std::min(tier / 3, 4);
  const int pips = tier % 3 + 1;
  float body = 0.0f;
  switch (outline) {
    case 0:
      body = S::Polygon(p, {{-44, 46}, {44, 46}, {48, -2}, {0, -54}, {-48, -2}}) - 3.0f;
      break;
    case 1:
      body = S::Circle(p, 50);
      break;
    case 2: {
      std::vector<glm::vec2> hex;
      for (int i = 0; i < 6; ++i) {
        // The corners start at 30 degrees and go in steps of 60, so the second one is at 90
        // degrees and the hexagon stands on a point.
        const float a = 0.5235988f + static_cast<float>(i) * 1.0471976f;
        hex.push_back({52.0f * std::cos(a), 52.0f * std::sin(a)});
      }
      body = S::Polygon(p, hex) - 2.0f;
      break;
    }
    default: {
      // Outlines 3 and 4 share this narrower shield, which leaves room for the wings or the crown.
      body = S::Polygon(p, {{-34, 40}, {34, 40}, {38, -4}, {0, -50}, {-38, -4}}) - 3.0f;
      if (outline == 3) {
        // The wing's inner corners lie just inside the shield's side, so the union leaves no seam;
        // the next line is its mirror image.
        body = S::Union(body, S::Polygon(p, {{-34, 34}, {-60, 44}, {-50, 6}, {-36, 0}}));
        body = S::Union(body, S::Polygon(p, {{34, 34}, {60, 44}, {50, 6}, {36, 0}}));
      } else {
        body = S::Union(
            body, S::Polygon(
                      p, {{-30, 38}, {-30, 60}, {-15, 48}, {0, 62}, {15, 48}, {30, 60}, {30, 38}}));
      }
      break;
    }
  }
  // Pips along the top, clear of the rank number in the middle.
  float marks = 1e9f;
  for (int k = 0; k < pips; ++k) {
    // Pips are 20 apart and centred: two are at -10 and 10, three at -20, 0 and 20. They are cut
    // out as holes at the end.
    const float x = (static_cast<float>(k) - static_cast<float>(pips - 1) * 0.5f) * 20.0f;
    marks = S::Union(marks, S::Circle(p - glm::vec2{x, 41.0f}, 5.5f));
  }
  return S::Subtract(body, marks);
}

float ShieldShape(glm::vec2 p) {
  std::vector<glm::vec2> outline{{-46, 48}, {46, 48}, {46, 0}, {0, -56}, {-46, 0}};
  float shield = S::Polygon(p, outline) - 3.0f;
  float check =
      S::Union(S::Segment(p, {-20, 2}, {-4, -14}, 7), S::Segment(p, {-4, -14}, {24, 22}, 7));
  return S::Subtract(shield, check);
}

}  // namespace

// Builds the list afresh on each call. The names are the keys of the icons, so renaming one here
// also means changing whoever asks for it.
std::vector<engine::ui::DrawnIcon> GameIcons() {
  std::vector<engine::ui::DrawnIcon> icons = {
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
      {"Home", [](glm::vec2 p) { return S::Coverage(Home(p)); }},
      {"Sound", [](glm::vec2 p) { return S::Coverage(Sound(p)); }},
      {"Music", [](glm::vec2 p) { return S::Coverage(Music(p)); }},
      {"Vibration", [](glm::vec2 p) { return S::Coverage(Vibration(p)); }},
      {"Gift", [](glm::vec2 p) { return S::Coverage(Gift(p)); }},
      {"Piggy", [](glm::vec2 p) { return S::Coverage(Piggy(p)); }},
      {"Flame", [](glm::vec2 p) { return S::Coverage(Flame(p)); }},
      {"ExtraMovesIcon", [](glm::vec2 p) { return S::Coverage(ExtraMovesShape(p)); }},
      {"HintIcon", [](glm::vec2 p) { return S::Coverage(HintShape(p)); }},
      {"DoubleReleaseIcon", [](glm::vec2 p) { return S::Coverage(DoubleReleaseShape(p)); }},
      {"VacuumIcon", [](glm::vec2 p) { return S::Coverage(VacuumShape(p)); }},
      {"RankBadge", [](glm::vec2 p) { return S::Coverage(RankBadge(p)); }},
      {"RankStar", [](glm::vec2 p) { return S::Coverage(RankStar(p)); }},
  };
  // The later icons are drawn at half size (their shapes at twice the
  // scale), to leave room in the shared atlas.
  auto half = [](std::string name, std::function<float(glm::vec2)> shape, int w = 64, int h = 64) {
    // Sampling at p * 2 halves the drawn size but gives distances in the doubled scale, so they
    // are halved too, or the edge would come out too sharp. For a circle of radius 50, the point x
    // = 30 gives 60 - 50 = 10, halved to 5, its true distance from the drawn edge at 25.
    return engine::ui::DrawnIcon{
        std::move(name),
        [shape = std::move(shape)](glm::vec2 p) { return S::Coverage(shape(p * 2.0f) * 0.5f); }, w,
        h};
  };
  icons.push_back(half("ClockIcon", ClockShape));
  icons.push_back(half("CalendarIcon", CalendarShape));
  icons.push_back(half("ShieldIcon", ShieldShape));
  // The lambda copies count, since it outlives the loop. Three stars reach at most 40 + 20 = 60 to
  // each side, 30 once halved, which fits an icon 64 wide.
  for (int count = 1; count <= 3; ++count)
    icons.push_back(half(
        "RankStars" + std::to_string(count),
        [count](glm::vec2 p) { return RankStarsShape(p, count); }, 64, 24));
  // Names run from RankTier0 to RankTier13; the count in the header and the outlines in
  // RankTierShape have to grow together.
  for (int tier = 0; tier < kRankTierIcons; ++tier)
    icons.push_back(half("RankTier" + std::to_string(tier),
                         [tier](glm::vec2 p) { return RankTierShape(p, tier); }));
  return icons;
}

void AddGameIcons() {
  engine::ui::SpriteFactory::AddDefaultIcons(GameIcons());
  engine::ui::SpriteFactory::AddDefaultIcons(CrossPromoIcons());
}

}  // namespace game
