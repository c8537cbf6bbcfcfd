/*
 * Reads a face with stb_truetype, caches its metrics per em, and renders glyphs into one atlas
 * texture as they are asked for. Glyph rounds the size to a bucket and returns the cached image or
 * calls Bake, which gets space from Reserve, writes the alpha channel and marks the texture
 * changed. If the face cannot be loaded, ok_ stays false and non-blank characters share one box
 * image per bucket.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

// Bake sizes, about 12% apart: drawing scales a glyph down from the next one
// up by at most that, which stays sharp with linear filtering.
constexpr float kBuckets[] = {10, 11, 12,  13,  14,  16,  18,  20,  22,  24, 27,
                              30, 33, 36,  40,  44,  48,  54,  60,  66,  72, 80,
                              88, 96, 108, 120, 136, 152, 170, 192, 216, 240};
constexpr float kPrebakeSize = 48.0f;
constexpr int kMaxAtlasHeight = 4096;
// Takes the codepoint's place in the placeholder's keys. It lies above the Unicode range, which
// ends at 0x10FFFF.
constexpr uint32_t kBoxKey = 0xFFFFFFFFu;

// Buckets are whole numbers, so the cast loses nothing: 'A' at 48 gives (48 << 32) | 65.
uint64_t Key(float bucket, uint32_t cp) {
  return (static_cast<uint64_t>(bucket) << 32) | cp;
}

}  // namespace

struct Font::Face {
  stbtt_fontinfo info{};
};

// Defined here because the unique_ptr can only delete Face where the type is complete.
Font::~Font() = default;

// Takes the first bucket not below the size: 25 gives 27 and 5 gives 10. Anything above 240 gets
// 240 and has to be drawn enlarged.
float Font::BucketFor(float pixelSize) {
  for (float b : kBuckets)
    if (b >= pixelSize) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::shared_ptr<Font> f(new Font());
  f->path_ = path;
  f->atlas_ = std::make_shared<Texture>();
  f->atlas_->name = "font atlas " + path;
  f->atlas_->alphaOnly = true;
  f->atlas_->image.Resize(f->packer_.width(), f->packer_.height());
  // Colour is white in every texel, so the glyph's shape is in alpha alone.
  for (size_t i = 0; i < f->atlas_->image.rgba.size(); i += 4)
    f->atlas_->image.rgba[i] = f->atlas_->image.rgba[i + 1] = f->atlas_->image.rgba[i + 2] = 255;

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::Error("Font: cannot open '{}': {}; text will be drawn as boxes", path,
               std::strerror(errno));
    return f;
  }
  // stbtt_fontinfo points into this buffer, so data_ must stay unchanged for as long as face_ is
  // used.
  f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto face = std::make_unique<Face>();
  int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, f->data_.data(), offset)) {
    log::Error("Font: '{}' is not a TrueType font ({} bytes); text will be drawn as boxes", path,
               f->data_.size());
    f->data_.clear();
    return f;
  }
  f->face_ = std::move(face);
  f->ok_ = true;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&f->face_->info, &ascent, &descent, &gap);
  f->emScale_ = stbtt_ScaleForMappingEmToPixels(&f->face_->info, 1.0f);
  f->ascent_ = ascent * f->emScale_;
  f->descent_ = descent * f->emScale_;
  f->lineGap_ = gap * f->emScale_;
  const float bucket = BucketFor(kPrebakeSize);
  // Codepoints 127 to 159 are control characters and are skipped.
  for (uint32_t cp = 32; cp < 256; ++cp)
    if (cp < 127 || cp >= 160) f->Bake(cp, bucket);
  return f;
}

int Font::GlyphIndex(uint32_t cp) {
  // Index 0 is the missing glyph in a TrueType font, which is what HasGlyph tests for.
  if (!ok_) return 0;
  auto it = glyphIndex_.find(cp);
  if (it != glyphIndex_.end()) return it->second;
  int g = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp));
  glyphIndex_.emplace(cp, g);
  return g;
}

bool Font::HasGlyph(uint32_t cp) {
  // The placeholder can draw a box for any character, so it claims them all.
  return !ok_ || GlyphIndex(cp) != 0;
}

float Font::Advance(uint32_t cp, float size) {
  // The cache is per em, so one entry serves every size: 0.6 at size 20 gives 12.
  auto it = advance_.find(cp);
  if (it != advance_.end()) return it->second * size;
  float a;
  if (!ok_) {
    a = cp == ' ' ? 0.3f : 0.6f;
  } else {
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&face_->info, GlyphIndex(cp), &adv, &lsb);
    a = adv * emScale_;
  }
  advance_.emplace(cp, a);
  return a * size;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) {
  if (!ok_) return 0.0f;
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second * size;
  float k = stbtt_GetGlyphKernAdvance(&face_->info, GlyphIndex(left), GlyphIndex(right)) * emScale_;
  kerning_.emplace(key, k);
  return k * size;
}

const BakedGlyph* Font::Glyph(uint32_t cp, float pixelSize) {
  float bucket = BucketFor(pixelSize);
  uint32_t id = ok_ ? cp : kBoxKey;
  if (!ok_ && (cp == ' ' || cp == '\t' || cp == 0xA0)) return nullptr;
  auto it = baked_.find(Key(bucket, id));
  if (it != baked_.end()) return &it->second;
  // Glyphs known to have no pixels are remembered, so they are not measured again.
  if (blank_.count(Key(bucket, id))) return nullptr;
  return Bake(cp, bucket);
}

bool Font::Reserve(int w, int h, glm::ivec2* at) {
  if (packer_.Insert(w, h, at)) return true;
  // The height grows by doubling: an atlas 512 high that needs 700 becomes 1024.
  int need = packer_.HeightNeededFor(w, h);
  int oldH = packer_.height();
  int newH = oldH;
  while (newH < need && newH < kMaxAtlasHeight) newH *= 2;
  if (newH < need) {
    log::Warn("Font: the glyph atlas of '{}' is full ({}x{}); some glyphs are left out", path_,
              packer_.width(), oldH);
    return false;
  }
  Image& img = atlas_->image;
  // The width stays the same, so the old rows keep their offsets. They can be copied as one block,
  // and the pixel rectangles of baked glyphs remain valid.
  std::vector<uint8_t> grown(static_cast<size_t>(img.width) * newH * 4, 0);
  std::copy(img.rgba.begin(), img.rgba.end(), grown.begin());
  for (size_t i = img.rgba.size(); i < grown.size(); i += 4)
    grown[i] = grown[i + 1] = grown[i + 2] = 255;
  img.rgba = std::move(grown);
  img.height = newH;
  packer_.SetHeight(newH);
  // Texture coordinates divided by the old height are now wrong; users of the atlas notice through
  // this counter.
  ++generation_;
  atlas_->MarkChanged();
  return packer_.Insert(w, h, at);
}

void Font::BakeBox(BakedGlyph& g, float bucket) {
  // At bucket 48 the box is 24 by 33 pixels with an outline of 3.
  int w = std::max(3, static_cast<int>(bucket * 0.5f));
  int h = std::max(4, static_cast<int>(bucket * 0.7f));
  glm::ivec2 at;
  if (!Reserve(w, h, &at)) return;
  int t = std::max(1, static_cast<int>(bucket / 16.0f));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x < t || y < t || x >= w - t || y >= h - t;
      atlas_->image.Pixel(at.x + x, at.y + y)[3] = edge ? 255 : 0;
    }
  g.rect = {at.x, at.y, w, h};
  // Y runs down from the pen, so -h stands the box on the baseline.
  g.offset = {bucket * 0.05f, -static_cast<float>(h)};
  g.bakeSize = bucket;
}

const BakedGlyph* Font::Bake(uint32_t cp, float bucket) {
  uint32_t id = ok_ ? cp : kBoxKey;
  uint64_t key = Key(bucket, id);
  BakedGlyph g;
  if (!ok_) {
    BakeBox(g, bucket);
  } else {
    int glyph = GlyphIndex(cp);
    float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, bucket);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // Spaces end here: they have an advance but an empty bitmap box.
    if (w <= 0 || h <= 0) {
      blank_.emplace(key, true);
      return nullptr;
    }
    glm::ivec2 at;
    if (!Reserve(w, h, &at)) return nullptr;
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.data(), w, h, w, scale, scale, glyph);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        atlas_->image.Pixel(at.x + x, at.y + y)[3] = bitmap[static_cast<size_t>(y) * w + x];
    g.rect = {at.x, at.y, w, h};
    g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    g.bakeSize = bucket;
  }
  // bakeSize is still 0 when BakeBox found no room in the atlas.
  if (g.bakeSize == 0) return nullptr;
  atlas_->MarkChanged();
  // unordered_map does not move its elements on a rehash and nothing is erased from baked_, so the
  // pointer holds for the font's lifetime.
  return &baked_.emplace(key, g).first->second;
}

}  // namespace engine::ui
