#pragma once
// A node of a scene: name, active flag, layer, a Transform and components.
// Objects and components are created, found, cloned and destroyed through the
// functions at the end of this header; memory is owned by the engine's World.
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Creates an object under `parent` (its scene), else in the scene being
  // built, else in the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.NotifyWatcher();
  }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool isDestroying() const { return destroying_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto* c = new T(std::forward<A>(args)...);
    Attach(c, ComponentTypeOf<T>());
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // Self first, then descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* ch : transform_.children())
      ch->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // Self first, then ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const GameObject& g = t->gameObject();
      if (!includeInactive && !g.activeInHierarchy_) continue;
      if (T* c = g.GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  void Attach(Component* c, const ComponentType& type);

  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool tearingDown_ = false;
  size_t registryIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return go_->GetComponentInParent<T>(includeInactive);
}

// Maps originals to their clones during Instantiate.
class CloneMap {
 public:
  GameObject* Map(const GameObject* original) const;
  Component* Map(const Component* original) const;
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return static_cast<T*>(Map(static_cast<const GameObject*>(original)));
    } else {
      Component* m = Map(static_cast<const Component*>(original));
      return m ? static_cast<T*>(m) : original;
    }
  }
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* t = ref.get()) ref = Ref<T>(Remap(t));
  }
  void Add(const GameObject* o, GameObject* c) { objects_[o] = c; }
  void Add(const Component* o, Component* c) { components_[o] = c; }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

// Destruction is deferred to the end of the frame (or `delay` scaled seconds).
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

// Clones an object tree (components are copied; see Component::OnCloned).
// The clone's root is named "<name>(Clone)".
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent, CloneMap& map);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  CloneMap map;
  if (!Instantiate(component.gameObject(), parent, map)) return nullptr;
  return dynamic_cast<T*>(map.Map(static_cast<const Component*>(&component)));
}

// Keeps a root object (and its tree) across single-mode scene loads.
void DontDestroyOnLoad(GameObject* object);

namespace detail {
void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit);
}

// Components of type T (or implementing interface T) on the objects of the
// loaded scenes; inactive objects only when asked.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::VisitLoadedObjects(includeInactive, [&](GameObject& g) {
    found = g.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::VisitLoadedObjects(includeInactive, [&](GameObject& g) {
    g.GetComponents(out);
    return true;
  });
  return out;
}
GameObject* FindGameObject(std::string_view name);  // active objects only

}  // namespace engine
