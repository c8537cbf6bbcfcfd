/*
 * Checks the kit's ad handling against simulated ad services: the result a rewarded video gives
 * its caller, the retry of failed loads, and the counting and reporting of paid impressions. Tests
 * set up the services' behaviour, start the kit, ask for ads, and run frames so that answers
 * arrive. They then compare the callback results, the stored totals and the record of service
 * calls. Settings in config_ must be made before the services exist; after that, changes go
 * through services_->config().
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/services/TwAdHandler.h"
#include "game/services/TwConstants.h"
#include "sdk/IAdMediation.h"
#include "sdk/ServicePump.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::Tidewell;
using game::TidewellSDK::TwAdHandler;
using game::TidewellSDK::TwConstants;

class AdHandlerTest : public kittest::KitFixture {
 protected:
  // Starts the kit with whatever config_ holds at this moment, so a test changes config_ before
  // calling it.
  void Ready() {
    StartKit();
    UntilReady();
    Frames(5);  // first loads answered
  }
  // Every value the kit's rewarded callback received.
  std::vector<bool> results_;
  // Keeps each value instead of just the last, so a callback that ran twice for one video would
  // show as an extra element.
  game::TwRewardedAdCallback Record() {
    return [this](bool success) { results_.push_back(success); };
  }
};

// One way the ad service can behave, with the outcome the kit must give for it.
struct RewardedCase {
  const char* name;
  std::function<void(sdk::ServicesConfig&)> configure;
  std::optional<bool> result;  // nullopt: the callback is never called
  bool shown;                  // the ad was asked to show
  size_t paidImpressions;
};

class RewardedOutcomeTest : public AdHandlerTest,
                            public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcomeTest, EveryServiceAnswerGivesOneKitResult) {
  const RewardedCase& c = GetParam();
  config_.ads.showSeconds = 1.0;
  c.configure(config_);
  Ready();
  // The start has already made loads, so the reload after a video can be seen only as a rise above
  // this count.
  const size_t loadsBefore = Count("ads", "loadRewardedAd");

  Tidewell::ShowRewardedVideo("LEVEL_FAIL_EXTRA_MOVE", Record());
  EXPECT_TRUE(results_.empty()) << "answered inside the call";
  // Two seconds of frames, enough for the one-second video and the answers after it.
  Frames(120);

  if (c.result) {
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], *c.result);
  } else {
    EXPECT_TRUE(results_.empty());
  }
  EXPECT_EQ(Count("ads", "showRewardedAd"), c.shown ? 1u : 0u);
  // Holds for the unanswered cases too: the request is dropped, not kept to be answered by a later
  // video.
  EXPECT_FALSE(TwAdHandler::HasPendingRewardedCallback());
  // The stored count follows paid impressions, not rewards: a video closed early still counts 1,
  // while one that failed to display counts 0.
  EXPECT_EQ(store_->GetInt(TwConstants::AdWatchCount), static_cast<int>(c.paidImpressions));
  // A shown video, watched or not, is replaced by a new load.
  if (c.shown) {
    EXPECT_GT(Count("ads", "loadRewardedAd"), loadsBefore);
  }
}

// The values after the configure step are the result, whether a show was asked for, and the paid
// impressions. Each row's name becomes part of the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedOutcomeTest,
    ::testing::Values(
        RewardedCase{"WatchedToTheReward", [](sdk::ServicesConfig&) {}, true, true, 1},
        RewardedCase{
            "ClosedBeforeTheReward",
            [](sdk::ServicesConfig& c) { c.ads.rewardedOutcome = sdk::RewardedOutcome::Skip; },
            false, true, 1},
        RewardedCase{"FailedToDisplay",
                     [](sdk::ServicesConfig& c) {
                       c.ads.rewardedOutcome = sdk::RewardedOutcome::DisplayFail;
                     },
                     false, true, 0},
        RewardedCase{"NoFill", [](sdk::ServicesConfig& c) { c.ads.mode = sdk::ServiceMode::Fail; },
                     std::nullopt, false, 0},
        RewardedCase{"Offline", [](sdk::ServicesConfig& c) { c.offline = true; }, std::nullopt,
                     false, 0},
        RewardedCase{"MediationNeverInitialised",
                     [](sdk::ServicesConfig& c) { c.ads.mode = sdk::ServiceMode::Unready; },
                     std::nullopt, false, 0}),
    [](const ::testing::TestParamInfo<RewardedCase>& p) { return p.param.name; });

TEST_F(AdHandlerTest, AWatchedVideoIsReportedWithItsPlacementAndDuration) {
  config_.ads.showSeconds = 2.0;
  Ready();
  ASSERT_TRUE(Tidewell::IsRewardedAdReady());
  Tidewell::ShowRewardedVideo("SKIP_BUTTON_RV", Record());
  Frames(200);
  ASSERT_EQ(results_, std::vector<bool>{true});
  EXPECT_EQ(Tidewell::AdHandler()->currentRewardedAdPlacement(), "SKIP_BUTTON_RV");
  EXPECT_EQ(calls().Last("analytics", "startTimer")->args["name"], "SKIP_BUTTON_RV");
  const sdk::CallRecord* show = calls().Last("analytics", "ad");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->args["action"], "show");
  EXPECT_EQ(show->args["type"], "rewarded_video");
  EXPECT_EQ(show->args["placement"], "SKIP_BUTTON_RV");
  EXPECT_EQ(show->args["network"], "LocalNetwork");
  // The tolerance of 20 ms is a little more than one frame at 60 frames a second.
  EXPECT_NEAR(show->args["durationMs"].get<double>(), 2000.0, 20.0);
  // The reward arrives before the video is hidden, so the handler has to carry it over until the
  // close.
  ExpectInOrder({"ads.rewardedDisplayed", "ads.rewardedReceivedReward", "ads.rewardedHidden"});
}

// Unlike a kit that has started but has no video, which leaves the callback uncalled, a kit not
// yet started answers false inside the call. No frame is run here for that reason.
TEST_F(AdHandlerTest, BeforeTheKitStartsARewardedVideoAnswersFalseAtOnce) {
  Install();
  EXPECT_FALSE(Tidewell::IsRewardedAdReady());
  Tidewell::ShowRewardedVideo("LEVEL_FAIL_EXTRA_MOVE", Record());
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_EQ(Count("ads", "showRewardedAd"), 0u);
}

// Gaps between a failed load and the next load of the same format.
std::vector<double> RetryGaps(const sdk::CallLog& log, const std::string& failed,
                              const std::string& load) {
  std::vector<double> gaps;
  // A negative time means that no failure is waiting for its retry. It is set back after each
  // match, so the first load and loads after a success add no gap: a failure at 1 s and a load at
  // 3 s give 2.
  double failedAt = -1.0;
  for (const auto& r : log.Records()) {
    if (r.service != "ads") continue;
    if (r.name == failed) failedAt = r.t;
    if (r.name == load && failedAt >= 0.0) {
      gaps.push_back(r.t - failedAt);
      failedAt = -1.0;
    }
  }
  return gaps;
}

// Compares just the leading gaps, as retries may go on beyond the expected ones. Each may be off
// by one and a half frames.
void ExpectGaps(const std::vector<double>& gaps, const std::vector<double>& expected) {
  ASSERT_GE(gaps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(gaps[i], expected[i], 1.5 / 60.0) << "retry " << i + 1;
}

TEST_F(AdHandlerTest, FailedLoadsAreRetriedWithBackOffAndASuccessRestartsTheSeries) {
  config_.ads.mode = sdk::ServiceMode::Fail;
  Ready();
  // The waits add up to 190 s, which leaves 10 s for the answers; an eighth wait of 64 s would end
  // after this run.
  Frames(60 * 200);  // 2+4+8+16+32+64+64 s and the answers
  const std::vector<double> backOff{2, 4, 8, 16, 32, 64, 64};
  ExpectGaps(RetryGaps(calls(), "rewardedLoadFailed", "loadRewardedAd"), backOff);
  ExpectGaps(RetryGaps(calls(), "interstitialLoadFailed", "loadInterstitial"), backOff);
  TwAdHandler* handler = Tidewell::AdHandler();
  // The attempt count goes on rising after the wait has reached its ceiling of 64 s.
  EXPECT_GE(handler->rewardedVideoRetryAttempt(), 7);

  services_->config().ads.mode = sdk::ServiceMode::Fill;
  // Longer than the longest wait of 64 s, so a retry must fall inside it, succeed and reset the
  // count.
  Frames(60 * 70);
  EXPECT_EQ(handler->rewardedVideoRetryAttempt(), 0);
  ASSERT_TRUE(Tidewell::IsRewardedAdReady());

  // The shown video fails, its reload fails, and the next try is 2 s later again.
  services_->config().ads.mode = sdk::ServiceMode::Fail;
  // Removes the earlier failures, so the first gap found belongs to the new series.
  calls().Clear();
  Tidewell::ShowRewardedVideo("SKIP_BUTTON_RV", Record());
  Frames(60 * 5);
  // A video was loaded before the service began to fail, so the show is attempted and answered
  // with false.
  EXPECT_EQ(results_, std::vector<bool>{false});
  ExpectGaps(RetryGaps(calls(), "rewardedLoadFailed", "loadRewardedAd"), {2});
}

TEST_F(AdHandlerTest, EveryPaidImpressionCountsOnceWithItsRevenue) {
  Ready();
  TwAdHandler* handler = Tidewell::AdHandler();
  EXPECT_FALSE(Tidewell::IsMRecLoaded());
  // The start does not load this format, so the test asks for it before showing it.
  handler->LoadMRecAd();
  Frames(5);
  EXPECT_TRUE(Tidewell::IsMRecLoaded());

  Tidewell::ShowBanner();
  Tidewell::ShowRewardedVideo("SKIP_BUTTON_RV", Record());
  Tidewell::ShowInterstitial("inter", nullptr);
  Tidewell::ShowMRecAd();
  Frames(200);

  // The expected sum is built from the service's own paid records and in float, the type in which
  // the total is stored.
  float expected = 0.0f;
  int paid = 0;
  for (const auto& r : calls().Records()) {
    if (r.service == "ads" && r.name.ends_with("RevenuePaid")) {
      expected += static_cast<float>(r.args["revenue"].get<double>());
      ++paid;
    }
  }
  EXPECT_EQ(paid, 4);
  EXPECT_EQ(store_->GetInt(TwConstants::AdWatchCount), 4);
  EXPECT_FLOAT_EQ(store_->GetFloat(TwConstants::CVRevenue), expected);
  EXPECT_FLOAT_EQ(Tidewell::GetRevenue(), expected);
  // Rules out a pass in which the amounts are equal merely because all are zero.
  EXPECT_GT(expected, 0.0f);
}

TEST_F(AdHandlerTest, ConversionValuesFromRevenueUseSinglePrecision) {
  Install();
  // The rows fit steps of 0.05, with ties going to the even number: 0.125 is 2.5 steps and gives
  // 2, 0.175 is 3.5 and gives 4, 0.225 is 4.5 and gives 4. In double precision 0.175f / 0.05 falls
  // just below 3.5 and would give 3. Results stay within 0 and 63, so 10.0, which is 200 steps,
  // gives 63.
  const std::vector<std::pair<float, int>> table{{0.0f, 0},   {0.024f, 0}, {0.026f, 1},
                                                 {0.125f, 2}, {0.175f, 4}, {0.225f, 4},
                                                 {3.1f, 62},  {10.0f, 63}, {-1.0f, 0}};
  for (auto [revenue, value] : table) {
    store_->SetFloat(TwConstants::CVRevenue, revenue);
    EXPECT_EQ(Tidewell::GetConversionValue(), value) << "revenue " << revenue;
  }
}

TEST_F(AdHandlerTest, AdConversionValuesFromTheImpressionCount) {
  Install();
  // The rows sit on both sides of each band's edge: 10 still gives 1 and 11 gives 2, while 300
  // gives 6 and 301 gives 7.
  const std::vector<std::pair<int, int>> table{{0, 0},   {1, 1},   {10, 1},  {11, 2}, {20, 2},
                                               {21, 3},  {60, 3},  {61, 4},  {85, 4}, {86, 5},
                                               {200, 5}, {201, 6}, {300, 6}, {301, 7}};
  for (auto [count, value] : table) {
    store_->SetInt(TwConstants::AdWatchCount, count);
    EXPECT_EQ(TwAdHandler::GetAdConversionValue(), value) << "count " << count;
  }
}

TEST_F(AdHandlerTest, BannerHeightAndMrecSizeGuardAScreenDensityOfZero) {
  EXPECT_EQ(Tidewell::GetBannerAdHeight(), 150.0f);  // kit not started
  struct Case {
    float dpi, banner, mrecW, mrecH;
  };
  // The rectangle scales with dpi / 160: at 320 it is 300 x 2 by 250 x 2. A density of 0 gives the
  // unscaled size, and the banner height stays 50 throughout.
  for (Case c : {Case{320, 50, 600, 500}, Case{160, 50, 300, 250}, Case{0, 50, 300, 250}}) {
    config_.device.dpi = c.dpi;
    // True on the first pass only, which starts the kit; later passes change the density of the
    // running services.
    if (!services_) {
      Ready();
    } else {
      services_->config().device.dpi = c.dpi;
    }
    EXPECT_FLOAT_EQ(Tidewell::GetBannerAdHeight(), c.banner) << "dpi " << c.dpi;
    auto [w, h] = Tidewell::GetMrecAdSize();
    EXPECT_FLOAT_EQ(w, c.mrecW) << "dpi " << c.dpi;
    EXPECT_FLOAT_EQ(h, c.mrecH) << "dpi " << c.dpi;
  }
  EXPECT_TRUE(logs_.Contains("TW--> screen dpi: 0"));
  EXPECT_TRUE(logs_.Contains("TW--> adaptive banner height: "));
  EXPECT_TRUE(logs_.Contains("mrec size x: 300 mrec size Y: 250"));
}

TEST_F(AdHandlerTest, PaidImpressionsReachTheSecondAnalyticsAndAttribution) {
  Ready();
  Tidewell::ShowRewardedVideo("SKIP_BUTTON_RV", Record());
  Frames(200);
  const sdk::CallRecord* paid = calls().Last("ads", "rewardedRevenuePaid");
  ASSERT_NE(paid, nullptr);
  const sdk::CallRecord* event = calls().Last("secondAnalytics", "logEvent");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->args["name"], "ad_impression");
  const auto& p = event->args["parameters"];
  std::vector<std::string> keys;
  for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
  // The expected names are not in alphabetical order, so this also checks the order in which the
  // parameters were added.
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                            "value", "currency", "country"}));
  EXPECT_EQ(p["ad_platform"], "LocalMediation");
  EXPECT_EQ(p["ad_source"], "LocalNetwork");
  EXPECT_EQ(p["ad_unit_name"], "rv-unit");
  EXPECT_EQ(p["ad_format"], "REWARDED");
  // Compared with the amount in the mediation's own record, so the test does not depend on a fixed
  // price.
  EXPECT_EQ(p["value"], paid->args["revenue"]);
  EXPECT_EQ(p["currency"], "USD");
  EXPECT_EQ(p["country"], "US");
  EXPECT_EQ(Count("attribution", "adRevenue"), 1u);
  EXPECT_EQ(Count("analytics", "adImpression"), 1u);
}

TEST_F(AdHandlerTest, PausingPausesTheAdTimers) {
  Ready();
  engine_.SetPaused(true);
  // No frame runs between pausing and resuming, so the timers must be handled inside SetPaused
  // itself.
  engine_.SetPaused(false);
  std::vector<std::string> paused;
  for (const auto& r : calls().Records())
    if (r.name == "pauseTimer") paused.push_back(r.args["name"]);
  // Names must match to the letter, including the capital S. Both timers are paused although no ad
  // is showing.
  EXPECT_EQ(paused, (std::vector<std::string>{"Rewarded", "InterStitial"}));
  EXPECT_EQ(Count("analytics", "resumeTimer"), 2u);
}

}  // namespace
