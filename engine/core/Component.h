#pragma once
// Base of the behaviours attached to game objects.
//
// Lifecycle, in this order:
//   Awake        once, when the object is first active in the hierarchy (for
//                objects built by a scene builder or cloned by Instantiate,
//                after the whole tree exists);
//   OnEnable     right after Awake and whenever the component becomes enabled
//                and its object active again;
//   Start        once, before the component's first Update;
//   FixedUpdate / Update / LateUpdate   each frame while enabled and active;
//   OnDisable    when disabled, deactivated or about to be destroyed;
//   OnDestroy    once, at the end of the frame in which it was destroyed
//                (only for components that were awoken).
// OnApplicationPause and OnApplicationQuit go to every awoken component.
//
// Routines hosted by a component stop when its object is deactivated or the
// component is destroyed; disabling the component alone does not stop them.
// Subscriptions handed to Own() are dropped when the component is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;
class Component;

namespace detail {
enum : uint8_t { kCbUpdate = 1, kCbLateUpdate = 2, kCbFixedUpdate = 4 };
}

struct ComponentType {
  const std::string& (*name)();
  Component* (*clone)(const Component&);  // null when the type cannot be copied
  uint8_t callbacks;
};

class Component : public Object {
 public:
  Component() = default;
  // Copies carry the user's fields only (used by Instantiate).
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& typeName() const;
  const ComponentType* componentType() const { return type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }
  bool awoken() const { return awoken_; }
  bool isDestroying() const { return destroying_; }

  // Lookups on the owning object and its hierarchy.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Routines hosted here.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId& id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Delayed calls hosted here (stopped with the routines).
  RoutineId After(float seconds, std::function<void()> fn);      // scaled; never inside the call
  RoutineId AfterReal(float seconds, std::function<void()> fn);  // real time
  RoutineId AfterFrames(int frames, std::function<void()> fn);   // 0 runs inside the call

  // Keeps a subscription alive as long as this component.
  void Own(Subscription s);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // After Instantiate: re-point references into the cloned tree.
  virtual void OnCloned(const CloneMap& /*map*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  GameObject* go_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called, OnDisable not yet
  bool destroying_ = false;
  bool startQueued_ = false;
  int32_t slots_[3] = {-1, -1, -1};  // update, late update, fixed update
  std::vector<Subscription> owned_;
  std::vector<RoutineId> routines_;
};

namespace detail {

template <class T>
constexpr uint8_t CallbackMaskOf() {
  uint8_t m = 0;
  // An override that cannot be named from here (protected) counts as present.
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCbUpdate;
  } else {
    m |= kCbUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
      m |= kCbLateUpdate;
  } else {
    m |= kCbLateUpdate;
  }
  if constexpr (requires { &T::FixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      m |= kCbFixedUpdate;
  } else {
    m |= kCbFixedUpdate;
  }
  return m;
}

template <class T>
Component* CloneComponent(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return new T(static_cast<const T&>(c));
  } else {
    (void)c;
    return nullptr;
  }
}

}  // namespace detail

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type{
      &TypeNameOf<T>, std::is_copy_constructible_v<T> ? &detail::CloneComponent<T> : nullptr,
      detail::CallbackMaskOf<T>()};
  return type;
}

}  // namespace engine
