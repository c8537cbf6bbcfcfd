/*
 * Tracks the pointer over a widget and fades a graphic's tint to match. The pointer handlers just
 * set flags; currentState derives the state from them on each call, and ApplyTint, run by Update,
 * starts a new fade when the wanted colour changes. Enabling applies the colour at once; disabling
 * restores white and forgets the fade.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Selectable::Selectable(const Selectable& o)
    : UIBehaviour(o),
      IPointerDownHandler(o),
      IPointerUpHandler(o),
      IPointerEnterHandler(o),
      IPointerExitHandler(o),
      interactable_(o.interactable_),
      transition_(o.transition_),
      colors_(o.colors_),
      target_(o.target_) {}

void Selectable::OnCloned(const CloneMap& map) {
  map.Remap(target_);
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pointerDown_ = false;
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::Combine(rectTransform()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
  target_ = g;
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  const RectTransform* rt = rectTransform();
  return rt ? rt->graphic() : nullptr;
}

// Order decides: disabled beats pressed, and pressed beats highlighted, so a held widget stays
// Pressed after the pointer has left it.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
}

void Selectable::OnUIEnable() {
  ApplyTint(true);
}

void Selectable::OnUIDisable() {
  pointerDown_ = pointerInside_ = false;
  if (transition_ == Transition::ColorTint)
    if (Graphic* g = targetGraphic()) g->SetTint(glm::vec4(1));
  tintKnown_ = false;
}

void Selectable::Update() {
  // While it takes no events it hears no exit or release either: forget the pointer.
  if ((pointerDown_ || pointerInside_) && !IsInteractable()) pointerDown_ = pointerInside_ = false;
  ApplyTint(false);
}

void Selectable::ApplyTint(bool instant) {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  glm::vec4 want;
  switch (currentState()) {
    case State::Normal:
      want = colors_.normalColor;
      break;
    case State::Highlighted:
      want = colors_.highlightedColor;
      break;
    case State::Pressed:
      want = colors_.pressedColor;
      break;
    case State::Disabled:
      want = colors_.disabledColor;
      break;
  }
  want = glm::clamp(want * colors_.colorMultiplier, glm::vec4(0), glm::vec4(1));
  if (!tintKnown_ || want != tintTo_) {
    // The first colour after enabling has no fade; later ones start from the tint now shown, so a
    // change in mid-fade does not jump.
    tintFrom_ = tintKnown_ ? g->tint() : want;
    tintTo_ = want;
    tintTime_ = 0.0f;
    tintKnown_ = true;
  }
  if (instant || colors_.fadeDuration <= 0.0f) {
    // Marks the fade as finished, so the next Update does not run it again.
    tintTime_ = colors_.fadeDuration;
    g->SetTint(tintTo_);
    return;
  }
  // Also lands on the exact end colour after the last step, and restores it if the tint was
  // changed elsewhere.
  if (tintTime_ >= colors_.fadeDuration) {
    if (g->tint() != tintTo_) g->SetTint(tintTo_);
    return;
  }
  // With a fadeDuration of 0.1 and frames of 0.016, the third frame shows the tint 48% of the way.
  tintTime_ += Time::unscaledDeltaTime();
  g->SetTint(Color::Lerp(tintFrom_, tintTo_, tintTime_ / colors_.fadeDuration));
}

}  // namespace engine::ui
