/*
 * Puts the connection check and the readiness check in front of Tidewell::ShowRewardedVideo and
 * turns its bool answer into a TideRVResult.
 */
#include "game/services/TideWrapper.h"

#include <utility>

#include "game/services/Tidewell.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/Services.h"

namespace game {

const char* ToString(TideRVResult result) {
  switch (result) {
    case TideRVResult::Success:
      return "Success";
    case TideRVResult::Fail:
      return "Fail";
    case TideRVResult::NoInternet:
      return "NoInternet";
    case TideRVResult::NotAvailable:
      return "NotAvailable";
  }
  return "Unknown";
}

bool TideWrapper::IsInternetAvailable() {
  sdk::Services* services = sdk::Services::Current();
  // With no services object there is nothing to ask, so the network counts as available.
  if (!services) return true;
  return services->device().Reachability() != sdk::NetworkReachability::NotReachable;
}

void TideWrapper::ShowRewardedVideo(const std::string& placement, Callback callback) {
  // Holds the parameter by reference, so it may be used only before the callback is moved into the
  // lambda below.
  auto answer = [&callback](TideRVResult result) {
    if (callback) callback(result);
  };
  if (!IsInternetAvailable()) {
    answer(TideRVResult::NoInternet);
    return;
  }
  if (!Tidewell::IsRewardedAdReady()) {
    answer(TideRVResult::NotAvailable);
    return;
  }
  Tidewell::ShowRewardedVideo(placement, [callback = std::move(callback)](bool rewarded) {
    if (callback) callback(rewarded ? TideRVResult::Success : TideRVResult::Fail);
  });
}

}  // namespace game
