/*
 * Forwards the event hub's level events to the kit and the analytics notifier. Awake subscribes
 * the handlers, and those that report read the player level from GameManager at the moment of the
 * event. The worm count stored at level load later decides which milestone rule applies.
 */
#include "game/services/ProgressionEventHandler.h"

#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/services/AnalyticEventsNotifier.h"
#include "game/services/Tidewell.h"

namespace game {
namespace {

// Null without a manager or a level; callers must test it.
Level* CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

}  // namespace

void ProgressionEventHandler::Awake() {
  EventHub* hub = EventHub::Instance();
  // The hub must exist before this component wakes: without it nothing is subscribed, and Awake
  // does not try again.
  if (!hub) return;
  Own(hub->OnWormReleased.AddListener([this](Worm* w) { OnWormReleased(w); }, 0, this));
  Own(hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
  Own(hub->OnLevelFailed.AddListener([this](Level* l) { OnLevelFailed(l); }, 0, this));
  Own(hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this));
  Own(hub->OnRestartLevel.AddListener([this] { OnLevelRestart(); }, 0, this));
}

void ProgressionEventHandler::OnLevelLoaded(Level* level) {
  totalWormCount = level ? static_cast<int>(level->Worms().size()) : 0;
  Tidewell::NotifyLevelStarted(GameManager::PlayerLevel());
}

void ProgressionEventHandler::OnLevelFailed(Level*) {
  Tidewell::NotifyLevelFailed(GameManager::PlayerLevel());
}

void ProgressionEventHandler::OnLevelCompleted(Level*) {
  if (!AnalyticEventsNotifier::IsReady()) return;
  Tidewell::NotifyLevelCompleted(GameManager::PlayerLevel());
}

void ProgressionEventHandler::OnLevelRestart() {
  AnalyticEventsNotifier::SendDesignIfStarted(AnalyticEventsNotifier::RestartId(
      GameManager::PlayerLevel(), AnalyticEventsNotifier::CurrentLevelName()));
}

void ProgressionEventHandler::OnWormReleased(Worm*) {}

void ProgressionEventHandler::OnExtraMovesAdded(int) {
  if (!AnalyticEventsNotifier::IsReady()) return;
  Level* level = CurrentLevel();
  if (!level) return;
  AnalyticEventsNotifier::SendDesign(AnalyticEventsNotifier::ExtraMovesAddedId(
      GameManager::PlayerLevel(), AnalyticEventsNotifier::ReleasedWorms(*level),
      level->ExtraMoveBoughtCount()));
}

void ProgressionEventHandler::NotifyWormReleaseEvent() {
  if (!AnalyticEventsNotifier::IsReady()) return;
  Level* level = CurrentLevel();
  if (!level) return;
  const int released = AnalyticEventsNotifier::ReleasedWorms(*level);
  bool milestone;
  // From 60 worms up the milestones are the quarters, cut to whole numbers: 70 worms give 17, 35
  // and 52. Smaller levels use every 20th worm, so 45 worms give 20 and 40. The quarters are
  // tested for equality, so this has to be called at each release; going from 16 to 18 between
  // calls would miss 17.
  if (totalWormCount >= 60) {
    milestone = released == static_cast<int>(totalWormCount * 0.25) ||
                released == static_cast<int>(totalWormCount * 0.5) ||
                released == static_cast<int>(totalWormCount * 0.75);
  } else {
    milestone = released % WORM_RELEASE_EVENT_MILESTONE == 0;
  }
  if (!milestone) return;
  AnalyticEventsNotifier::SendDesign(
      AnalyticEventsNotifier::WormReleaseId(GameManager::PlayerLevel(), released, level->Name()));
}

}  // namespace game
