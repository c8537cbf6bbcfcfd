#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/IAdMediation.h"
#include "sdk/IAnalytics.h"
#include "sdk/IAttribution.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/IGamingServices.h"
#include "sdk/ISecondAnalytics.h"
#include "sdk/ISocial.h"
#include "sdk/LocalAttribution.h"
#include "sdk/ServicePump.h"
#include "sdk/Services.h"

namespace {

using sdk::ServiceMode;

class LocalServicesTest : public ::testing::Test {
 protected:
  // Fields of config_ have to be set before this call. Once installed, the tests make their
  // changes through services_->config() instead.
  sdk::Services& Install() {
    config_.answerDelay = sdk::AnswerDelay::Frames(1);
    return *(services_ = &sdk::Services::Install(engine_, config_));
  }
  engine::Engine engine_{engine::EngineConfig{1.0 / 60.0}};
  sdk::ServicesConfig config_;
  sdk::Services* services_ = nullptr;
};

TEST_F(LocalServicesTest, ThePumpDeliversAfterFramesOrSecondsInPostOrder) {
  Install();
  std::vector<std::string> got;
  sdk::ServicePump& pump = services_->pump();
  // Posted first but due last: at 1/60 s a frame, half a second is 30 frames.
  pump.Post(sdk::AnswerDelay::Seconds(0.5), [&] { got.push_back("half second"); });
  pump.Post(sdk::AnswerDelay::Frames(3), [&] { got.push_back("three frames"); });
  pump.Post(sdk::AnswerDelay::Seconds(0), [&] {
    got.push_back("next frame");
    // Posted from inside a delivery, so it has to wait for the next frame even with no delay.
    // Otherwise an answer that posts another could keep a single frame busy without end.
    pump.Post(sdk::AnswerDelay::Seconds(0), [&] { got.push_back("posted while delivering"); });
  });
  EXPECT_TRUE(got.empty());
  engine_.Tick();
  EXPECT_EQ(got, (std::vector<std::string>{"next frame"}));
  engine_.Tick();
  EXPECT_EQ(got.back(), "posted while delivering");
  engine_.RunFrames(1);
  EXPECT_EQ(got.back(), "three frames");
  // Two ticks and one frame have passed, so this brings the count to 29, one short of the half
  // second.
  engine_.RunFrames(26);
  EXPECT_EQ(got.size(), 3u);
  engine_.RunFrames(1);  // frame 30: 0.5 s
  EXPECT_EQ(got.back(), "half second");
}

// The last field is the value expected for the "challenge" key, either the configured "variant" or
// the "control" that the caller passes as its default.
struct RemoteCase {
  ServiceMode mode;
  bool offline;
  bool ready;
  const char* challenge;
};

class AnalyticsRemoteTest : public LocalServicesTest,
                            public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(AnalyticsRemoteTest, TheRemoteConfigurationBecomesReadyAsTheModeSays) {
  const RemoteCase c = GetParam();
  config_.analytics.mode = c.mode;
  config_.offline = c.offline;
  config_.analytics.remote["challenge"] = "variant";
  sdk::IAnalytics& analytics = Install().analytics();
  analytics.Initialize();
  // The answer is at least a frame away, so nothing is ready straight after the call, in whichever
  // mode.
  EXPECT_FALSE(analytics.IsRemoteConfigsReady());
  engine_.RunFrames(60);
  EXPECT_EQ(analytics.IsRemoteConfigsReady(), c.ready);
  EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("challenge", "control"), c.challenge);
  EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("missing", "dflt"), "dflt");
}

// Ready does not mean that values were fetched: the Fail row becomes ready and still hands back
// the caller's default. Unready and offline never become ready within the 60 frames.
INSTANTIATE_TEST_SUITE_P(Table, AnalyticsRemoteTest,
                         ::testing::Values(RemoteCase{ServiceMode::Fill, false, true, "variant"},
                                           RemoteCase{ServiceMode::Fail, false, true, "control"},
                                           RemoteCase{ServiceMode::Unready, false, false,
                                                      "control"},
                                           RemoteCase{ServiceMode::Fill, true, false, "control"}));

TEST_F(LocalServicesTest, TimersLeaveOutTheirPauses) {
  sdk::IAnalytics& analytics = Install().analytics();
  analytics.StartTimer("rv");
  engine_.RunFrames(60);
  analytics.PauseTimer("rv");
  engine_.RunFrames(120);
  analytics.ResumeTimer("rv");
  engine_.RunFrames(30);
  // 60 + 30 running frames are 1.5 s, reported as 1500 ms. The 120 frames in between, 2 s, fall
  // into the pause and are left out.
  EXPECT_EQ(analytics.StopTimer("rv"), 1500);
  EXPECT_EQ(analytics.StopTimer("never started"), 0);
}

// The state is checked twice, right after the call and again after 30 frames, because a start that
// will succeed passes through Initializing first.
struct CoreCase {
  ServiceMode mode;
  sdk::GamingServicesState atOnce;
  sdk::GamingServicesState after;
  bool answered;
  bool error;
};

class GamingServicesTest : public LocalServicesTest,
                           public ::testing::WithParamInterface<CoreCase> {};

TEST_P(GamingServicesTest, TheCoreStartsAsTheModeSays) {
  const CoreCase c = GetParam();
  config_.gamingServices.mode = c.mode;
  sdk::IGamingServices& core = Install().gamingServices();
  bool answered = false;
  std::optional<std::string> error;
  // An empty optional reports success. The separate answered flag is needed because error is also
  // empty when the callback never ran, as in the Unready case.
  core.InitializeAsync({"production"}, [&](std::optional<std::string> e) {
    answered = true;
    error = e;
  });
  EXPECT_EQ(core.State(), c.atOnce);
  EXPECT_FALSE(answered);
  engine_.RunFrames(30);
  EXPECT_EQ(core.State(), c.after);
  EXPECT_EQ(answered, c.answered);
  EXPECT_EQ(error.has_value(), c.error);
}

using State = sdk::GamingServicesState;
// Just the Fill row enters Initializing. Fail stays Uninitialized from the first moment and says
// so later through its error, whereas Unready gives no answer at all.
INSTANTIATE_TEST_SUITE_P(Table, GamingServicesTest,
                         ::testing::Values(CoreCase{ServiceMode::Fill, State::Initializing,
                                                    State::Initialized, true, false},
                                           CoreCase{ServiceMode::Fail, State::Uninitialized,
                                                    State::Uninitialized, true, true},
                                           CoreCase{ServiceMode::Unready, State::Uninitialized,
                                                    State::Uninitialized, false, false}));

TEST_F(LocalServicesTest, SecondAnalyticsAndSocialAnswerAsTheirModesSay) {
  for (ServiceMode mode : {ServiceMode::Fill, ServiceMode::Fail, ServiceMode::Unready}) {
    config_.secondAnalytics.mode = mode;
    config_.social.mode = mode;
    // Installed again for each mode, after the modes are set. The results are declared inside the
    // loop, so an answer from one mode can't pass for one from the next.
    Install();
    std::optional<sdk::DependencyStatus> status;
    services_->secondAnalytics().CheckAndFixDependenciesAsync(
        [&](sdk::DependencyStatus s) { status = s; });
    bool socialDone = false;
    // The callback means finished and not successful: it runs for Fail too, and IsInitialized
    // tells the two apart.
    services_->social().Init([&] { socialDone = true; }, nullptr);
    engine_.RunFrames(5);
    const char* m = sdk::ToString(mode).data();
    EXPECT_EQ(status.has_value(), mode != ServiceMode::Unready) << m;
    if (status) {
      EXPECT_EQ(*status == sdk::DependencyStatus::Available, mode == ServiceMode::Fill) << m;
    }
    EXPECT_EQ(services_->secondAnalytics().GetDefaultApp(), mode == ServiceMode::Fill) << m;
    EXPECT_EQ(socialDone, mode != ServiceMode::Unready) << m;
    EXPECT_EQ(services_->social().IsInitialized(), mode == ServiceMode::Fill) << m;
  }
}

TEST_F(LocalServicesTest, AttributionCachesImpressionsUntilItConnects) {
  config_.offline = true;
  Install();
  sdk::IAttributionInstance* instance = services_->attribution().GetInstance("key");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(services_->attribution().GetInstance(""), nullptr);
  // Caching and the subscription are set up before any impression is raised; one raised earlier
  // would not be counted.
  instance->SetEventCachingEnabled(true);
  instance->SubscribeToMediationImpressions();
  instance->Connect();
  engine_.RunFrames(2);
  // Raised directly on the events with no ad shown. One comes from rewarded and one from the
  // banner, so both formats must be subscribed to reach 2.
  services_->ads().rewarded.revenuePaid.Raise("rv", sdk::AdInfo{});
  services_->ads().banner.revenuePaid.Raise("b", sdk::AdInfo{});
  EXPECT_EQ(services_->localAttribution().cachedEvents(), 2);

  // Back online, but the cached impressions wait for a successful Connect. The call log shows both
  // being sent, and the cache is then empty.
  services_->config().offline = false;
  instance->Connect();
  engine_.RunFrames(2);
  EXPECT_TRUE(services_->localAttribution().connected());
  EXPECT_EQ(services_->calls().Last("attribution", "connected")->args["sentCached"], 2);
  EXPECT_EQ(services_->localAttribution().cachedEvents(), 0);
}

TEST_F(LocalServicesTest, TheDeviceAnswersFromTheConfigAndCanFail) {
  config_.device.country = "BR";
  config_.device.timeZone = "America/Manaus";
  config_.device.dpi = 480;
  Install();
  sdk::IDeviceInfo& device = services_->device();
  EXPECT_EQ(device.CountryCode().value, "BR");
  EXPECT_EQ(device.TimeZoneId().value, "America/Manaus");
  EXPECT_EQ(device.ScreenDpi(), 480.0f);
  // Follows from the offline flag, which is not set yet; the same query gives NotReachable once it
  // is.
  EXPECT_EQ(device.Reachability(), sdk::NetworkReachability::ReachableViaLocalAreaNetwork);

  services_->config().offline = true;
  // Read at query time, so the device object fetched earlier starts failing without a new install.
  services_->config().device.failReads = true;
  EXPECT_EQ(device.Reachability(), sdk::NetworkReachability::NotReachable);
  EXPECT_FALSE(device.CountryCode().ok);
  EXPECT_FALSE(device.TimeZoneId().ok);
  // This query returns a plain string with no ok flag, and it goes on answering with the
  // configured zone while the other reads fail.
  EXPECT_EQ(device.RuntimeTimeZoneId(), "America/Manaus");
}

}  // namespace
