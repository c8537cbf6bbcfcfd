#pragma once
// What the kit object needs of the review object that its template
// "TwInAppReviewObject" carries: the object fetches the store's review
// information when initialised and launches the review flow on request.
namespace game::TidewellSDK {

class ITwInAppReviewObject {
 public:
  virtual ~ITwInAppReviewObject() = default;
  virtual void Initialize() = 0;
  virtual void LaunchReview() = 0;
};

}  // namespace game::TidewellSDK
