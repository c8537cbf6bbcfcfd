// The home screen's level progression bar through real entries of the home
// screen: the step a level adds, the stars it pays (once each, every star a
// step passes, one reward after the other) and stored values that are not
// what they should be. Also the endless points bar's labels and marker.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/economy/GemManager.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/InfiniteProgressBar.h"
#include "game/screens/LevelProgressionBar.h"
#include "game/screens/MainGameLoop.h"
#include "sdk/CallLog.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::LevelProgressionBar;
using game::LevelProgressionBarMarker;

// Key of the bar's stored fill, a fraction from 0 to 1.
constexpr const char* kPct = "progressionbar_pct";
// Key of the number of rewards paid so far. It also selects the next one: a count of 0 leads to
// reward 20, a count of 3 to reward 23.
constexpr const char* kCount = "progression_screen_reward_count";

// Drives the bar through state changes of the real game loop. A test calls Boot() first, then
// Visit(), with NextLevel() between two visits.
class ProgressionBarTest : public ::testing::Test {
 protected:
  // Boots at player level 12 with the home screen last shown at 11.
  void Boot(std::vector<float> stars, float storedPct, int storedCount = 0) {
    HarnessOptions options;
    options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
    // The gap between player level 12 and the last shown 11 is what makes the next entry add a
    // step. With equal values the entry is at rest.
    options.prefs = {{"level_", 12}, {"RANK_LEVEL_", 11}, {kCount, storedCount}};
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
    // Written once the game is playing, so the first Visit() starts from exactly this fill.
    game_->Store().SetFloat(kPct, storedPct);
    bar_ = engine::FindObjectOfType<LevelProgressionBar>(true);
    ASSERT_NE(bar_, nullptr);
    // Has to hold before the loop below, which indexes four stars and four entries of the given
    // percentages.
    ASSERT_EQ(bar_->stars.size(), 4u);
    for (size_t i = 0; i < 4; ++i) bar_->stars[i]->percent = stars[i];
  }
  // One entry of the home screen after a level was won, to its end.
  void Visit() {
    game::MainGameLoop::Instance()->ChangeState(GameState::HomeScreen);
    ASSERT_EQ(game_->State(), GameState::HomeScreen);
    // Five seconds leave room for the step and for two rewards played one after the other.
    game_->RunSeconds(5.0);
  }
  // Raises the player level above the one the home screen showed last, so the next Visit() adds a
  // step again.
  void NextLevel() {
    game::MainGameLoop::Instance()->ChangeState(GameState::LevelLoading);
    ASSERT_TRUE(game_->RunUntilPlaying());
    game::GameManager::SetPlayerLevel(game::GameManager::PlayerLevel() + 1);
  }
  // Gem gains reported, by amount.
  std::vector<int> GemsPaid() {
    // Reads the payments from the recorded analytics calls, in call order. This shows the size and
    // sequence of single rewards, which the gem balance alone would not.
    std::vector<int> out;
    for (const auto& r : game_->Calls().Records())
      if (r.service == "analytics" && r.name == "resource" && r.args["flow"] == "source" &&
          r.args["currency"] == "gem")
        out.push_back(static_cast<int>(r.args["amount"].get<double>()));
    return out;
  }
  // The default of -1 keeps a missing value apart from a stored 0.
  float Stored() { return game_->Store().GetFloat(kPct, -1.0f); }

  std::optional<GameHarness> game_;
  LevelProgressionBar* bar_ = nullptr;
};

// One step is 0.11115, so 0.95 would end at 1.06115. The bar stops at the full mark, pays the star
// at 1.0 and stores 0; the 0.06115 left over is not carried on.
TEST_F(ProgressionBarTest, AStepPastTheLastStarFillsTheBarPaysItAndStartsAgain) {
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.95f, 0);
  Visit();
  EXPECT_FLOAT_EQ(Stored(), 0.0f);
  EXPECT_EQ(GemsPaid(), std::vector<int>{24});
  EXPECT_EQ(game_->Store().GetInt(kCount, -1), 1);
  // A new game starts with 300 gems, and the first reward adds 24.
  EXPECT_EQ(game::GemManager::Instance()->GemCount(), 300 + 24);
  // The next visit shows an empty bar with nothing claimed.
  bar_->SetUp();
  for (auto& s : bar_->stars) EXPECT_FALSE(s->IsClaimed);
}

// 0.2223 + 0.11115 = 0.33345, which passes the star at 0.25 but not the one at 0.45. Three rewards
// were paid before, so this one is 20 + 3 = 23, worth 28 gems.
TEST_F(ProgressionBarTest, AStepPaysTheStarItReaches) {
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.2223f, 3);
  Visit();
  EXPECT_NEAR(Stored(), 0.33345f, 1e-5f);
  EXPECT_EQ(GemsPaid(), std::vector<int>{28}) << "the fourth reward: 23 -> 28 gems";
  EXPECT_TRUE(bar_->stars[0]->IsClaimed);
  EXPECT_FALSE(bar_->stars[1]->IsClaimed);
}

TEST_F(ProgressionBarTest, AFillStoredAtAStarShowsItClaimedAndDoesNotPayItAgain) {
  // The star sits exactly on the stored fill and counts as reached earlier. The step then ends at
  // 0.56115, short of the next star at 0.7, so nothing is paid.
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.45f, 2);
  Visit();
  EXPECT_TRUE(bar_->stars[1]->IsClaimed);
  EXPECT_NEAR(Stored(), 0.56115f, 1e-5f);
  EXPECT_TRUE(GemsPaid().empty());
}

TEST_F(ProgressionBarTest, AStarJustAboveAStoredFillIsPaidOnceOverTwoVisits) {
  // Three visits in: 0.33345; the fourth reaches 0.4446, within the tolerance
  // of the 0.45 star, which pays; the fifth must not pay it again.
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.33345f, 1);
  Visit();
  EXPECT_EQ(GemsPaid(), std::vector<int>{28});
  // Without a new level the second entry would be at rest, and the check for a double payment
  // would prove nothing.
  NextLevel();
  Visit();
  EXPECT_EQ(GemsPaid(), std::vector<int>{28}) << "paid once";
  // 0.4446 + 0.11115 = 0.55575. The fill goes on from the value really reached and is not moved to
  // the star at 0.45.
  EXPECT_NEAR(Stored(), 0.55575f, 1e-4f);
}

TEST_F(ProgressionBarTest, AStepPassingTwoStarsPaysBothOneAfterTheOther) {
  // The step ends at 0.36115 and passes both 0.3 and 0.35. The reward count goes up between the
  // two payments, so the second star pays reward 21 and not 20 again.
  Boot({0.3f, 0.35f, 0.7f, 1.0f}, 0.25f, 0);
  Visit();
  EXPECT_EQ(GemsPaid(), (std::vector<int>{24, 28})) << "rewards of 20 and 21";
  EXPECT_EQ(game_->Store().GetInt(kCount, -1), 2);
  EXPECT_TRUE(bar_->stars[0]->IsClaimed);
  EXPECT_TRUE(bar_->stars[1]->IsClaimed);
}

TEST_F(ProgressionBarTest, ARewardArrivingWhileOnePlaysWaitsItsTurn) {
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.0f, 0);
  game_->Store().SetInt("RANK_LEVEL_", 12);  // an entry at rest
  game::MainGameLoop::Instance()->ChangeState(GameState::HomeScreen);
  LevelProgressionBarMarker* marker = bar_->marker.get();
  // Calls the marker directly, as the entry at rest pays nothing by itself. Reward 20 goes to the
  // first star.
  marker->DoReward(20, 0, false);
  game_->RunSeconds(0.1);
  EXPECT_TRUE(marker->IsInRewardAnimation());
  // Arrives while the first reward is still playing. It has to wait and then be paid: dropping it
  // would lose the 28, and cutting in would change the order.
  marker->DoReward(21, 1, false);
  game_->RunSeconds(2.0);
  EXPECT_EQ(GemsPaid(), (std::vector<int>{24, 28}));
  EXPECT_FALSE(marker->IsInRewardAnimation());
}

TEST(ProgressionBarRewards, GemsAndResourceIds) {
  EXPECT_EQ(LevelProgressionBarMarker::GemsFor(20), 24);
  EXPECT_EQ(LevelProgressionBarMarker::GemsFor(21), 28);
  EXPECT_EQ(LevelProgressionBarMarker::GemsFor(23), 28);
  // The first three stars share one resource id; the last star, index 3, has its own.
  for (int star : {0, 1, 2})
    EXPECT_EQ(LevelProgressionBarMarker::ResourceId(star), "progression_003");
  EXPECT_EQ(LevelProgressionBarMarker::ResourceId(3), "progression_006");
}

// One row of the table: what is stored, the fill it should read as, and whether an error naming
// the key is expected.
struct StoredCase {
  const char* name;
  float stored;
  const char* text;  // stored as text instead, when set
  float reads;
  bool logged;
};

// WithParamInterface adds the parameter to the existing fixture, so Boot() and Visit() can be used
// as they are.
class StoredFill : public ProgressionBarTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredFill, ReadsAsItsClampAndTheEntryEnds) {
  const StoredCase& c = GetParam();
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, c.stored, 0);
  // Replaces the number that Boot() stored under the same key with text that is not a number.
  if (c.text) game_->Store().SetString(kPct, c.text);
  // Drops what was logged while booting, so the check at the end sees just the reads made from
  // here on.
  game_->Logs().Clear();
  // Read before Visit(), which stores a new fill.
  EXPECT_FLOAT_EQ(LevelProgressionBar::StoredPercent(), c.reads);
  Visit();
  // A bad stored value must not leave the entry hanging: the button turns green when the entry has
  // run to its end.
  EXPECT_TRUE(engine::FindObjectOfType<game::DefaultHomeScreen>()->IsPlayButtonGreen())
      << "the entry ends";
  bool logged = false;
  for (const std::string& line : game_->Logs().Messages(engine::LogLevel::Error))
    logged |= line.find(kPct) != std::string::npos;
  EXPECT_EQ(logged, c.logged);
}

// Values outside 0..1 go to the nearer end: 1.7 reads as 1 and -0.3 as 0. Text reads as 0. Each of
// these three logs an error, while 0.5 passes through silently.
INSTANTIATE_TEST_SUITE_P(Table, StoredFill,
                         ::testing::Values(StoredCase{"InRange", 0.5f, nullptr, 0.5f, false},
                                           StoredCase{"NotANumber", 0.0f, "half", 0.0f, true},
                                           StoredCase{"AboveOne", 1.7f, nullptr, 1.0f, true},
                                           StoredCase{"BelowZero", -0.3f, nullptr, 0.0f, true}),
                         [](const ::testing::TestParamInfo<StoredCase>& p) {
                           return p.param.name;
                         });

// The step from 0.2 to 0.31115 passes the star at 0.25. The count of -5 is taken as 0, so the
// reward is number 20 and the count stored afterwards is 1, not -4.
TEST_F(ProgressionBarTest, ARewardCountBelowZeroReadsAsZero) {
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.2f, -5);
  Visit();
  EXPECT_EQ(GemsPaid(), std::vector<int>{24}) << "the first reward, 20";
  EXPECT_EQ(game_->Store().GetInt(kCount, -9), 1);
}

TEST_F(ProgressionBarTest, StoredPointsBelowZeroReadAsZero) {
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.0f, 0);
  game_->Store().SetInt("progression_points", -40);
  EXPECT_EQ(game::InfiniteProgressBar::StoredPoints(), 0);
  EXPECT_TRUE(game_->Logs().Contains("progression_points", engine::LogLevel::Error));
}

// The labels add up to the points: 1 + 2 + 3 + 4 + 2 = 12, where the last label takes what is left
// over. 8 points make four labels of 2, and 5 points make five of 1.
TEST(InfiniteProgressBarLabels, SplitThePointsByTheirCount) {
  using game::InfiniteProgressBar;
  EXPECT_EQ(InfiniteProgressBar::LabelPoints(12), (std::vector<int>{1, 2, 3, 4, 2}));
  EXPECT_EQ(InfiniteProgressBar::LabelPoints(8), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(InfiniteProgressBar::LabelPoints(5), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_TRUE(InfiniteProgressBar::LabelPoints(0).empty());
}

// A bar built here, in a booted game (for the frame loop and the store).
TEST_F(ProgressionBarTest, TheEndlessBarCountsLandedPointsAndShowsTheWayToTheNextReward) {
  Boot({0.25f, 0.45f, 0.7f, 1.0f}, 0.0f, 0);
  game_->Store().SetInt("progression_points", 100);
  engine::GameObject* canvas = engine::FindGameObject("OverlayCanvas");
  auto* root =
      engine::ui::UIFactory::CreateUIObject("Endless", engine::ui::RectTransform::Of(*canvas));
  engine::ui::RectTransform::Of(*root)->SetSizeDelta({1000.0f, 100.0f});
  auto* barObject =
      engine::ui::UIFactory::CreateUIObject("Track", engine::ui::RectTransform::Of(*root));
  auto* bar = root->AddComponent<game::InfiniteProgressBar>();
  // These references are assigned by hand because the bar is built in code. They have to be in
  // place before Initialize(), after which the marker text is read.
  bar->progressBarRect = engine::ui::RectTransform::Of(*barObject);
  bar->pctMarkerText = engine::ui::UIFactory::CreateText(
      "Pct", engine::ui::RectTransform::Of(*root), {200, 80}, "", 40);
  bar->addTextPf = engine::ui::UIFactory::CreateText("Label", engine::ui::RectTransform::Of(*root),
                                                     {100, 80}, "", 40);
  bar->moveCountText = engine::ui::UIFactory::CreateText(
      "Left", engine::ui::RectTransform::Of(*root), {100, 80}, "0", 40);
  bar->Initialize();
  EXPECT_EQ(bar->CurrentPoints(), 100);
  EXPECT_EQ(bar->pctMarkerText->text(), "0%") << "exactly on a reward point";
  // The points are spread over labels that land over time. After 0.3 seconds the total is still
  // short of 150, and by the end it is both shown and stored.
  bar->AddPoints(50);
  game_->RunSeconds(0.3);
  EXPECT_LT(bar->CurrentPoints(), 150) << "points count as their labels land";
  game_->RunSeconds(12.0);
  EXPECT_EQ(bar->CurrentPoints(), 150);
  EXPECT_EQ(game_->Store().GetInt("progression_points", -1), 150);
  // 100 points read as 0% and 150 as 50%, so the way from one reward to the next is 100 points
  // here.
  EXPECT_EQ(bar->pctMarkerText->text(), "50%");
  EXPECT_EQ(bar->moveCountText->text(), "0");
}

}  // namespace
}  // namespace gametest
