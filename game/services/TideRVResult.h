#pragma once
// The one answer of every rewarded-video request.
namespace game {

enum class TideRVResult : int {
  Success = 0,      // shown, reward earned
  Fail = 1,         // shown (or failed to show) without the reward
  NoInternet = 2,   // no connection; nothing was requested
  NotAvailable = 3  // no video ready; nothing was requested
};

const char* ToString(TideRVResult result);

}  // namespace game
