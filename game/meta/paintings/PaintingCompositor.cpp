/*
 * Paints a raster's id and outline maps into a texture as 32-bit colours. The setters bring the
 * new value into range, store it, then recompose the affected pixels through ComposeElement or
 * ComposeBackground, which read that stored state, so storing has to come first. Each setter ends
 * in Finish, which records the rectangle and reports it to the texture. Elements and background
 * write separate pixels, chosen by id, so the order in which they are composed does not matter.
 */
#include "game/meta/paintings/PaintingCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {

// The parameter is moved into raster_ first, so the later initialisers read the size through the
// member; this relies on raster_ being declared before texture_. The raster must not be null.
PaintingCompositor::PaintingCompositor(std::shared_ptr<const PaintingRaster> raster,
                                       std::string textureName)
    : raster_(std::move(raster)),
      texture_(std::move(textureName), raster_->width, raster_->height),
      grey_(Pack(kGrey)),
      outline_(Pack(kOutline)) {
  for (const RasterElement& e : raster_->elements) colors_.push_back(Pack(e.color));
  overlays_.resize(raster_->elements.size());
  ComposeAll();
}

int PaintingCompositor::CountOf(float colorValue) {
  if (!(colorValue > 0.0f)) return 0;  // not a number reads as 0 too
  // Rounding matters: 0.29f is slightly under 0.29, so times 100 it is about 28.9999992, which
  // truncation would turn into 28 instead of 29.
  return static_cast<int>(std::lround(static_cast<double>(colorValue) * 100.0));
}

uint32_t PaintingCompositor::Pack(const glm::vec4& c) {
  uint8_t b[4];
  for (int k = 0; k < 4; ++k)
    b[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
  uint32_t v;
  // Copying bytes keeps r, g, b, a in that order in memory whatever the machine's byte order.
  std::memcpy(&v, b, 4);
  return v;
}

uint32_t PaintingCompositor::RowBackground(int y) const {
  // Row 0 is the top: at height 100 it gives t = 0.995, nearly backgroundTop, and row 99 gives
  // 0.005.
  const float t = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(raster_->height);
  const glm::vec4 own =
      raster_->backgroundBottom + (raster_->backgroundTop - raster_->backgroundBottom) * t;
  return Pack(kPaper + (own - kPaper) * backgroundAlpha_);
}

// An empty rectangle still replaces lastRect_, so after a change without effect lastComposed()
// does not report an older one.
void PaintingCompositor::Finish(const engine::PixelRect& r) {
  lastRect_ = r;
  if (!r.empty()) texture_.texture()->MarkChanged(r);
}

void PaintingCompositor::ComposeAll() {
  const int n = static_cast<int>(raster_->elements.size());
  for (int e = 0; e < n; ++e) ComposeElement(e, raster_->elements[static_cast<size_t>(e)].rect);
  ComposeBackground();
  Finish({0, 0, raster_->width, raster_->height});
}

void PaintingCompositor::SetColorCount(int count) {
  const int n = static_cast<int>(raster_->elements.size());
  count = std::clamp(count, 0, n);
  if (count == colorCount_) return Finish({});
  // Elements lo to hi - 1 flip: going from 3 to 5, or from 5 to 3, recomposes elements 3 and 4.
  const int lo = std::min(count, colorCount_), hi = std::max(count, colorCount_);
  colorCount_ = count;
  engine::PixelRect touched;
  for (int e = lo; e < hi; ++e) {
    const engine::PixelRect& r = raster_->elements[static_cast<size_t>(e)].rect;
    ComposeElement(e, r);
    touched = touched.United(r);
  }
  Finish(touched);
}

engine::PixelRect PaintingCompositor::DiscRect(int element, const Overlay& o) const {
  const engine::PixelRect& er = raster_->elements[static_cast<size_t>(element)].rect;
  if (o.radius <= 0.0f) return {};
  const float W = static_cast<float>(raster_->width), H = static_cast<float>(raster_->height);
  const float cx = o.pivot.x * W, cy = (1.0f - o.pivot.y) * H, rp = o.radius * W;
  const int x0 = std::max(er.x, static_cast<int>(std::floor(cx - rp)));
  const int y0 = std::max(er.y, static_cast<int>(std::floor(cy - rp)));
  // The right and bottom bounds are exclusive: cx = 50 and rp = 10 give columns 40 to 60, so x1 is
  // 61 before clipping.
  const int x1 = std::min(er.x + er.w, static_cast<int>(std::ceil(cx + rp)) + 1);
  const int y1 = std::min(er.y + er.h, static_cast<int>(std::ceil(cy + rp)) + 1);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void PaintingCompositor::SetOverlay(int element, glm::vec2 pivot, float radius) {
  if (element < 0 || element >= static_cast<int>(overlays_.size())) return Finish({});
  Overlay& o = overlays_[static_cast<size_t>(element)];
  const Overlay next{pivot, std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f};
  // What the old disc coloured and what the new one colours: nothing outside both changes.
  const engine::PixelRect r = DiscRect(element, o).United(DiscRect(element, next));
  // Stored even for an element in colour, so its disc shows again if the count later drops below
  // it.
  o = next;
  // An element already in colour looks the same under any disc.
  if (element < colorCount_ || r.empty()) return Finish({});
  ComposeElement(element, r);
  Finish(r);
}

void PaintingCompositor::SetBackgroundAlpha(float alpha) {
  alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
  if (alpha == backgroundAlpha_) return Finish({});
  backgroundAlpha_ = alpha;
  ComposeBackground();
  Finish({0, 0, raster_->width, raster_->height});
}

// rect must lie inside the picture, as rows and columns are not checked here; callers pass the
// element's rectangle or a part of it.
void PaintingCompositor::ComposeElement(int element, engine::PixelRect rect) {
  const PaintingRaster& pr = *raster_;
  const uint8_t id = static_cast<uint8_t>(element + 1);
  const bool inColour = element < colorCount_;
  const uint32_t color = colors_[static_cast<size_t>(element)];
  const Overlay& o = overlays_[static_cast<size_t>(element)];
  const float W = static_cast<float>(pr.width), H = static_cast<float>(pr.height);
  const float cx = o.pivot.x * W, cy = (1.0f - o.pivot.y) * H, rp = o.radius * W;
  const float r2 = rp * rp;
  uint8_t* rgba = texture_.texture()->image.rgba.data();
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    // The disc's span of pixel centres on this row: [xa, xb).
    int xa = 0, xb = 0;
    if (!inColour && rp > 0.0f) {
      const float dy = static_cast<float>(y) + 0.5f - cy;
      const float rest = r2 - dy * dy;
      if (rest >= 0.0f) {
        const float half = std::sqrt(rest);
        // Rounding picks the pixels whose centres lie in the disc: cx = 10 and half = 2 give xa =
        // 8 and xb = 12, that is centres 8.5 to 11.5.
        xa = static_cast<int>(std::ceil(cx - half - 0.5f));
        xb = static_cast<int>(std::floor(cx + half - 0.5f)) + 1;
      }
    }
    const size_t row = pr.Index(0, y);
    const uint8_t* ids = pr.ids.data() + row;
    const uint8_t* line = pr.outline.data() + row;
    uint8_t* out = rgba + row * 4;
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      if (ids[x] != id) continue;
      uint32_t v;
      if (line[x])
        v = outline_;
      else if (inColour || (x >= xa && x < xb))
        v = color;
      else
        v = grey_;
      std::memcpy(out + static_cast<size_t>(x) * 4, &v, 4);
    }
  }
}

void PaintingCompositor::ComposeBackground() {
  const PaintingRaster& pr = *raster_;
  uint8_t* rgba = texture_.texture()->image.rgba.data();
  for (int y = 0; y < pr.height; ++y) {
    const uint32_t bg = RowBackground(y);
    const size_t row = pr.Index(0, y);
    for (int x = 0; x < pr.width; ++x) {
      if (pr.ids[row + static_cast<size_t>(x)] != 0) continue;
      const uint32_t v = pr.outline[row + static_cast<size_t>(x)] ? outline_ : bg;
      std::memcpy(rgba + (row + static_cast<size_t>(x)) * 4, &v, 4);
    }
  }
}

}  // namespace game
