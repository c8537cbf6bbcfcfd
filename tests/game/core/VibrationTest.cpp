/*
 * Replaces the vibration device with a recorder that turns each request into a line of text, then
 * checks which lines the static Vibration calls leave behind. The recorder doesn't own the list it
 * writes to: the fixture does, so the list has to outlive the device. The tests cover the mapping
 * from kinds to requests, the player's setting, and what happens once the recorder is taken away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/IVibrationDevice.h"
#include "game/core/Vibration.h"

using namespace game;

namespace {

struct Calls {
  std::vector<std::string> made;
};

class RecordingVibrationDevice : public IVibrationDevice {
 public:
  explicit RecordingVibrationDevice(Calls* calls) : calls_(calls) {}
  void Vibrate(int64_t ms) override { calls_->made.push_back("pulse " + std::to_string(ms)); }
  // Joins the steps and the repeat with blanks, so {20, 20} with -1 reads "pattern 20 20 repeat
  // -1".
  void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
    std::string s = "pattern";
    for (int64_t p : pattern) s += " " + std::to_string(p);
    calls_->made.push_back(s + " repeat " + std::to_string(repeat));
  }
  void Cancel() override { calls_->made.push_back("cancel"); }
  bool HasVibrator() const override { return true; }
  void VibrateDefault() override { calls_->made.push_back("default"); }

 private:
  Calls* calls_;
};

class VibrationTest : public ::testing::Test {
 protected:
  // Runs after both members are built, so the list and the context already exist when the device
  // is set.
  VibrationTest() { Vibration::SetDevice(std::make_unique<RecordingVibrationDevice>(&calls)); }
  Calls calls;
  // Holds the device, which records into `calls`: destroyed first.
  GameContext context;
};

TEST_F(VibrationTest, EachKindMapsToItsRequest) {
  Vibration::Vibrate(Vib::Success);
  Vibration::Vibrate(Vib::Warning);
  Vibration::Vibrate(Vib::Error);
  Vibration::Vibrate(Vib::Light);
  Vibration::Vibrate(Vib::Medium);
  Vibration::Vibrate(Vib::Heavy);
  Vibration::Vibrate(static_cast<Vib>(42));
  // Seven calls, six entries: the value 42 makes no request at all.
  EXPECT_EQ(calls.made, (std::vector<std::string>{
                            "pattern 20 20 repeat -1", "pattern 10 10 repeat -1",
                            "pattern 20 20 20 repeat -1", "pulse 10", "pulse 15", "pulse 20"}));
}

TEST_F(VibrationTest, WithTheSettingOffNothingReachesTheDevice) {
  GameManager::SetVibrationOn(false);
  Vibration::Vibrate(Vib::Heavy);
  EXPECT_TRUE(calls.made.empty());
  Vibration::Vibrate(int64_t{30});  // the raw pulse does not ask the setting
  EXPECT_EQ(calls.made, std::vector<std::string>{"pulse 30"});
}

TEST_F(VibrationTest, TheDesktopDeviceOnlyLogs) {
  // Drops the recorder, so the list staying empty shows that the request went elsewhere.
  Vibration::SetDevice(nullptr);
  Vibration::Vibrate(Vib::Light);  // creates the desktop device on first use
  EXPECT_TRUE(calls.made.empty());
}

}  // namespace
