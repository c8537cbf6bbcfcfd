// What "CoreScene" and "Main" hold for the main road: the wallets and lives,
// the result screens in the state machine and the canvas controller, the top
// bar during play and the pop-ups and blasts above the screens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/LivesUI.h"
#include "game/economy/RefillLives.h"
#include "game/screens/CanvasController.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/GameplayStateController.h"
#include "game/screens/LevelCompleteABHandler.h"
#include "game/screens/LevelCompleteController.h"
#include "game/screens/LevelFailController.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/MainGameLoop.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIPanelManager.h"
#include "game/ui/UIStyle.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::GameState;
using H = GameHarness;

int SortingOrderOf(const engine::Component* c) {
  const engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(c->gameObject());
  return rt && rt->canvas() ? rt->canvas()->sortingOrder() : -1;
}

TEST(MainSceneScreens, TheScreensThePopUpsAndTheTopBarAreInPlace) {
  GameHarness game(
      {.levels = std::vector{H::MakeLevel("Level_A", {H::StraightWorm({0, 0, 0}, {0, 1, 0})}),
                             H::MakeLevel("Level_B", {H::StraightWorm({0, 0, 0}, {0, 1, 0})})}});
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());

  // The run's managers live in "CoreScene".
  for (engine::Component* c : std::vector<engine::Component*>{
           game::CoinManager::Instance(), game::GemManager::Instance(),
           game::LivesManager::Instance(), game::UIPanelManager::Instance()}) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().scene()->name(), "CoreScene");
  }

  const auto& list = game::MainGameLoop::Instance()->stateControllers;
  ASSERT_EQ(list.size(), 7u);
  EXPECT_NE(dynamic_cast<game::LevelLoadStateController*>(list[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<game::GameplayStateController*>(list[1].get()), nullptr);
  auto* ab = dynamic_cast<game::LevelCompleteABHandler*>(list[2].get());
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(ab->ChosenController(), ab->levelCompleteController.get());
  auto* fail = dynamic_cast<game::LevelFailController*>(list[3].get());
  ASSERT_NE(fail, nullptr);
  EXPECT_NE(dynamic_cast<game::DefaultHomeScreen*>(list[4].get()), nullptr);
  // The challenge modes' screens of states 10 and 11.
  EXPECT_EQ(list[5]->State(), GameState::ChallengeLevelFailed);
  EXPECT_EQ(list[6]->State(), GameState::ChallengeLevelCompleted);

  const auto& panels = game::CanvasController::Instance()->statePanels;
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0].gameState, GameState::LevelCompleted);
  EXPECT_EQ(panels[0].panel->transform().parent(), &ab->levelCompleteController->transform());
  EXPECT_EQ(panels[1].gameState, GameState::LevelFailed);
  EXPECT_EQ(panels[1].panel->transform().parent(), &fail->transform());

  // The top bar is up during play.
  game::LivesUI* lives = game::LivesUI::Instance();
  ASSERT_NE(lives, nullptr);
  EXPECT_TRUE(lives->gameObject().activeInHierarchy());
  EXPECT_EQ(lives->livesText->text(), "5");
  EXPECT_EQ(engine::FindGameObject("CoinCount")->GetComponent<engine::ui::Text>()->text(), "200");

  // The pop-ups and the blasts are drawn above the screens.
  const int screens = SortingOrderOf(fail);
  for (engine::Component* c : std::vector<engine::Component*>{
           game::RefillLives::Instance(), game::NoInternetUI::Instance(),
           game::UICoinBlast::Instance(), game::UIGemBlast::Instance()}) {
    ASSERT_NE(c, nullptr);
    EXPECT_GT(SortingOrderOf(c), screens) << c->typeName();
  }

  // Buttons of the result screens are never lower than the style's minimum.
  for (engine::Component* screen :
       std::vector<engine::Component*>{ab->levelCompleteController.get(), fail}) {
    for (auto* b : screen->gameObject().GetComponentsInChildren<engine::ui::Button>(true))
      EXPECT_GE(b->rectTransform()->sizeDelta().y, game::UIStyle::BUTTON_MIN_HEIGHT)
          << b->gameObject().name();
  }

  // The lives display follows the loaded level (it was told by the play screen).
  lives->rechargeTimerText->gameObject().SetActive(false);
  lives->rechargeTimerText_challenge->gameObject().SetActive(true);
  game::MainGameLoop::Instance()->ChangeState(GameState::LevelLoading);
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_TRUE(lives->rechargeTimerText->gameObject().activeSelf());
  EXPECT_FALSE(lives->rechargeTimerText_challenge->gameObject().activeSelf());

  // The complete screen's panel comes up a second after its state.
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunSeconds(0.9);
  EXPECT_FALSE(panels[0].panel->activeInHierarchy());
  game.RunSeconds(0.2);
  EXPECT_TRUE(panels[0].panel->activeInHierarchy());
  EXPECT_FALSE(panels[1].panel->activeInHierarchy());
}

}  // namespace
}  // namespace gametest
