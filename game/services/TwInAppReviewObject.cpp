/*
 * Works in two steps: Initialize obtains the review information, and LaunchReview uses it up.
 */
#include "game/services/TwInAppReviewObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {

void TwInAppReviewObject::Initialize() {
  sdk::Services* services = sdk::Services::Current();
  _reviewManager = services ? &services->review() : nullptr;
  if (!_reviewManager) return;
  // Set before the request, so that an immediate answer can clear it.
  requesting_ = true;
  engine::Ref<TwInAppReviewObject> self(this);
  _reviewManager->RequestReviewFlow(
      [self](std::optional<sdk::ReviewInfo> info, sdk::ReviewErrorCode code) {
        TwInAppReviewObject* object = self.get();
        if (!object) return;
        object->requesting_ = false;
        // An answer without information counts as refused even if the code reports no error.
        if (code != sdk::ReviewErrorCode::NoError || !info) {
          engine::log::Error("TW-> In-app review: the review information was refused: {}",
                             sdk::ToString(code));
          return;
        }
        object->_playReviewInfo = info;
      });
}

void TwInAppReviewObject::LaunchReview() {
  // Does nothing until the information has arrived, or while a launch is still running.
  if (!_reviewManager || !_playReviewInfo || launching_) return;
  launching_ = true;
  engine::Ref<TwInAppReviewObject> self(this);
  _reviewManager->LaunchReviewFlow(*_playReviewInfo, [self](sdk::ReviewErrorCode code) {
    TwInAppReviewObject* object = self.get();
    if (!object) return;
    object->launching_ = false;
    // Dropped whether the flow succeeded or failed, so another launch needs a new Initialize
    // first.
    object->_playReviewInfo.reset();
    if (code != sdk::ReviewErrorCode::NoError)
      engine::log::Error("TW-> In-app review: the review flow failed: {}", sdk::ToString(code));
  });
}

}  // namespace game::TidewellSDK
