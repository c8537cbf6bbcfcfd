/*
 * Paints pixels on the CPU and records the rectangle changed, so that ChangedSince can tell an
 * uploader what to refresh. RGBA8 pixels live in the texture's image and the other formats in its
 * raw texel bytes, while the image's width and height give the size for all of them. A stamp goes
 * from DiscBounds to a span and, if soft, a coverage row for each line; Combine works through
 * whole rows of floats. Those row and coverage buffers are members reused between calls, so a
 * stamp's callback must not start another soft stamp on the same object.
 */
#include "engine/render/PaintTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Exactly b / 255 for every byte, read once per channel.
const float PaintTexture::kByteToFloat[256] = {
#define WG_BYTE4(b) (b) / 255.0f, (b + 1) / 255.0f, (b + 2) / 255.0f, (b + 3) / 255.0f
#define WG_BYTE16(b) WG_BYTE4(b), WG_BYTE4(b + 4), WG_BYTE4(b + 8), WG_BYTE4(b + 12)
#define WG_BYTE64(b) WG_BYTE16(b), WG_BYTE16(b + 16), WG_BYTE16(b + 32), WG_BYTE16(b + 48)
    WG_BYTE64(0.0f), WG_BYTE64(64.0f), WG_BYTE64(128.0f), WG_BYTE64(192.0f)
#undef WG_BYTE64
#undef WG_BYTE16
#undef WG_BYTE4
};

namespace {

// RGBA32F is four 4-byte floats; the row and texel code multiplies indices by the same 16, so the
// two must agree.
size_t BytesPerPixel(TextureFormat f) {
  switch (f) {
    case TextureFormat::RGBA8:
      return 4;
    case TextureFormat::R8:
      return 1;
    case TextureFormat::RGBA32F:
      return 16;
  }
  return 4;
}

// Treats the far edges as exclusive: {-3, 2, 10, 4} clipped to 8x5 spans x 0 to 7 and y 2 to 5,
// giving {0, 2, 7, 3}. Callers test the result with empty() before using it.
PixelRect Clip(PixelRect r, int w, int h) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

PaintTexture::PaintTexture(std::string name, int width, int height, TextureFormat format,
                           TextureFilter filter)
    : texture_(std::make_shared<Texture>()) {
  if (width <= 0 || height <= 0) {
    // Logged before the name is moved into the texture, which would leave nothing reliable to
    // print.
    log::Error("paint texture '{}': size {}x{} refused (each side must be 1 or more); made 1x1",
               name, width, height);
    width = height = 1;
  }
  texture_->name = std::move(name);
  texture_->filter = filter;
  texture_->format = format;
  // Widened before multiplying, since 50000 x 50000 is 2.5 billion and would overflow a 32-bit
  // int.
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (format == TextureFormat::RGBA8) {
    texture_->image.Resize(width, height);
  } else {
    // No image pixels are allocated here, but width(), height() and Index read these two fields
    // for every format.
    texture_->image.width = width;
    texture_->image.height = height;
    texture_->texels.assign(pixels * BytesPerPixel(format), 0);
  }
}

// Serves the id mask test. Byte formats compare the stored byte itself; a float mask is clamped
// and rounded first, so 0.5 matches id 128.
uint8_t PaintTexture::RedByte(int x, int y) const {
  switch (format()) {
    case TextureFormat::RGBA8:
      return texture_->image.rgba[Index(x, y) * 4];
    case TextureFormat::R8:
      return texture_->texels[Index(x, y)];
    case TextureFormat::RGBA32F:
      return ToByte(GetUnchecked(x, y).r);
  }
  return 0;
}

// Callers ask before writing a pixel, so a refused edit leaves the texture as it was.
bool PaintTexture::CheckSameSize(const PaintTexture& other, const char* what) const {
  if (other.width() == width() && other.height() == height()) return true;
  log::Error("paint texture '{}': {} with '{}' refused: sizes differ ({}x{} and {}x{})", name(),
             what, other.name(), width(), height(), other.width(), other.height());
  return false;
}

void PaintTexture::Clear(const glm::vec4& value) {
  const int w = width(), h = height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetUnchecked(x, y, value);
  Touched({0, 0, w, h});
}

bool PaintTexture::DiscBounds(const DiscStamp& disc, PixelRect& out) const {
  // Written as a negated comparison so that a radius that is not a number is rejected along with
  // zero and negative ones.
  if (!(disc.radius > 0.0f) || !std::isfinite(disc.radius) || !std::isfinite(disc.center.x) ||
      !std::isfinite(disc.center.y))
    return false;
  if (disc.idMask && !CheckSameSize(*disc.idMask, "stamp limited by id mask")) return false;
  // The pixels whose centre (x + 0.5) lies within the radius on each axis.
  const float x0 = std::ceil(disc.center.x - disc.radius - 0.5f);
  const float y0 = std::ceil(disc.center.y - disc.radius - 0.5f);
  const float x1 = std::floor(disc.center.x + disc.radius - 0.5f);
  const float y1 = std::floor(disc.center.y + disc.radius - 0.5f);
  // Clamp in float first: a centre far outside must not overflow int.
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  // With centre 5 and radius 2 the bounds are 3 and 6, hence a width of 4. A disc wholly to the
  // left clamps both to -1, giving a one-pixel column that Clip then discards; one wholly to the
  // right does the same at x = width.
  PixelRect r;
  r.x = static_cast<int>(std::clamp(x0, -1.0f, w));
  r.y = static_cast<int>(std::clamp(y0, -1.0f, h));
  r.w = static_cast<int>(std::clamp(x1, -1.0f, w)) - r.x + 1;
  r.h = static_cast<int>(std::clamp(y1, -1.0f, h)) - r.y + 1;
  out = Clip(r, width(), height());
  return !out.empty();
}

// Needs halfSq of 0 or more, which the caller ensures by skipping rows farther off than the
// radius. With centre 5 and half 1.2 the result is [4, 6): centres 4.5 and 5.5 are inside, 3.5 and
// 6.5 are not. When no centre fits, x0 reaches x1 and the row's loops do nothing.
void PaintTexture::SpanInside(const DiscStamp& disc, float halfSq, int& x0, int& x1) {
  const float half = std::sqrt(halfSq);
  // Centres x + 0.5 within [cx - half, cx + half]; the bounds are already clipped and finite.
  const float lo = std::ceil(disc.center.x - half - 0.5f);
  const float hi = std::floor(disc.center.x + half - 0.5f) + 1.0f;
  x0 = std::max(x0, static_cast<int>(std::max(lo, static_cast<float>(x0))));
  x1 = std::min(x1, static_cast<int>(std::min(hi, static_cast<float>(x1))));
}

// Entry 0 of `out` belongs to pixel x0, so it must hold at least x1 - x0 floats. At half the
// radius t is 0.5 and the coverage 0.25 * 2 = 0.5.
void PaintTexture::SoftCoverageRow(const DiscStamp& disc, float dy, int x0, int x1, float* out) {
  // 1 at the centre, falling smoothly to 0 at the radius: t = 1 - d / r, then t²(3 - 2t).
  const float invRadius = 1.0f / disc.radius;
  const float offset = 0.5f - disc.center.x;  // a pixel's centre minus the disc's, less x
  const float dy2 = dy * dy;
  int x = x0;
#if defined(__SSE2__)
  // Four pixels at a time: the square roots are what a soft stamp costs.
  const __m128 vOffset = _mm_set1_ps(offset), vDy2 = _mm_set1_ps(dy2);
  const __m128 vInv = _mm_set1_ps(invRadius), one = _mm_set1_ps(1.0f);
  const __m128 three = _mm_set1_ps(3.0f), two = _mm_set1_ps(2.0f), zero = _mm_setzero_ps();
  __m128 xs = _mm_add_ps(_mm_set1_ps(static_cast<float>(x0)), _mm_setr_ps(0, 1, 2, 3));
  // Runs only while four whole pixels remain, so the store cannot pass the end of the row; of ten
  // pixels, the scalar loop below does the last two.
  for (; x + 4 <= x1; x += 4) {
    const __m128 dx = _mm_add_ps(xs, vOffset);
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), vDy2));
    // Rounding can put an edge pixel just past the radius; squaring a negative t would give it
    // positive coverage, so t stops at 0.
    const __m128 t = _mm_max_ps(_mm_sub_ps(one, _mm_mul_ps(d, vInv)), zero);
    _mm_storeu_ps(out + (x - x0),
                  _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(three, _mm_mul_ps(two, t))));
    xs = _mm_add_ps(xs, _mm_set1_ps(4.0f));
  }
#endif
  for (; x < x1; ++x) {
    const float dx = static_cast<float>(x) + offset;
    float t = 1.0f - std::sqrt(dx * dx + dy2) * invRadius;
    t = t > 0.0f ? t : 0.0f;
    out[x - x0] = t * t * (3.0f - 2.0f * t);
  }
}

PaintTexture::RowBuffers& PaintTexture::CombineRows(int w) {
  const size_t n = static_cast<size_t>(w);
  // Refilled on each call, because rows left from an earlier Combine would otherwise show through
  // a missing input. The output row needs no clearing, as each element is written before it is
  // stored.
  for (auto& row : rows_.in) row.assign(n, glm::vec4(0.0f));
  rows_.out.resize(n);
  return rows_;
}

void PaintTexture::ReadRow(int y, glm::vec4* out) const {
  const size_t first = Index(0, y);
  const int w = width();
  switch (format()) {
    case TextureFormat::RGBA8:
      for (int x = 0; x < w; ++x) out[x] = Load<TextureFormat::RGBA8>(first + x);
      break;
    case TextureFormat::R8:
      for (int x = 0; x < w; ++x) out[x] = Load<TextureFormat::R8>(first + x);
      break;
    case TextureFormat::RGBA32F:
      // Relies on glm::vec4 being four packed floats, the same 16 bytes as a stored pixel.
      std::memcpy(out, &texture_->texels[first * 16], static_cast<size_t>(w) * 16);
      break;
  }
}

// Does not record the change; Combine marks the whole texture once after its last row.
void PaintTexture::WriteRow(int y, const glm::vec4* row) {
  const size_t first = Index(0, y);
  const int w = width();
  switch (format()) {
    case TextureFormat::RGBA8:
      for (int x = 0; x < w; ++x) Store<TextureFormat::RGBA8>(first + x, row[x]);
      break;
    case TextureFormat::R8:
      for (int x = 0; x < w; ++x) Store<TextureFormat::R8>(first + x, row[x]);
      break;
    case TextureFormat::RGBA32F:
      std::memcpy(&texture_->texels[first * 16], row, static_cast<size_t>(w) * 16);
      break;
  }
}

void PaintTexture::StampDisc(const DiscStamp& disc, const glm::vec4& color) {
  StampDiscWith(disc, [&](int, int, const glm::vec4& old, float c) {
    // Full coverage returns the colour itself, since old + (color - old) can be off by a rounding
    // error.
    return c >= 1.0f ? color : old + (color - old) * c;
  });
}

void PaintTexture::CopyRegion(const PaintTexture& source, PixelRect from, glm::ivec2 to) {
  // Clip the source rectangle to the source, moving the destination with it, then to this.
  PixelRect src = Clip(from, source.width(), source.height());
  if (src.empty()) return;
  // Cutting two columns off the source's left moves the destination right by two: `from.x` of -2
  // with `to.x` of 0 becomes 0 and 2, so the remaining pixels keep their places.
  to.x += src.x - from.x;
  to.y += src.y - from.y;
  PixelRect dst = Clip({to.x, to.y, src.w, src.h}, width(), height());
  if (dst.empty()) return;
  // The same in reverse: a destination starting at -3 loses three columns, so reading starts three
  // further into the source.
  src.x += dst.x - to.x;
  src.y += dst.y - to.y;
  src.w = dst.w;
  src.h = dst.h;
  // Read everything first: the source may be this texture, overlapping the destination.
  std::vector<glm::vec4> buffer(static_cast<size_t>(src.w) * src.h);
  // Passing through floats also lets the two formats differ.
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      buffer[static_cast<size_t>(y) * src.w + x] = source.GetUnchecked(src.x + x, src.y + y);
  for (int y = 0; y < dst.h; ++y)
    for (int x = 0; x < dst.w; ++x)
      SetUnchecked(dst.x + x, dst.y + y, buffer[static_cast<size_t>(y) * dst.w + x]);
  Touched(dst);
}

PixelRect PaintTexture::ChangedSince(uint64_t since) const {
  PixelRect r;
  // If the texture cannot name a rectangle, the answer is all of it: uploading too much is
  // harmless, too little leaves stale pixels.
  if (!texture_->ChangedSince(since, r)) return {0, 0, width(), height()};
  return r;
}

}  // namespace engine
