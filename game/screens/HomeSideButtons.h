#pragma once
// The home screen's side buttons for the daily reward, the piggy bank and the
// win streak. Each shows its feature's state and opens it; a feature not in
// the game leaves its button hidden. The two countdowns tick once a second on
// GameManager while the home screen is entered, and end with their button
// too, so a scene switch that destroys the button leaves no countdown behind.
#include <chrono>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IGameStateControllerListener.h"
#include "game/screens/HomeScreenSlides.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyRewardSideButton : public HomeScreenItem, public IGameStateControllerListener {
 public:
  static constexpr float TIMER_INTERVAL = 1.0f;
  static constexpr const char* CLAIM_TEXT = "Free";

  engine::Ref<engine::ui::Text> timerText;

  DailyRewardSideButton() = default;
  // Holds its countdown and subscription; never copied.
  DailyRewardSideButton(const DailyRewardSideButton&) = delete;

  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController* controller) override;
  void OnDestroy() override;
  void OnCloned(const engine::CloneMap& map) override;
  void OnButton();
  void UpdateTimer();
  engine::RoutineId TimerRoutineId() const { return timerRoutine_; }

  // "5H 7M": hours (0 to 23) and minutes of the time left less one second.
  static std::string CountdownText(std::chrono::seconds timeLeft);

 private:
  void StopTimer();
  engine::RoutineId timerRoutine_;
  engine::Subscription rewardClaimed_;
};

class PiggyBankSideButton : public HomeScreenItem {
 public:
  engine::Ref<engine::ui::Image> progressImg;
  engine::Ref<engine::ui::Text> progressText;
  engine::Ref<engine::GameObject> coinPos;

  PiggyBankSideButton() = default;
  PiggyBankSideButton(const PiggyBankSideButton&) = delete;

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;
  void OnButton();
  void OnPiggyCoinUpdated(int);
  glm::vec3 CoinPosition() const;

 private:
  engine::Subscription coinsUpdated_;
};

class WinStreakSideButton : public engine::Component, public IGameStateControllerListener {
 public:
  static constexpr float TIMER_UPDATER_INTERVAL = 1.0f;

  engine::Ref<engine::ui::Text> streakCountText;
  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<engine::GameObject> shieldIcon;

  void OnGameStateInitialize(GameStateController*) override {}
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController* controller) override;
  void OnDestroy() override;
  void OnCloned(const engine::CloneMap& map) override;
  void UpdateTimeText();
  engine::RoutineId TimerRoutineId() const { return timerRoutine_; }

  // "2D 5H": days and hours of the time left.
  static std::string CountdownText(std::chrono::seconds timeLeft);

 private:
  void StopTimer();
  engine::RoutineId timerRoutine_;
};

}  // namespace game
