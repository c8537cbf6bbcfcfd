/*
 * Requests rewarded videos through the wrapper and through a button, and checks that each request
 * gets exactly one answer of the right kind. The same table of cases feeds both routes: the kit is
 * started or left out, the services are then changed, and the request is made. Refusals are
 * answered inside the call, while a shown video answers after frames have passed. Smaller tests
 * cover a button without a placement, the connection check and the placement names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/services/RewardedAdButton.h"
#include "game/services/RewardedAdPlacementID.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/SharedUIBuilder.h"
#include "sdk/IDeviceInfo.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::RewardedAdPlacementID;
using game::TideRVResult;
using game::TideWrapper;

struct AnswerCase {
  const char* name;
  // Applied once the kit is ready and has its first video.
  std::function<void(sdk::ServicesConfig&)> configure;
  // When false, the services are installed but the kit is not started, so no video has been
  // loaded.
  bool startKit;
  TideRVResult result;
  bool synchronous;  // answered inside the call
};

class RewardedAdAnswerTest : public kittest::KitFixture,
                             public ::testing::WithParamInterface<AnswerCase> {
 protected:
  void Prepare() {
    const AnswerCase& c = GetParam();
    // A video lasts one second, well inside the 150 frames, or 2.5 s, that the tests wait for an
    // answer.
    config_.ads.showSeconds = 1.0;
    if (c.startKit) {
      StartKit();
      UntilReady();
      // Gives the first video time to load after readiness.
      Frames(5);
    } else {
      Install();
    }
    // Changes the installed services, not the fixture's copy of the settings, and does so last:
    // with the network cut off any earlier there would be no first video to refuse.
    c.configure(services_->config());
  }
};

TEST_P(RewardedAdAnswerTest, TheWrapperAnswersEveryRequestOnceWithItsResult) {
  const AnswerCase& c = GetParam();
  Prepare();
  // The requests are counted as a difference from this value.
  const size_t shownBefore = Count("ads", "showRewardedAd");
  std::vector<TideRVResult> results;
  TideWrapper::ShowRewardedVideo("LEVEL_FAIL_EXTRA_MOVE",
                                 [&](TideRVResult r) { results.push_back(r); });
  // Read before any frame runs, so a result here was delivered inside the call.
  EXPECT_EQ(results.size(), c.synchronous ? 1u : 0u);
  Frames(150);
  // Waiting past the end of the video also catches a second answer to the same request.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], c.result) << game::ToString(results[0]);
  // NoInternet and NotAvailable are decided before the ads service is asked, so no show call may
  // be recorded for them.
  const bool requested = c.result == TideRVResult::Success || c.result == TideRVResult::Fail;
  EXPECT_EQ(Count("ads", "showRewardedAd") - shownBefore, requested ? 1u : 0u);
}

TEST_P(RewardedAdAnswerTest, TheButtonHandsTheAnswerToItsEvents) {
  const AnswerCase& c = GetParam();
  Prepare();
  engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
  auto* root = engine::ui::RectTransform::Of(*canvas);
  // The pop-up has to exist before the press, because the button shows it when there is no
  // connection.
  game::NoInternetUI* offline = game::SharedUIBuilder::BuildNoInternetPopUp(root);
  auto* button = engine::ui::UIFactory::CreateButton("Ad", root, {300, 120}, "Free", {1, 1, 1, 1});
  auto* ad = button->gameObject().AddComponent<game::RewardedAdButton>();
  ad->placementID = RewardedAdPlacementID::LUCKY_WHEEL_RV;
  std::vector<std::string> events;
  ad->callback.AddListener(
      [&](bool ok) { events.push_back(ok ? "callback:true" : "callback:false"); });
  ad->onSuccess.AddListener([&] { events.push_back("success"); });
  ad->onFail.AddListener([&] { events.push_back("fail"); });
  // Lets the new components start before the press.
  Frames(1);

  button->Press();
  Frames(150);
  switch (c.result) {
    case TideRVResult::Success:
      // The general callback comes before the specific event, and listeners may depend on that
      // order.
      EXPECT_EQ(events, (std::vector<std::string>{"callback:true", "success"}));
      break;
    case TideRVResult::NoInternet:
      // Without a connection neither callback nor fail is raised; the pop-up is the whole answer.
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(offline->IsShown());
      break;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      // A skipped video and a missing one look the same to listeners.
      EXPECT_EQ(events, (std::vector<std::string>{"callback:false", "fail"}));
      EXPECT_FALSE(offline->IsShown());
      break;
  }
  if (c.result == TideRVResult::Success || c.result == TideRVResult::Fail) {
    // The placement reaches the ads service as the name of the enum value.
    EXPECT_EQ(calls().Last("ads", "showRewardedAd")->args["placement"], "LUCKY_WHEEL_RV");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewardedAdAnswerTest,
    ::testing::Values(AnswerCase{"WatchedToTheReward", [](sdk::ServicesConfig&) {}, true,
                                 TideRVResult::Success, false},
                      AnswerCase{"ClosedBeforeTheReward",
                                 [](sdk::ServicesConfig& c) {
                                   c.ads.rewardedOutcome = sdk::RewardedOutcome::Skip;
                                 },
                                 true, TideRVResult::Fail, false},
                      AnswerCase{"NoConnection",
                                 [](sdk::ServicesConfig& c) {
                                   c.device.network = sdk::NetworkReachability::NotReachable;
                                 },
                                 true, TideRVResult::NoInternet, true},
                      AnswerCase{"NoVideoReady", [](sdk::ServicesConfig&) {}, false,
                                 TideRVResult::NotAvailable, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& p) { return p.param.name; });

class RewardedAdButtonTest : public kittest::KitFixture {};

// The placement is left at its default. A video is ready by then, so its absence cannot be the
// reason that nothing is shown.
TEST_F(RewardedAdButtonTest, APlacementOfNoneIgnoresClicks) {
  StartKit();
  UntilReady();
  Frames(5);
  engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
  auto* button = engine::ui::UIFactory::CreateButton("Ad", engine::ui::RectTransform::Of(*canvas),
                                                     {300, 120}, "", {1, 1, 1, 1});
  auto* ad = button->gameObject().AddComponent<game::RewardedAdButton>();
  int events = 0;
  ad->callback.AddListener([&](bool) { ++events; });
  button->Press();
  Frames(150);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Count("ads", "showRewardedAd"), 0u);
}

TEST_F(RewardedAdButtonTest, AConnectionOverTheCarrierNetworkCounts) {
  config_.device.network = sdk::NetworkReachability::ReachableViaCarrierDataNetwork;
  Install();
  EXPECT_TRUE(TideWrapper::IsInternetAvailable());
  // The offline switch outweighs the reachability, which still reports the carrier network.
  services_->config().offline = true;
  EXPECT_FALSE(TideWrapper::IsInternetAvailable());
}

// The numbers are checked beside the names because a value inserted into the enum would shift
// those after it.
TEST(RewardedAdPlacement, TheValueNameIsThePlacementText) {
  EXPECT_EQ(game::PlacementName(RewardedAdPlacementID::REFILL_EXTRA_LIFE_RV),
            "REFILL_EXTRA_LIFE_RV");
  EXPECT_EQ(game::PlacementName(RewardedAdPlacementID::SKIN_RV), "SKIN_RV");
  EXPECT_EQ(static_cast<int>(RewardedAdPlacementID::SKIN_RV), 9);
  EXPECT_EQ(game::PlacementName(RewardedAdPlacementID::EXTRA_PAINTBALL_RV), "EXTRA_PAINTBALL_RV");
  EXPECT_EQ(static_cast<int>(RewardedAdPlacementID::EXTRA_PAINTBALL_RV), 1);
}

}  // namespace
