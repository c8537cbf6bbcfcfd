#pragma once
// Turns the event hub's level events into the kit's level-progression events
// and the restart event, all under the player level. Completions and
// restarts are reported only once the analytics service was asked to start.
//
// Its event-hub listeners end with it.
#include "engine/core/Component.h"

namespace game {

class Level;
class Worm;

class ProgressionEventHandler : public engine::Component {
 public:
  static constexpr int WORM_RELEASE_EVENT_MILESTONE = 20;

  // The number of worms of the level last loaded.
  int totalWormCount = 0;

  void Awake() override;

  void OnLevelLoaded(Level* level);
  void OnLevelFailed(Level* level);
  void OnLevelCompleted(Level* level);
  void OnLevelRestart();
  void OnWormReleased(Worm* worm);

  // Not called by the game: an extra-move report and the release milestones.
  void OnExtraMovesAdded(int count);
  void NotifyWormReleaseEvent();
};

}  // namespace game
