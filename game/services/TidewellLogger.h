#pragma once
// The kit's own debug channel; silent in this build.
#include <string_view>

namespace game::TidewellSDK {

struct TidewellLogger {
  static void DebugLog(std::string_view) {}
};

}  // namespace game::TidewellSDK
