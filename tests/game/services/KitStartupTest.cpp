/*
 * Starts the kit under good, slow, failing and offline services and checks the order of its steps,
 * its waiting limit and what it leaves behind. StartKit issues the first calls at once; the
 * remaining steps follow as the engine ticks and answers arrive, until the ready callback adds
 * test.ready to the call log. That log gives the order of events, while the captured log lines
 * show which path was taken. Settings and service modes have to be in place before StartKit. Scene
 * loading, damaged settings and the country rule are tested on the same path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/services/ITwInAppReviewObject.h"
#include "game/services/TidewellObject.h"
#include "game/services/TidewellSettingsAsset.h"
#include "game/services/TwAttributionObject.h"
#include "game/services/TwResources.h"
#include "game/services/TwSocialObject.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::ABTestManager;
using game::Tidewell;
using game::TidewellSDK::TidewellObject;
using game::TidewellSDK::TwResources;

class KitStartupTest : public kittest::KitFixture {};

TEST_F(KitStartupTest, StartsTheServicesInOrderAndReportsReadyOnce) {
  StartKit();
  int secondCallback = 0;
  // This second call comes before any frame has run, so the first start is still under way; it is
  // logged and dropped together with its callback.
  Tidewell::Initialize([&] { ++secondCallback; }, true);
  UntilReady();
  // A repeated ready report would show up in these extra frames, since UntilReady stops at the
  // first one.
  Frames(10);

  // Mediation and the gaming-services core are asked for side by side, in the call.
  auto seq = calls().Sequence();
  // Stops the test if there are fewer than four calls, because begin() + 4 below would then run
  // past the end.
  ASSERT_GE(seq.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(seq.begin(), seq.begin() + 4),
            (std::vector<std::string>{"ads.setSdkKey", "ads.setUserId", "ads.initialize",
                                      "gamingServices.initialize"}));
  EXPECT_EQ(calls().Last("ads", "setUserId")->args["userId"], "USER_ID");
  // The call log keeps a fixed placeholder in place of the key.
  EXPECT_EQ(calls().Last("ads", "setSdkKey")->args["key"], sdk::CallLog::kHidden);
  EXPECT_EQ(calls().Last("gamingServices", "initialize")->args["environment"], "production");
  // Positions are looked up with events included, so answers such as ads.initialized can be
  // ordered among the calls. Entries not named here may stand in between.
  ExpectInOrder({"ads.initialized", "analytics.initialize", "attribution.setAppStore",
                 "attribution.setEventCaching", "attribution.connect",
                 "secondAnalytics.checkAndFixDependencies", "ads.loadInterstitial",
                 "ads.loadRewardedAd", "ads.createBanner", "analytics.remoteConfigsReady",
                 "analytics.getRemoteConfigValue", "analytics.setCustomDimension01",
                 "analytics.setCustomDimension02", "social.init", "test.ready"});

  // One start and one ready callback, the first call's.
  EXPECT_EQ(Count("ads", "initialize"), 1u);
  EXPECT_EQ(readyCount_, 1);
  EXPECT_EQ(secondCallback, 0);
  EXPECT_TRUE(logs_.Contains("TW--> already initialized!"));

  TidewellObject* kit = Tidewell::Instance();
  ASSERT_NE(kit, nullptr);
  EXPECT_FALSE(kit->IsLocked());
  EXPECT_NE(Tidewell::AdHandler(), nullptr);
  EXPECT_NE(kit->SpecialEvents(), nullptr);
  // The frame-rate reporter exists because the fixture's settings switch on both frame-rate
  // reports.
  EXPECT_NE(engine::FindGameObject("TWSpecialEvent"), nullptr);
  EXPECT_TRUE(ABTestManager::MoveCountTest.Value() == "double_move");
  // These texts are matched letter by letter, so a change of spelling in the kit's log has to be
  // repeated here.
  EXPECT_TRUE(logs_.Contains("GSV Initialized"));
  EXPECT_TRUE(logs_.Contains("TW--> GSV before try"));
  EXPECT_TRUE(logs_.Contains("TW--> GSV init Success"));
  EXPECT_TRUE(logs_.Contains("TW--> GSV init asybc try"));
  EXPECT_TRUE(logs_.Contains("TW--> init adHandler "));
  // The late messages share this ending, so its absence shows that no wait ran to its limit.
  EXPECT_FALSE(logs_.Contains("after 10 s"));
}

TEST_F(KitStartupTest, NoLogLineCarriesAnSdkKey) {
  StartKit();
  UntilReady();
  // The two keys come from the fixture's settings and can leak by two routes: the log lines here
  // and the recorded call arguments below.
  for (const auto& m : logs_.Messages()) {
    EXPECT_EQ(m.find("test-mediation-key"), std::string::npos) << m;
    EXPECT_EQ(m.find("test-attribution-key"), std::string::npos) << m;
  }
  for (const auto& r : calls().Records()) {
    // Dumping the whole argument object also covers nested values and argument names.
    std::string args = r.args.dump();
    EXPECT_EQ(args.find("test-mediation-key"), std::string::npos) << args;
    EXPECT_EQ(args.find("test-attribution-key"), std::string::npos) << args;
  }
}

// The country and zone are what the device reports; attribution is whether it is expected to
// start.
struct CountryCase {
  const char* country;
  const char* zone;
  bool attribution;
};

class KitCountryRuleTest : public kittest::KitFixture,
                           public ::testing::WithParamInterface<CountryCase> {};

TEST_P(KitCountryRuleTest, DecidesWhetherAttributionStartsAndChangesNothingElse) {
  const CountryCase c = GetParam();
  config_.device.country = c.country;
  config_.device.timeZone = c.zone;
  StartKit();
  UntilReady();

  // The attribution object is not created at all where the rule forbids it, so callers of
  // Attribution() have to expect null.
  EXPECT_EQ(Tidewell::Attribution() != nullptr, c.attribution);
  EXPECT_EQ(Count("attribution", "setAppStore"), c.attribution ? 1u : 0u);
  EXPECT_EQ(Count("attribution", "connect"), c.attribution ? 1u : 0u);
  ExpectInOrder({"ads.initialized", "analytics.initialize",
                 "secondAnalytics.checkAndFixDependencies", "ads.loadRewardedAd",
                 "analytics.getRemoteConfigValue", "social.init", "test.ready"});
  // Asked twice (analytics start, attribution start), the device read once.
  EXPECT_EQ(Count("device", "getCountry"), 1u);
  EXPECT_EQ(Count("device", "getTimeZone"), 1u);
  // Both questions write these lines, whether the answer came from the device or from the cache,
  // hence two lines beside one read.
  EXPECT_EQ(logs_.Count(std::string("Country ") + c.country), 2u);
  EXPECT_EQ(logs_.Count(std::string("Country Time Zone ") + c.zone), 2u);
  // The stored value has the opposite sense to the column: 1 means no attribution. The default of
  // -1 would reveal that nothing was stored.
  EXPECT_EQ(store_->GetInt("TwNoAttributionCountry", -1), c.attribution ? 0 : 1);
}

// Either value is enough to stop attribution: BR does it with a Lisbon zone, and America/Sao_Paulo
// does it with country PT. The last row shows that the country is compared with its case, since br
// does not count as BR.
INSTANTIATE_TEST_SUITE_P(Table, KitCountryRuleTest,
                         ::testing::Values(CountryCase{"BR", "Europe/Lisbon", false},
                                           CountryCase{"PT", "America/Sao_Paulo", false},
                                           CountryCase{"US", "America/Noronha", false},
                                           CountryCase{"US", "America/New_York", true},
                                           CountryCase{"br", "America/New_York", true}));

// One way for the start to be held up: configure changes the services before they are installed,
// and logs lists the lines that must then appear.
struct BoundCase {
  const char* name;
  std::function<void(sdk::ServicesConfig&)> configure;
  std::vector<std::string> logs;
};

class KitBoundedWaitTest : public kittest::KitFixture,
                           public ::testing::WithParamInterface<BoundCase> {};

TEST_P(KitBoundedWaitTest, GoesOnAfterTenSecondsWithEveryStepInOrder) {
  const BoundCase& c = GetParam();
  c.configure(config_);
  // A remote value that differs from the default makes it visible whether the configuration
  // arrived: ChallengeTest would read variant instead of control.
  config_.analytics.remote["challenge"] = "variant";
  StartKit();

  // At 1/60 s a frame the limit falls on frame 600. After 599 frames the kit must still wait, and
  // by frame 602, at about 10.03 s, it must be ready.
  Frames(599);  // 9.98 s
  EXPECT_EQ(readyCount_, 0);
  Frames(3);
  // Stops the test on failure, because the ready record is dereferenced below.
  ASSERT_EQ(readyCount_, 1);

  const sdk::CallRecord* ready = calls().Last("test", "ready");
  // The small tolerance allows for rounding in a time built from steps of 1/60 s.
  EXPECT_GE(ready->t, 10.0 - 1e-6);
  // ads.initialized is left out because it never comes in the cases where mediation stays unready.
  ExpectInOrder({"analytics.initialize", "secondAnalytics.checkAndFixDependencies",
                 "ads.loadRewardedAd", "analytics.getRemoteConfigValue",
                 "analytics.setCustomDimension01", "analytics.setCustomDimension02", "social.init",
                 "test.ready"});
  // Checks that the listed lines are present; further lines do not fail the test.
  for (const auto& line : c.logs) EXPECT_TRUE(logs_.Contains(line)) << line;
  // The remote value never arrived: the A/B tests are on their defaults.
  EXPECT_EQ(ABTestManager::ChallengeTest.Value(), "control");
  // The default of MoveCountTest is itself a variant, so running on defaults does not put each
  // test in its control group.
  EXPECT_FALSE(ABTestManager::MoveCountTest.IsControlGroup());
  EXPECT_FALSE(Tidewell::Instance()->IsLocked());
}

// The shared words "after 10 s" are what other tests search for to show that no wait ran out.
const char* kMediationLate = "TW--> Ad mediation has not reported initialised after 10 s";
const char* kCoreLate = "TW--> The gaming-services core is still uninitialised after 10 s";
const char* kRemoteLate = "TW--> The remote configuration is not ready after 10 s";

// The ten seconds are shared by the waits, not granted to each: with all services unready three
// late lines appear, yet the kit is ready just after 10 s, not after 30. That is also why unready
// mediation makes the remote configuration late: mediation has used up the time before analytics
// starts.
INSTANTIATE_TEST_SUITE_P(
    Table, KitBoundedWaitTest,
    ::testing::Values(
        BoundCase{"EveryServiceNeverReady",
                  [](sdk::ServicesConfig& c) { c.SetAllModes(sdk::ServiceMode::Unready); },
                  {kMediationLate, kCoreLate, kRemoteLate}},
        BoundCase{"RemoteConfigNeverReady",
                  [](sdk::ServicesConfig& c) { c.analytics.mode = sdk::ServiceMode::Unready; },
                  {kRemoteLate}},
        BoundCase{"GamingServicesFailToStart",
                  [](sdk::ServicesConfig& c) {
                    // The refusal is logged by two lines, and the core is still reported as
                    // uninitialised at the limit.
                    c.gamingServices.mode = sdk::ServiceMode::Fail;
                    c.analytics.mode = sdk::ServiceMode::Unready;
                  },
                  {"TW--> GSV init fail the gaming-services core refused to start",
                   "TW--> GSV init Failed the gaming-services core refused to start", kCoreLate,
                   kRemoteLate}},
        BoundCase{"MediationNeverInitialised",
                  [](sdk::ServicesConfig& c) { c.ads.mode = sdk::ServiceMode::Unready; },
                  {kMediationLate, kRemoteLate}}),
    [](const ::testing::TestParamInfo<BoundCase>& p) { return p.param.name; });

// The remote configuration cannot arrive without a network: the kit does not wait it out.
TEST_F(KitStartupTest, OfflineTheStartGoesOnAtOnceWithTheDefaults) {
  // Has to be set before the start, as the kit decides during it whether waiting for the remote
  // configuration makes sense.
  config_.offline = true;
  config_.analytics.remote["challenge"] = "variant";
  StartKit();

  Frames(30);  // half a second; the stand-ins answer within two frames
  ASSERT_EQ(readyCount_, 1);
  ExpectInOrder({"ads.initialized", "analytics.initialize", "ads.loadRewardedAd",
                 "analytics.getRemoteConfigValue", "social.init", "test.ready"});
  EXPECT_TRUE(logs_.Contains("TW--> No network: the remote configuration cannot arrive",
                             engine::LogLevel::Warn));
  EXPECT_FALSE(logs_.Contains("after 10 s"));
  // The configured variant did not get through, so the start really went on without the remote
  // values.
  EXPECT_EQ(ABTestManager::ChallengeTest.Value(), "control");
  EXPECT_FALSE(Tidewell::Instance()->IsLocked());
}

// Counts the review objects the kit creates and initialises.
class FakeReview : public engine::Component, public game::TidewellSDK::ITwInAppReviewObject {
 public:
  // The counters are static because the kit creates the objects itself and the test holds no
  // pointer to them. They therefore outlive a test and must be reset at its beginning.
  static inline int initialized = 0;
  static inline int launched = 0;
  void Initialize() override { ++initialized; }
  void LaunchReview() override { ++launched; }
};

TEST_F(KitStartupTest, ScenesLoadedAfterReadinessGetNewSocialAndReviewObjects) {
  FakeReview::initialized = FakeReview::launched = 0;
  // The factory runs when the kit asks for the review resource and builds a new object each time,
  // which is what lets the test count them.
  TwResources::Register(TwResources::kInAppReviewObject, [] {
    auto* go = engine::GameObject::Create("review");
    go->AddComponent<FakeReview>();
    return go;
  });
  // The scenes are empty; loading them matters just for the notification it sends to the kit.
  engine_.scenes().Register("Early", 1, [](engine::Scene&) {});
  engine_.scenes().Register("Late", 2, [](engine::Scene&) {});
  config_.analytics.mode = sdk::ServiceMode::Unready;  // keeps the kit locked for 10 s
  StartKit();
  Frames(30);
  engine_.scenes().LoadSceneAsync("Early", engine::LoadSceneMode::Additive);
  Frames(5);
  ASSERT_NE(Tidewell::Instance(), nullptr);
  // Proves that the early scene finished loading during the locked period; otherwise the absent
  // log line below would say nothing.
  EXPECT_TRUE(Tidewell::Instance()->IsLocked());
  EXPECT_FALSE(logs_.Contains("TW-> On Scene Loaded"));
  EXPECT_EQ(Count("social", "init"), 0u);
  EXPECT_EQ(FakeReview::initialized, 0);

  UntilReady();
  // Readiness creates the first pair of objects. The early scene is not made up for, or the counts
  // would be 2.
  EXPECT_EQ(Count("social", "init"), 1u);
  EXPECT_EQ(FakeReview::initialized, 1);

  engine_.scenes().LoadSceneAsync("Late", engine::LoadSceneMode::Additive);
  Frames(3);
  EXPECT_EQ(logs_.Count("TW-> On Scene Loaded"), 1u);
  // One restart belongs to readiness and one to the late scene, while the scene line above appears
  // for the late scene alone.
  EXPECT_EQ(logs_.Count("TW-> Restarting SDK Objects"), 2u);
  // The social object from readiness is still there beside the new one.
  EXPECT_EQ(engine::FindObjectsOfType<game::TidewellSDK::TwSocialObject>().size(), 2u);
  EXPECT_EQ(FakeReview::initialized, 2);

  Tidewell::RequestReview();
  // Two review objects have been initialised by now, but a request launches a single review.
  EXPECT_EQ(FakeReview::launched, 1);
}

TEST_F(KitStartupTest, WithBothFrameRateSwitchesOffNoReporterIsCreated) {
  // Replaces the fixture's settings before the start reads them. The SDK keys are missing too, and
  // the kit still becomes ready.
  WriteSettings(R"({"SubmitFpsCritical": false, "SubmitFpsAverage": false})");
  StartKit();
  UntilReady();
  EXPECT_EQ(engine::FindGameObject("TWSpecialEvent"), nullptr);
  EXPECT_EQ(Tidewell::Instance()->SpecialEvents(), nullptr);
}

TEST_F(KitStartupTest, ADamagedSettingsAssetIsReportedAndTheStartGoesOn) {
  // The text ends after the colon, so it cannot be parsed as JSON.
  WriteSettings("{ \"AdMediationSDKKey\": ");
  StartKit();
  UntilReady();
  EXPECT_TRUE(logs_.Contains("TidewellSettings.json", engine::LogLevel::Error));
  EXPECT_EQ(Count("ads", "initialize"), 1u);
  // Shows the default in use after a failed read: the average report is on unless the settings say
  // otherwise.
  EXPECT_TRUE(Tidewell::Settings().SubmitFpsAverage);
}

TEST_F(KitStartupTest, UnknownKeysOfTheSettingsAssetAreReported) {
  // One unknown name stands at the top level and one inside Android; the nested one is reported
  // with its path.
  WriteSettings(R"({"AdMediationSDKKey": "k", "Androidd": {}, "Android": {"BannerUnit": "x"}})");
  StartKit();
  // No frame is needed, since the settings are read within StartKit.
  EXPECT_TRUE(logs_.Contains("unknown key \"Androidd\"", engine::LogLevel::Warn));
  EXPECT_TRUE(logs_.Contains("unknown key \"Android.BannerUnit\"", engine::LogLevel::Warn));
}

TEST_F(KitStartupTest, TheShippedSettingsAssetReadsCleanly) {
  // An empty root leaves the fixture's temporary folder, so the path leads to the asset that ships
  // with the game.
  TwResources::SetAssetsRoot({});
  auto path = TwResources::PathOf(game::TidewellSDK::TidewellSettingsAsset::kResourcePath);
  auto read = game::TidewellSDK::TidewellSettingsAsset::Read(path);
  // Stops here on an error, because the value is only worth checking after a successful read.
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_FALSE(read.value.Android.RewardedVideoAdUnitId.empty());
  EXPECT_FALSE(read.value.Android.AttributionSDKKey.empty());
  EXPECT_FALSE(logs_.Contains("unknown key"));
}

}  // namespace
