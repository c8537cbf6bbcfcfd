#pragma once
// A texture painted on the CPU: splashes on a picture, brush and mask maps combined into one,
// a baked clump map. The pixels are the texture's own (materials sample `texture()`), so every
// map stays exact and readable headless; each edit records the rectangle it touched, so a
// backend uploads only that.
//
// Coordinates are pixels from the top-left; a pixel's centre is at (x + 0.5, y + 0.5). Byte
// formats read and write channels as 0..1; R8 reads as (r, 0, 0, 1).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/RenderTypes.h"

namespace engine {

struct DiscStamp {
  glm::vec2 center{0.0f};  // in pixels
  float radius = 0.0f;     // in pixels; 0 or less stamps nothing
  // A hard disc covers what lies within the radius fully; a soft one fades from full at the
  // centre to nothing at the radius.
  bool soft = false;
  // Only where this texture (of the same size) holds `id` in its red channel, as a byte.
  const class PaintTexture* idMask = nullptr;
  uint8_t id = 0;
};

class PaintTexture {
 public:
  // A size of 0 or less is refused with an error naming the texture; it becomes 1 × 1.
  PaintTexture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA8,
               TextureFilter filter = TextureFilter::Linear);
  // One texture, one painter: a copy would paint the same pixels.
  PaintTexture(const PaintTexture&) = delete;
  PaintTexture& operator=(const PaintTexture&) = delete;
  PaintTexture(PaintTexture&&) = default;
  PaintTexture& operator=(PaintTexture&&) = default;

  int width() const { return texture_->image.width; }
  int height() const { return texture_->image.height; }
  TextureFormat format() const { return texture_->format; }
  const std::string& name() const { return texture_->name; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // Out of the texture reads as 0 and writes nothing.
  glm::vec4 Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return glm::vec4(0.0f);
    return GetUnchecked(x, y);
  }
  void Set(int x, int y, const glm::vec4& value) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    SetUnchecked(x, y, value);
  }

  void Clear(const glm::vec4& value);

  // Blends `color` over the disc by its coverage (a hard disc replaces).
  void StampDisc(const DiscStamp& disc, const glm::vec4& color);
  // Calls fn(x, y, old, coverage) for each pixel the disc covers (coverage > 0) and stores
  // what it returns.
  template <class F>
  void StampDiscWith(const DiscStamp& disc, F&& fn);

  // Copies `from` of `source` (which may be this texture; overlaps are handled) so that its
  // top-left lands at `to`; whatever falls outside either texture is clipped.
  void CopyRegion(const PaintTexture& source, PixelRect from, glm::ivec2 to);

  // Sets every pixel to fn(a, b, c) of the inputs' pixels at the same place (missing inputs
  // read as 0). The inputs must all be this texture's size (an input may be this texture);
  // otherwise nothing changes and the error names both sizes.
  template <class F>
  void Combine(std::initializer_list<const PaintTexture*> inputs, F&& fn);

  // The union of the rectangles edited since `Texture::version` was `since` (the backends'
  // upload rule, exposed for tests and tools).
  PixelRect ChangedSince(uint64_t since) const;

 private:
  // The clipped pixel bounds of the disc and whether it stamps at all (with a usable mask).
  bool DiscBounds(const DiscStamp& disc, PixelRect& out) const;
  // Narrows [x0, x1) to the pixels whose centre is within sqrt(halfSq) of the centre's x.
  static void SpanInside(const DiscStamp& disc, float halfSq, int& x0, int& x1);
  // The soft disc's coverage of pixels [x0, x1) of a row `dy` off its centre, into out[0..].
  static void SoftCoverageRow(const DiscStamp& disc, float dy, int x0, int x1, float* out);
  struct RowBuffers {
    std::vector<glm::vec4> in[3], out;
  };
  // Zeroed input rows (a missing input reads as 0) and an output row, `w` long.
  RowBuffers& CombineRows(int w);
  void ReadRow(int y, glm::vec4* out) const;
  void WriteRow(int y, const glm::vec4* row);
  template <TextureFormat Fmt>
  glm::vec4 Load(size_t i) const;
  template <TextureFormat Fmt>
  void Store(size_t i, const glm::vec4& v);
  bool MaskAllows(const DiscStamp& disc, int x, int y) const {
    return !disc.idMask || disc.idMask->RedByte(x, y) == disc.id;
  }
  uint8_t RedByte(int x, int y) const;
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width() + x; }
  static float FromByte(uint8_t b) { return kByteToFloat[b]; }
  static const float kByteToFloat[256];
  static uint8_t ToByte(float v) {
    v = v > 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f;  // not a number reads as 0
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
  }
  glm::vec4 GetUnchecked(int x, int y) const {
    switch (format()) {
      case TextureFormat::RGBA8:
        return Load<TextureFormat::RGBA8>(Index(x, y));
      case TextureFormat::R8:
        return Load<TextureFormat::R8>(Index(x, y));
      case TextureFormat::RGBA32F:
        return Load<TextureFormat::RGBA32F>(Index(x, y));
    }
    return glm::vec4(0.0f);
  }
  void SetUnchecked(int x, int y, const glm::vec4& value) {
    switch (format()) {
      case TextureFormat::RGBA8:
        return Store<TextureFormat::RGBA8>(Index(x, y), value);
      case TextureFormat::R8:
        return Store<TextureFormat::R8>(Index(x, y), value);
      case TextureFormat::RGBA32F:
        return Store<TextureFormat::RGBA32F>(Index(x, y), value);
    }
  }
  bool CheckSameSize(const PaintTexture& other, const char* what) const;
  void Touched(const PixelRect& r) { texture_->MarkChanged(r); }

  std::shared_ptr<Texture> texture_;
  RowBuffers rows_;
  std::vector<float> coverage_;  // a soft stamp's row
};

template <TextureFormat Fmt>
glm::vec4 PaintTexture::Load(size_t i) const {
  if constexpr (Fmt == TextureFormat::RGBA8) {
    const uint8_t* p = &texture_->image.rgba[i * 4];
#if defined(__SSE2__)
    // The four bytes widened and divided at once: the same values as the table.
    int32_t word;
    std::memcpy(&word, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
    glm::vec4 out;
    _mm_storeu_ps(&out.x, _mm_div_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(255.0f)));
    return out;
#else
    return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
#endif
  } else if constexpr (Fmt == TextureFormat::R8) {
    return {FromByte(texture_->texels[i]), 0.0f, 0.0f, 1.0f};
  } else {
    float v[4];
    std::memcpy(v, &texture_->texels[i * 16], sizeof v);
    return {v[0], v[1], v[2], v[3]};
  }
}

template <TextureFormat Fmt>
void PaintTexture::Store(size_t i, const glm::vec4& value) {
  if constexpr (Fmt == TextureFormat::RGBA8) {
    uint8_t* p = &texture_->image.rgba[i * 4];
#if defined(__SSE2__)
    // As ToByte, four channels at once (max puts 0 in place of not a number).
    __m128 c = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&value.x), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    c = _mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
    __m128i n = _mm_cvttps_epi32(c);
    n = _mm_packus_epi16(_mm_packs_epi32(n, n), n);
    const int32_t word = _mm_cvtsi128_si32(n);
    std::memcpy(p, &word, 4);
#else
    for (int k = 0; k < 4; ++k) p[k] = ToByte(value[k]);
#endif
  } else if constexpr (Fmt == TextureFormat::R8) {
    texture_->texels[i] = ToByte(value.r);
  } else {
    const float v[4] = {value.r, value.g, value.b, value.a};
    std::memcpy(&texture_->texels[i * 16], v, sizeof v);
  }
}

template <class F>
void PaintTexture::StampDiscWith(const DiscStamp& disc, F&& fn) {
  PixelRect r;
  if (!DiscBounds(disc, r)) return;
  // Row by row over the span of pixel centres inside the disc, the format chosen once.
  auto rows = [&]<TextureFormat Fmt>() {
    const float r2 = disc.radius * disc.radius;
    if (disc.soft) coverage_.resize(static_cast<size_t>(r.w));
    for (int y = r.y; y < r.y + r.h; ++y) {
      const float dy = static_cast<float>(y) + 0.5f - disc.center.y;
      if (dy * dy > r2) continue;
      int x0 = r.x, x1 = r.x + r.w;
      SpanInside(disc, r2 - dy * dy, x0, x1);
      if (disc.soft) SoftCoverageRow(disc, dy, x0, x1, coverage_.data());
      for (int x = x0; x < x1; ++x) {
        const float c = disc.soft ? coverage_[static_cast<size_t>(x - x0)] : 1.0f;
        if (c <= 0.0f || !MaskAllows(disc, x, y)) continue;
        const size_t i = Index(x, y);
        Store<Fmt>(i, fn(x, y, Load<Fmt>(i), c));
      }
    }
  };
  switch (format()) {
    case TextureFormat::RGBA8:
      rows.template operator()<TextureFormat::RGBA8>();
      break;
    case TextureFormat::R8:
      rows.template operator()<TextureFormat::R8>();
      break;
    case TextureFormat::RGBA32F:
      rows.template operator()<TextureFormat::RGBA32F>();
      break;
  }
  Touched(r);
}

template <class F>
void PaintTexture::Combine(std::initializer_list<const PaintTexture*> inputs, F&& fn) {
  const PaintTexture* in[3] = {nullptr, nullptr, nullptr};
  int n = 0;
  for (const PaintTexture* t : inputs) {
    if (n == 3) break;
    if (t && !CheckSameSize(*t, "combine")) return;
    in[n++] = t;
  }
  const int w = width(), h = height();
  // Each row of every input is read into floats before the row is written, so this texture
  // may be one of the inputs.
  RowBuffers& rows = CombineRows(w);
  for (int y = 0; y < h; ++y) {
    for (int k = 0; k < 3; ++k)
      if (in[k]) in[k]->ReadRow(y, rows.in[k].data());
    const glm::vec4* a = rows.in[0].data();
    const glm::vec4* b = rows.in[1].data();
    const glm::vec4* c = rows.in[2].data();
    glm::vec4* o = rows.out.data();
    for (int x = 0; x < w; ++x) o[x] = fn(a[x], b[x], c[x]);
    WriteRow(y, o);
  }
  Touched({0, 0, w, h});
}

}  // namespace engine
