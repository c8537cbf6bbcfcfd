#pragma once
// Owns every game object and drives component lifecycles: awakening (deferred
// inside build scopes), enable/disable, Start, the per-frame callbacks and the
// end-of-frame destruction.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManager;
class Transform;
class RoutineScheduler;
struct ComponentType;

class World {
 public:
  explicit World(RoutineScheduler& routines);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void SetSceneManager(SceneManager* s) { scenes_ = s; }
  SceneManager& scenes() const { return *scenes_; }
  RoutineScheduler& routines() const { return routines_; }

  GameObject* CreateObject(std::string name, Scene* scene, Transform* parent);
  void Attach(GameObject& go, Component* c, const ComponentType& type);

  // Awake and OnEnable of objects created inside a scope wait for its end.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Recomputes activeInHierarchy below `go` and fires the callbacks.
  void PropagateActive(GameObject& go);
  void RefreshComponent(Component& c);

  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  void FlushDestroyed();

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Roots are moved between scenes' root lists here.
  void SetRootScene(GameObject& go, Scene* scene);
  // Moves a root object and its tree to another scene.
  void MoveRootToScene(GameObject& go, Scene* scene);
  size_t objectCount() const { return objects_.size(); }

 private:
  void Awaken(Component& c);
  void AwakenTree(GameObject& go);
  void Unlist(Component& c);
  void List(Component& c);
  void Run(int slot, void (Component::*fn)(), const char* what);
  void DestroyTree(GameObject& go);
  void FreeTree(GameObject& go);
  void RemoveFromParentOrScene(GameObject& go);

  RoutineScheduler& routines_;
  SceneManager* scenes_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> lists_[3];
  bool iterating_[3] = {false, false, false};
  size_t holes_[3] = {0, 0, 0};
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int buildDepth_ = 0;
};

}  // namespace engine
