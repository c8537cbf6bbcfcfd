#pragma once
// The values the ad-mediation service hands to its callbacks.
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace sdk {

enum class AdErrorCode {
  Unspecified,
  NoFill,
  NoNetwork,
  SdkNotInitialized,
  AdNotReady,
  DisplayFailed,
};
std::string_view ToString(AdErrorCode code);

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "REWARDED", "INTER", "BANNER", "MREC"
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  double revenue = 0.0;  // US dollars; -1 while unknown
};

struct AdReward {
  std::string label;
  int amount = 0;
};

enum class AdViewPosition { TopCenter, Centered, BottomCenter };
std::string_view ToString(AdViewPosition position);

struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct AdColor {
  float r = 0, g = 0, b = 0, a = 0;
};

// Every callback a format can raise; a format raises only those it has
// (rewarded ads alone grant rewards, banners and MRECs alone expand).
struct AdFormatEvents {
  engine::Event<const std::string&, const AdInfo&> loaded;
  engine::Event<const std::string&, const AdError&> loadFailed;
  engine::Event<const std::string&, const AdInfo&> displayed;
  engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
  engine::Event<const std::string&, const AdInfo&> clicked;
  engine::Event<const std::string&, const AdInfo&> hidden;
  engine::Event<const std::string&, const AdReward&, const AdInfo&> receivedReward;
  engine::Event<const std::string&, const AdInfo&> revenuePaid;
  engine::Event<const std::string&, const AdInfo&> expanded;
  engine::Event<const std::string&, const AdInfo&> collapsed;
};

// What a shown rewarded ad does in the local stand-in.
enum class RewardedOutcome {
  Complete,     // watched to the end: reward, then hidden
  Skip,         // closed early: hidden without a reward
  DisplayFail,  // fails to display
};
std::string_view ToString(RewardedOutcome outcome);

}  // namespace sdk
