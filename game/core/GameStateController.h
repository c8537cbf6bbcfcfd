#pragma once
// Base of the state controllers of "Main": one component per screen, entered
// by MainGameLoop for the state it serves. Components on the controller's
// object and its active descendants that implement
// IGameStateControllerListener are told of its initialization, entry and exit.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GameState.h"

namespace game {

class IGameStateManager;
class IGameStateControllerListener;

class GameStateController : public engine::Component {
 public:
  // Set up by the scene builder.
  std::vector<std::function<void()>> onEnter;
  std::vector<std::function<void()>> onExit;

  virtual GameState State() const = 0;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual void Disable() = 0;

  void Initialize(IGameStateManager* manager);
  void InvokeOnEnterEvent();
  void InvokeOnExitEvent();

  IGameStateManager* StateManager() const { return stateManager_; }
  // The listeners collected by Initialize that are still alive.
  std::vector<IGameStateControllerListener*> StateListeners() const;

 protected:
  virtual void InitializeSpecific() = 0;

 private:
  struct Listener {
    IGameStateControllerListener* listener;
    std::shared_ptr<engine::LifeBlock> life;  // of the listening component
  };
  void CollectListeners(engine::GameObject& object, bool isRoot);
  template <class Fn>
  void ForEachListener(Fn fn);

  IGameStateManager* stateManager_ = nullptr;
  std::vector<Listener> stateListeners_;
};

}  // namespace game
