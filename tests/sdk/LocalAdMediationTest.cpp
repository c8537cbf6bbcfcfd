/*
 * Drives the local ad service through an engine with fixed 1/60 s frames and compares the order of
 * its events with an expected trace. The fixture installs the services and subscribes handlers
 * that append a word per event and collect the revenue. Tests then initialise, load and show,
 * running frames between the steps because answers arrive in later frames and not inside the call.
 * A table covers the service modes, and single tests cover showing, revenue and banners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/IAdMediation.h"
#include "sdk/Services.h"

namespace {

class LocalAdMediationTest : public ::testing::Test {
 protected:
  // Sets a one-frame answer delay and half a second on screen, then lets the test's function
  // override any of it. The handlers are attached afresh on each call, because the events belong
  // to the services just installed. Detach lets the subscriptions outlive the handles returned
  // here.
  sdk::Services& Install(std::function<void(sdk::ServicesConfig&)> configure = {}) {
    sdk::ServicesConfig config;
    config.answerDelay = sdk::AnswerDelay::Frames(1);
    config.ads.showSeconds = 0.5;
    if (configure) configure(config);
    services_ = &sdk::Services::Install(engine_, config);
    ads().sdkInitialized.Subscribe([this] { trace_.push_back("initialized"); }).Detach();
    auto& rv = ads().rewarded;
    rv.loaded
        .Subscribe([this](const std::string&, const sdk::AdInfo&) { trace_.push_back("loaded"); })
        .Detach();
    rv.loadFailed
        .Subscribe([this](const std::string&, const sdk::AdError& e) {
          trace_.push_back("loadFailed " + std::string(sdk::ToString(e.code)));
        })
        .Detach();
    rv.displayed
        .Subscribe(
            [this](const std::string&, const sdk::AdInfo&) { trace_.push_back("displayed"); })
        .Detach();
    rv.displayFailed
        .Subscribe([this](const std::string&, const sdk::AdError&, const sdk::AdInfo&) {
          trace_.push_back("displayFailed");
        })
        .Detach();
    rv.revenuePaid
        .Subscribe([this](const std::string&, const sdk::AdInfo& info) {
          revenue_.push_back(info.revenue);
          trace_.push_back("revenuePaid");
        })
        .Detach();
    rv.receivedReward
        .Subscribe([this](const std::string&, const sdk::AdReward&, const sdk::AdInfo&) {
          trace_.push_back("reward");
        })
        .Detach();
    rv.hidden
        .Subscribe([this](const std::string&, const sdk::AdInfo& info) {
          trace_.push_back("hidden " + info.placement);
        })
        .Detach();
    return *services_;
  }
  sdk::IAdMediation& ads() { return services_->ads(); }
  // Loading comes after the start has been answered, otherwise it would fail as not initialised.
  // Two frames per step cover the one-frame answer delay.
  void StartAndLoad() {
    ads().InitializeSdk();
    engine_.RunFrames(2);
    ads().LoadRewardedAd("rv");
    engine_.RunFrames(2);
  }

  engine::Engine engine_{engine::EngineConfig{1.0 / 60.0}};
  sdk::Services* services_ = nullptr;
  std::vector<std::string> trace_;
  std::vector<double> revenue_;
};

// An empty configure keeps the fixture's defaults. The trace is compared whole, so an extra event
// or a different order fails the case.
struct ModeCase {
  const char* name;
  std::function<void(sdk::ServicesConfig&)> configure;
  std::vector<std::string> trace;
  bool ready;
};

class MediationModeTest : public LocalAdMediationTest,
                          public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MediationModeTest, StartAndLoadAnswerAsTheModeSays) {
  Install(GetParam().configure);
  StartAndLoad();
  EXPECT_EQ(trace_, GetParam().trace);
  EXPECT_EQ(ads().IsRewardedAdReady("rv"), GetParam().ready);
}

// The modes fail at different points: Unready never reports its start, so the load fails as not
// initialised, while Fail and Offline do start and then find no ad or no network.
INSTANTIATE_TEST_SUITE_P(
    Table, MediationModeTest,
    ::testing::Values(ModeCase{"Fill", {}, {"initialized", "loaded"}, true},
                      ModeCase{"Fail",
                               [](sdk::ServicesConfig& c) { c.ads.mode = sdk::ServiceMode::Fail; },
                               {"initialized", "loadFailed NoFill"},
                               false},
                      ModeCase{
                          "Unready",
                          [](sdk::ServicesConfig& c) { c.ads.mode = sdk::ServiceMode::Unready; },
                          {"loadFailed SdkNotInitialized"},
                          false},
                      ModeCase{"Offline",
                               [](sdk::ServicesConfig& c) { c.offline = true; },
                               {"initialized", "loadFailed NoNetwork"},
                               false}),
    [](const ::testing::TestParamInfo<ModeCase>& p) { return p.param.name; });

TEST_F(LocalAdMediationTest, NothingIsAnsweredInsideTheCall) {
  Install();
  ads().InitializeSdk();
  // Even a start that will succeed stays invisible until a frame has run, so callers can't count
  // on the state right after the call.
  EXPECT_FALSE(ads().IsInitialized());
  EXPECT_TRUE(trace_.empty());
}

TEST_F(LocalAdMediationTest, AShownRewardedAdPaysThenRewardsThenCloses) {
  Install();
  StartAndLoad();
  trace_.clear();
  ads().ShowRewardedAd("rv", "SKIP_BUTTON_RV");
  // Showing uses up the loaded ad at once, before the displayed event arrives.
  EXPECT_FALSE(ads().IsRewardedAdReady("rv"));
  engine_.RunFrames(2);
  EXPECT_EQ(trace_, (std::vector<std::string>{"displayed", "revenuePaid"}));
  // At 1/60 s a frame, 0.5 s on screen is 30 frames. The reward has to come before the hidden
  // event, which carries the placement given to the show call.
  engine_.RunFrames(30);  // 0.5 s on screen
  EXPECT_EQ(trace_, (std::vector<std::string>{"displayed", "revenuePaid", "reward",
                                              "hidden SKIP_BUTTON_RV"}));
  // Checked before the amount is read, and it also proves that a single showing pays once.
  ASSERT_EQ(revenue_.size(), 1u);
  EXPECT_GT(revenue_[0], 0.001);
  EXPECT_LT(revenue_[0], 0.05);
}

TEST_F(LocalAdMediationTest, ShowingWithoutALoadedAdFailsToDisplay) {
  Install();
  // Initialised but never loaded, so the failure comes from the missing ad and not from the start.
  ads().InitializeSdk();
  engine_.RunFrames(2);
  ads().ShowRewardedAd("rv", "p");
  engine_.RunFrames(2);
  EXPECT_EQ(trace_, (std::vector<std::string>{"initialized", "displayFailed"}));
}

TEST_F(LocalAdMediationTest, RevenueIsDeterministicUnderTheSeed) {
  // Installs anew with the given seed and collects the revenue of three showings. The first ad
  // comes from StartAndLoad, and each showing is followed by a load because it uses up its ad. 40
  // frames cover the 30 on screen and the answers around them.
  auto revenues = [this](uint64_t seed) {
    revenue_.clear();
    Install([seed](sdk::ServicesConfig& c) { c.seed = seed; });
    StartAndLoad();
    for (int i = 0; i < 3; ++i) {
      ads().ShowRewardedAd("rv", "p");
      engine_.RunFrames(40);
      ads().LoadRewardedAd("rv");
      engine_.RunFrames(2);
    }
    return revenue_;
  };
  std::vector<double> a = revenues(7), b = revenues(7), c = revenues(8);
  // Without the size check two empty lists would compare equal and prove nothing.
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(LocalAdMediationTest, ABannerPaysOnceForEachShowing) {
  Install();
  size_t paid = 0;
  ads()
      .banner.revenuePaid.Subscribe([&](const std::string&, const sdk::AdInfo&) { ++paid; })
      .Detach();
  ads().InitializeSdk();
  engine_.RunFrames(2);
  ads().CreateBanner("b", sdk::AdViewPosition::BottomCenter);
  // The request is made before the banner is ready, and the payment is expected once it is.
  ads().ShowBanner("b");  // before it has loaded
  engine_.RunFrames(4);
  // Creating and showing the same banner again while it is already up must not count as a new
  // showing, so paid stays at 1.
  ads().CreateBanner("b", sdk::AdViewPosition::BottomCenter);
  ads().ShowBanner("b");
  engine_.RunFrames(4);
  EXPECT_EQ(paid, 1u);
  // Hiding ends the showing, so the next ShowBanner starts a second one and pays again.
  ads().HideBanner("b");
  ads().ShowBanner("b");
  engine_.RunFrames(4);
  EXPECT_EQ(paid, 2u);
}

}  // namespace
