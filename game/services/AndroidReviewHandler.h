#pragma once
// The store's in-app review flow for the review prompt: the review
// information is requested once a run (a refusal leaves the flow not ready
// for the rest of the run), and the flow is launched with it. An answer that
// comes after the handler is gone is dropped.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/IReview.h"

namespace game {

class AndroidReviewHandler : public engine::Component {
 public:
  sdk::IReview* reviewManager = nullptr;
  std::optional<sdk::ReviewInfo> reviewInfo;

  bool IsReviewFlowReady() const { return ready_; }
  bool IsReviewFlowRequested() const { return requested_; }

  void RequestReviewFlow();
  engine::Routine RequestReviewFlowRoutine();
  // Ends at once when the flow is not ready.
  engine::Routine LaunchReviewRoutine();

 private:
  bool ready_ = false;
  bool requested_ = false;
};

}  // namespace game
