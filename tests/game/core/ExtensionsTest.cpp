/*
 * Checks small helpers for text, rounding, vectors, lists and colours, mostly at their edges:
 * empty lists, negative numbers, a malformed pattern and an index past the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ColorArray.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/MathUtils.h"
#include "game/core/StringUtils.h"

using namespace game;

namespace {

TEST(StringUtilsTest, ReplaceDigits) {
  EXPECT_EQ(StringUtils::ReplaceDigits("Moves 12 of 30", "7"), "Moves 7 of 7");
  EXPECT_EQ(StringUtils::ReplaceDigits("Left: -3", "5"), "Left: 5");
  EXPECT_EQ(StringUtils::ReplaceDigits("no number", "5"), "no number");
  EXPECT_EQ(StringUtils::ReplaceDigits("a - b -", "5"), "a - b -");
  // One minus directly before the digits belongs to the number, so "--7x" keeps its first. The "$"
  // goes in literally and is not read as a substitution mark.
  EXPECT_EQ(StringUtils::ReplaceDigits("--7x", "$"), "-$x");
  EXPECT_EQ(StringUtils::ReplacePattern("a1b22", "[0-9]+", "#"), "a#b#");
  EXPECT_EQ(StringUtils::ReplacePattern("text", "([", "#"), "text");  // a bad pattern
}

TEST(MathUtilsTest, CeilToMultiple) {
  // Each row is value, step, expected. Rounding goes up and not away from zero, so -7 with step 5
  // gives -5.
  const int cases[][3] = {{7, 5, 10}, {10, 5, 10}, {0, 5, 0}, {-7, 5, -5}, {11, 10, 20}};
  for (auto& c : cases) EXPECT_EQ(MathUtils::CeilToMultiple(c[0], c[1]), c[2]) << c[0];
}

TEST(ExtensionMethodsTest, VectorsListsAndSaturation) {
  EXPECT_EQ(ExtensionMethods::ChangeY({1, 2, 3}, 9), glm::vec3(1, 9, 3));
  // An empty list gives the element type's zero value, which for pointers is nullptr.
  EXPECT_EQ(ExtensionMethods::Last(std::vector<int>{}), 0);
  EXPECT_EQ(ExtensionMethods::Last(std::vector<int>{4, 5}), 5);
  EXPECT_EQ(ExtensionMethods::Last(std::vector<const char*>{}), nullptr);

  const glm::vec4 orange{1.0f, 0.5f, 0.0f, 0.3f};
  const glm::vec4 same = ExtensionMethods::MultiplySaturation(orange, 1.0f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(same[i], orange[i], 1e-5f);
  // The alpha of 0.3 is not kept: the result is opaque.
  EXPECT_EQ(same.a, 1.0f);
  const glm::vec4 grey = ExtensionMethods::MultiplySaturation(orange, 0.0f);
  EXPECT_EQ(grey, glm::vec4(1, 1, 1, 1));  // the colour's value, 1
  // The saturation is 0.5 and becomes 1.5, so green is 0.8 * (1 - 1.5) = -0.4.
  const glm::vec4 over = ExtensionMethods::MultiplySaturation({0.8f, 0.4f, 0.4f, 1}, 3.0f);
  EXPECT_LT(over.g, 0.0f);  // not clamped
}

TEST(ColorArrayTest, LengthAndItems) {
  ColorArray never;
  EXPECT_EQ(never.Length(), 0u);
  ColorArray two{{glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1)}};
  EXPECT_EQ(two.Length(), 2u);
  EXPECT_EQ(two.Item(1), glm::vec4(0, 1, 0, 1));
  // An index past the end gives a zero colour instead of failing.
  EXPECT_EQ(two.Item(5), glm::vec4(0));
}

}  // namespace
