#pragma once
// The game-state machine of "Main": enters the first listed controller that
// serves the requested state, leaves the previous one and publishes every
// state through GameManager. It also runs pause tasks, routines other parts
// hand in to run while play is suspended: they start as soon as one is added
// during Playing, or when Playing is next entered.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/core/IGameStateManager.h"
#include "game/core/Singleton.h"

namespace game {

class GameStateController;

class MainGameLoop : public Singleton<MainGameLoop>, public IGameStateManager {
 public:
  MainGameLoop() = default;
  // Holds queued routines; one per scene, never cloned.
  MainGameLoop(const MainGameLoop&) = delete;

  // Set by the scene builder; the order decides which controller serves a
  // state that several serve.
  std::vector<engine::Ref<GameStateController>> stateControllers;

  void Awake() override;
  void Start() override;

  void ChangeState(GameState next) override;
  void RestartLevel() { ChangeState(GameState::LevelLoading); }
  void AddPauseTask(engine::Routine task, std::string name = "PauseTask") override;
  void ReplaceStateController(GameStateController* replacement);

  GameState CurrentState() const override { return currentState_; }
  // Forwards to the gameplay state's controller among stateControllers.
  void ToggleSideButtons(bool show, bool gameplayOnly) override;
  GameStateController* CurrentStateController() const { return currentStateController_.get(); }
  bool IsPauseTasksRunning() const { return isPauseTasksRunning_; }
  size_t PauseTaskCount() const { return pauseTasks_.size(); }

  // "MAIN_GAME_LOOP::: " + text.
  static void Log(std::string_view text);

 private:
  struct PauseTask {
    engine::Routine routine;
    std::string name;
  };
  engine::Routine StartFirstState();
  void RunPauseTasks();
  engine::Routine PauseRoutine();

  engine::Ref<GameStateController> currentStateController_;
  GameState currentState_ = GameState::Starting;
  std::deque<PauseTask> pauseTasks_;
  std::deque<GameState> pausedActions_;
  bool isPauseTasksRunning_ = false;
};

}  // namespace game
