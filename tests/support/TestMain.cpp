#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read logs through LogCapture; keep the console to real problems.
  engine::log::SetLevel(engine::LogLevel::Off);
  return RUN_ALL_TESTS();
}
