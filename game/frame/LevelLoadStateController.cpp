/*
 * Keeps the controller's object visible just for the time between Enter and Exit: it is hidden
 * right after registration, and Disable hides it as well.
 */
#include "game/frame/LevelLoadStateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/GameManager.h"
#include "game/frame/MainGameServices.h"

namespace game {

void LevelLoadStateController::InitializeSpecific() {
  if (MainGameServices* services = MainGameServices::Instance())
    services->RegisterService<LevelLoadStateController>(this);
  // Hidden after registering, so the object stays dark until Enter switches it on.
  gameObject().SetActive(false);
}

void LevelLoadStateController::Enter() {
  gameObject().SetActive(true);
  engine::log::Info("LEVEL_LOAD::: Entered level loading for player level {}",
                    GameManager::PlayerLevel());
}

void LevelLoadStateController::Exit() {
  gameObject().SetActive(false);
}

void LevelLoadStateController::Disable() {
  gameObject().SetActive(false);
}

}  // namespace game
