#pragma once
// An Event that widgets can carry through Instantiate: a copied widget gets
// a fresh event with no listeners (listeners belong to whoever subscribed).
// AddListener keeps a listener for the event's life, or its owner's.
#include "engine/core/Event.h"

namespace engine::ui {

template <class... Args>
class UIEvent : public Event<Args...> {
 public:
  using Fn = typename Event<Args...>::Fn;
  UIEvent() = default;
  UIEvent(const UIEvent&) : Event<Args...>() {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  void AddListener(Fn fn, const Object* owner = nullptr) {
    this->Subscribe(std::move(fn), owner).Detach();
  }
  void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine::ui
