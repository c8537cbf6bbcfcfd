/*
 * Describes avatar symbols and trophies as distance functions, registers them as named sprites and
 * builds two-layer images from them. Sprites carry shape only; colour is applied as a tint when an
 * avatar or tier is shown. MakeAvatar and MakeTrophy register the sprites first and create the
 * layers, and ShowAvatar and ShowTrophy then restyle such an image, finding the inner layer by its
 * child name.
 */
#include "game/leagues/LeagueArt.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSdf.h"
#include "game/leagues/LeagueConfig.h"
#include "game/leagues/UserProfile.h"
#include "game/ui/UIStyle.h"

namespace game::league_art {
namespace {

using S = engine::ui::ShapeSdf;

float StarShape(glm::vec2 p, float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, alternating between the two radii. The first is at 90 degrees,
    // so one tip points straight up.
    const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return S::Polygon(p, points);
}

float CrownShape(glm::vec2 p, float k) {
  std::vector<glm::vec2> outline{{-44 * k, -30 * k}, {44 * k, -30 * k}, {50 * k, 30 * k},
                                 {22 * k, 4 * k},    {0, 40 * k},       {-22 * k, 4 * k},
                                 {-50 * k, 30 * k}};
  // Taking 2 off the distance grows the outline by 2 units and rounds its corners. This margin
  // does not scale with k.
  return S::Polygon(p, outline) - 2.0f;
}

// Avatar symbols, about 80 px across, drawn over a disc.
float AvatarSymbol(const std::string& shape, glm::vec2 p) {
  if (shape == "circle") return S::Circle(p, 36);
  if (shape == "square") return S::RoundBox(p, {32, 32}, 8);
  if (shape == "diamond") return S::Polygon(p, {{0, 44}, {36, 0}, {0, -44}, {-36, 0}});
  if (shape == "star") return StarShape(p, 44, 19);
  if (shape == "heart") return S::Heart(p, {0, -38}, 70);
  if (shape == "drop")
    return S::Union(S::Circle(p - glm::vec2{0, -12}, 28),
                    S::Polygon(p, {{-25, -2}, {25, -2}, {0, 44}}));
  // The absolute value measures from the circle's line, so taking off 9 leaves a band between
  // radii 21 and 39.
  if (shape == "ring") return std::abs(S::Circle(p, 30)) - 9.0f;
  if (shape == "cross") return S::Union(S::RoundBox(p, {12, 40}, 5), S::RoundBox(p, {40, 12}, 5));
  if (shape == "moon") return S::Subtract(S::Circle(p, 38), S::Circle(p - glm::vec2{18, 12}, 32));
  // The lens is the overlap of two discs of radius 50. Subtracting everything outside the second
  // disc, written as a large box minus that disc, from the first leaves what both share; the
  // segment adds the stalk.
  if (shape == "leaf")
    return S::Union(S::Subtract(S::Circle(p - glm::vec2{-18, -18}, 50),
                                S::Subtract(S::RoundBox(p, {200, 200}, 0),
                                            S::Circle(p - glm::vec2{18, 18}, 50))),
                    S::Segment(p, {-34, -34}, {-20, -20}, 4));
  if (shape == "bolt")
    return S::Polygon(p, {{8, 44}, {-26, -4}, {-2, -4}, {-10, -44}, {26, 6}, {2, 6}});
  if (shape == "crown") return CrownShape(p, 0.8f);
  // Far outside any shape, so an unknown name gives a blank icon.
  return 1e9f;
}

// Trophy bodies, about 110 px high.
float TrophyBody(const std::string& kind, glm::vec2 p) {
  if (kind == "cup") {
    float bowl = S::Union(S::RoundBox(p - glm::vec2{0, 22}, {34, 26}, 14),
                          S::RoundBox(p - glm::vec2{0, 38}, {36, 10}, 2));
    // Bands between radii 9 and 19 centred near the bowl's sides; their inner halves merge into
    // it.
    float handles = S::Union(std::abs(S::Circle(p - glm::vec2{-36, 24}, 14)) - 5.0f,
                             std::abs(S::Circle(p - glm::vec2{36, 24}, 14)) - 5.0f);
    float stem = S::RoundBox(p - glm::vec2{0, -14}, {8, 14}, 2);
    float base = S::RoundBox(p - glm::vec2{0, -38}, {28, 10}, 4);
    return S::Union(S::Union(bowl, handles), S::Union(stem, base));
  }
  if (kind == "shield") return S::Polygon(p, {{-46, 50}, {46, 50}, {50, 0}, {0, -56}, {-50, 0}});
  if (kind == "star") return StarShape(p, 58, 26);
  if (kind == "crown") return CrownShape(p, 1.1f);
  return 1e9f;
}

// The emblem in the secondary colour, inside the body.
float TrophyEmblem(const std::string& kind, glm::vec2 p) {
  // Uses the same coordinates as the body: this star sits in the cup's bowl, centred near y = 22.
  // MakeTrophy gives both layers the same size so they line up.
  if (kind == "cup") return StarShape(p - glm::vec2{0, 24}, 18, 8);
  if (kind == "shield") return StarShape(p - glm::vec2{0, 6}, 28, 12);
  if (kind == "star") return S::Circle(p, 14);
  if (kind == "crown")
    return S::Union(
        S::Circle(p - glm::vec2{0, -12}, 9),
        S::Union(S::Circle(p - glm::vec2{-26, -16}, 7), S::Circle(p - glm::vec2{26, -16}, 7)));
  return 1e9f;
}

glm::vec4 Colour(const float c[3]) {
  return {c[0], c[1], c[2], 1.0f};
}

constexpr const char* kSymbol = "Symbol";
constexpr const char* kEmblem = "Emblem";

// Null if the parent or the named child is missing, in which case the callers leave the inner
// layer alone.
engine::ui::Image* ChildImage(engine::ui::Image* parent, const char* name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform().Find(name);
  return t ? t->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

void SetSprite(engine::ui::Image* image, const std::string& sprite) {
  if (image) image->SetSprite(engine::ui::SpriteFactory::Default().Get(sprite));
}

}  // namespace

// The first name is the fallback for unknown shapes and the one AddIcons looks for. A name added
// here also needs a branch in AvatarSymbol, or its icon is blank.
const std::vector<std::string>& AvatarShapes() {
  static const std::vector<std::string> kShapes{"circle", "square", "diamond", "star",
                                                "heart",  "drop",   "ring",    "cross",
                                                "moon",   "leaf",   "bolt",    "crown"};
  return kShapes;
}

// The first kind is the fallback, and a new one needs a branch in both TrophyBody and
// TrophyEmblem.
const std::vector<std::string>& TrophyKinds() {
  static const std::vector<std::string> kKinds{"cup", "shield", "star", "crown"};
  return kKinds;
}

bool IsAvatarShape(const std::string& shape) {
  const auto& all = AvatarShapes();
  return std::find(all.begin(), all.end(), shape) != all.end();
}

bool IsTrophyKind(const std::string& kind) {
  const auto& all = TrophyKinds();
  return std::find(all.begin(), all.end(), kind) != all.end();
}

// "star" and "crown" are both avatar shapes and trophy kinds; the separate prefixes keep their
// sprites apart.
std::string AvatarSprite(const std::string& shape) {
  return "LeagueAvatar_" + shape;
}
std::string TrophySprite(const std::string& kind) {
  return "LeagueTrophy_" + kind;
}
std::string TrophyEmblemSprite(const std::string& kind) {
  return "LeagueTrophyEmblem_" + kind;
}

std::vector<engine::ui::DrawnIcon> Icons() {
  // Drawn at 96 px (the shapes are laid out on 128) to leave room in the shared atlas.
  constexpr int kPixels = 96;
  // Works out at 4/3: a point 48 pixels from the centre is sampled at 64 layout units. The
  // distance is divided by the same factor so that coverage is computed in pixels.
  constexpr float k = 128.0f / kPixels;
  auto icon = [](std::string name, float (*shape)(const std::string&, glm::vec2),
                 std::string which) {
    // The closure is kept in the returned icon, so it holds its own copy of the name rather than a
    // reference to the parameter.
    return engine::ui::DrawnIcon{
        std::move(name),
        [shape, which](glm::vec2 p) { return S::Coverage(shape(which, p * k) / k); }, kPixels,
        kPixels};
  };
  std::vector<engine::ui::DrawnIcon> icons;
  for (const std::string& s : AvatarShapes())
    icons.push_back(icon(AvatarSprite(s), AvatarSymbol, s));
  for (const std::string& t : TrophyKinds()) {
    icons.push_back(icon(TrophySprite(t), TrophyBody, t));
    icons.push_back(icon(TrophyEmblemSprite(t), TrophyEmblem, t));
  }
  return icons;
}

void AddIcons() {
  // AddDefaultIcons keeps a name it already has, so a second call adds nothing.
  if (engine::ui::SpriteFactory::Default().Has(AvatarSprite(AvatarShapes().front()))) return;
  engine::ui::SpriteFactory::AddDefaultIcons(Icons());
}

engine::ui::Image* MakeAvatar(const std::string& name, engine::ui::RectTransform* parent,
                              float size) {
  // The sprites must be registered before the image below asks for one by name.
  AddIcons();
  engine::ui::Image* disc = UIStyle::Icon(name, parent, size, "Circle", UIStyle::kWhite);
  // The symbol is smaller than the disc, so a rim of the avatar's colour stays visible around it.
  UIStyle::Icon(kSymbol, disc->rectTransform(), size * 0.78f, AvatarSprite("circle"),
                UIStyle::kInk);
  return disc;
}

void ShowAvatar(engine::ui::Image* avatar, const UserAvatar& a) {
  if (!avatar) return;
  avatar->SetColor(Colour(a.color));
  if (engine::ui::Image* symbol = ChildImage(avatar, kSymbol)) {
    // An unknown shape shows the first one, so the symbol always has a registered sprite.
    SetSprite(symbol, AvatarSprite(IsAvatarShape(a.shape) ? a.shape : AvatarShapes().front()));
    symbol->SetColor(Colour(a.accent));
  }
}

engine::ui::Image* MakeTrophy(const std::string& name, engine::ui::RectTransform* parent,
                              float size) {
  AddIcons();
  engine::ui::Image* body =
      UIStyle::Icon(name, parent, size, TrophySprite(TrophyKinds().front()), UIStyle::kCoin);
  UIStyle::Icon(kEmblem, body->rectTransform(), size, TrophyEmblemSprite(TrophyKinds().front()),
                UIStyle::kWhite);
  return body;
}

void ShowTrophy(engine::ui::Image* trophy, const LeagueConfig& tier, bool onMainColour) {
  if (!trophy) return;
  // Resolved once for both layers, so a fallback body never gets another kind's emblem.
  const std::string kind = IsTrophyKind(tier.trophy) ? tier.trophy : TrophyKinds().front();
  SetSprite(trophy, TrophySprite(kind));
  // Body and emblem take opposite colours of the tier, and `onMainColour` swaps them so the body
  // contrasts with a background in the main colour.
  trophy->SetColor(Colour(onMainColour ? tier.secondaryColor : tier.mainColor));
  if (engine::ui::Image* emblem = ChildImage(trophy, kEmblem)) {
    SetSprite(emblem, TrophyEmblemSprite(kind));
    emblem->SetColor(Colour(onMainColour ? tier.mainColor : tier.secondaryColor));
  }
}

}  // namespace game::league_art
