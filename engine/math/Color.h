#pragma once
// Colours are glm::vec4 RGBA with components in [0,1]; hue, saturation and value are in [0,1].
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace engine {

// Alpha is 1. Hue wraps, so 1 is red again.
glm::vec4 HsvToRgb(float h, float s, float v);
// The same without clamping saturation and value, so values past 0..1 overshoot.
glm::vec4 HsvToRgbUnclamped(float h, float s, float v);
// Alpha is ignored; grey gives hue 0 and black gives saturation 0.
void RgbToHsv(const glm::vec4& rgb, float* h, float* s, float* v);

// "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out, hex digits in either case). On failure
// returns false and leaves *out untouched.
bool ParseHexColor(std::string_view text, glm::vec4* out);
// "#RRGGBBAA", or "#RRGGBB" without alpha; components are clamped and rounded.
std::string ToHexColor(const glm::vec4& color, bool withAlpha = true);

// sRGB transfer curve; alpha passes through unchanged.
float GammaToLinear(float c);
float LinearToGamma(float c);
glm::vec4 GammaToLinear(const glm::vec4& color);
glm::vec4 LinearToGamma(const glm::vec4& color);

namespace Color {

inline constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr glm::vec4 cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr glm::vec4 grey = gray;

// Component-wise, alpha included; t is clamped.
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t);
glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t);

}  // namespace Color
}  // namespace engine
