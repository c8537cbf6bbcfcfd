/*
 * Both fades go through one lookup that yields the object's UIFade, or null when the object cannot
 * be faded, in which case the call ends silently.
 */
#include "game/core/FadeExtension.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/core/UIFade.h"

namespace game {
namespace {

// An existing component is looked for first, so repeated fades share one UIFade instead of adding
// another per call.
UIFade* FaderOf(engine::GameObject* object) {
  if (!object || !object->activeSelf() || !object->activeInHierarchy()) return nullptr;
  if (UIFade* f = object->GetComponent<UIFade>()) return f;
  return object->AddComponent<UIFade>();
}

}  // namespace

void FadeExtension::Show(engine::GameObject* object, bool fadeIn, float duration,
                         std::function<void()> callBack) {
  if (UIFade* fader = FaderOf(object)) fader->Fade(fadeIn, duration, std::move(callBack));
}

void FadeExtension::ShowWithEase(engine::GameObject* object, bool fadeIn, float duration,
                                 engine::Ease ease) {
  if (UIFade* fader = FaderOf(object)) fader->FadeWithEase(fadeIn, duration, ease);
}

void FadeExtension::ResetFade(engine::GameObject* /*object*/) {}

}  // namespace game
