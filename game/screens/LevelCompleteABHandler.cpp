/*
 * Activates one of two level-complete screens, deactivates the other and forwards the state calls
 * to the one picked.
 */
#include "game/screens/LevelCompleteABHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ABTestManager.h"
#include "game/screens/LevelCompleteController.h"

namespace game {

void LevelCompleteABHandler::InitializeSpecific() {
  GameStateController* plain = levelCompleteController.get();
  GameStateController* league = leaguelevelCompleteController.get();
  GameStateController* pick = plain;
  if (!ABTestManager::LeagueTest.IsControlGroup()) {
    if (league)
      pick = league;
    else
      engine::log::Info("LEVEL_COMPLETE::: No league level-complete screen; the plain one serves");
  }
  // The pick is one of the two, so this is the slot left over. Comparing it with the pick below
  // keeps an object put in both slots from being switched off.
  GameStateController* other = pick == plain ? league : plain;
  if (pick) pick->gameObject().SetActive(true);
  if (other && other != pick) other->gameObject().SetActive(false);
  stateController_ = pick;
  if (pick) pick->Initialize(StateManager());
}

void LevelCompleteABHandler::Enter() {
  // With nothing picked the state calls do nothing.
  if (GameStateController* c = stateController_.get()) c->Enter();
}

void LevelCompleteABHandler::Exit() {
  if (GameStateController* c = stateController_.get()) c->Exit();
}

void LevelCompleteABHandler::Disable() {
  if (GameStateController* c = stateController_.get()) c->Disable();
}

}  // namespace game
