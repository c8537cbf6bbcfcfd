/*
 * Checks that the canvas shows the panel paired with the state published through
 * GameManager::ChangeState and hides the others. The fixture fills the controller's list by hand
 * and keeps the panels in the same order, so index 0 is Playing, 1 is LevelCompleted and 2 is
 * HomeScreen. The tests then only change the state and read activeSelf.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/screens/CanvasController.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

class CanvasControllerTest : public gametest::FrameTest {
 protected:
  CanvasControllerTest() {
    controller = engine::GameObject::Create("Canvas")->AddComponent<CanvasController>();
    for (GameState s : {GameState::Playing, GameState::LevelCompleted, GameState::HomeScreen}) {
      engine::GameObject* panel = engine::GameObject::Create(std::string(GameStateName(s)));
      // Starting hidden means that a panel found active later was switched on by the controller.
      panel->SetActive(false);
      controller->statePanels.push_back({s, panel});
      panels.push_back(panel);
    }
    controller->statePanels.push_back({GameState::HomeScreen, nullptr});  // no panel: skipped
  }
  CanvasController* controller = nullptr;
  std::vector<engine::GameObject*> panels;
};

TEST_F(CanvasControllerTest, ThePanelOfThePublishedStateIsShown) {
  GameManager::ChangeState(GameState::Playing);
  EXPECT_TRUE(panels[0]->activeSelf());
  GameManager::ChangeState(GameState::Paused);  // no panel of its own: everything hides
  EXPECT_FALSE(panels[0]->activeSelf());
  GameManager::ChangeState(GameState::HomeScreen);
  EXPECT_TRUE(panels[2]->activeSelf());
  EXPECT_FALSE(panels[0]->activeSelf());
}

TEST_F(CanvasControllerTest, TheCompletePanelComesUpASecondLater) {
  GameManager::ChangeState(GameState::LevelCompleted);
  EXPECT_FALSE(panels[1]->activeSelf());
  // After 50 frames the panel must still be hidden and after 65 it must be up, which brackets the
  // delay without tying the test to an exact frame.
  Frames(50);
  EXPECT_FALSE(panels[1]->activeSelf());
  Frames(15);
  EXPECT_TRUE(panels[1]->activeSelf());
}

}  // namespace
