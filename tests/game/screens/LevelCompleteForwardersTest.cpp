// The forwarding controllers of LevelCompleted and the progression layout of
// the complete screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/IMissionsPanel.h"
#include "game/core/IProgressionScreen.h"
#include "game/economy/CoinManager.h"
#include "game/screens/LevelCompleteABHandler.h"
#include "game/screens/LevelCompleteController.h"
#include "game/screens/LevelCompleteControllerAd.h"
#include "game/screens/LevelCompleteMRecHandler.h"
#include "game/services/Tidewell.h"
#include "game/services/TwAdHandler.h"
#include "game/ui/PanelClips.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UIPanelAnimation.h"
#include "sdk/Services.h"
#include "tests/game/core/FrameTestFixture.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::GameState;

// Notes requested states without carrying them out, so a controller can be driven by hand and its
// requests compared in order. CurrentState stays at Starting whatever is requested, and pause
// tasks are dropped.
struct RecordingManager : game::IGameStateManager {
  void ChangeState(GameState next) override { requests.push_back(next); }
  void AddPauseTask(engine::Routine, std::string) override {}
  GameState CurrentState() const override { return GameState::Starting; }
  void ToggleSideButtons(bool, bool) override {}
  std::vector<GameState> requests;
};

// Stands in for the league's level-complete screen.
class LeagueScreen : public game::GameStateController {
 public:
  // Reports the same state as the plain screen but isn't a LevelCompleteController. The A/B
  // handler accepts it as a league screen, while the MREC handler must turn it down.
  GameState State() const override { return GameState::LevelCompleted; }
  void Enter() override { calls.push_back("enter"); }
  void Exit() override { calls.push_back("exit"); }
  void Disable() override { calls.push_back("disable"); }
  // Reached through Initialize, so "init" in the list proves that the handler initialized this
  // screen.
  void InitializeSpecific() override { calls.push_back("init"); }
  std::vector<std::string> calls;
};

class ForwarderTest : public FrameTest {
 protected:
  // Makes a screen with none of its widgets wired. That is enough for tests which look only at who
  // gets initialized, entered or deactivated.
  game::LevelCompleteController* Plain(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<game::LevelCompleteController>();
  }
  RecordingManager manager;
};

TEST_F(ForwarderTest, TheABHandlerInitializesAndServesOnlyTheScreenOfItsLeagueGroup) {
  struct Case {
    const char* name;
    const char* league;  // the test's value
    bool withLeagueScreen;
    bool leagueServes;
  };
  for (const Case& c :
       {Case{"control group", "00", true, false}, Case{"league variant", "01", true, true},
        Case{"league variant, no league screen yet", "01", false, false}}) {
    SCOPED_TRACE(c.name);
    // The group has to be set before Initialize, because that call initializes one screen and
    // leaves the other alone.
    game::ABTestManager::LeagueTest.SetValue(c.league);
    auto* plain = Plain("Plain");
    // Null stands for a scene without a league screen. In the league group the handler then has to
    // fall back to the plain one.
    LeagueScreen* league = c.withLeagueScreen
                               ? engine::GameObject::Create("League")->AddComponent<LeagueScreen>()
                               : nullptr;
    auto* ab = engine::GameObject::Create("AB")->AddComponent<game::LevelCompleteABHandler>();
    ab->levelCompleteController = plain;
    ab->leaguelevelCompleteController = league;
    ab->Initialize(&manager);
    if (c.leagueServes) {
      EXPECT_EQ(ab->ChosenController(), league);
      EXPECT_EQ(league->calls, std::vector<std::string>{"init"});
      EXPECT_EQ(plain->StateManager(), nullptr) << "the other screen is not initialized";
      // The screen that isn't chosen must be switched off as well, or both could be visible at
      // once.
      EXPECT_FALSE(plain->gameObject().activeSelf());
      ab->Enter();
      ab->Exit();
      ab->Disable();
      // The list still starts with "init", so each forwarded call arrived once and in the order
      // made.
      EXPECT_EQ(league->calls, (std::vector<std::string>{"init", "enter", "exit", "disable"}));
    } else {
      EXPECT_EQ(ab->ChosenController(), plain);
      EXPECT_EQ(plain->StateManager(), &manager);
      if (league) {
        EXPECT_TRUE(league->calls.empty());
        EXPECT_FALSE(league->gameObject().activeSelf());
      }
      // Entering through the handler has to activate the plain screen's object and open its input,
      // even with no widgets wired.
      ab->Enter();
      EXPECT_TRUE(plain->gameObject().activeSelf());
      EXPECT_TRUE(plain->IsInteractable());
    }
  }
  // Covers all three cases: a missing league screen is a normal setup and must not be logged as an
  // error.
  EXPECT_TRUE(logs.Messages(engine::LogLevel::Error).empty());
}

TEST_F(ForwarderTest, TheMRecHandlerRefusesAScreenOfAnotherKind) {
  auto* plain = Plain("Plain");
  auto* league = engine::GameObject::Create("League")->AddComponent<LeagueScreen>();
  auto* mrec = engine::GameObject::Create("MRec")->AddComponent<game::LevelCompleteMRecHandler>();
  mrec->levelCompleteController = plain;
  // The field takes any state controller, so the wrong kind can be assigned here and is noticed
  // only when Initialize checks it.
  mrec->mrecLevelCompleteController = league;
  mrec->Initialize(&manager);
  EXPECT_TRUE(
      logs.Contains("mrecLevelCompleteController of LevelCompleteMRecHandler must be a "
                    "LevelCompleteController"));
  // The refused screen isn't initialized either, so nothing has been called on it.
  EXPECT_TRUE(league->calls.empty());
  game::ABTestManager::MrecAdTest.SetValue("mrec");
  // The group now asks for the MREC screen, yet entry still serves the plain one.
  mrec->Enter();
  EXPECT_EQ(mrec->CurrentLevelComplete(), plain);
}

// With the kit started and an MREC ad loaded, the group read at each entry picks the screen.
TEST(LevelCompleteMRecHandler, AnMRecLoadedAndTheVariantPickTheMRecScreenAtEachEntry) {
  // The full harness is needed here because the ad kit has to be running before an MREC ad can
  // load.
  GameHarness game({.levels = std::vector{GameHarness::MakeLevel(
                        "Level_A", {GameHarness::StraightWorm({0, 0, 0}, {0, 1, 0})})}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_NE(game::Tidewell::AdHandler(), nullptr);
  game::Tidewell::AdHandler()->LoadMRecAd();
  // Loading takes some frames, so the test runs the game until the ad is there. Entering earlier
  // would give the plain screen in either group.
  ASSERT_TRUE(game.RunUntil([] { return game::Tidewell::IsMRecLoaded(); }, 300));

  // The handler under test is built beside the running game with a manager of its own, so its
  // requests don't change the game's state.
  RecordingManager manager;
  auto* plain = engine::GameObject::Create("Plain")->AddComponent<game::LevelCompleteController>();
  auto* forMrec =
      engine::GameObject::Create("ForMRec")->AddComponent<game::LevelCompleteController>();
  auto* mrec = engine::GameObject::Create("MRec")->AddComponent<game::LevelCompleteMRecHandler>();
  mrec->levelCompleteController = plain;
  mrec->mrecLevelCompleteController = forMrec;
  mrec->Initialize(&manager);
  // Unlike the A/B handler, this one initializes both screens up front, since the choice may
  // differ from one entry to the next.
  EXPECT_EQ(plain->StateManager(), &manager);
  EXPECT_EQ(forMrec->StateManager(), &manager);
  EXPECT_FALSE(plain->gameObject().activeSelf());

  mrec->Enter();
  EXPECT_EQ(mrec->CurrentLevelComplete(), plain) << "the control group";
  // The first visit is closed before the group changes, so the second Enter makes a fresh choice.
  mrec->Exit();
  game::ABTestManager::MrecAdTest.SetValue("mrec");
  mrec->Enter();
  EXPECT_EQ(mrec->CurrentLevelComplete(), forMrec);
  EXPECT_TRUE(forMrec->gameObject().activeSelf());
  // Disable must reach the screen picked at the last entry, here the MREC one.
  mrec->Disable();
  EXPECT_FALSE(forMrec->gameObject().activeSelf());
}

// ---- the progression layout ----

class FakeProgression : public engine::Component,
                        public game::IProgressionScreen,
                        public game::IMissionsPanel {
 public:
  void Activate() override { calls.push_back("progression"); }
  // The screen hands this on as the delay of the mission list: 0.8 s is recorded as "missions
  // after 8".
  float Duration() const override { return 0.8f; }
  void UpdateHeight(int) override {}
  // Shares one list with Activate, so the test can see that the bar starts before the missions are
  // asked to open.
  engine::Routine ActivateRoutine(float delay) override {
    calls.push_back("missions after " + std::to_string(static_cast<int>(delay * 10)));
    co_return;
  }
  void AddLevelCompletedCoin() override { calls.push_back("coins"); }
  std::vector<std::string> calls;
};

class ProgressionScreenTest : public ForwarderTest {
 protected:
  // Builds by hand the parts of the screen that these tests touch, then initializes it. Fields
  // must be wired before Initialize, which already chooses the footer and deactivates the screen's
  // object.
  ProgressionScreenTest() {
    sdk::Services::Install(engine, sdk::ServicesConfig{});
    // The tests read the balance through CoinManager::Instance(), so one has to exist before any
    // reward is paid.
    engine::GameObject::Create("Coins")->AddComponent<game::CoinManager>();
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    auto* root = engine::ui::RectTransform::Of(*canvas);
    // One image serves as both targets of the currency icons; the tests check the balance, not
    // where the icons fly.
    auto* counter = engine::ui::UIFactory::CreateImage("Counter", root, {80, 80});
    game::SharedUIBuilder::BuildCurrencyBlasts(root, counter->rectTransform(),
                                               counter->rectTransform());
    engine::GameObject* object = engine::ui::UIFactory::CreateUIObject("Screen", root);
    auto* rt = engine::ui::RectTransform::Of(*object);
    auto text = [&](const char* name) {
      return engine::ui::UIFactory::CreateText(name, rt, {100, 50}, "");
    };
    engine::GameObject* panel = engine::ui::UIFactory::CreateUIObject("Panel", rt);
    screen = object->AddComponent<game::LevelCompleteControllerAd>();
    screen->panelAnimation = game::PanelClips::AddTo(*panel, "Complete");
    screen->canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
    screen->nextBtnCoinText = text("Next");
    screen->doubleBtnCoinText = text("Double");
    screen->piggyBankCoinText = text("Piggy");
    screen->noPiggyCoinText = text("Coins");
    screen->noPiggyCoinPos = engine::ui::UIFactory::CreateUIObject("CoinPos", rt);
    screen->piggyVariantFooterContainer = engine::ui::UIFactory::CreateUIObject("Piggy", rt);
    screen->noPiggyVariantFooterContainer = engine::ui::UIFactory::CreateUIObject("NoPiggy", rt);
    // Starts with the footers the wrong way round for this layout, so the test proves that
    // Initialize swaps them.
    screen->noPiggyVariantFooterContainer->SetActive(false);
    fake = object->AddComponent<FakeProgression>();
    screen->progressionScreen = fake;
    Frames(1);
    screen->Initialize(&manager);
  }
  game::LevelCompleteControllerAd* screen = nullptr;
  FakeProgression* fake = nullptr;
};

TEST_F(ProgressionScreenTest, TheFooterWithoutThePiggyBankIsUsedAndTheBarRunsBeforeTheMissions) {
  EXPECT_FALSE(screen->piggyVariantFooterContainer->activeSelf());
  EXPECT_TRUE(screen->noPiggyVariantFooterContainer->activeSelf());
  // The reward text has to follow the visible footer, or the coins would be written where the
  // player can't see them.
  EXPECT_EQ(screen->RegularCoinText(), screen->noPiggyCoinText.get());
  EXPECT_FALSE(screen->gameObject().activeSelf());

  screen->Enter();
  // No level: the reward is 1 coin, and 1 for the piggy bank.
  EXPECT_EQ(screen->noPiggyCoinText->text(), "1");
  EXPECT_EQ(screen->piggyBankCoinText->text(), "1");
  EXPECT_EQ(screen->doubleBtnCoinText->text(), "2");
  // Two switches work together: blocksRaycasts is on from entry, while interactable stays off
  // until the panel has opened. Both must be on before a tap counts.
  EXPECT_TRUE(screen->canvasGroup->blocksRaycasts());
  EXPECT_FALSE(screen->canvasGroup->interactable()) << "taps wait for the panel";
  Frames(30);
  EXPECT_TRUE(screen->canvasGroup->interactable());
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"progression", "missions after 8"}));
}

// One screen goes through two visits. The manager's list isn't cleared between them, so the second
// comparison still contains the first request.
TEST_F(ProgressionScreenTest, NextFollowsTheHomeScreenTestAndADoubledRewardAlwaysLoadsALevel) {
  game::ABTestManager::HomeScreenTest.SetValue("home_screen");
  screen->Enter();
  Frames(30);
  screen->OnNextButton();
  EXPECT_FALSE(screen->canvasGroup->blocksRaycasts());
  // The first press has closed the input, so this one must add neither coins nor a request.
  screen->OnNextButton();
  Frames(95);
  EXPECT_EQ(manager.requests, std::vector<GameState>{GameState::HomeScreen});
  // One coin on top of 200; a second payment would show as 202.
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 201);
  EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "coins"), 0);

  // Leaving and entering again resets the choice, which the first visit had used up.
  screen->Exit();
  screen->Enter();
  Frames(30);
  screen->OnDoubleButton();
  // No kit in this fixture: no video is ready, and the choice is open again.
  EXPECT_TRUE(screen->canvasGroup->blocksRaycasts());
  // Delivers the result that a finished video would bring, without showing one. The doubled reward
  // is 2 coins, so the balance goes from 201 to 203. The next state is LevelLoading although the
  // home screen group is still set.
  screen->OnRewardedAd(game::TideRVResult::Success);
  Frames(95);
  EXPECT_EQ(manager.requests,
            (std::vector<GameState>{GameState::HomeScreen, GameState::LevelLoading}));
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 203);
}

}  // namespace
}  // namespace gametest
