/*
 * Draws the UI's shapes and icons into one atlas texture and hands them out as sprites by name. A
 * shape is a function from a pixel's position to alpha, mostly built from ShapeSdf distances; Draw
 * finds room, fills the pixels and records the sprite. Default builds the shared factory on first
 * use from the icons that AddDefaultIcons has queued; icons added later are drawn straight into
 * the finished atlas. MarkChanged must follow drawing, which Draw leaves to its callers.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/ui/AtlasPacker.h"
#include "engine/ui/ShapeSdf.h"

namespace engine::ui {
namespace {

// Draw divides by these to get uv, so the packer, the image and the uv must share them.
constexpr int kAtlasW = 1024;
constexpr int kAtlasH = 1024;
constexpr int kIcon = 128;

using S = ShapeSdf;

// Ten corners alternate between outer and inner radius every 36 degrees, starting at the top with
// an outer one.
float Star(glm::vec2 p, float outer, float inner) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < 10; ++i) {
    float a = (90.0f + i * 36.0f) * kDeg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    v.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return S::Polygon(p, v) - 3.0f;  // a little rounding on the points
}

float Gear(glm::vec2 p) {
  float d = S::Circle(p, 40.0f);
  for (int i = 0; i < 8; ++i) {
    float a = i * 45.0f * kDeg2Rad;
    // Turns the point back by the tooth's angle, so one box on the x axis serves for all eight
    // teeth. It spans x 30 to 58 and so overlaps the disc of radius 40.
    glm::vec2 q{std::cos(a) * p.x + std::sin(a) * p.y, -std::sin(a) * p.x + std::cos(a) * p.y};
    d = S::Union(d, S::RoundBox(q - glm::vec2(44, 0), {14, 11}, 3));
  }
  return S::Subtract(d, S::Circle(p, 17.0f));
}

float Lock(glm::vec2 p) {
  float body = S::RoundBox(p - glm::vec2(0, -16), {40, 32}, 8);
  glm::vec2 c{0, 16};
  // The absolute value makes a ring 14 wide, from radius 19 to 33; legs of the same width carry
  // its ends down into the body.
  float arc = std::abs(S::Circle(p - c, 26.0f)) - 7.0f;
  arc = std::max(arc, -(p.y - c.y));  // upper half only
  float legs =
      S::Union(S::Segment(p, {-26, 16}, {-26, 0}, 14), S::Segment(p, {26, 16}, {26, 0}, 14));
  float keyhole =
      S::Union(S::Circle(p - glm::vec2(0, -10), 8.0f), S::Segment(p, {0, -10}, {0, -30}, 8));
  return S::Subtract(S::Union(body, S::Union(arc, legs)), keyhole);
}

float AdBadge(glm::vec2 p) {
  float badge = S::RoundBox(p, {56, 36}, 14);
  const float w = 9.0f;
  float a =
      S::Union(S::Segment(p, {-38, -18}, {-24, 18}, w), S::Segment(p, {-24, 18}, {-10, -18}, w));
  a = S::Union(a, S::Segment(p, {-32, -5}, {-16, -5}, w - 2));
  glm::vec2 c{12, 0};
  float bowl = std::abs(S::Circle(p - c, 18.0f)) - w * 0.5f;
  bowl = std::max(bowl, -(p.x - c.x));
  float dl = S::Union(S::Segment(p, {6, -18}, {6, 18}, w), bowl);
  dl = S::Union(
      dl, S::Union(S::Segment(p, {6, 18}, {12, 18}, w), S::Segment(p, {6, -18}, {12, -18}, w)));
  // The strokes are cut out of the badge, so they show as transparent.
  return S::Subtract(badge, S::Union(a, dl));
}

// The shared factory and the icons waiting for its first use.
struct Shared {
  std::vector<DrawnIcon> pending;
  SpriteFactory* factory = nullptr;
};

// A function-local static is built at the first call, so icons can be added during static
// initialisation in any order.
Shared& SharedState() {
  static Shared shared;
  return shared;
}

}  // namespace

SpriteFactory& SpriteFactory::Default() {
  static SpriteFactory factory = [] {
    Shared& shared = SharedState();
    return SpriteFactory(std::move(shared.pending));
  }();
  // From here on AddDefaultIcons draws directly instead of queueing.
  SharedState().factory = &factory;
  return factory;
}

void SpriteFactory::AddDefaultIcons(std::vector<DrawnIcon> icons) {
  Shared& shared = SharedState();
  for (DrawnIcon& icon : icons) {
    if (shared.factory) {
      // Has is asked first because Add logs a repeated name as an error; here the icon already
      // drawn is kept silently.
      if (!shared.factory->Has(icon.name)) shared.factory->Add(icon);
      continue;
    }
    const bool waiting = std::any_of(shared.pending.begin(), shared.pending.end(),
                                     [&](const DrawnIcon& p) { return p.name == icon.name; });
    if (!waiting) shared.pending.push_back(std::move(icon));
  }
}

bool SpriteFactory::Add(const DrawnIcon& icon) {
  if (Has(icon.name) || !icon.alphaAt) {
    log::Error("SpriteFactory: '{}' is {}; not drawn", icon.name,
               icon.alphaAt ? "drawn already" : "without a drawing");
    return false;
  }
  if (!Draw(icon.name, icon.width, icon.height, icon.border, icon.alphaAt)) return false;
  atlas_->MarkChanged();
  return true;
}

template <class F>
bool SpriteFactory::Draw(const std::string& name, int w, int h, float border, F&& alphaAt) {
  Image& img = atlas_->image;
  glm::ivec2 at;
  if (!packer_.Insert(w, h, &at)) {
    log::Error("SpriteFactory: the atlas is full; '{}' is left out", name);
    return false;
  }
  // For w 4 the columns sample x at -1.5, -0.5, 0.5 and 1.5; row 0 is the top and has the largest
  // y.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Centred, y up, in pixels.
      glm::vec2 p{x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f)};
      float a = std::clamp(alphaAt(p), 0.0f, 1.0f);
      uint8_t* px = img.Pixel(at.x + x, at.y + y);
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  Sprite s;
  s.texture = atlas_;
  s.name = name;
  s.size = {static_cast<float>(w), static_cast<float>(h)};
  s.uv = {static_cast<float>(at.x) / kAtlasW, static_cast<float>(at.y) / kAtlasH,
          static_cast<float>(at.x + w) / kAtlasW, static_cast<float>(at.y + h) / kAtlasH};
  s.border = glm::vec4(border);
  sprites_[name] = s;
  return true;
}

SpriteFactory::SpriteFactory(std::vector<DrawnIcon> icons) : packer_(kAtlasW, kAtlasH, 2) {
  atlas_ = std::make_shared<Texture>();
  atlas_->name = "ui sprites";
  atlas_->image.Resize(kAtlasW, kAtlasH);
  // Texels outside the shapes get white too, so filtering at a shape's edge does not mix in a dark
  // colour.
  for (size_t i = 0; i < atlas_->image.rgba.size(); i += 4)
    atlas_->image.rgba[i] = atlas_->image.rgba[i + 1] = atlas_->image.rgba[i + 2] = 255;

  auto cov = [](float d) { return S::Coverage(d); };
  // Shapes for panels and buttons first, the icons after.
  Draw("RoundedRect", 80, 80, 36, [&](glm::vec2 p) { return cov(S::RoundBox(p, {39, 39}, 32)); });
  Draw("Shadow", 128, 128, 62, [](glm::vec2 p) {
    // A rounded box whose edge fades out over `blur` pixels.
    const float blur = 24.0f;
    float d = S::RoundBox(p, {40, 40}, 32);
    // Alpha is full until 8.4 pixels inside the box edge and zero from 15.6 outside it; the smooth
    // curve gives about 0.72 on the edge itself.
    float t = std::clamp((d + blur * 0.35f) / blur, 0.0f, 1.0f);
    float k = 1.0f - t;
    return k * k * (3.0f - 2.0f * k);
  });
  Draw("Circle", kIcon, kIcon, 63, [&](glm::vec2 p) { return cov(S::Circle(p, 62)); });
  Draw("Ring", kIcon, kIcon, 63, [&](glm::vec2 p) { return cov(std::abs(S::Circle(p, 56)) - 6); });
  Draw("White", 4, 4, 0, [](glm::vec2) { return 1.0f; });
  for (const DrawnIcon& icon : icons)
    if (!Has(icon.name) && icon.alphaAt)
      Draw(icon.name, icon.width, icon.height, icon.border, icon.alphaAt);
  Draw("Star", kIcon, kIcon, 0,
       [&](glm::vec2 p) { return cov(Star(p - glm::vec2(0, -4), 60, 27)); });
  Draw("Lock", kIcon, kIcon, 0, [&](glm::vec2 p) { return cov(Lock(p)); });
  Draw("Play", kIcon, kIcon, 0, [&](glm::vec2 p) {
    return cov(S::Polygon(p, {{-30, -46}, {-30, 46}, {48, 0}}) - 6.0f);
  });
  Draw("Settings", kIcon, kIcon, 0, [&](glm::vec2 p) { return cov(Gear(p)); });
  Draw("Ad", kIcon, kIcon, 0, [&](glm::vec2 p) { return cov(AdBadge(p)); });
  Draw("Close", kIcon, kIcon, 0, [&](glm::vec2 p) {
    return cov(
        S::Union(S::Segment(p, {-36, -36}, {36, 36}, 18), S::Segment(p, {-36, 36}, {36, -36}, 18)));
  });
  Draw("Check", kIcon, kIcon, 0, [&](glm::vec2 p) {
    return cov(
        S::Union(S::Segment(p, {-40, 2}, {-12, -28}, 18), S::Segment(p, {-12, -28}, {42, 30}, 18)));
  });
  Draw("Arrow", kIcon, kIcon, 0, [&](glm::vec2 p) {
    float d = S::Segment(p, {-44, 0}, {38, 0}, 18);
    d = S::Union(d, S::Segment(p, {42, 0}, {10, 32}, 18));
    d = S::Union(d, S::Segment(p, {42, 0}, {10, -32}, 18));
    return cov(d);
  });
  // The white sprite samples its centre, away from the transparent neighbours.
  Sprite& w = sprites_["White"];
  // Pulling each side in by one texel leaves the middle 2 of the 4 texels.
  glm::vec2 texel{1.0f / kAtlasW, 1.0f / kAtlasH};
  w.uv += glm::vec4(texel.x, texel.y, -texel.x, -texel.y);
  atlas_->MarkChanged();
}

bool SpriteFactory::Has(const std::string& name) const {
  return sprites_.count(name) > 0;
}

// An unknown name still gives a usable sprite. This relies on the constructor having drawn White,
// as at() throws on a missing key.
const Sprite& SpriteFactory::Get(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  log::Error("SpriteFactory: no sprite named '{}'; using plain white", name);
  return sprites_.at("White");
}

std::vector<std::string> SpriteFactory::names() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

}  // namespace engine::ui
