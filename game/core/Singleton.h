#pragma once
// Base of the components that exist once. Instance() hands back the cached
// instance while it lives, and otherwise searches the active objects of the
// loaded scenes for one. It never creates an instance: a missing component
// reads as null, and callers that can run without it test for that.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameContext.h"

namespace game {

namespace detail {
void WarnMoreThanOneManager(std::string_view typeName);
}

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Ref<T>& cached = Cached();
    if (T* alive = cached.get()) return alive;
    // One pass both finds the first instance and counts them.
    std::vector<T*> all = engine::FindObjectsOfType<T>();
    cached = all.empty() ? engine::Ref<T>() : engine::Ref<T>(all.front());
    if (all.size() >= 2) detail::WarnMoreThanOneManager(engine::TypeNameOf<T>());
    return cached.get();
  }

  // Activates or deactivates the object of Instance(), when there is one.
  static void SetActive(bool active) {
    if (T* t = Instance()) t->gameObject().SetActive(active);
  }

  static bool IsQuitting() { return Quitting(); }

  void OnApplicationQuit() override {
    Quitting() = true;
    OnApplicationQuitSpecific();
  }

 protected:
  virtual void OnApplicationQuitSpecific() {}

 private:
  // Per run: the next run searches afresh and is not quitting.
  struct RunValues {
    engine::Ref<T> instance;
    bool quitting = false;
  };
  static engine::Ref<T>& Cached() { return GameContext::Current().Slot<RunValues>().instance; }
  static bool& Quitting() { return GameContext::Current().Slot<RunValues>().quitting; }
};

}  // namespace game
