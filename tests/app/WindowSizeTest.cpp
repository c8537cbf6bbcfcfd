#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/WindowSize.h"

namespace {

struct DisplayCase {
  int usableWidth, usableHeight;
  int width, height;
};

class PortraitWindowSizeTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(PortraitWindowSizeTest, FitsTheDisplayAtNineBySixteen) {
  const DisplayCase c = GetParam();
  const engine::WindowSize size = app::PortraitWindowSize(c.usableWidth, c.usableHeight);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
  EXPECT_EQ(size.width * 16, size.height * 9);
  if (c.usableWidth >= 9 && c.usableHeight >= 18) {
    EXPECT_LE(size.width, c.usableWidth);
    EXPECT_LE(size.height, c.usableHeight * 9 / 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortraitWindowSizeTest,
    ::testing::Values(DisplayCase{1024, 768, 387, 688},     // the old 960 did not fit
                      DisplayCase{1024, 728, 360, 640},     // 768 less a task bar
                      DisplayCase{1920, 1080, 540, 960},    // the usual size where it fits
                      DisplayCase{1920, 1040, 522, 928},    // 1080 less a task bar
                      DisplayCase{1080, 1920, 972, 1728},   // a portrait display
                      DisplayCase{800, 600, 297, 528},      //
                      DisplayCase{3840, 2160, 1089, 1936},  //
                      DisplayCase{400, 2000, 396, 704},     // narrow: the width bounds it
                      DisplayCase{8, 8, 9, 16},             // never nothing
                      DisplayCase{0, 0, 540, 960},          // the system could not say
                      DisplayCase{-1, 900, 540, 960}),
    [](const ::testing::TestParamInfo<DisplayCase>& p) {
      const DisplayCase& c = p.param;
      return std::to_string(p.index) + "_" + (c.usableWidth < 0 ? "minus" : "") +
             std::to_string(std::abs(c.usableWidth)) + "x" + std::to_string(c.usableHeight);
    });

}  // namespace
