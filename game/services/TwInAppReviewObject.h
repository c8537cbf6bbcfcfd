#pragma once
// The kit's review object, the component of the template
// "TwInAppReviewObject": it asks the store's review service for the review
// information when initialised and launches the flow with it on request. An
// answer that comes after the object is gone is dropped.
#include <optional>

#include "engine/core/Component.h"
#include "game/services/ITwInAppReviewObject.h"
#include "sdk/IReview.h"

namespace game::TidewellSDK {

class TwInAppReviewObject : public engine::Component, public ITwInAppReviewObject {
 public:
  void Initialize() override;
  void LaunchReview() override;

  bool HasReviewInfo() const { return _playReviewInfo.has_value(); }
  bool IsRequesting() const { return requesting_; }
  bool IsLaunching() const { return launching_; }

 private:
  sdk::IReview* _reviewManager = nullptr;
  std::optional<sdk::ReviewInfo> _playReviewInfo;
  bool requesting_ = false;
  bool launching_ = false;
};

}  // namespace game::TidewellSDK
