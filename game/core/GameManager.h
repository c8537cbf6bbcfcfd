#pragma once
// Holder of the game-wide values (player level, published state, vibration
// setting, current level, settings) and the switcher of the content scene:
// "Main" beside "CoreScene", replaced by "Meta Islands" and back. Switches run
// one at a time; a request made while one is under way is refused.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/core/IGameSettingsProvider.h"
#include "game/core/Singleton.h"

namespace engine {
class Scene;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

class Level;
class GameSettings;

class GameManager : public Singleton<GameManager>, public IGameSettingsProvider {
 public:
  GameManager() = default;
  // Holds queued routines; one per scene, never cloned.
  GameManager(const GameManager&) = delete;

  static constexpr std::string_view MAIN_SCENE_NAME = "Main";
  static constexpr std::string_view META_SCENE_NAME = "Meta Islands";
  static constexpr std::string_view PLAYER_LEVEL_KEY = "level_";
  static constexpr std::string_view VIBRATION_KEY = "vibration_on";
  static constexpr int TARGET_FRAME_RATE = 60;

  // ---- the run's values (kept in the GameContext), readable without the instance ----
  static GameState State() { return ClassValues().state; }
  // Stores the state and raises OnGameStateChange, also when it is unchanged.
  static void ChangeState(GameState next);
  static bool IsInPlayingState() { return State() == GameState::Playing; }
  // Listeners are called in the order they were added, inside ChangeState.
  static engine::Event<GameState>& OnGameStateChange() { return ClassValues().onGameStateChange; }

  // No player gets near it; it keeps every sum made with the level from overflowing.
  static constexpr int MAX_PLAYER_LEVEL = 1'000'000;

  static int PlayerLevel() { return ClassValues().playerLevel; }
  // Stores the level limited to 1..MAX_PLAYER_LEVEL and saves it under "level_".
  static void SetPlayerLevel(int level);

  static bool IsVibrationOn() { return ClassValues().vibrationOn; }
  // Without saving.
  static void SetVibrationOn(bool on) { ClassValues().vibrationOn = on; }
  // Sets the flag and saves "vibration_on" as 1 or 0.
  static void ToggleVibration(bool isOn);

  // Back to the values of a fresh run (state Starting, level 1, vibration
  // on, no state listeners); the next GameManager reads the store again.
  static void ResetClassValues();

  // ---- instance ----
  // Set by the scene builder.
  std::shared_ptr<const GameSettings> gameSettings;
  engine::Ref<engine::ui::Canvas> scaleReferenceCanvas;

  void Awake() override;
  void Start() override;

  // Player level + 1 (saved). The delay is not used.
  void LevelCompleted(float delay = 0.0f);
  // Reads empty once the level is gone.
  engine::Ref<Level> CurrentLevel() const { return currentLevel_; }
  void SetCurrentLevel(engine::Ref<Level> level) { currentLevel_ = std::move(level); }
  const GameSettings* GetGameSettings() const override { return gameSettings.get(); }
  float CanvasScaleFactor() const;

  void LoadScene(const std::string& sceneName);
  void LoadMetaScene() { LoadScene(std::string(META_SCENE_NAME)); }
  void LoadMainScene() { LoadScene(std::string(MAIN_SCENE_NAME)); }
  bool IsLoadingScene() const { return isLoadingScene_; }
  // The content scene now loaded, or null before the first switch.
  engine::Scene* CurrentScene() const;
  engine::Scene* CoreScene() const { return coreScene_; }

  void GameOver() { ChangeState(GameState::LevelFailed); }

  // A simpler pause queue than MainGameLoop's; the game's pause tasks use that one.
  void AddPausingTask(engine::Routine task);

 private:
  struct Values {
    GameState state = GameState::Starting;
    int playerLevel = 1;
    bool vibrationOn = true;
    engine::Event<GameState> onGameStateChange;
  };
  static Values& ClassValues();

  engine::Routine SwitchScene(std::string sceneName);
  engine::Routine RunInterruptingTasks();

  engine::Ref<Level> currentLevel_;
  engine::Scene* currentScene_ = nullptr;
  engine::Scene* coreScene_ = nullptr;
  bool isLoadingScene_ = false;
  std::deque<engine::Routine> interruptingTaskQueue_;
  std::deque<std::function<void()>> pausedActions_;
  bool isInterruptionTasksRunning_ = false;
};

}  // namespace game
