#pragma once
// Setters for objects a screen holds by reference that may be gone or never
// set: each does nothing then.

namespace game {

// Shows or hides the referenced object, if there is one.
template <class ObjectRef>
void SetActive(const ObjectRef& object, bool on) {
  if (auto* o = object.get()) o->SetActive(on);
}

// Sets the referenced text, if there is one.
template <class TextRef, class String>
void SetText(const TextRef& text, const String& value) {
  if (auto* t = text.get()) t->SetText(value);
}

}  // namespace game
