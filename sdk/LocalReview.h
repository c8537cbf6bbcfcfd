#pragma once
// The review stand-in: the information request answers with information
// (fill), with ErrorRequestingFlow (fail) or never (unready); a launch with
// information ends without an error, with anything else ErrorLaunchingFlow.
#include "sdk/IReview.h"

namespace sdk {

class CallLog;
class ServicePump;
struct ServicesConfig;

class LocalReview final : public IReview {
 public:
  LocalReview(const ServicesConfig& config, CallLog& log, ServicePump& pump)
      : config_(config), log_(log), pump_(pump) {}

  void RequestReviewFlow(
      std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> answer) override;
  void LaunchReviewFlow(const ReviewInfo& info,
                        std::function<void(ReviewErrorCode)> answer) override;

 private:
  const ServicesConfig& config_;
  CallLog& log_;
  ServicePump& pump_;
  int nextInfo_ = 1;
};

}  // namespace sdk
