#pragma once
// Sends pointer events to the components that handle them. A component takes
// part when it is live (enabled on an active object) and, for interface
// components, accepts events (a non-interactable widget does not).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ExecuteEvents {
 public:
  template <class H>
  static bool CanHandle(const GameObject& go) {
    for (auto& c : go.components())
      if (Takes<H>(c.get())) return true;
    return false;
  }

  // The object, from `go` up its ancestors, that handles H; null if none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
  }

  // Calls `f(handler)` on every handler H of `go`; false if there was none.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& f) {
    if (!go) return false;
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    for (auto& c : go->components())
      if (Takes<H>(c.get())) handlers.emplace_back(c.get(), dynamic_cast<H*>(c.get()));
    // Handlers may destroy or disable one another; each is checked before its call.
    for (auto& [ref, h] : handlers)
      if (ref && ref->isActiveAndEnabled()) f(*h);
    return !handlers.empty();
  }

  // Execute on the first object from `go` upwards that handles H; that object or null.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, f);
    return target;
  }

 private:
  template <class H>
  static bool Takes(Component* c) {
    if (!c->isActiveAndEnabled() || !dynamic_cast<H*>(c)) return false;
    auto* ui = dynamic_cast<UIBehaviour*>(c);
    return !ui || ui->AcceptsEvents();
  }
};

}  // namespace engine::ui
