#pragma once
// The game's events, one field per event. The puzzle raises the worm and
// level events, the screens and modes raise restart and background events,
// and every subsystem listens. Priorities in use: 999 runs before everything
// (player rank on release, hand power-up on click), 100 for the level's own
// worm listeners, 10 for the camera on level load, 0 for the rest.
#include "game/core/GameEvent.h"
#include "game/core/Singleton.h"

namespace game {

class Worm;
class Level;
class PowerUp;
class PaintingObject;
class GameplayStateController;

class EventHub : public Singleton<EventHub> {
 public:
  static constexpr int kFirstPriority = 999;
  static constexpr int kLevelPriority = 100;
  static constexpr int kCameraPriority = 10;

  GameEvent<Worm*> OnWormReleased;
  GameEvent<Worm*> OnWormMoved;
  GameEvent<Worm*> OnWormHinted;
  GameEvent<Worm*> OnWormClicked;
  GameEvent<Worm*> OnWormDisabled;
  GameEvent<Worm*> OnWormBumped;
  GameEvent<Worm*> OnWormPickedUp;

  GameEvent<Level*> OnLevelLoaded;
  GameEvent<Level*> OnLevelCompleted;
  GameEvent<Level*> OnLevelFailed;

  // True when the background wants light text.
  GameEvent<bool> BackgroundChanged;
  GameEvent<> OnRestartLevel;
  // The new rank.
  GameEvent<int> OnRankUp;
  GameEvent<PaintingObject*> OnPaintingCompleted;
  GameEvent<GameplayStateController*> OnEnterGameplayState;
  // Declared for the power-ups; nothing raises it yet.
  GameEvent<PowerUp*> OnPowerUpActivated;
};

}  // namespace game
