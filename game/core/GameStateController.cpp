/*
 * Collects the listeners below a state controller and passes initialization, entry and exit on to
 * them. Initialize must run first, since the other calls reach only the listeners it stored. Each
 * is stored with its component's life block, which is checked before the pointer is used.
 */
#include "game/core/GameStateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/IGameStateControllerListener.h"

namespace game {

void GameStateController::Initialize(IGameStateManager* manager) {
  stateManager_ = manager;
  // Lets a repeated Initialize rebuild the list instead of telling listeners twice.
  stateListeners_.clear();
  CollectListeners(gameObject(), true);
  // Runs before the listeners are told, so they meet a controller whose own setup is done.
  InitializeSpecific();
  ForEachListener([this](IGameStateControllerListener* l) { l->OnGameStateInitialize(this); });
}

void GameStateController::CollectListeners(engine::GameObject& object, bool isRoot) {
  // The controller's own object counts even while it is hidden; below it only
  // active objects do.
  if (!isRoot && !object.activeSelf()) return;
  for (auto& c : object.components()) {
    if (c->isDestroying()) continue;
    if (auto* l = dynamic_cast<IGameStateControllerListener*>(c.get()))
      stateListeners_.push_back({l, c->Life()});
  }
  for (engine::Transform* child : object.transform().children())
    CollectListeners(child->gameObject(), false);
}

template <class Fn>
void GameStateController::ForEachListener(Fn fn) {
  // A listener may destroy itself or others while being told.
  std::vector<Listener> snapshot = stateListeners_;
  // Life is tested just before each call, because an earlier listener may have ended a later one.
  for (auto& l : snapshot)
    if (l.life && l.life->alive) fn(l.listener);
}

void GameStateController::InvokeOnEnterEvent() {
  // Walks the vector itself, not a copy, so a callback must not add to or remove from onEnter.
  // Callbacks run before the listeners.
  for (auto& cb : onEnter)
    if (cb) cb();
  ForEachListener([this](IGameStateControllerListener* l) { l->OnEnterGameState(this); });
}

void GameStateController::InvokeOnExitEvent() {
  for (auto& cb : onExit)
    if (cb) cb();
  ForEachListener([this](IGameStateControllerListener* l) { l->OnExitGameState(this); });
}

std::vector<IGameStateControllerListener*> GameStateController::StateListeners() const {
  std::vector<IGameStateControllerListener*> out;
  for (auto& l : stateListeners_)
    if (l.life && l.life->alive) out.push_back(l.listener);
  return out;
}

}  // namespace game
