#pragma once
// The kit's keys in the key-value store.
namespace game::TidewellSDK {

struct TwConstants {
  static constexpr const char* AdWatchCount = "TwAdWatchCount";  // int
  static constexpr const char* CVRevenue = "TwCVRevenue";        // float
};

}  // namespace game::TidewellSDK
