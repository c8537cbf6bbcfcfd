/*
 * Creates, clones, destroys and finds objects by delegating to the World of the engine that is
 * current at the moment of the call. Cloning runs as one build: the tree is copied while a
 * CloneMap records each original with its copy, OnCloned then lets components re-point references
 * through that map, and only then does the build end. Searches walk the loaded scenes depth first
 * and stop as soon as the visitor returns false.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}
GameObject::~GameObject() = default;

// With a parent the scene stays null, because the parent decides it. A root goes to the scene
// being built, if there is one, so that objects made during a load don't land in the active scene.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  World& w = Engine::Current().world();
  Scene* scene = nullptr;
  if (!parent) {
    SceneManager& sm = w.scenes();
    scene = sm.BuildingScene() ? sm.BuildingScene() : sm.GetActiveScene();
  }
  return w.CreateObject(std::move(name), scene, parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The flag is stored even on an object being destroyed, but the change is no longer passed on to
  // its tree.
  if (!destroying_) Engine::Current().world().PropagateActive(*this);
}

void GameObject::Attach(Component* c, const ComponentType& type) {
  Engine::Current().world().Attach(*this, c, type);
}

// An object outside the cloned tree maps to itself, so references to it survive cloning. The
// component overload returns null instead, and Remap then falls back to the original.
GameObject* CloneMap::Map(const GameObject* original) const {
  auto it = objects_.find(original);
  return it == objects_.end() ? const_cast<GameObject*>(original) : it->second;
}
Component* CloneMap::Map(const Component* original) const {
  auto it = components_.find(original);
  return it == components_.end() ? nullptr : it->second;
}

void Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0.0f) {
    // The wait holds a Ref, not a raw pointer, since the object may be destroyed by other means
    // before the delay ends. Run takes its arguments by value, so they live in the coroutine and
    // outlast this call.
    Ref<GameObject> ref(object);
    struct Later {
      static Routine Run(float s, Ref<GameObject> r) {
        co_await Seconds{s};
        if (r) Engine::Current().world().Destroy(r.get());
      }
    };
    Engine::Current().routines().Start(Later::Run(delay, ref), nullptr);
    return;
  }
  Engine::Current().world().Destroy(object);
}

void Destroy(Component* component, float delay) {
  if (!component) return;
  if (delay > 0.0f) {
    Ref<Component> ref(component);
    struct Later {
      static Routine Run(float s, Ref<Component> r) {
        co_await Seconds{s};
        if (r) Engine::Current().world().Destroy(r.get());
      }
    };
    Engine::Current().routines().Start(Later::Run(delay, ref), nullptr);
    return;
  }
  Engine::Current().world().Destroy(component);
}

void DestroyImmediate(GameObject* object) {
  if (object) Engine::Current().world().DestroyImmediate(object);
}
void DestroyImmediate(Component* component) {
  if (component) Engine::Current().world().DestroyImmediate(component);
}

namespace {

GameObject* CloneTree(World& w, const GameObject& src, Scene* scene, Transform* parent,
                      CloneMap& map) {
  GameObject* dst = w.CreateObject(src.name(), scene, parent);
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  const Transform& st = src.transform();
  dst->transform().SetLocalPositionAndRotation(st.localPosition(), st.localRotation());
  dst->transform().SetLocalScale(st.localScale());
  // Inactive until the whole tree exists: Awake must see a complete clone.
  if (!src.activeSelf()) dst->SetActive(false);
  map.Add(&src, dst);
  for (auto& c : src.components()) {
    if (c->isDestroying()) continue;
    const ComponentType* type = c->componentType();
    // A component that can't be copied gets no map entry, so Remap leaves references to it
    // pointing at the original.
    if (!type || !type->clone) {
      log::Error("Instantiate: component {} on '{}' cannot be copied; the clone goes without it.",
                 c->typeName(), src.name());
      continue;
    }
    Component* copy = type->clone(*c);
    w.Attach(*dst, copy, *type);
    map.Add(c.get(), copy);
  }
  // Children pass a null scene and take their place from the parent just created.
  for (Transform* ch : st.children())
    CloneTree(w, ch->gameObject(), nullptr, &dst->transform(), map);
  return dst;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, CloneMap& map) {
  World& w = Engine::Current().world();
  SceneManager& sm = w.scenes();
  Scene* scene = nullptr;
  if (!parent) scene = sm.BuildingScene() ? sm.BuildingScene() : sm.GetActiveScene();
  w.BeginBuild();
  GameObject* root = CloneTree(w, original, scene, parent, map);
  root->SetName(original.name() + "(Clone)");
  // Let components re-point references into the new tree before they wake.
  std::vector<Component*> clones;
  // Inactive objects are included, as their components hold references to re-point too. The map is
  // complete by now, so a component may refer to any part of the tree, even one cloned after it.
  root->GetComponentsInChildren(clones, true);
  for (Component* c : clones) c->OnCloned(map);
  w.EndBuild();
  return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  return Instantiate(original, parent, map);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  CloneMap map;
  GameObject* g = Instantiate(original, parent, map);
  // The pose is applied after the build has ended, so OnCloned still sees the one copied from the
  // original.
  if (g) g->transform().SetPositionAndRotation(position, rotation);
  return g;
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform().parent()) {
    log::Warn("DontDestroyOnLoad only works for root objects ('{}').", object->name());
    return;
  }
  World& w = Engine::Current().world();
  w.MoveRootToScene(*object, &w.scenes().KeepAliveScene());
}

namespace detail {

namespace {
// False means stop the whole walk, not just this branch. A skipped object returns true, which
// leaves out its subtree but lets its siblings be visited. Objects being destroyed are skipped
// even when inactive ones are wanted.
bool Visit(GameObject& g, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  if (!includeInactive && !g.activeInHierarchy()) return true;
  if (g.isDestroying()) return true;
  if (!visit(g)) return false;
  for (Transform* c : g.transform().children())
    if (!Visit(c->gameObject(), includeInactive, visit)) return false;
  return true;
}
}  // namespace

void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  // Without an engine the walk visits nothing, so searches come back empty.
  Engine* e = Engine::TryCurrent();
  if (!e) return;
  for (Scene* s : e->scenes().LoadedScenes()) {
    // Copy: a visitor may create objects.
    std::vector<GameObject*> roots = s->GetRootGameObjects();
    for (GameObject* g : roots)
      if (!Visit(*g, includeInactive, visit)) return;
  }
}

}  // namespace detail

GameObject* FindGameObject(std::string_view name) {
  GameObject* found = nullptr;
  detail::VisitLoadedObjects(false, [&](GameObject& g) {
    if (g.name() == name) found = &g;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
