/*
 * Runs the pop-up as a pause task on the game loop. Activate queues the routine, which opens the
 * panel and waits; Close only sets a flag that the routine sees at its next step. The close
 * callback therefore runs before the hide animation.
 */
#include "game/ui/InfoPopUp.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/IGameStateManager.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

void InfoPopUp::OnCloned(const engine::CloneMap& map) {
  map.Remap(panelAnimation);
}

void InfoPopUp::Activate(std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  IGameStateManager* loop = IGameStateManager::Find();
  if (!loop) {
    engine::log::Error("InfoPopUp: no game loop to pause; \"{}\" is not shown",
                       gameObject().name());
    return;
  }
  loop->AddPauseTask(WaitForCloseRoutine(), "InfoPopUp");
}

void InfoPopUp::Close() {
  isClosed_ = true;
  if (onClose_) onClose_();
}

engine::Routine InfoPopUp::WaitForCloseRoutine() {
  // Passes a Ref, not a bare pointer, so the routine can tell when the pop-up is destroyed.
  return WaitForClose(engine::Ref<InfoPopUp>(this));
}

// The task runs on the game loop, so it checks at every step that the pop-up
// is still there.
engine::Routine InfoPopUp::WaitForClose(engine::Ref<InfoPopUp> popUp) {
  if (!popUp) co_return;
  // Reset on opening, not in Activate, so a Close made while the task is still queued does not
  // count.
  popUp->isClosed_ = false;
  popUp->gameObject().SetActive(true);
  if (UIPanelAnimation* panel = popUp->panelAnimation.get()) panel->Show();
  while (popUp && !popUp->isClosed_) co_await engine::NextFrame{};
  if (!popUp) co_return;
  UIPanelAnimation* panel = popUp->panelAnimation.get();
  if (!panel) co_return;
  panel->Hide();
  // Keeps the task, and so the pause, alive until the panel has hidden.
  co_await engine::Seconds{panel->HideDuration()};
}

}  // namespace game
