/*
 * Plays the two steps of a review prompt: a request yields a numbered ReviewInfo, and a launch
 * takes it back and reports how the flow ended. Both answers come through the pump after the same
 * delay.
 */
#include "sdk/LocalReview.h"

#include "sdk/CallLog.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "review";

}  // namespace

std::string_view ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  return "NoError";
}

void LocalReview::RequestReviewFlow(
    std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> answer) {
  log_.Call(kService, "requestReviewFlow");
  if (config_.review.mode == ServiceMode::Unready) return;
  // Ids count up from 1, which keeps them above the zero that a launch rejects. A request that
  // later fails uses one up too.
  const int id = nextInfo_++;
  pump_.Post(config_.answerDelay, [this, id, answer] {
    // The mode is read again here, so a change during the delay decides the answer.
    if (config_.review.mode == ServiceMode::Fill) {
      log_.Event(kService, "reviewInfo", {{"info", id}});
      if (answer) answer(ReviewInfo{id}, ReviewErrorCode::NoError);
    } else {
      const ReviewErrorCode code = ReviewErrorCode::ErrorRequestingFlow;
      log_.Event(kService, "reviewInfoError", {{"error", std::string(ToString(code))}});
      if (answer) answer(std::nullopt, code);
    }
  });
}

void LocalReview::LaunchReviewFlow(const ReviewInfo& info,
                                   std::function<void(ReviewErrorCode)> answer) {
  log_.Call(kService, "launchReviewFlow", {{"info", info.id}});
  // Judged by the id alone: 1 passes, 0 or -1 gives the launch error, and the configured mode is
  // not consulted.
  const ReviewErrorCode code =
      info.id > 0 ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow;
  pump_.Post(config_.answerDelay, [this, code, answer] {
    log_.Event(kService, "reviewFlowDone", {{"error", std::string(ToString(code))}});
    if (answer) answer(code);
  });
}

}  // namespace sdk
