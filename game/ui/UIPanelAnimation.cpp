/*
 * Keeps the shown flag, the panel's input state, the clip player and the panel registry in step.
 * Show and Hide each change the flag and input first, then play their clip if it has a name, and
 * report to UIPanelManager last. Without a registry in the scene the panel still works.
 */
#include "game/ui/UIPanelAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AssetEvent.h"
#include "game/ui/UIPanelManager.h"

namespace game {

void UIPanelAnimation::Awake() {
  Player();
}

void UIPanelAnimation::OnCloned(const engine::CloneMap& map) {
  map.Remap(animation);
}

// May be called repeatedly: it adds the player once and each named clip only if the player has
// none by that name. A player that was already there keeps its own time setting.
engine::ClipPlayer* UIPanelAnimation::Player() {
  if (!animation) {
    animation = GetComponent<engine::ClipPlayer>();
    if (!animation) {
      auto* player = gameObject().AddComponent<engine::ClipPlayer>();
      // Panels animate while game time stands still.
      player->SetUnscaledTime(true);
      animation = player;
    }
  }
  engine::ClipPlayer* player = animation.get();
  if (!showClip.name.empty() && !player->HasClip(showClip.name)) player->AddClip(showClip);
  if (!hideClip.name.empty() && !player->HasClip(hideClip.name)) player->AddClip(hideClip);
  return player;
}

void UIPanelAnimation::SetTakesInput(bool on) {
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
    group->SetBlocksRaycasts(on);
    group->SetInteractable(on);
  }
}

void UIPanelAnimation::Show() {
  // The activeSelf test lets Show work again after other code has deactivated a panel still
  // flagged as shown.
  if (isShown_ && gameObject().activeSelf()) return;
  gameObject().SetActive(true);
  isShown_ = true;
  SetTakesInput(true);
  if (!showClip.name.empty()) Player()->Play(showClip.name);
  if (UIPanelManager* panels = UIPanelManager::Instance()) panels->OnPanelOpened(&gameObject());
}

void UIPanelAnimation::Hide() {
  if (!isShown_) return;
  isShown_ = false;
  // Input stops before the clip plays, so the panel takes no taps while it fades.
  SetTakesInput(false);
  if (!hideClip.name.empty()) Player()->Play(hideClip.name);
  if (UIPanelManager* panels = UIPanelManager::Instance()) panels->OnPanelClosed(&gameObject());
}

void UIPanelAnimation::AnimationStarted() {
  if (panelHidedEvent) panelHidedEvent->Raise();
}

void UIPanelAnimation::AnimationEnded() {
  if (panelShowedEvent) panelShowedEvent->Raise();
}

}  // namespace game
