#pragma once
// The special offer's home-screen side button and its pop-up. The button
// shows while the offer is active, counting down "23:59" once a second until
// "Offer Ended"; its click opens the pop-up, which lists the starter pack's
// lines, its price (a text only: nothing is sold) and the time left, "2h 5m"
// or "45m".
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IGameStateControllerListener.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SpecialOfferHandler;
struct SpecialOfferSO;
class UIPanelAnimation;

class SpecialOfferSideButton : public engine::Component, public IGameStateControllerListener {
 public:
  engine::Ref<engine::GameObject> timeImg;
  engine::Ref<engine::ui::Text> timerText;
  int offerDuration = 1440;
  float interval = 1.0f;

  void OnCloned(const engine::CloneMap& map) override;
  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController* controller) override;
  void OnEnable() override;
  void OnDisable() override;

  void Show();
  void Hide();
  void UpdateText();
  bool TimerRunning() const { return static_cast<bool>(timerCor_); }

 private:
  void StartTimer();
  void StopTimer();
  // The text of the time left; true once it has ended.
  bool ShowTimeLeft();
  engine::Routine Countdown();
  engine::RoutineId timerCor_;
};

class SpecialOfferUI : public Singleton<SpecialOfferUI>, public ISpecialOffer {
 public:
  // The pop-up in code, hidden, showing `offer` (the starter pack) when set.
  static SpecialOfferUI* Build(engine::ui::RectTransform* parent,
                               std::shared_ptr<const SpecialOfferSO> offer);

  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<UIPanelAnimation> shopPanelAnimation;
  int offerDuration = 1440;
  float interval = 1.0f;

  void OnCloned(const engine::CloneMap& map) override;
  void Open() override;
  void Close();
  bool IsOpen() const;
  void UpdateText();

 private:
  void StartTimer();
  void StopTimer();
  engine::Routine Countdown();
  engine::RoutineId timeCor_;
};

}  // namespace game
