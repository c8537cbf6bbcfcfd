/*
 * Converts colours between RGB, HSV, hex text and the two sides of the sRGB curve, and blends
 * them. The clamped HsvToRgb and Lerp limit their inputs and hand over to the unclamped versions.
 * Hex parsing and printing share a scale of 255 steps per channel.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Maths.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float c) {
  // Clamping first keeps the result in 0..255, so both digit lookups in ToHexColor stay in range.
  // 0.5 gives 127.5, which rounds to 128, printed as 80.
  return static_cast<int>(std::lround(Clamp01(c) * 255.0f));
}

}  // namespace

glm::vec4 HsvToRgb(float h, float s, float v) {
  return HsvToRgbUnclamped(h, Clamp01(s), Clamp01(v));
}

glm::vec4 HsvToRgbUnclamped(float h, float s, float v) {
  // Repeat may round a hue just below 0 up to 1: that is sector 6, red again.
  const float hue = Repeat(h, 1.0f) * 6.0f;
  // The whole part picks one of six hue sectors and f is the position within it. Hue 0.25 with s =
  // v = 1 gives 1.5: sector 1, f = 0.5, q = 0.5, so the colour is (0.5, 1, 0).
  const int sector = static_cast<int>(hue);
  const float f = hue - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector % 6) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

void RgbToHsv(const glm::vec4& rgb, float* h, float* s, float* v) {
  float r = rgb.r, g = rgb.g, b = rgb.b;
  float max = std::fmax(r, std::fmax(g, b));
  float min = std::fmin(r, std::fmin(g, b));
  float delta = max - min;
  float hue = 0.0f;
  // Grey has no spread between channels, so hue stays 0 and the divisions by delta are skipped.
  if (delta > 0.0f) {
    if (max == r) {
      hue = (g - b) / delta;
    } else if (max == g) {
      hue = 2.0f + (b - r) / delta;
    } else {
      hue = 4.0f + (r - g) / delta;
    }
    // Colours between magenta and red come out negative and must wrap: (1, 0, 0.5) gives -0.5,
    // then -0.083, then about 0.917.
    hue = Repeat(hue / 6.0f, 1.0f);
  }
  if (h) *h = hue;
  if (s) *s = max > 0.0f ? delta / max : 0.0f;
  if (v) *v = max;
}

bool ParseHexColor(std::string_view text, glm::vec4* out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Both accepted lengths are even, so text[i + 1] below is always in range.
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 1 and keeps that value when just six digits are given.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]);
    int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written once every pair has parsed, so a bad digit late in the text leaves the caller's colour
  // alone.
  if (out) *out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

std::string ToHexColor(const glm::vec4& color, bool withAlpha) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "#";
  int count = withAlpha ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    int byte = ToByte(color[i]);
    s += kDigits[byte >> 4];
    s += kDigits[byte & 15];
  }
  return s;
}

float GammaToLinear(float c) {
  // The straight piece near black also takes negative input, so pow never sees a negative base.
  if (c <= 0.04045f) return c / 12.92f;
  return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
  // Negative input takes this branch too, which keeps it away from the fractional power below.
  if (c <= 0.0031308f) return c * 12.92f;
  return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

glm::vec4 GammaToLinear(const glm::vec4& color) {
  return {GammaToLinear(color.r), GammaToLinear(color.g), GammaToLinear(color.b), color.a};
}

glm::vec4 LinearToGamma(const glm::vec4& color) {
  return {LinearToGamma(color.r), LinearToGamma(color.g), LinearToGamma(color.b), color.a};
}

namespace Color {

glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t) {
  return a + (b - a) * t;
}

}  // namespace Color
}  // namespace engine
