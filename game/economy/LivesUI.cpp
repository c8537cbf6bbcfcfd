/*
 * Shows the number of lives, or an image for unlimited lives during a pause, together with a timer
 * text. Start subscribes to the lives manager and launches a routine that calls Refresh every
 * second, so the display mostly polls, while the events play the heart and bring a gained life up
 * at once. Outside the control group of the life test, or without a manager, it switches its own
 * object off. Separately, GetOnLeveLoaded follows level loads to swap the two timer texts.
 */
#include "game/economy/LivesUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/economy/BundleReward.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"

namespace game {
namespace {

// A type of its own for the context's slot, so the first display belongs to the current game
// context and not to a global variable.
struct FirstLivesDisplay {
  engine::Ref<LivesUI> instance;
};

engine::Ref<LivesUI>& FirstDisplay() {
  return GameContext::Current().Slot<FirstLivesDisplay>().instance;
}

}  // namespace

LivesUI* LivesUI::Instance() {
  return FirstDisplay().get();
}

void LivesUI::Awake() {
  // Later displays do not replace the first one while it is still there.
  if (!FirstDisplay()) FirstDisplay() = this;
}

void LivesUI::OnDestroy() {
  // Only the registered display clears the slot, so destroying a later copy leaves the first one
  // reachable.
  if (FirstDisplay().get() == this) FirstDisplay().reset();
}

// livesManager_ is not remapped, since Start takes it from the singleton.
void LivesUI::OnCloned(const engine::CloneMap& map) {
  map.Remap(livesText);
  map.Remap(rechargeTimerText);
  map.Remap(rechargeTimerText_challenge);
  map.Remap(lifeTf);
  map.Remap(unlimitImg);
  map.Remap(heartAnimator);
}

void LivesUI::Start() {
  // The bundle's heart flies here, whichever variant shows the lives.
  if (BundleReward* bundle = BundleReward::Instance())
    bundle->SetLifeTarget(lifeTf ? lifeTf.get() : &gameObject());
  if (!ABTestManager::LifeTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  LivesManager* manager = LivesManager::Instance();
  if (!manager) {
    engine::log::Error("LivesManager instance is null.");
    gameObject().SetActive(false);
    return;
  }
  livesManager_ = manager;
  // A loss only plays the heart; the number follows at the next refresh, up to a second later.
  manager->onLifeLost.AddListener([this] { PlayHeart(); }, this);
  manager->onLifeGained.AddListener(
      [this] {
        Refresh();
        PlayHeart();
      },
      this);
  // Fills the texts now, because the routine waits a full interval before its first refresh.
  Refresh();
  StartRoutine(RefreshRoutine());
}

void LivesUI::GetOnLeveLoaded() {
  EventHub* hub = EventHub::Instance();
  if (!hub) {
    engine::log::Error("LivesUI: no event hub; the timer text will not follow challenge levels");
    return;
  }
  Own(hub->OnLevelLoaded.AddListener([this](Level* level) { OnLevelLoaded(level); }, 0, this));
}

void LivesUI::OnLevelLoaded(Level* level) {
  // A null level counts as an ordinary one and shows the normal timer.
  const bool challenge = level && level->IsChallengeLevel();
  if (rechargeTimerText) rechargeTimerText->gameObject().SetActive(!challenge);
  if (rechargeTimerText_challenge) rechargeTimerText_challenge->gameObject().SetActive(challenge);
}

std::string LivesUI::FormatMinutesSeconds(std::chrono::milliseconds t) {
  if (t.count() < 0) t = std::chrono::milliseconds(0);
  const int64_t seconds = t.count() / 1000;
  // Minutes wrap at the hour: 899,500 ms are 899 s and read "14:59", while 3,725 s read "02:05".
  return fmt::format("{:02d}:{:02d}", (seconds / 60) % 60, seconds % 60);
}

std::string LivesUI::FormatUnlimited(std::chrono::milliseconds t) {
  if (t.count() < 0) t = std::chrono::milliseconds(0);
  const int64_t seconds = t.count() / 1000;
  const int64_t hours = seconds / 3600;
  // Hours are cut, not rounded: 7,199 s read "1h". Below an hour, 1,799 s read "29m".
  if (hours >= 1) return fmt::format("{}h", hours);
  return fmt::format("{}m", (seconds / 60) % 60);
}

void LivesUI::Refresh() {
  engine::ui::Text* count = livesText.get();
  engine::ui::Text* timer = rechargeTimerText.get();
  if (!count || !timer) {
    engine::log::Error("Text components not assigned in LivesUI.");
    return;
  }
  LivesManager* manager = livesManager_.get();
  // Empty until Start has found the manager, so an earlier call changes nothing.
  if (!manager) return;
  count->SetText(std::to_string(manager->CurrentLives()));
  const bool paused = manager->IsPaused();
  // Only the count gives way to the unlimited image; the timer stays and shows the time left of
  // the pause.
  count->gameObject().SetActive(!paused);
  if (unlimitImg) unlimitImg->SetActive(paused);
  if (paused) {
    timer->SetText(FormatUnlimited(manager->TimeUntilUnpaused()));
  } else if (manager->CurrentLives() < manager->MaxLives()) {
    timer->SetText(FormatMinutesSeconds(manager->TimeUntilNextLife()));
  } else {
    timer->SetText("FULL");
  }
}

void LivesUI::PlayHeart() {
  engine::ClipPlayer* heart = heartAnimator.get();
  // Without the heart or its clip the animation is skipped, and the rest of the display goes on.
  if (heart && heart->HasClip(HEART_CLIP)) heart->Play(HEART_CLIP);
}

engine::Routine LivesUI::RefreshRoutine() {
  while (true) {
    co_await engine::Seconds{UPDATE_INTERVAL};
    Refresh();
  }
}

}  // namespace game
