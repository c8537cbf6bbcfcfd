// The mission rows of the level-complete screen: height, payment, the next
// mission sliding in, and a finished row shown again before it was paid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/MissionKinds.h"
#include "game/economy/MissionManager.h"
#include "game/economy/MissionsUIManager.h"
#include "game/ui/SharedUIBuilder.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

// Puts together what a mission row needs to pay: the event hub, a player level at which missions
// are given out, a canvas with targets for the currency blasts, and both currency managers. The
// mission manager and the panel come later, in Boot, because each test brings its own list.
class MissionsPanelTest : public economytest::EconomyTest {
 protected:
  MissionsPanelTest() {
    hub = Make<game::EventHub>("EventHub");
    game::GameManager::SetPlayerLevel(7);
    root = engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas());
    auto target = [&](const char* n) {
      return engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject(n, root));
    };
    game::SharedUIBuilder::BuildCurrencyBlasts(root, target("CoinTarget"), target("GemTarget"));
    coins = Make<game::CoinManager>("Coins");
    gems = Make<game::GemManager>("Gems");
  }
  std::shared_ptr<game::Mission> Release(const char* title, int target, int reward,
                                         bool gem = false) {
    auto m = std::make_shared<game::WormReleaseMission>();
    m->title = title;
    m->completionTarget = target;
    m->rewardAmount = reward;
    m->isABTest = gem;
    return m;
  }
  // Builds the manager and then the panel, and lets one frame pass. The balances are read after
  // that frame, so a test can state what was paid as a difference from coins0 and gems0.
  void Boot(std::vector<std::shared_ptr<game::Mission>> list) {
    manager = Make<game::MissionManager>("MissionManager");
    // The list must be in place before the first frame, which is when the manager picks its active
    // missions.
    manager->missions = std::move(list);
    engine::GameObject* area = engine::ui::UIFactory::CreateUIObject("Missions", root);
    engine::ui::RectTransform::Of(*area)->SetSizeDelta({820.0f, 10.0f});
    panel = area->AddComponent<game::MissionsUIManager>();
    Frames(1);
    coins0 = coins->CoinCount();
    gems0 = gems->GemCount();
  }
  void ReleaseWorms(int n) {
    for (int i = 0; i < n; ++i) hub->OnWormReleased.InvokeEvent(nullptr);
  }
  // Starts the routine on the panel and returns; the test then passes frames or seconds to carry
  // it on.
  void Activate() { panel->StartRoutine(panel->ActivateRoutine(0.0f)); }

  game::EventHub* hub = nullptr;
  engine::ui::RectTransform* root = nullptr;
  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
  game::MissionManager* manager = nullptr;
  game::MissionsUIManager* panel = nullptr;
  int64_t coins0 = 0, gems0 = 0;
};

TEST_F(MissionsPanelTest, ThreeRowsAreThreeRowHeightsAndTwoGaps) {
  Boot({Release("A", 5, 10), Release("B", 5, 10), Release("C", 5, 10)});
  // Boot made the area 10 high. Three active missions must give three row heights plus 60, which
  // is 30 for each of the two gaps.
  panel->UpdateHeight(manager->ActiveMissionCount());
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(panel->gameObject())->sizeDelta().y,
                  3 * panel->rowHeight + 60.0f);
  Activate();
  Seconds(3.0);
  EXPECT_EQ(panel->Rows().size(), 3u);
}

// One currency case: gemVariant picks the test group, gemMission marks mission A, and coins and
// gems are the change expected in each balance.
struct PayCase {
  const char* name;
  bool gemVariant;
  bool gemMission;
  int coins, gems;
};

class MissionPayTest : public MissionsPanelTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MissionPayTest, AFinishedMissionPaysOnceAndTheNextSlidesIn) {
  const PayCase& c = GetParam();
  game::ABTestManager::CurrencyTest.SetValue(c.gemVariant ? "currency" : "control");
  // A needs 3 releases and the others 50, so the three releases below finish A alone. D is fourth
  // in the list and has to wait for a free place.
  Boot({Release("A", 3, 10, c.gemMission), Release("B", 50, 10), Release("C", 50, 10),
        Release("D", 50, 10)});
  ReleaseWorms(3);
  Activate();
  Seconds(4.0);
  EXPECT_EQ(coins->CoinCount() - coins0, c.coins);
  EXPECT_EQ(gems->GemCount() - gems0, c.gems);
  ASSERT_FALSE(Resources().empty());
  EXPECT_EQ(Resources().back()->args["itemId"], "mission_000");
  std::vector<std::string> titles;
  for (const auto& r : panel->Rows()) titles.push_back(r->GetMission()->title);
  // A paid before C's row was made: D came in at once, C's row followed.
  EXPECT_EQ(titles, (std::vector<std::string>{"B", "D", "C"}));
  EXPECT_EQ(store.GetInt("A_is_obtained_reward", 0), 1);
}

// Being in the gem group or being marked is not enough alone: the first case has just the mark,
// the third just the group, and both get coins.
INSTANTIATE_TEST_SUITE_P(Currencies, MissionPayTest,
                         ::testing::Values(PayCase{"coins", false, true, 10, 0},
                                           PayCase{"gems", true, true, 0, 10},
                                           PayCase{"coins_in_gem_variant", true, false, 10, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MissionsPanelTest, ARowShownAgainBeforeItsBarFilledPaysAtOnceThenLeaves) {
  Boot({Release("A", 3, 10), Release("B", 50, 10)});
  ReleaseWorms(3);
  Activate();
  Frames(1);  // the bar has begun to fill; the payment waits for it
  EXPECT_EQ(coins->CoinCount(), coins0);
  // This must settle the waiting payment at once, and not leave it to the bar.
  panel->AddLevelCompletedCoin();  // Next pressed
  Frames(1);
  EXPECT_EQ(coins->CoinCount() - coins0, 10);
  EXPECT_EQ(store.GetInt("A_is_obtained_reward", 0), 1);
  // The seconds let whatever was under way run out, so a second payment of the same 10 would show
  // up here.
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount() - coins0, 10) << "paid once";
  ASSERT_EQ(panel->Rows().size(), 1u);
  EXPECT_EQ(panel->Rows().front()->GetMission()->title, "B");
}

TEST_F(MissionsPanelTest, WithTheListUsedUpAPaidRowLeavesAndNoneIsAdded) {
  Boot({Release("A", 3, 10), Release("B", 50, 10)});
  // Both missions are active from the start, so when A is paid the list holds nothing to put in
  // its place.
  ReleaseWorms(3);
  Activate();
  Seconds(4.0);
  ASSERT_EQ(panel->Rows().size(), 1u);
  EXPECT_EQ(panel->Rows().front()->GetMission()->title, "B");
  // B's row has to move to y 0 once A's row is gone, and not stay at the second place.
  EXPECT_FLOAT_EQ(
      engine::ui::RectTransform::Of(panel->Rows().front()->gameObject())->anchoredPosition().y,
      0.0f);
}

}  // namespace
