#pragma once
// The side buttons of the challenge modes on the home screen: the challenge
// button (from player level 11, in the challenge variant only) opens the menu
// and counts the challenges open to play; the lucky wheel's button (from
// level 11) shows the wheel's progress as n/5 and opens the wheel.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/IGameStateControllerListener.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ChallengeSideButton : public engine::Component, public IGameStateControllerListener {
 public:
  engine::Ref<engine::GameObject> levelCount;
  engine::Ref<engine::ui::Text> levelCountText;

  // Player level above 10 and the challenge variant.
  static bool IsOffered();

  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController* controller) override;
  void OnButton();
  void CountChallengeLevel();
};

class LuckyWheelSideButton : public engine::Component, public IGameStateControllerListener {
 public:
  LuckyWheelSideButton() = default;
  // Holds its subscriptions; never copied.
  LuckyWheelSideButton(const LuckyWheelSideButton&) = delete;

  engine::Ref<engine::ui::Text> progressText;
  engine::Ref<engine::ui::Image> progressImg;

  void Start() override;
  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController*) override {}
  void OnDestroy() override { changed_.Reset(); }
  void OnButton();
  void UpdateProgress();

 private:
  engine::Subscription changed_;
};

}  // namespace game
