#pragma once
// The game's only way to ask for a rewarded video. It checks the connection
// and whether a video is ready before it asks the kit, and answers every
// request exactly once with a TideRVResult: NoInternet and NotAvailable at
// once, inside the call; Success or Fail later, when the video ends.
#include <functional>
#include <string>

#include "game/services/TideRVResult.h"

namespace game {

class TideWrapper {
 public:
  TideWrapper() = delete;

  using Callback = std::function<void(TideRVResult)>;

  // The callback may be empty: the request is made all the same.
  static void ShowRewardedVideo(const std::string& placement, Callback callback);
  // True unless the device reports the network as not reachable.
  static bool IsInternetAvailable();
};

}  // namespace game
