#pragma once
// The store's in-app review flow: a manager asks for the review information,
// then launches the flow with it. Both answer later, on the main thread.
#include <functional>
#include <optional>
#include <string_view>

namespace sdk {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };
std::string_view ToString(ReviewErrorCode code);

// The information that one launch of the flow needs.
struct ReviewInfo {
  int id = 0;
};

class IReview {
 public:
  virtual ~IReview() = default;
  // Answers with the information, or with no information and an error code.
  virtual void RequestReviewFlow(
      std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> answer) = 0;
  // Answers NoError when the flow has ended, else the error.
  virtual void LaunchReviewFlow(const ReviewInfo& info,
                                std::function<void(ReviewErrorCode)> answer) = 0;
};

}  // namespace sdk
