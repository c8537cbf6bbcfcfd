/*
 * Turns the ad enums into text by a plain switch for each, returning views of string literals, so
 * the result stays valid for the whole run.
 */
#include "sdk/AdTypes.h"

namespace sdk {

std::string_view ToString(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::Unspecified:
      return "Unspecified";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NoNetwork:
      return "NoNetwork";
    case AdErrorCode::SdkNotInitialized:
      return "SdkNotInitialized";
    case AdErrorCode::AdNotReady:
      return "AdNotReady";
    case AdErrorCode::DisplayFailed:
      return "DisplayFailed";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "Unspecified";
}

std::string_view ToString(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopCenter:
      return "top_center";
    case AdViewPosition::Centered:
      return "centered";
    case AdViewPosition::BottomCenter:
      return "bottom_center";
  }
  // Such a value reads as centred here.
  return "centered";
}

std::string_view ToString(RewardedOutcome outcome) {
  switch (outcome) {
    case RewardedOutcome::Complete:
      return "complete";
    case RewardedOutcome::Skip:
      return "skip";
    case RewardedOutcome::DisplayFail:
      return "display_fail";
  }
  // Same fallback idea: an unlisted value reads as a completed ad.
  return "complete";
}

}  // namespace sdk
