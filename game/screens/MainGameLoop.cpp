/*
 * Moves the game from one state to the next in a fixed order: ChangeState leaves the old
 * controller, looks up the new one, records and publishes the state, then enters the new
 * controller. While pause tasks run the state is Paused, and requested changes are stored in
 * pausedActions_ instead of being carried out. PauseRoutine works through the task queue, puts
 * back the state it interrupted and then replays the stored requests through ChangeState.
 */
#include "game/screens/MainGameLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GameStateController.h"
#include "game/screens/GameplayStateController.h"

namespace game {

void MainGameLoop::Log(std::string_view text) {
  engine::log::Info("MAIN_GAME_LOOP::: {}", text);
}

void MainGameLoop::Awake() {
  // Every controller is initialized and hidden before any state is entered.
  for (auto& ref : stateControllers) {
    if (GameStateController* c = ref.get()) {
      c->Initialize(this);
      c->Disable();
    }
  }
}

void MainGameLoop::Start() {
  StartRoutine(StartFirstState());
}

engine::Routine MainGameLoop::StartFirstState() {
  co_await engine::NextFrame{};
  ChangeState(GameState::LevelLoading);
}

void MainGameLoop::ChangeState(GameState next) {
  // Redirected before the pause check, so a postponed home request is stored as LevelLoading and
  // stays so, even if the player reaches the required level meanwhile.
  if (next == GameState::HomeScreen &&
      GameManager::PlayerLevel() < GameSettings::HOMESCREEN_START_LEVEL)
    next = GameState::LevelLoading;
  if (currentState_ == GameState::Paused) {
    pausedActions_.push_back(next);
    return;
  }
  if (GameStateController* old = currentStateController_.get()) {
    old->Exit();
    old->InvokeOnExitEvent();
  }
  currentStateController_.reset();
  // With no controller for the state the reference stays empty, yet the state is still recorded
  // and published.
  for (auto& ref : stateControllers) {
    GameStateController* c = ref.get();
    if (c && c->State() == next) {
      currentStateController_ = ref;
      break;
    }
  }
  Log(std::string(GameStateName(currentState_)) + " -> " + std::string(GameStateName(next)));
  currentState_ = next;
  GameManager::ChangeState(next);
  if (GameStateController* now = currentStateController_.get()) {
    now->InvokeOnEnterEvent();
    now->Enter();
  }
  if (next == GameState::Playing && !pauseTasks_.empty()) RunPauseTasks();
}

void MainGameLoop::AddPauseTask(engine::Routine task, std::string name) {
  if (!task.valid()) return;
  pauseTasks_.push_back({std::move(task), std::move(name)});
  Log("task added " + pauseTasks_.back().name + ", total: " + std::to_string(pauseTasks_.size()));
  // A task added during a running pass finds the state Paused and just joins the queue, where the
  // loop in PauseRoutine picks it up.
  if (currentState_ == GameState::Playing) RunPauseTasks();
}

void MainGameLoop::ToggleSideButtons(bool show, bool gameplayOnly) {
  for (auto& ref : stateControllers) {
    if (auto* gameplay = dynamic_cast<GameplayStateController*>(ref.get())) {
      gameplay->ToggleSideButtons(show, gameplayOnly);
      return;
    }
  }
}

void MainGameLoop::RunPauseTasks() {
  if (isPauseTasksRunning_) return;
  StartRoutine(PauseRoutine());
}

engine::Routine MainGameLoop::PauseRoutine() {
  const GameState previous = currentState_;
  currentState_ = GameState::Paused;
  isPauseTasksRunning_ = true;
  GameManager::ChangeState(GameState::Paused);
  Log("pause tasks started: " + std::to_string(pauseTasks_.size()));
  while (!pauseTasks_.empty()) {
    engine::Routine task = std::move(pauseTasks_.front().routine);
    // Taken off the queue before it runs, so PauseTaskCount covers only waiting tasks.
    pauseTasks_.pop_front();
    co_await std::move(task);
    Log("pause task removed, tasks left: " + std::to_string(pauseTasks_.size()));
  }
  isPauseTasksRunning_ = false;
  // Restored directly rather than through ChangeState, so the interrupted controller is not exited
  // and entered again.
  currentState_ = previous;
  GameManager::ChangeState(previous);
  // Only the changes postponed so far. One of them may enter Playing and start
  // a new pass, which postpones the rest again; those are carried out when
  // that pass ends, so this loop always ends.
  std::deque<GameState> postponed = std::move(pausedActions_);
  pausedActions_.clear();
  for (GameState state : postponed) ChangeState(state);
}

// The replacement takes over the list slot, and with it the rank in the lookup; if no controller
// serves its state, nothing changes.
void MainGameLoop::ReplaceStateController(GameStateController* replacement) {
  if (!replacement) return;
  for (auto& ref : stateControllers) {
    GameStateController* c = ref.get();
    if (c && c->State() == replacement->State()) {
      c->gameObject().SetActive(false);
      ref = engine::Ref<GameStateController>(replacement);
      replacement->gameObject().SetActive(true);
      return;
    }
  }
}

}  // namespace game
