/*
 * Checks colour conversions between RGB, HSV, hex text and the gamma and linear scales. Components
 * and hue all run from 0 to 1, hue being a fraction of a full turn and not degrees. Values are
 * compared with known results and by converting there and back.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace {

void ExpectColor(const glm::vec4& expected, const glm::vec4& actual, float tol = 1e-5f) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], tol) << "component " << i;
}

TEST(Color, HsvRoundTrip) {
  // Greys have no hue or saturation and report 0 for both. For (0.2, 0.4, 0.6) the value is 0.6,
  // the saturation 0.4 / 0.6, and with blue greatest the hue is (4 - 0.5) / 6 = 7/12.
  const struct {
    glm::vec4 rgb;
    float h, s, v;
  } cases[] = {
      {engine::Color::red, 0.0f, 1.0f, 1.0f},
      {engine::Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
      {engine::Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
      {engine::Color::cyan, 0.5f, 1.0f, 1.0f},
      {engine::Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
      {engine::Color::white, 0.0f, 0.0f, 1.0f},
      {engine::Color::black, 0.0f, 0.0f, 0.0f},
      {engine::Color::gray, 0.0f, 0.0f, 0.5f},
      {{0.2f, 0.4f, 0.6f, 1.0f}, 7.0f / 12.0f, 2.0f / 3.0f, 0.6f},
      {{0.6f, 0.3f, 0.45f, 1.0f}, 0.9166667f, 0.5f, 0.6f},
  };
  for (const auto& c : cases) {
    // Starting at -1, outside the valid range, makes an output that was not written fail.
    float h = -1, s = -1, v = -1;
    engine::RgbToHsv(c.rgb, &h, &s, &v);
    EXPECT_NEAR(c.h, h, 1e-5f);
    EXPECT_NEAR(c.s, s, 1e-5f);
    EXPECT_NEAR(c.v, v, 1e-5f);
    ExpectColor(c.rgb, engine::HsvToRgb(h, s, v));
  }
  // Hue 1 is a full turn and must come back to red.
  ExpectColor(engine::Color::red, engine::HsvToRgb(1.0f, 1.0f, 1.0f));
}

TEST(Color, ParseHex) {
  glm::vec4 c(0.0f);
  // Six digits carry no alpha, so it is set to 1.
  ASSERT_TRUE(engine::ParseHexColor("#FF8000", &c));
  ExpectColor({1.0f, 128.0f / 255.0f, 0.0f, 1.0f}, c);
  ASSERT_TRUE(engine::ParseHexColor("#11223344", &c));
  ExpectColor({17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 68 / 255.0f}, c);
  // Reading takes either case and an optional "#", while writing gives "#" and capitals.
  ASSERT_TRUE(engine::ParseHexColor("ff00FFcc", &c));
  EXPECT_EQ("#FF00FFCC", engine::ToHexColor(c));
  EXPECT_EQ("#FF00FF", engine::ToHexColor(c, false));

  // A failed parse must leave the output untouched, so a caller can preset a default.
  const glm::vec4 before = c;
  for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "#12 456", "#123456789"}) {
    EXPECT_FALSE(engine::ParseHexColor(bad, &c)) << bad;
    EXPECT_EQ(before, c);
  }
}

TEST(Color, GammaRoundTripAndLerp) {
  for (float x : {0.0f, 0.002f, 0.04f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_NEAR(x, engine::LinearToGamma(engine::GammaToLinear(x)), 1e-5f);
  }
  // This is the sRGB curve; a plain power of 2.2 would give about 0.2176.
  EXPECT_NEAR(0.21404f, engine::GammaToLinear(0.5f), 1e-4f);
  ExpectColor({0.5f, 0.5f, 0.5f, 0.5f},
              engine::Color::Lerp(engine::Color::clear, engine::Color::white, 0.5f));
  // Alpha is not a light intensity, so it passes through unchanged.
  EXPECT_EQ(0.25f, engine::GammaToLinear(glm::vec4(0.5f, 0.5f, 0.5f, 0.25f)).a);
}

}  // namespace
