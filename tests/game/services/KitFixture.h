#pragma once
// A fresh engine (fixed 1/60 s frames), an in-memory key-value store, the
// local services and the kit's settings in a temporary assets folder, with
// a fresh run of the kit's and the A/B tests' values for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameContext.h"
#include "game/services/Tidewell.h"
#include "game/services/TwResources.h"
#include "sdk/CallLog.h"
#include "sdk/Services.h"
#include "tests/support/TestSupport.h"

namespace kittest {

inline const char* kSettingsJson = R"({
  "AdMediationSDKKey": "test-mediation-key",
  "SubmitFpsCritical": true, "SubmitFpsAverage": true, "FpsCriticalThreshold": 20,
  "Android": { "AttributionSDKKey": "test-attribution-key", "BannerAdUnitId": "banner-unit",
               "InterstitialAdUnitId": "inter-unit", "RewardedVideoAdUnitId": "rv-unit" }
})";

class KitFixture : public ::testing::Test {
 protected:
  explicit KitFixture(double frameTime = 1.0 / 60.0) : engine_(engine::EngineConfig{frameTime}) {
    store_ = &engine_.AddModule<engine::KeyValueStore>();
    engine::KeyValueStore::SetInstance(store_);
    WriteSettings(kSettingsJson);
    game::TidewellSDK::TwResources::SetAssetsRoot(assets_.path());
    config_.answerDelay = sdk::AnswerDelay::Frames(2);
    config_.device.country = "US";
    config_.device.timeZone = "America/New_York";
  }

  void WriteSettings(const std::string& json) {
    std::filesystem::create_directories(assets_.path() / "Tidewell");
    testsupport::WriteFile(assets_.path() / "Tidewell" / "TidewellSettings.json", json);
  }

  sdk::Services& Install() { return *(services_ = &sdk::Services::Install(engine_, config_)); }

  // Installs the services and starts the kit; the ready callback records a
  // "test.ready" entry in the call log.
  void StartKit() {
    if (!services_) Install();
    game::Tidewell::Initialize(
        [this] {
          ++readyCount_;
          services_->calls().Call("test", "ready");
        },
        false);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick();
  }
  // Ticks until the kit reports ready (at most `limit` frames).
  void UntilReady(int limit = 1200) {
    for (int i = 0; i < limit && readyCount_ == 0; ++i) engine_.Tick();
    ASSERT_EQ(readyCount_, 1) << "the kit never reported ready";
  }

  sdk::CallLog& calls() { return services_->calls(); }
  size_t Count(const char* service, const char* name) { return calls().Count(service, name); }
  // Position of the first record "service.name" in the call sequence (events included).
  long IndexOf(const std::string& name) {
    auto seq = calls().Sequence(true);
    auto it = std::find(seq.begin(), seq.end(), name);
    return it == seq.end() ? -1 : static_cast<long>(it - seq.begin());
  }
  // Checks that each name appears, in this order.
  void ExpectInOrder(const std::vector<std::string>& names) {
    long last = -1;
    for (const auto& n : names) {
      long at = IndexOf(n);
      EXPECT_NE(at, -1) << n << " never happened";
      EXPECT_GT(at, last) << n << " came too early";
      last = std::max(last, at);
    }
  }

  // Made before the engine and destroyed after it, as a boot does.
  game::GameContext context_;
  engine::LogCapture logs_;
  engine::Engine engine_;
  engine::KeyValueStore* store_ = nullptr;
  testsupport::TempDir assets_;
  sdk::ServicesConfig config_;
  sdk::Services* services_ = nullptr;
  int readyCount_ = 0;
};

}  // namespace kittest
