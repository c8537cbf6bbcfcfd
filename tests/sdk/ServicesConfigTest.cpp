/*
 * Checks how service settings get from JSON text into a ServicesConfig, and how overrides are laid
 * over one. Most tests hand text to the fixture, which writes it to a temporary file, loads that
 * file and captures the log, so both the resulting values and the messages about bad input are
 * checked. The overrides test needs no file: it fills a config by hand and applies
 * ServiceOverrides to it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/ServicesConfig.h"
#include "tests/support/TestSupport.h"

namespace {

using sdk::ServiceMode;
using sdk::ServicesConfig;

class ServicesConfigTest : public ::testing::Test {
 protected:
  ServicesConfig Load(const std::string& text) {
    testsupport::WriteFile(file_, text);
    return ServicesConfig::Load(file_);
  }
  testsupport::TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file_ = dir_ / "services.json";
  engine::LogCapture logs_;
};

TEST_F(ServicesConfigTest, ReadsEveryKey) {
  // Where another test shows a default, the value here differs from it (seed 42 against 1, offline
  // true against false), so a key that was skipped would show.
  ServicesConfig c = Load(R"({
    "seed": 42, "offline": true, "answerDelay": {"frames": 3},
    "ads": {"mode": "fail", "rewardedOutcome": "skip", "showSeconds": 4, "consent": false,
            "country": "DE"},
    "analytics": {"mode": "unready", "remote": {"challenge": "variant", "level": 7}},
    "secondAnalytics": {"mode": "fail"}, "attribution": {"mode": "unready"},
    "social": {"mode": "fail"}, "gamingServices": {"mode": "unready"},
    "device": {"country": "BR", "timeZone": "America/Manaus", "dpi": 0, "network": "carrier",
               "platform": "ios", "failReads": true}
  })");
  EXPECT_EQ(c.seed, 42u);
  EXPECT_TRUE(c.offline);
  EXPECT_EQ(c.answerDelay.frames, 3);
  EXPECT_EQ(c.ads.mode, ServiceMode::Fail);
  EXPECT_EQ(c.ads.rewardedOutcome, sdk::RewardedOutcome::Skip);
  EXPECT_EQ(c.ads.showSeconds, 4.0);
  EXPECT_FALSE(c.ads.consent);
  EXPECT_EQ(c.ads.country, "DE");
  EXPECT_EQ(c.analytics.mode, ServiceMode::Unready);
  EXPECT_EQ(c.analytics.remote.at("challenge"), "variant");
  // Remote values are held as strings, so the number 7 in the file becomes "7".
  EXPECT_EQ(c.analytics.remote.at("level"), "7");
  EXPECT_EQ(c.secondAnalytics.mode, ServiceMode::Fail);
  EXPECT_EQ(c.attribution.mode, ServiceMode::Unready);
  EXPECT_EQ(c.social.mode, ServiceMode::Fail);
  EXPECT_EQ(c.gamingServices.mode, ServiceMode::Unready);
  EXPECT_EQ(c.device.country, "BR");
  EXPECT_EQ(c.device.timeZone, "America/Manaus");
  EXPECT_EQ(c.device.dpi, 0.0f);
  EXPECT_EQ(c.device.network, sdk::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(c.device.platform, sdk::DevicePlatform::IOS);
  EXPECT_TRUE(c.device.failReads);
  EXPECT_TRUE(logs_.Messages(engine::LogLevel::Warn).empty());
}

TEST_F(ServicesConfigTest, AMissingFileGivesTheDefaultsQuietly) {
  ServicesConfig c = ServicesConfig::Load(dir_ / "none.json");
  EXPECT_EQ(c.ads.mode, ServiceMode::Fill);
  EXPECT_FALSE(c.offline);
  EXPECT_TRUE(logs_.Messages(engine::LogLevel::Warn).empty());
}

TEST_F(ServicesConfigTest, ADamagedFileGivesTheDefaultsWithAnErrorNamingIt) {
  // In turn: an object cut off before its closing braces, valid JSON that is not an object, and an
  // empty file. The first already holds a "fail" mode, so getting Fill shows that nothing from the
  // readable part is kept.
  for (const char* text : {"{\"ads\": {\"mode\": \"fail\"", "[1, 2]", ""}) {
    logs_.Clear();
    ServicesConfig c = Load(text);
    EXPECT_EQ(c.ads.mode, ServiceMode::Fill) << text;
    auto errors = logs_.Messages(engine::LogLevel::Error);
    // Stops here on a wrong count, since errors[0] below needs an element.
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
  }
}

TEST_F(ServicesConfigTest, AWrongValueKeepsItsDefaultAndTheRestIsRead) {
  ServicesConfig c = Load(R"({"ads": {"mode": "sometimes", "consent": false},
                             "answerDelay": {"seconds": -1}, "seed": "seven"})");
  EXPECT_EQ(c.ads.mode, ServiceMode::Fill);
  // False although its neighbour "mode" was rejected: one bad value does not drop the rest of its
  // object.
  EXPECT_FALSE(c.ads.consent);
  EXPECT_EQ(c.answerDelay.seconds, 0.1);
  EXPECT_EQ(c.seed, 1u);
  EXPECT_TRUE(logs_.Contains("\"ads.mode\" must be one of \"fill\", \"fail\", \"unready\"",
                             engine::LogLevel::Error));
  EXPECT_TRUE(logs_.Contains("\"answerDelay.seconds\" must be", engine::LogLevel::Error));
  EXPECT_TRUE(logs_.Contains("\"seed\" must be", engine::LogLevel::Error));
}

TEST_F(ServicesConfigTest, UnknownKeysAreReportedWithTheirPath) {
  ServicesConfig c = Load(R"({"adds": {}, "ads": {"mode": "fail", "colour": 1}})");
  EXPECT_EQ(c.ads.mode, ServiceMode::Fail);
  EXPECT_TRUE(logs_.Contains("unknown key \"adds\" ignored", engine::LogLevel::Warn));
  EXPECT_TRUE(logs_.Contains("unknown key \"ads.colour\" ignored", engine::LogLevel::Warn));
}

TEST(ServiceOverridesTest, FlagsOverrideTheFile) {
  ServicesConfig c;
  c.ads.mode = ServiceMode::Fail;
  // "other" has no override and must survive, so remote values are merged by key, not replaced as
  // a whole.
  c.analytics.remote = {{"challenge", "a"}, {"other", "b"}};
  sdk::ServiceOverrides o;
  o.neverReady = true;
  o.ads = ServiceMode::Fill;  // applied after "never ready"
  o.offline = true;
  // One override feeds both the device's country and the ads' country.
  o.country = "BR";
  o.remote = {{"challenge", "variant"}};
  o.seed = 9;
  o.ApplyTo(c);
  EXPECT_EQ(c.ads.mode, ServiceMode::Fill);
  EXPECT_EQ(c.analytics.mode, ServiceMode::Unready);
  EXPECT_EQ(c.gamingServices.mode, ServiceMode::Unready);
  EXPECT_TRUE(c.offline);
  EXPECT_EQ(c.device.country, "BR");
  EXPECT_EQ(c.ads.country, "BR");
  EXPECT_EQ(c.analytics.remote.at("challenge"), "variant");
  EXPECT_EQ(c.analytics.remote.at("other"), "b");
  EXPECT_EQ(c.seed, 9u);
}

}  // namespace
