/*
 * Opens and closes the no-connection panel, with shown_ as the state that Start, ShowPanel and
 * ClosePanel share. Closing stops pointer input at once but leaves the content on until the hide
 * time is over.
 */
#include "game/ui/NoInternetUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

void NoInternetUI::OnCloned(const engine::CloneMap& map) {
  map.Remap(content);
  map.Remap(background);
  map.Remap(panelAnimation);
}

void NoInternetUI::SetContentActive(bool on) {
  if (content) content->SetActive(on);
  if (background) background->SetActive(on);
}

void NoInternetUI::Start() {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    // The listener checks this Ref on each click, in case the pop-up is gone by then.
    engine::Ref<NoInternetUI> self(this);
    button->onClick.AddListener(
        [self] {
          if (self) self->ClosePanel();
        },
        this);
  }
  graphicRaycaster_ = GetComponent<engine::ui::CanvasGroup>();
  // A request made before the first frame has already opened it.
  if (shown_) return;
  SetContentActive(false);
  if (auto* group = graphicRaycaster_.get()) group->SetBlocksRaycasts(false);
}

void NoInternetUI::ShowPanel() {
  // Cancels a pending switch-off, which would otherwise blank a panel reopened during its hide
  // animation.
  StopRoutine(hideContent_);
  shown_ = true;
  SetContentActive(true);
  if (panelAnimation) panelAnimation->Show();
  // ShowPanel can run before Start, which normally finds the group.
  if (!graphicRaycaster_) graphicRaycaster_ = GetComponent<engine::ui::CanvasGroup>();
  if (auto* group = graphicRaycaster_.get()) group->SetBlocksRaycasts(true);
}

void NoInternetUI::ClosePanel() {
  shown_ = false;
  if (auto* group = graphicRaycaster_.get()) group->SetBlocksRaycasts(false);
  UIPanelAnimation* panel = panelAnimation.get();
  const float hideTime = panel ? panel->HideDuration() : 0.0f;
  if (panel) panel->Hide();
  StopRoutine(hideContent_);
  // Without a hide time, or on an inactive object, the content goes off at once with no timer.
  if (hideTime > 0.0f && gameObject().activeInHierarchy()) {
    hideContent_ = AfterReal(hideTime, [this] { SetContentActive(false); });
  } else {
    SetContentActive(false);
  }
}

}  // namespace game
