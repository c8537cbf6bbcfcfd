// The kit's own review object over the review stand-in: the start makes it
// from its template and fetches the review information; RequestReview
// launches the flow; refusals are logged with their code.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/Tidewell.h"
#include "game/services/TwInAppReviewObject.h"
#include "game/services/TwResources.h"
#include "sdk/CallLog.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::Tidewell;
using game::TidewellSDK::TwInAppReviewObject;

class InAppReviewTest : public kittest::KitFixture {};

TEST_F(InAppReviewTest, TheStartMakesTheReviewObjectAndRequestReviewLaunchesTheFlow) {
  StartKit();
  UntilReady();
  Frames(5);
  EXPECT_FALSE(logs_.Contains("No template", engine::LogLevel::Error));
  // The test never creates this object, so finding it shows that the kit's start did.
  auto* review = engine::FindObjectOfType<TwInAppReviewObject>();
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(Count("review", "requestReviewFlow"), 1u);
  EXPECT_TRUE(review->HasReviewInfo());

  Tidewell::RequestReview();
  EXPECT_EQ(Count("review", "launchReviewFlow"), 1u);
  // The launch is logged at once but its completion only arrives some frames later, so frames must
  // run before the review information is seen to be used up.
  Frames(5);
  EXPECT_EQ(Count("review", "reviewFlowDone"), 1u);
  EXPECT_FALSE(review->HasReviewInfo()) << "one launch per information";
  EXPECT_TRUE(logs_.Messages(engine::LogLevel::Error).empty());
}

TEST_F(InAppReviewTest, ARefusedInformationRequestIsLoggedWithItsCode) {
  // Set before the start, because the start is what sends the information request.
  config_.review.mode = sdk::ServiceMode::Fail;
  StartKit();
  UntilReady();
  Frames(5);
  EXPECT_TRUE(logs_.Contains("ErrorRequestingFlow", engine::LogLevel::Error));
  Tidewell::RequestReview();
  // The refused request left no information behind, so asking for a review launches nothing.
  EXPECT_EQ(Count("review", "launchReviewFlow"), 0u) << "nothing to launch with";
}

TEST_F(InAppReviewTest, AnAnswerAfterTheObjectIsGoneIsDropped) {
  Install();
  auto* review = engine::GameObject::Create("review")->AddComponent<TwInAppReviewObject>();
  review->Initialize();
  // Destroyed while the answer is still on its way. The count below proves the answer did arrive,
  // so the empty error log is not just the result of a silent service.
  engine::Destroy(&review->gameObject());
  Frames(5);
  EXPECT_EQ(Count("review", "reviewInfo"), 1u) << "the service answered";
  EXPECT_TRUE(logs_.Messages(engine::LogLevel::Error).empty());
}

}  // namespace
