/*
 * Keeps the registry of game objects and takes components through their life: Attach or
 * PropagateActive leads to Awaken, RefreshComponent switches between OnEnable and OnDisable,
 * RunStarts calls Start, and Run delivers the per-frame callbacks. Live components sit in lists_
 * by slot (0 Update, 1 LateUpdate, 2 FixedUpdate) and store their own index there, so leaving a
 * list needs no search. Callbacks may create, disable or destroy things, so pending work is held
 * as Ref handles that are tested before use, and state flags are set before the callback that
 * could re-enter.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Keeps an exception inside the one callback that threw it, so the loop around it goes on to the
// next component.
template <class F>
void Guarded(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::Error("{} of {} on '{}' failed: {}", what, c.typeName(), c.name(), e.what());
  } catch (...) {
    log::Error("{} of {} on '{}' failed with an unknown error", what, c.typeName(), c.name());
  }
}

// Parents come before their children in the result; DestroyImmediate gets its top-down order from
// this.
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* c : go.transform().children()) CollectTree(c->gameObject(), out);
}

}  // namespace

World::World(RoutineScheduler& routines) : routines_(routines) {}

World::~World() {
  // Whatever is left (objects outside any scene) goes without callbacks.
  objects_.clear();
}

// A parent decides both scene and active state, and the scene argument is then ignored. Without a
// parent a null scene falls back to the active one, then to a new one; with no scene manager set,
// the object stays outside any scene.
GameObject* World::CreateObject(std::string name, Scene* scene, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  // Kept equal to the object's place in objects_, so FreeTree can remove it without a search.
  go->registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    GameObject& p = parent->gameObject();
    go->scene_ = p.scene_;
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->activeInHierarchy_ = p.activeInHierarchy_;
  } else {
    if (!scene && scenes_) scene = scenes_->GetActiveScene();
    if (!scene && scenes_) scene = &scenes_->CreateEmptyScene("Untitled");
    // A new object is in no root list yet: appended without searching the scene's roots.
    if (scene) {
      go->scene_ = scene;
      scene->roots_.push_back(go);
    }
    go->activeInHierarchy_ = true;
  }
  return go;
}

// A null scene only takes the object out of its current root list and leaves scene_ unchanged.
// Otherwise the object is added at most once, but it is not removed from a former scene's list.
void World::SetRootScene(GameObject& go, Scene* scene) {
  if (!scene) {
    if (Scene* s = go.scene_) {
      auto& r = s->roots_;
      r.erase(std::remove(r.begin(), r.end(), &go), r.end());
    }
    return;
  }
  go.scene_ = scene;
  if (std::find(scene->roots_.begin(), scene->roots_.end(), &go) == scene->roots_.end())
    scene->roots_.push_back(&go);
}

void World::MoveRootToScene(GameObject& go, Scene* scene) {
  // Must come before scene_ is overwritten, because the old root list is found through it.
  SetRootScene(go, nullptr);
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  for (GameObject* g : tree) g->scene_ = scene;
  SetRootScene(go, scene);
}

void World::Attach(GameObject& go, Component* c, const ComponentType& type) {
  c->go_ = &go;
  c->type_ = &type;
  // The object owns the component from here on.
  go.components_.emplace_back(c);
  if (go.destroying_) return;
  if (building()) {
    pendingAwake_.emplace_back(c);
  } else if (go.activeInHierarchy_) {
    Awaken(*c);
  }
}

// Only the outermost scope wakes anything: with two scopes open, the first call lowers the depth
// to 1 and returns.
void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Awake in creation order; objects that are inactive wake when activated.
  while (!pendingAwake_.empty()) {
    // Taken out first, because an Awake may open a build scope of its own and append to
    // pendingAwake_ during the loop.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      // The same component can be queued twice, by Attach and by PropagateActive, so one already
      // awake is passed over.
      if (!c || c->awoken_ || c->destroying_) continue;
      if (c->go_->activeInHierarchy_ && !c->go_->destroying_) Awaken(*c);
    }
  }
}

void World::Awaken(Component& c) {
  if (c.awoken_) return;
  // Set before the call, so an Awake that changes the active state cannot wake the component
  // again.
  c.awoken_ = true;
  Ref<Component> alive(&c);
  Guarded(c, "Awake", [&] { c.Awake(); });
  // Awake may have destroyed the component, hence the handle.
  if (alive) RefreshComponent(c);
}

// Works out whether the component should be live and calls back only when that differs from live_,
// so a repeated call does nothing.
void World::RefreshComponent(Component& c) {
  GameObject& go = *c.go_;
  bool want =
      c.awoken_ && c.enabled_ && go.activeInHierarchy_ && !c.destroying_ && !go.tearingDown_;
  if (want == c.live_) return;
  c.live_ = want;
  if (want) {
    List(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // startQueued_ prevents a second entry when the component is disabled and enabled again before
    // RunStarts.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.emplace_back(&c);
    }
  } else {
    Unlist(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::List(Component& c) {
  // Bit k of the mask selects list k, so a mask of 5 means Update and FixedUpdate. A component
  // without a type joins all three.
  uint8_t mask = c.type_ ? c.type_->callbacks : 0xff;
  for (int k = 0; k < 3; ++k) {
    if (!(mask & (1u << k)) || c.slots_[k] >= 0) continue;
    c.slots_[k] = static_cast<int32_t>(lists_[k].size());
    lists_[k].push_back(&c);
  }
}

// Leaves a null hole instead of erasing, so other components' indexes and a Run in progress stay
// valid.
void World::Unlist(Component& c) {
  for (int k = 0; k < 3; ++k) {
    if (c.slots_[k] < 0) continue;
    lists_[k][static_cast<size_t>(c.slots_[k])] = nullptr;
    c.slots_[k] = -1;
    ++holes_[k];
  }
}

void World::Run(int slot, void (Component::*fn)(), const char* what) {
  auto& list = lists_[slot];
  iterating_[slot] = true;
  // Components listed during the pass lie beyond n and wait for a later pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // A component is listed as soon as it is enabled, which can be before its Start.
    if (!c || !c->started_) continue;
    Guarded(*c, what, [&] { (c->*fn)(); });
  }
  iterating_[slot] = false;
  // Closes the holes in order and rewrites the indexes: from A, null, C, component C moves from
  // slot 2 to slot 1 and the list shrinks to two.
  if (holes_[slot] > 0) {
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[i]->slots_[slot] = static_cast<int32_t>(w);
      list[w++] = list[i];
    }
    list.resize(w);
    holes_[slot] = 0;
  }
}

// Repeats until the queue stays empty, so a component enabled by another's Start is started in the
// same call.
void World::RunStarts() {
  while (!pendingStart_.empty()) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared even if Start is not called now, or RefreshComponent could not queue the component
      // again.
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;  // a disabled one is queued again when enabled
      c->started_ = true;
      Guarded(*c, "Start", [&] { c->Start(); });
    }
  }
}

void World::RunFixedUpdate() {
  Run(2, &Component::FixedUpdate, "FixedUpdate");
}
void World::RunUpdate() {
  Run(0, &Component::Update, "Update");
}
void World::RunLateUpdate() {
  Run(1, &Component::LateUpdate, "LateUpdate");
}

// Handles are collected first because a callback may change the object and component lists.
// Inactive components are told too, provided they have woken.
void World::BroadcastPause(bool paused) {
  std::vector<Ref<Component>> all;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroying_) all.emplace_back(c.get());
  for (auto& r : all)
    if (Component* c = r.get())
      Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
  std::vector<Ref<Component>> all;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroying_) all.emplace_back(c.get());
  for (auto& r : all)
    if (Component* c = r.get()) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void World::PropagateActive(GameObject& root) {
  // Set the flags of the whole subtree first, then call back top-down, so that
  // callbacks see the final state.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    Transform* p = g->transform_.parent_;
    bool now = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Nothing below an unchanged object can change, so its subtree is skipped: a child switched
    // off by itself stays off when its parent is activated.
    if (now == g->activeInHierarchy_ && g != &root) continue;
    if (now != g->activeInHierarchy_) {
      g->activeInHierarchy_ = now;
      changed.push_back(g);
    }
    // Pushed in reverse so that the stack hands children out in sibling order.
    for (auto it = g->transform_.children_.rbegin(); it != g->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
  for (auto& ref : refs) {
    GameObject* g = ref.get();
    if (!g || g->tearingDown_) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& cr : comps) {
      Component* c = cr.get();
      if (!c || c->destroying_) continue;
      // Read again for each component, since an earlier callback may have switched the object.
      if (g->activeInHierarchy_) {
        if (!c->awoken_) {
          if (building())
            pendingAwake_.emplace_back(c);
          else
            Awaken(*c);
        } else {
          RefreshComponent(*c);
        }
      } else {
        // RefreshComponent does not stop routines, so it is done here when the object goes
        // inactive.
        routines_.StopAllOf(c);
        RefreshComponent(*c);
      }
    }
  }
}

// Only marks and queues; the teardown happens in FlushDestroyed. The mark makes a second request
// do nothing.
void World::Destroy(GameObject* go) {
  if (!go || go->destroying_) return;
  go->destroying_ = true;
  destroyObjects_.emplace_back(go);
}

void World::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  c->destroying_ = true;
  destroyComponents_.emplace_back(c);
}

void World::FlushDestroyed() {
  // Loops because OnDisable and OnDestroy may queue further destruction.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyImmediate(c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& r : objs)
      if (GameObject* g = r.get()) DestroyImmediate(g);
  }
}

void World::DestroyImmediate(Component* c) {
  if (!c || !c->go_) return;
  GameObject& go = *c->go_;
  // The object's teardown is walking components_ and frees this one itself; erasing here would
  // shift the list under it.
  if (go.tearingDown_) return;
  c->destroying_ = true;
  if (c->live_) {
    c->live_ = false;
    Unlist(*c);
    Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
  }
  routines_.StopAllOf(c);
  c->owned_.clear();
  if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
  Unlist(*c);
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Held until the list is shortened, so the destructor runs once components_ no longer contains
    // it.
    std::unique_ptr<Component> dying = std::move(*it);
    list.erase(it);
  }
}

void World::DestroyImmediate(GameObject* go) {
  if (!go || go->tearingDown_) return;
  std::vector<GameObject*> tree;
  CollectTree(*go, tree);
  for (GameObject* g : tree) {
    // Marked on the whole tree before any callback, so a callback cannot destroy part of it
    // separately or make a component live again.
    g->tearingDown_ = true;
    g->destroying_ = true;
  }
  // OnDisable top-down, then OnDestroy top-down, then free.
  for (GameObject* g : tree)
    for (auto& c : g->components_) {
      if (c->live_) {
        c->live_ = false;
        Unlist(*c);
        Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
      }
      routines_.StopAllOf(c.get());
    }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->owned_.clear();
      c->destroying_ = true;
      if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
      routines_.StopAllOf(c);  // a routine started in OnDestroy
    }
  // Left until after the callbacks, so during them the object is still attached to its parent or
  // scene.
  RemoveFromParentOrScene(*go);
  FreeTree(*go);
}

void World::RemoveFromParentOrScene(GameObject& go) {
  if (Transform* p = go.transform_.parent_) {
    p->RemoveChild(&go.transform_);
    go.transform_.parent_ = nullptr;
  } else {
    SetRootScene(go, nullptr);
  }
}

// Frees children before their parent, and an object's components from last to first.
void World::FreeTree(GameObject& go) {
  for (Transform* c : std::vector<Transform*>(go.transform_.children_)) FreeTree(c->gameObject());
  go.transform_.children_.clear();
  for (auto& c : go.components_) Unlist(*c);
  while (!go.components_.empty()) go.components_.pop_back();
  size_t idx = go.registryIndex_;
  if (idx < objects_.size() && objects_[idx].get() == &go) {
    std::unique_ptr<GameObject> dying = std::move(objects_[idx]);
    // The last object fills the gap, so objects_ does not keep creation order: removing index 1 of
    // 5 moves the object at 4 to 1 and updates its index.
    if (idx + 1 != objects_.size()) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->registryIndex_ = idx;
    }
    objects_.pop_back();
  }
}

}  // namespace engine
