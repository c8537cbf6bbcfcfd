/*
 * Enters one of two level-complete screens, chosen anew at each entry, and passes Exit to the same
 * one.
 */
#include "game/screens/LevelCompleteMRecHandler.h"

#include "engine/core/Log.h"
#include "game/core/ABTestManager.h"
#include "game/screens/LevelCompleteController.h"
#include "game/services/Tidewell.h"

namespace game {
namespace {

// The slot is taken by reference, so a controller of the wrong kind is cleared from the handler
// itself and later code sees it as unset.
void CheckKind(engine::Ref<GameStateController>& slot, const char* name) {
  GameStateController* c = slot.get();
  if (!c || dynamic_cast<LevelCompleteController*>(c)) return;
  engine::log::Error(
      "LEVEL_COMPLETE::: {} of LevelCompleteMRecHandler must be a LevelCompleteController, not a "
      "{}; it is not used",
      name, c->typeName());
  slot.reset();
}

}  // namespace

void LevelCompleteMRecHandler::InitializeSpecific() {
  CheckKind(levelCompleteController, "levelCompleteController");
  CheckKind(mrecLevelCompleteController, "mrecLevelCompleteController");
  // The choice waits until Enter, so both screens have to be initialized here.
  for (GameStateController* c : {levelCompleteController.get(), mrecLevelCompleteController.get()})
    if (c) c->Initialize(StateManager());
}

void LevelCompleteMRecHandler::Enter() {
  // No loaded ad, the control group or an empty slot each lead to the plain screen.
  const bool mrec = Tidewell::IsMRecLoaded() && !ABTestManager::MrecAdTest.IsControlGroup();
  currentController_ =
      mrec && mrecLevelCompleteController ? mrecLevelCompleteController : levelCompleteController;
  if (GameStateController* c = currentController_.get()) c->Enter();
}

void LevelCompleteMRecHandler::Exit() {
  if (GameStateController* c = currentController_.get()) c->Exit();
}

void LevelCompleteMRecHandler::Disable() {
  // Both are disabled, whichever was entered last.
  for (GameStateController* c : {levelCompleteController.get(), mrecLevelCompleteController.get()})
    if (c) c->Disable();
}

}  // namespace game
