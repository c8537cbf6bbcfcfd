/*
 * Fetches the review information from the store service and later launches the review with it,
 * each as a routine that polls a shared result once a frame. The request must have succeeded
 * before a launch does anything.
 */
#include "game/services/AndroidReviewHandler.h"

#include <memory>

#include "sdk/Services.h"

namespace game {

void AndroidReviewHandler::RequestReviewFlow() {
  StartRoutine(RequestReviewFlowRoutine());
}

engine::Routine AndroidReviewHandler::RequestReviewFlowRoutine() {
  // Cleared first, so a repeated request blocks launching until its own answer arrives.
  ready_ = false;
  requested_ = true;
  sdk::Services* services = sdk::Services::Current();
  reviewManager = services ? &services->review() : nullptr;
  if (!reviewManager) co_return;
  // The answer lands in a box the routine owns with the service's callback,
  // so an answer after the handler is gone touches nothing of it.
  struct Answer {
    bool done = false;
    std::optional<sdk::ReviewInfo> info;
    sdk::ReviewErrorCode code = sdk::ReviewErrorCode::NoError;
  };
  auto answer = std::make_shared<Answer>();
  reviewManager->RequestReviewFlow(
      [answer](std::optional<sdk::ReviewInfo> info, sdk::ReviewErrorCode code) {
        answer->done = true;
        answer->info = info;
        answer->code = code;
      });
  while (!answer->done) co_await engine::NextFrame{};
  // An answer without an error but also without information counts as a refusal.
  if (answer->code != sdk::ReviewErrorCode::NoError || !answer->info) co_return;
  reviewInfo = answer->info;
  ready_ = true;
}

engine::Routine AndroidReviewHandler::LaunchReviewRoutine() {
  if (!ready_ || !reviewManager || !reviewInfo) co_return;
  auto done = std::make_shared<bool>(false);
  reviewManager->LaunchReviewFlow(*reviewInfo, [done](sdk::ReviewErrorCode) { *done = true; });
  while (!*done) co_await engine::NextFrame{};
  // The information serves one launch; a later call ends at the guard above until a new request
  // succeeds.
  reviewInfo.reset();
}

}  // namespace game
