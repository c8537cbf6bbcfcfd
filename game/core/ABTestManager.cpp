/*
 * Assigns the run's test values in a fixed order: constants, the remote value, the value from the
 * saved flag, then forced ones. Later steps overwrite earlier ones, and each write notifies that
 * test's listeners.
 */
#include "game/core/ABTestManager.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestOverrides.h"
#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

namespace game {
namespace {

// Written by the challenge menu when the first challenge is played.
constexpr const char* kChallengePlayedKey = "challenge_played";

}  // namespace

void ABTestManager::Initialize() {
  UpdateValues();
}

void ABTestManager::UpdateValues() {
  engine::log::Info("-------------- AB Test_start ---------------------");
  MoveCountHardTest.SetValue("hard");
  MoveCountTest.SetValue("double_move");
  HomeScreenTest.SetValue("home_screen");
  RankTest.SetValue("rank_badge");
  CurrencyTest.SetValue("currency");

  // Must come before the first custom dimension is set, which reports the fetched value.
  ChallengeTest.GetRemoteValue();
  sdk::Services* services = sdk::Services::Current();
  if (services) services->analytics().SetCustomDimension01(ChallengeTest.Value());

  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (store && store->GetInt(kChallengePlayedKey, 0) == 1) ChallengePlayedTest.SetValue("null");
  if (services) services->analytics().SetCustomDimension02(ChallengePlayedTest.Value());
  // Stays last among the writes, so that a forced value replaces whatever was assigned above.
  ApplyForcedABTestValues();
  engine::log::Info("-------------- AB Test_end --------------");
}

void ABTestManager::ResetToDefaults() {
  for (ABTestString* test : All()) test->SetValue(test->DefaultValue);
}

// ResetToDefaults and ForceABTestValue reach tests through this list alone, so a new test must be
// added here and the array size raised.
std::array<ABTestString*, 17> ABTestManager::All() {
  return {&WormHeadTest,        &MoveCountTest,   &IslandMetaTest,    &LeagueTest,    &MisclickTest,
          &LivesTest,           &PaintIslandTest, &MoveCountHardTest, &LifeTest,      &MrecAdTest,
          &HomeScreenTest,      &RankTest,        &ExtraMoveCoinTest, &ChallengeTest, &CurrencyTest,
          &ChallengePlayedTest, &CameraTest};
}

}  // namespace game
