#pragma once
// What a GL test does when it cannot open its window: skip, as on a machine
// without a display, or fail when WG_REQUIRE_GL=1. ./dev test sets it because
// it provides the virtual display: a skip there would hide a broken renderer.
//
//   WG_NEED_GL_WINDOW(window, reason);
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

inline bool GlRequired() {
  const char* v = std::getenv("WG_REQUIRE_GL");
  return v && std::string_view(v) != "" && std::string_view(v) != "0";
}

}  // namespace testsupport

// Returns from the test (or its SetUp) when `window` is null.
#define WG_NEED_GL_WINDOW(window, reason)                                     \
  if (!(window)) {                                                            \
    if (::testsupport::GlRequired())                                          \
      GTEST_FAIL() << "no GL window, and WG_REQUIRE_GL is set: " << (reason); \
    else                                                                      \
      GTEST_SKIP() << "no GL window: " << (reason);                           \
  } else                                                                      \
    static_cast<void>(0)
