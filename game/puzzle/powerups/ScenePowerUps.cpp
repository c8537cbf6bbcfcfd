/*
 * Runs the hint, pick-up and vacuum power-ups as scene components whose OnActivate reports whether
 * the effect was started. The hint finishes within the call, the pick-up waits in a routine for a
 * tapped worm, and the vacuum works over many frames. For the vacuum, OnActivate fills the worm
 * list and hangs each worm on a holder, Update starts one pulling pass after another, and each
 * pass moves the holders towards the device. A worm that arrives is released and counted, and when
 * the count equals the list size the device is hidden.
 */
#include "game/puzzle/powerups/ScenePowerUps.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/NavigationController.h"
#include "game/puzzle/PickableWorm.h"
#include "game/puzzle/PlayAidsTuning.h"
#include "game/puzzle/SkinOutlineChanger.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormPicker.h"

namespace game {
namespace {

Level* CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

}  // namespace

bool CanActivateScenePowerUp() {
  Level* level = CurrentLevel();
  return level && level->CurrentWormCount() > 0;
}

// ---- hint ----

bool HintPowerUp::IsUnlocked() const {
  // Unlocked from level 12 on.
  return GameManager::PlayerLevel() > 11;
}

bool HintPowerUp::OnActivate() {
  Level* level = CurrentLevel();
  Worm* worm = nullptr;
  if (!level || !level->HintWorm(worm) || !worm) return false;
  if (engine::GameObject* skin = worm->SkinContainer())
    if (auto* outline = skin->GetComponent<SkinOutlineChanger>()) outline->DoHintHighlight();
  if (EventHub* hub = EventHub::Instance()) hub->OnWormHinted.InvokeEvent(worm);
  return true;
}

// ---- pick-up ----

bool WormPickPowerUp::IsUnlocked() const {
  return GameManager::PlayerLevel() >= 20;
}

bool WormPickPowerUp::OnActivate() {
  StartRoutine(PickRoutine());
  return true;
}

engine::Routine WormPickPowerUp::PickRoutine() {
  // Cleared before the listener is added, because the listener ignores taps while it is set.
  hasSelectedWorm = false;
  IsBeingUsed = true;
  if (EventHub* hub = EventHub::Instance()) {
    engine::Ref<WormPickPowerUp> self(this);
    click_ = hub->OnWormClicked.AddListener(
        [self](Worm* w) {
          // The subscription stays until the pick is done, so this test is what keeps a second tap
          // from replacing the worm.
          if (!self || !w || self->hasSelectedWorm) return;
          self->selectedWorm = w;
          self->hasSelectedWorm = true;
          w->BlockAction();
        },
        0, this);
  }
  CameraController* camera = CameraController::Instance();
  engine::Transform& parent = camera ? camera->transform() : transform();
  picker_ = WormPickHand::Create(parent, PlayAidsTuning::Shared().hand);
  picker_->Activate();
  while (!hasSelectedWorm || !selectedWorm) co_await engine::NextFrame{};
  Worm* worm = selectedWorm.get();
  auto* pickable = worm->gameObject().AddComponent<PickableWorm>();
  pickable->Initialize(*worm);
  if (picker_) picker_->PickWorm(pickable, nullptr);
  if (EventHub* hub = EventHub::Instance()) hub->OnWormPickedUp.InvokeEvent(worm);
  click_.Reset();
  IsBeingUsed = false;
}

// ---- vacuum ----

void VacuumPowerUp::Start() {
  if (engine::GameObject* device = vacuumTf.get()) {
    // The height at which the device was placed in the scene is its shown position, and the hidden
    // one lies 5 units lower: placed at 2, it hides at -3. It must be read before the first
    // ShowDevice moves the device.
    vacuumShowPosY_ = device->transform().position().y;
    vacuumHidePosY_ = vacuumShowPosY_ - 5.0f;
  }
  wormIntervalSave_ = wormOutInterval;
}

bool VacuumPowerUp::OnActivate() {
  Level* level = CurrentLevel();
  std::vector<Worm*> found;
  // Returns before anything has changed, so a failed activation leaves the camera, the device and
  // the worm list alone.
  if (!level || !level->VacuumWorm(found) || found.empty()) return false;
  if (NavigationController* nav = NavigationController::Instance()) nav->AddZoomInput(-250.0f);
  ShowDevice();
  worms_.clear();
  for (Worm* w : found) worms_.emplace_back(w);
  // Counts the worms of this run only; PullPass compares it with the size of the new list.
  releaseCounter_ = 0;
  Gather();
  return true;
}

void VacuumPowerUp::ShowDevice() {
  engine::GameObject* device = vacuumTf.get();
  if (!device) return;
  device->SetActive(true);
  // With isVacuumMove set, the device is only switched on and off and its height is left alone.
  // Otherwise it is first put at the hidden height, so that it rises from there wherever it last
  // stood.
  if (isVacuumMove) return;
  glm::vec3 p = device->transform().position();
  p.y = vacuumHidePosY_;
  device->transform().SetPosition(p);
  engine::Tweens::MoveY(device->transform(), vacuumShowPosY_, vacuumShowTime);
}

void VacuumPowerUp::HideDevice() {
  engine::GameObject* device = vacuumTf.get();
  if (!device) return;
  if (isVacuumMove) {
    device->SetActive(false);
    return;
  }
  // The tween can outlast the device, so the callback tests a Ref instead of using the raw
  // pointer.
  engine::Ref<engine::GameObject> ref(device);
  engine::Tweens::MoveY(device->transform(), vacuumHidePosY_, vacuumShowTime).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

void VacuumPowerUp::Gather() {
  for (const engine::Ref<Worm>& ref : worms_) {
    Worm* w = ref.get();
    if (!w) continue;
    engine::GameObject* holder = engine::GameObject::Create("worm " + w->gameObject().name());
    // The holder is placed at the worm's distance 0 before the worm is attached; placing it
    // afterwards would drag the worm along. PullStep then measures the way to the device from this
    // point.
    holder->transform().SetPosition(w->WorldPositionAtWormDistance(0.0f));
    w->BlockAction();
    w->transform().SetParent(&holder->transform(), true);
  }
  isMoving_ = true;
}

void VacuumPowerUp::Update() {
  // One pass at a time: a pass per frame would pile up behind the waits.
  if (!isMoving_ || passRunning_) return;
  passRunning_ = true;
  ++passCount_;
  StartRoutine(PullPass());
}

engine::Routine VacuumPowerUp::PullPass() {
  // Gives each worm one step per pass and waits wormOutInterval after each, so 4 worms at 0.1 s
  // take at least 0.4 s per pass.
  for (size_t i = 0; i < worms_.size(); ++i) {
    if (Worm* w = worms_[i].get()) PullStep(*w);
    co_await engine::Seconds{wormOutInterval};
  }
  // Lets Update start the next pass, as long as isMoving_ is still set.
  passRunning_ = false;
  if (releaseCounter_ == static_cast<int>(worms_.size())) {
    // Every worm is in: gathering ends.
    isMoving_ = false;
    HideDevice();
  }
}

void VacuumPowerUp::PullStep(Worm& worm) {
  // Worms taken in during earlier passes stay in the list, so they are skipped here and not
  // counted twice.
  if (worm.IsReleased()) return;
  engine::Transform* holder = worm.transform().parent();
  engine::GameObject* device = vacuumTf.get();
  if (!holder || !device) return;
  const glm::vec3 target = device->transform().position();
  glm::vec3 p = holder->position();
  const glm::vec3 d = target - p;
  const float len = glm::length(d);
  const float step = speedMultiplier * engine::Time::deltaTime();
  // Moves by at most one step and lands exactly on the target when it is nearer: with 10 units to
  // go and a step of 0.5, d is scaled by 0.05. The tiny-length test keeps the division away from a
  // length near zero.
  p = len <= step || len < 1e-6f ? target : p + d * (step / len);
  const double now = engine::Time::time();
  // try_emplace keeps an existing entry, so the clock of a worm starts at its first step and isn't
  // restarted by later ones.
  const auto it = wormStartTimes_.try_emplace(&worm, now).first;
  const float t = static_cast<float>(now - it->second);
  // The sway starts at 0, since sin(0) is 0, and fades in a straight line: with a waveDuration of
  // 2, the factor is 0.75 at 0.5 s and 0 from 2 s on. waveDuration must be above zero, or the
  // first step would divide 0 by 0.
  p.y +=
      waveAmplitude * std::sin(t * waveFrequency) * std::clamp(1.0f - t / waveDuration, 0.0f, 1.0f);
  time_ = t;
  holder->SetPosition(p);
  // Measured after the sway was added, so a worm lifted too far off the device is taken in on a
  // later step.
  if (glm::distance(p, target) < TAKE_IN_DISTANCE) {
    holder->gameObject().SetActive(false);
    worm.Release();
    ++releaseCounter_;
    if (Level* level = worm.GetLevel()) level->ReleasedByPowerUp();
    // The key is the worm's address, so the entry is dropped with the worm; a leftover one would
    // give an old start time to another worm at that address.
    wormStartTimes_.erase(&worm);
  }
}

}  // namespace game
