/*
 * Keeps the run's values in a GameContext slot and swaps the content scene beside the core scene.
 * Awake fills the values from the key-value store and registers the settings service; Start then
 * requests the first content scene. A switch is a routine spread over several frames, guarded by
 * one flag from request to end. Pausing tasks run one after another in a second routine that holds
 * the game in Paused.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameContext.h"
#include "game/core/GameServices.h"
#include "game/core/SavedNumbers.h"

namespace game {
namespace {

engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}

}  // namespace

GameManager::Values& GameManager::ClassValues() {
  return GameContext::Current().Slot<Values>();
}

// The state is stored before the raise, so a listener that calls State() already sees the new
// value.
void GameManager::ChangeState(GameState next) {
  Values& v = ClassValues();
  v.state = next;
  v.onGameStateChange.Raise(next);
}

// A level of 0 is kept as 1, and 1,000,001 as 1,000,000. The value in memory changes even when
// there is no store to save it in.
void GameManager::SetPlayerLevel(int level) {
  const int stored = std::clamp(level, 1, MAX_PLAYER_LEVEL);
  ClassValues().playerLevel = stored;
  if (auto* store = Store()) store->SetInt(PLAYER_LEVEL_KEY, stored);
}

void GameManager::ToggleVibration(bool isOn) {
  ClassValues().vibrationOn = isOn;
  if (auto* store = Store()) store->SetInt(VIBRATION_KEY, isOn ? 1 : 0);
}

// Only memory is reset; the saved level and vibration setting stay in the store.
void GameManager::ResetClassValues() {
  Values& v = ClassValues();
  v.state = GameState::Starting;
  v.playerLevel = 1;
  v.vibrationOn = true;
  v.onGameStateChange.Clear();
}

void GameManager::Awake() {
  engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
  engine::KeyValueStore* store = Store();
  if (!store) engine::log::Warn("GM:: No key-value store; player values will not be kept");
  // Missing means on; anything but 1, a value of another type included, means off.
  SetVibrationOn(!store || !store->HasKey(VIBRATION_KEY) || store->GetInt(VIBRATION_KEY, 0) == 1);
  // The setter also writes, so with a store present the saved level is within its limits from here
  // on, even if the key was missing.
  SetPlayerLevel(SavedNumbers::ReadInt("GameManager", PLAYER_LEVEL_KEY, 1, 1, MAX_PLAYER_LEVEL));
  // The kit ran this once before its ready call; this sets the same values again.
  ABTestManager::Initialize();
  // Whatever scene is active at this moment becomes the core scene that SwitchScene falls back to.
  coreScene_ = engine::Engine::Current().scenes().GetActiveScene();
  if (GameServices* services = GameServices::Instance())
    services->RegisterService<IGameSettingsProvider>(this);
}

void GameManager::Start() {
  LoadScene(std::string(MAIN_SCENE_NAME));
}

// At the maximum level the added one is clamped away again, so the level stays put.
void GameManager::LevelCompleted(float /*delay*/) {
  SetPlayerLevel(PlayerLevel() + 1);
}

float GameManager::CanvasScaleFactor() const {
  engine::ui::Canvas* canvas = scaleReferenceCanvas.get();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

engine::Scene* GameManager::CurrentScene() const {
  return currentScene_ && currentScene_->isLoaded() ? currentScene_ : nullptr;
}

void GameManager::LoadScene(const std::string& sceneName) {
  // Busy from the request on, so a second request in the same frame is
  // refused like any other made during a switch.
  if (isLoadingScene_) {
    engine::log::Error("GM:: Scene load failed, already loading a scene. {}", sceneName);
    return;
  }
  isLoadingScene_ = true;
  // If the routine does not start, nothing else would clear the flag, and every later request
  // would be refused.
  if (!StartRoutine(SwitchScene(sceneName))) isLoadingScene_ = false;
}

// The name is taken by value because the routine outlives the call: a reference could dangle after
// the first wait. Each way out must clear isLoadingScene_.
engine::Routine GameManager::SwitchScene(std::string sceneName) {
  co_await engine::NextFrame{};
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  // An unknown scene is refused before the current one is thrown away.
  if (!scenes.IsRegistered(sceneName)) {
    engine::log::Error("GM:: Scene load failed, unknown scene. {}", sceneName);
    isLoadingScene_ = false;
    co_return;
  }
  // The core scene takes over as active first, so the scene about to be unloaded is not the active
  // one.
  if (coreScene_ && coreScene_->isLoaded()) scenes.SetActiveScene(coreScene_);
  if (engine::Scene* old = CurrentScene()) {
    engine::AsyncOperation unload = scenes.UnloadSceneAsync(old);
    // Named waits: GCC 12 destroys a temporary awaiter holding captures twice.
    engine::Until unloaded{[unload] { return unload.isDone(); }};
    co_await unloaded;
  }
  // Cleared before loading, so a failed load leaves CurrentScene() null rather than pointing at
  // the unloaded scene.
  currentScene_ = nullptr;
  engine::AsyncOperation load = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  engine::Until loaded{[load] { return load.isDone(); }};
  co_await loaded;
  if (load.failed() || !load.scene()) {
    engine::log::Error("GM:: Scene load failed. {}: {}", sceneName, load.error());
    isLoadingScene_ = false;
    co_return;
  }
  currentScene_ = load.scene();
  scenes.SetActiveScene(currentScene_);
  isLoadingScene_ = false;
}

// A task added outside Playing only joins the queue; a runner already at work takes it in turn,
// otherwise the next task added while playing starts one.
void GameManager::AddPausingTask(engine::Routine task) {
  if (!task.valid()) return;
  interruptingTaskQueue_.push_back(std::move(task));
  if (IsInPlayingState() && !isInterruptionTasksRunning_) StartRoutine(RunInterruptingTasks());
}

engine::Routine GameManager::RunInterruptingTasks() {
  isInterruptionTasksRunning_ = true;
  const GameState previous = State();
  ChangeState(GameState::Paused);
  while (!interruptingTaskQueue_.empty()) {
    // The task leaves the queue before it is awaited, so tasks added meanwhile line up behind it
    // and the loop still reaches them.
    engine::Routine task = std::move(interruptingTaskQueue_.front());
    interruptingTaskQueue_.pop_front();
    co_await std::move(task);
  }
  ChangeState(previous);
  isInterruptionTasksRunning_ = false;
  // Only what was postponed before this point; later postponements wait.
  std::deque<std::function<void()>> actions = std::move(pausedActions_);
  pausedActions_.clear();
  for (auto& action : actions)
    if (action) action();
}

}  // namespace game
