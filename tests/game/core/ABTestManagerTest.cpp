/*
 * Runs the A/B start-up against simulated services and checks the value of each test, its control
 * flag and the custom dimensions sent to analytics. StartUp installs the services, lets the remote
 * configuration arrive and only then calls ABTestManager::Initialize, which reads the challenge
 * value. The manager's tests are static and keep their values between start-ups, so a test that
 * needs a fresh state has to reset them itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameContext.h"
#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

namespace {

using game::ABTestManager;

class ABTestManagerTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built, so store_ already refers to the
  // engine's module here.
  ABTestManagerTest() { engine::KeyValueStore::SetInstance(&store_); }

  // Starts analytics with `remote` and runs the A/B start-up once its
  // configuration is ready.
  void StartUp(std::optional<std::string> challenge) {
    sdk::ServicesConfig config;
    config.answerDelay = sdk::AnswerDelay::Frames(1);
    // With no value the key is left out altogether, which is how the tests reach the default.
    if (challenge) config.analytics.remote["challenge"] = *challenge;
    services_ = &sdk::Services::Install(engine_, config);
    services_->analytics().Initialize();
    // The answer takes one frame, so two are enough for the configuration to be ready before
    // Initialize reads it.
    engine_.RunFrames(2);
    ASSERT_TRUE(services_->analytics().IsRemoteConfigsReady());
    ABTestManager::Initialize();
  }
  std::string Dimension(const char* which) {
    // The recorded call is dereferenced, so a start-up must have sent the dimension first. With
    // several start-ups this gives the newest value.
    return services_->calls().Last("analytics", which)->args["value"];
  }

  // Made before the engine and destroyed after it, as a boot does.
  game::GameContext context_;
  engine::LogCapture logs_;
  engine::Engine engine_{engine::EngineConfig{1.0 / 60.0}};
  // A reference into engine_, so it must stay declared after it.
  engine::KeyValueStore& store_ = engine_.AddModule<engine::KeyValueStore>();
  sdk::Services* services_ = nullptr;
};

TEST_F(ABTestManagerTest, AfterStartUpFiveTestsAreVariantsAndTheRestControl) {
  StartUp(std::nullopt);
  struct Row {
    game::ABTestString* test;
    const char* key;
    const char* value;
    bool control;
  };
  // Rows follow the order of All(), which the loop checks by address. The last column is true
  // where the start-up leaves a test at its default. A key need not resemble its member: LivesTest
  // has the key "stars".
  const std::vector<Row> table{
      {&ABTestManager::WormHeadTest, "worm_head", "default_head", true},
      {&ABTestManager::MoveCountTest, "move_count", "double_move", false},
      {&ABTestManager::IslandMetaTest, "island_meta", "0", true},
      {&ABTestManager::LeagueTest, "league", "00", true},
      {&ABTestManager::MisclickTest, "misclick", "00", true},
      {&ABTestManager::LivesTest, "stars", "00", true},
      {&ABTestManager::PaintIslandTest, "paint-island", "00", true},
      {&ABTestManager::MoveCountHardTest, "move_count_hard", "hard", false},
      {&ABTestManager::LifeTest, "life", "control", true},
      {&ABTestManager::MrecAdTest, "mrec_ad", "control", true},
      {&ABTestManager::HomeScreenTest, "new_home", "home_screen", false},
      {&ABTestManager::RankTest, "rank_badge", "rank_badge", false},
      {&ABTestManager::ExtraMoveCoinTest, "extramovecoin", "control", true},
      {&ABTestManager::ChallengeTest, "challenge", "control", true},
      {&ABTestManager::CurrencyTest, "currency", "currency", false},
      {&ABTestManager::ChallengePlayedTest, "null", "not_played", true},
      {&ABTestManager::CameraTest, "camera", "control", true},
  };
  // Fatal on a mismatch, since the loop below indexes All() by the table's size.
  ASSERT_EQ(table.size(), ABTestManager::All().size());
  for (size_t i = 0; i < table.size(); ++i) {
    const Row& r = table[i];
    EXPECT_EQ(ABTestManager::All()[i], r.test) << r.key;
    EXPECT_EQ(r.test->Key, r.key);
    EXPECT_EQ(r.test->Value(), r.value) << r.key;
    EXPECT_EQ(r.test->IsControlGroup(), r.control) << r.key;
  }
  EXPECT_TRUE(logs_.Contains("-------------- AB Test_start ---------------------"));
  EXPECT_TRUE(logs_.Contains("-------------- AB Test_end --------------"));
}

struct RemoteCase {
  std::optional<std::string> remote;
  const char* value;
  bool control;
};

class ABTestRemoteTest : public ABTestManagerTest,
                         public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(ABTestRemoteTest, ChallengeTakesItsRemoteValueAndBecomesDimensionOne) {
  const RemoteCase c = GetParam();
  StartUp(c.remote);
  EXPECT_EQ(ABTestManager::ChallengeTest.Value(), c.value);
  EXPECT_EQ(ABTestManager::ChallengeTest.IsControlGroup(), c.control);
  EXPECT_EQ(Dimension("setCustomDimension01"), c.value);
}

// The comparison with the default is case-sensitive: "Control" is passed on unchanged and counts
// as a variant, while "control" is the control group.
INSTANTIATE_TEST_SUITE_P(Table, ABTestRemoteTest,
                         ::testing::Values(RemoteCase{std::nullopt, "control", true},
                                           RemoteCase{"control", "control", true},
                                           RemoteCase{"Control", "Control", false},
                                           RemoteCase{"variant_b", "variant_b", false}));

TEST_F(ABTestManagerTest, DimensionTwoSaysWhetherAChallengeWasPlayed) {
  struct Case {
    std::optional<int> played;
    const char* dimension;
  };
  // A missing key and a stored 0 both mean not played. Once a challenge was played the dimension
  // is the text "null", not an absent value.
  for (Case c : {Case{std::nullopt, "not_played"}, Case{0, "not_played"}, Case{1, "null"}}) {
    // Values and stored keys carry over from the pass before, so both are cleared for each case to
    // start alike.
    ABTestManager::ResetToDefaults();
    store_.DeleteKey("challenge_played");
    if (c.played) store_.SetInt("challenge_played", *c.played);
    StartUp(std::nullopt);
    EXPECT_EQ(ABTestManager::ChallengePlayedTest.Value(), c.dimension);
    EXPECT_EQ(Dimension("setCustomDimension02"), c.dimension);
  }
}

TEST_F(ABTestManagerTest, ARemoteValueIsNotReadBeforeTheConfigurationIsReady) {
  sdk::ServicesConfig config;
  // StartUp cannot be used here, as it asserts that the configuration is ready. Thirty frames are
  // far more than the two it needs, so the value is still unread because of the mode and not for
  // lack of time.
  config.analytics.mode = sdk::ServiceMode::Unready;
  config.analytics.remote["challenge"] = "variant_b";
  sdk::Services::Install(engine_, config).analytics().Initialize();
  engine_.RunFrames(30);
  ABTestManager::Initialize();
  EXPECT_EQ(ABTestManager::ChallengeTest.Value(), "control");
}

TEST_F(ABTestManagerTest, TheSecondStartUpReadsTheRemoteValueAgainAndKeepsTheRest) {
  StartUp("variant_b");
  ABTestManager::LifeTest.SetValue("variant");  // as the cheat menu would
  // Changes the installed configuration in place, so the next Initialize sees the new value
  // without installing the services again.
  services_->config().analytics.remote["challenge"] = "variant_c";
  ABTestManager::Initialize();
  EXPECT_EQ(ABTestManager::ChallengeTest.Value(), "variant_c");
  EXPECT_EQ(ABTestManager::LifeTest.Value(), "variant");
  // The dimension is sent once per start-up, so two runs give two calls.
  EXPECT_EQ(services_->calls().Count("analytics", "setCustomDimension01"), 2u);
}

}  // namespace
