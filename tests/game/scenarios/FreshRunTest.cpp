// Two runs of the game in one process: whatever the first run changes in the
// values the static accessors hand out, the second starts where the first
// started, with no reset call between them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/IVibrationDevice.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/Vibration.h"
#include "game/puzzle/IChallengeModes.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormAssets.h"
#include "game/screens/ResultScreenSeams.h"
#include "game/services/TwResources.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

// A table of rows pairs a reader, which turns one piece of process-wide state into text, with a
// change to that state. While the first harness lives, each row is read, changed and read again;
// after it is destroyed, a second harness boots and the same readers must give the stored texts.
// The rows share one process and nothing undoes a change, so later rows run on top of earlier
// ones. NoModes and CountingDevice are minimal implementations for the changes to install, and
// both depend on locals of the test.
class NoModes : public game::IChallengeModes {
 public:
  bool CanGetWorm(game::Worm&) override { return true; }
  bool CanMove(game::Worm&) override { return true; }
  void WormReleased(game::Worm&) override {}
  bool IsWormInRun(game::Worm&) override { return false; }
  // The result is a reference, so the empty list has to be a member that lives as long as the
  // object.
  const std::vector<std::shared_ptr<engine::Material>>& KingMaterials() override {
    return materials_;
  }

 private:
  std::vector<std::shared_ptr<engine::Material>> materials_;
};

// Counts the pulses that reach it.
class CountingDevice : public game::IVibrationDevice {
 public:
  // The counter stays with the caller and must outlive the device, which is handed over in a
  // unique_ptr.
  explicit CountingDevice(int* pulses) : pulses_(pulses) {}
  // Only this overload counts, because the row's reader sends its pulse as a single int64_t
  // duration.
  void Vibrate(int64_t) override { ++*pulses_; }
  void Vibrate(const std::vector<int64_t>&, int) override {}
  void Cancel() override {}
  bool HasVibrator() const override { return false; }
  void VibrateDefault() override {}

 private:
  int* pulses_;
};

// Whether a save that fails is reported; the report comes once until a save works.
bool AFailingSaveIsReported() {
  // The data directory is itself process-wide, so it is put back before returning; otherwise the
  // rows and the run that follow would write to the bad path.
  const std::filesystem::path kept = engine::DataDirectory::Current();
  // /dev/null is not a directory, so no path below it can be created, whatever rights the test
  // runs with.
  engine::DataDirectory::SetCurrent("/dev/null/no-such-dir");
  engine::LogCapture capture;
  game::PersistentDataManager::WriteToFile("Probe", "{}");
  engine::DataDirectory::SetCurrent(kept);
  return capture.Contains("Failed to write", engine::LogLevel::Error);
}

// Readers return text so that values of different types fit one table and one comparison. A change
// must make its reader give a different text, and the name appears in the failure message.
struct Row {
  const char* what;
  std::function<std::string()> read;
  std::function<void()> change;
};

std::string Text(bool b) {
  return b ? "true" : "false";
}

TEST(FreshRun, ASecondRunStartsFromTheStateTheFirstStartedFrom) {
  using game::ABTestManager;
  using game::GameManager;
  // The rows capture modes and pulses by reference. Declared before both harnesses, they are
  // destroyed after them, so a pointer installed by a change stays valid while either game runs.
  NoModes modes;
  int pulses = 0;
  const std::vector<Row> rows = {
      {"an A/B test's value",
       [] {
         // The value and the control-group flag are joined, so a leftover in either one fails the
         // row.
         return ABTestManager::MisclickTest.Value() +
                Text(ABTestManager::MisclickTest.IsControlGroup());
       },
       [] { ABTestManager::MisclickTest.SetValue("01"); }},
      {"an A/B test's listeners",
       [] { return std::to_string(ABTestManager::LeagueTest.OnValueUpdated.ListenerCount()); },
       [] {
         // The listener has to outlast this statement for the second read to see a higher count;
         // Detach lets go of the subscription without ending it.
         ABTestManager::LeagueTest.OnValueUpdated.Subscribe([](const std::string&) {}).Detach();
       }},
      {"the player level", [] { return std::to_string(GameManager::PlayerLevel()); },
       [] { GameManager::SetPlayerLevel(9); }},
      {"the vibration setting", [] { return Text(GameManager::IsVibrationOn()); },
       [] { GameManager::SetVibrationOn(false); }},
      {"the game-state listeners",
       [] { return std::to_string(GameManager::OnGameStateChange().ListenerCount()); },
       [] { GameManager::OnGameStateChange().Subscribe([](game::GameState) {}).Detach(); }},
      {"a singleton's quitting flag", [] { return Text(GameManager::IsQuitting()); },
       [] { GameManager::Instance()->OnApplicationQuit(); }},
      {"a result-screen seam",
       [] { return Text(static_cast<bool>(game::ResultScreenSeams::Get().notifyLoseLifeLeave)); },
       // "Main" fills it, so the change empties it.
       [] { game::ResultScreenSeams::Get().notifyLoseLifeLeave = nullptr; }},
      {"a puzzle seam",
       [] { return Text(static_cast<bool>(game::PuzzleSeams::Get().stopChallengeWarning)); },
       [] { game::PuzzleSeams::Get().stopChallengeWarning = [] {}; }},
      // "Main" registers them, so the change clears them.
      {"the challenge modes", [] { return Text(game::IChallengeModes::Current() != nullptr); },
       [&modes] {
         // Flips whichever state it finds, so the row's text changes whether or not modes were
         // registered.
         game::IChallengeModes::Set(game::IChallengeModes::Current() ? nullptr : &modes);
       }},
      {"the worm's maximum distance", [] { return std::to_string(game::Worm::MaxDistance()); },
       [] { game::Worm::SetMaxDistanceValue(1.5f); }},
      {"the shared worm looks",
       [] { return std::to_string(game::WormAssets::Shared().palettes.size()); },
       [] { game::WormAssets::SetShared(game::WormAssets{}); }},
      {"the vibration device",
       [&pulses] {
         // The device is observed through its effect: a pulse is sent and the counter compared.
         // With no CountingDevice installed the text is "false"; once installed, the counter goes
         // from 0 to 1 and the text is "true". A device left over in the second run would give
         // "true" again.
         const int before = pulses;
         game::Vibration::Vibrate(int64_t{10});
         return Text(pulses > before);
       },
       [&pulses] { game::Vibration::SetDevice(std::make_unique<CountingDevice>(&pulses)); }},
      {"the release-count switch", [] { return Text(game::Level::ShowReleaseCount()); },
       [] { game::Level::ShowReleaseCount() = true; }},
      {"the failing data directory", [] { return Text(AFailingSaveIsReported()); },
       [] { AFailingSaveIsReported(); }},
      {"the kit's assets root",
       [] { return game::TidewellSDK::TwResources::AssetsRoot().string(); },
       [] { game::TidewellSDK::TwResources::SetAssetsRoot("/no/such/assets"); }},
  };

  // Lives outside the block so that the texts survive the first harness; entry i belongs to row i.
  std::vector<std::string> atFirstStart;
  {
    GameHarness first;
    ASSERT_TRUE(first.ok()) << first.BootError();
    // Both runs are read at the same point, once play has begun, because booting fills some of
    // these values itself.
    ASSERT_TRUE(first.RunUntilPlaying());
    for (const Row& row : rows) {
      atFirstStart.push_back(row.read());
      // The read above has to come first, since this overwrites the starting value.
      row.change();
      // Otherwise the row would prove nothing.
      EXPECT_NE(row.read(), atFirstStart.back()) << row.what << " did not change";
    }
  }
  // Built only after the block has destroyed the first harness, so the two games never overlap.
  GameHarness second;
  ASSERT_TRUE(second.ok()) << second.BootError();
  ASSERT_TRUE(second.RunUntilPlaying());
  // Indexing by row is in range: the loop above adds one text per row, and a failed EXPECT_NE does
  // not stop it.
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].read(), atFirstStart[i]) << rows[i].what << " outlived the first run";
}

}  // namespace
}  // namespace gametest
