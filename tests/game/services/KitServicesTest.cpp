/*
 * Drives the kit through its own calls and reads the outcome from the call log, the captured log
 * lines and the key-value store. Each test changes the configuration first, because the services
 * are installed with it, and then either installs them alone or starts the kit and ticks to
 * readiness. A few further frames give answers that do not hold up readiness time to arrive. The
 * tests cover level progression, the cached country rule, consent for the second analytics,
 * tracking authorisation, and the reactions to a pause or a covering overlay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/services/CountryCode.h"
#include "sdk/LocalSocial.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::Tidewell;
using game::TidewellSDK::CountryCode;

class KitServicesTest : public kittest::KitFixture {
 protected:
  // Flattens the progression events to "status id" in record order, so that one comparison checks
  // content and sequence together.
  std::vector<std::string> Progression() {
    std::vector<std::string> out;
    for (const auto& r : calls().Records())
      if (r.service == "analytics" && r.name == "progression")
        out.push_back(r.args["status"].get<std::string>() + " " + r.args["id"].get<std::string>());
    return out;
  }
};

TEST_F(KitServicesTest, LevelProgressionIsPrecededByLevelZeroOncePerInstallation) {
  // Installing without starting gives the test a call log to read while the kit is down; calls()
  // goes through services_, which is null until then.
  Install();
  Tidewell::NotifyLevelStarted(1);
  EXPECT_TRUE(Progression().empty()) << "sent before the kit was started";

  StartKit();
  Tidewell::NotifyLevelStarted(1);
  // Starting level 1 again is reported again, but level zero is not: its start and completion went
  // out before the first level start.
  Tidewell::NotifyLevelStarted(1);
  Tidewell::NotifyLevelCompleted(1000);
  Tidewell::NotifyLevelFailed(7);
  // Numbers are padded to at least three digits: 7 becomes level_007, while 1000 keeps its four.
  EXPECT_EQ(Progression(),
            (std::vector<std::string>{"start level_000", "complete level_000", "start level_001",
                                      "start level_001", "complete level_1000", "fail level_007"}));
  EXPECT_EQ(store_->GetInt("LevelZero"), 1);
}

TEST_F(KitServicesTest, ACountryRuleThatCannotReadTheDeviceFallsBackAndCachesTheFallback) {
  config_.device.failReads = true;
  config_.device.timeZone = "America/Manaus";  // what the runtime reports
  Install();
  // The fallback country is US, so the answer true rests on the time zone, America/Manaus.
  EXPECT_TRUE(CountryCode::IsInNoAttributionCountries());
  EXPECT_TRUE(CountryCode::IsInNoAttributionCountries());
  EXPECT_EQ(CountryCode::GetCountryCode(), "US");
  EXPECT_EQ(CountryCode::GetTimeZone(), "America/Manaus");
  // Four questions were put to CountryCode, yet each error is logged once and the country read
  // once: the fallback is cached like a real answer.
  EXPECT_EQ(logs_.Count("Error retrieving Android country code: the locale cannot be read"), 1u);
  EXPECT_EQ(logs_.Count("Error retrieving Android time zone: the time zone cannot be read"), 1u);
  EXPECT_EQ(Count("device", "getCountry"), 1u);
  // The default of -1 tells a rule that was never stored from one stored as 0.
  EXPECT_EQ(store_->GetInt(CountryCode::kRuleKey, -1), 1);
}

// The mode and the consent are inputs; consentSet is the expected outcome, true when the
// dependencies resolve and consent was given.
struct ConsentCase {
  sdk::ServiceMode mode;
  bool consent;
  bool consentSet;
};

class SecondAnalyticsTest : public kittest::KitFixture,
                            public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(SecondAnalyticsTest, ConsentFollowsTheMediationConsentOnceDependenciesResolve) {
  const ConsentCase c = GetParam();
  config_.secondAnalytics.mode = c.mode;
  config_.ads.consent = c.consent;
  StartKit();
  UntilReady();
  Frames(5);
  // The default app is fetched once the dependencies resolve, even if consent was refused; refusal
  // shows as no setConsent call at all, not as a denied value.
  EXPECT_EQ(Count("secondAnalytics", "getDefaultApp"), c.mode == sdk::ServiceMode::Fill ? 1u : 0u);
  EXPECT_EQ(Count("secondAnalytics", "setConsent"), c.consentSet ? 1u : 0u);
  EXPECT_EQ(Count("secondAnalytics", "setAnalyticsCollectionEnabled"), c.consentSet ? 1u : 0u);
  if (c.consentSet) {
    const auto& args = calls().Last("secondAnalytics", "setConsent")->args;
    // The size check catches a fifth consent type, which the loop over the four known ones would
    // miss.
    EXPECT_EQ(args.size(), 4u);
    for (const char* type :
         {"analytics_storage", "ad_storage", "ad_personalization", "ad_user_data"})
      EXPECT_EQ(args[type], "granted") << type;
  }
  // Comparing with the mode checks both directions: the error must also be absent for Fill and for
  // Unready, which gives no answer.
  EXPECT_EQ(logs_.Contains("TW--> Could not resolve all second analytics dependencies: "
                           "UnavailableOther",
                           engine::LogLevel::Error),
            c.mode == sdk::ServiceMode::Fail);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondAnalyticsTest,
                         ::testing::Values(ConsentCase{sdk::ServiceMode::Fill, true, true},
                                           ConsentCase{sdk::ServiceMode::Fill, false, false},
                                           ConsentCase{sdk::ServiceMode::Fail, true, false},
                                           ConsentCase{sdk::ServiceMode::Unready, true, false}));

TEST_F(KitServicesTest, OnIosInANoAttributionPlaceAnalyticsWaitsForTrackingAuthorisation) {
  config_.device.platform = sdk::DevicePlatform::IOS;
  config_.device.country = "BR";
  StartKit();
  UntilReady();
  // Other calls may lie between these; the first occurrence of each name is compared.
  ExpectInOrder({"analytics.requestTrackingAuthorization", "analytics.trackingAuthorization",
                 "analytics.initialize"});
  EXPECT_TRUE(logs_.Contains("TW--> Tracking authorisation: authorized"));
}

TEST_F(KitServicesTest, ElsewhereAnalyticsStartsAtOnce) {
  config_.device.platform = sdk::DevicePlatform::IOS;
  // The fixture's country and zone, US and America/New_York, stay in place, so the platform alone
  // must not trigger the request.
  StartKit();
  UntilReady();
  EXPECT_EQ(Count("analytics", "requestTrackingAuthorization"), 0u);
  EXPECT_EQ(Count("analytics", "initialize"), 1u);
}

TEST_F(KitServicesTest, ReturningFromAPauseReconnectsAttributionAndReactivatesTheSocialApp) {
  StartKit();
  UntilReady();
  Frames(5);
  // The start itself connects and activates, so the test measures the increase from here.
  const size_t connects = Count("attribution", "connect");
  const size_t activations = Count("social", "activateApp");
  engine_.SetPaused(true);
  engine_.SetPaused(false);
  // No frame is ticked after the resume, so both calls must happen inside SetPaused.
  EXPECT_EQ(Count("attribution", "connect"), connects + 1);
  EXPECT_EQ(Count("social", "activateApp"), activations + 1);
}

TEST_F(KitServicesTest, GameTimeStandsStillWhileTheSocialInterfaceCoversTheGame) {
  StartKit();
  UntilReady();
  Frames(5);
  services_->localSocial().SetOverlayShown(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  services_->localSocial().SetOverlayShown(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
