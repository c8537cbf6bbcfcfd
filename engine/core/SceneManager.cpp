/*
 * Keeps the registry of scene builders and carries out scene loads and unloads. The public calls
 * check what they can at once and queue a request that shares its state with the returned
 * AsyncOperation; ProcessPending later passes it to DoLoad or DoUnload and then to Finish.
 * Unloading clears a scene's loaded flag but leaves the Scene object in scenes_, which is why the
 * lookups test that flag. The keep-alive scene sits in the same list, yet it can't be found by
 * name or index, made active or unloaded by request.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// A parent alone decides where the object goes: this scene isn't passed on in that case.
GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  if (parent) return GameObject::Create(std::move(name), parent);
  return Engine::Current().world().CreateObject(std::move(name), this, nullptr);
}

SceneManager::SceneManager(World& world) : world_(world) {
  world_.SetSceneManager(this);
}

// Takes back the pointer given in the constructor, so that the world doesn't keep one to a
// destroyed manager.
SceneManager::~SceneManager() {
  world_.SetSceneManager(nullptr);
}

// Registering a name again replaces its entry in place, so names stay unique. Build indexes aren't
// compared: if two entries share one, Find returns the earlier entry.
void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  for (auto& e : registry_)
    if (e.name == name) {
      e.buildIndex = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  registry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const {
  return Find(name) != nullptr;
}

const SceneManager::Entry* SceneManager::Find(const std::string& name) const {
  for (auto& e : registry_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
  for (auto& e : registry_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

// The operation is already done when the caller gets it, and completed is not raised here, so the
// caller learns of the failure from isDone and failed.
AsyncOperation SceneManager::Failed(std::string error) {
  log::Error("{}", error);
  auto st = std::make_shared<AsyncOperation::State>();
  st->done = true;
  st->failed = true;
  st->error = std::move(error);
  return AsyncOperation(st);
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!Find(name))
    return Failed("Scene '" + name + "' couldn't be loaded because it is not registered.");
  auto st = std::make_shared<AsyncOperation::State>();
  // The request keeps the name rather than the entry, so the load uses whatever builder is
  // registered under that name when it runs.
  requests_.push_back({true, name, mode, nullptr, Time::frameCount(), st});
  return AsyncOperation(st);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const Entry* e = Find(buildIndex);
  if (!e)
    return Failed("Scene with build index " + std::to_string(buildIndex) +
                  " couldn't be loaded because it is not registered.");
  return LoadSceneAsync(e->name, mode);
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene* scene) {
  // ProcessPending tests the scene again, since another request may unload it first: of two unload
  // requests for one scene in the same frame, the second fails there.
  if (!scene || !scene->loaded_ || scene == keepAlive_)
    return Failed("Scene '" + (scene ? scene->name_ : std::string("?")) +
                  "' couldn't be unloaded because it is not loaded.");
  auto st = std::make_shared<AsyncOperation::State>();
  requests_.push_back(
      {false, scene->name_, LoadSceneMode::Additive, scene, Time::frameCount(), st});
  return AsyncOperation(st);
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  Scene* s = GetSceneByName(name);
  if (!s) return Failed("Scene '" + name + "' couldn't be unloaded because it is not loaded.");
  return UnloadSceneAsync(s);
}

AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
  Scene* s = GetSceneByBuildIndex(buildIndex);
  if (!s)
    return Failed("Scene with build index " + std::to_string(buildIndex) +
                  " couldn't be unloaded because it is not loaded.");
  return UnloadSceneAsync(s);
}

// Choosing the scene that is already active succeeds without an event. Otherwise active_ is
// written before the event, so handlers that ask for the active scene get the new one.
bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->loaded_ || scene == keepAlive_) return false;
  if (scene == active_) return true;
  Scene* old = active_;
  active_ = scene;
  activeSceneChanged.Raise(old, scene);
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->loaded_ && s->name_ == name && s.get() != keepAlive_) return s.get();
  return nullptr;
}

// Scenes from CreateEmptyScene keep build index -1, so looking for -1 can find one of them.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : scenes_)
    if (s->loaded_ && s->buildIndex_ == buildIndex && s.get() != keepAlive_) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->loaded_ && s.get() != keepAlive_) out.push_back(s.get());
  if (keepAlive_ && keepAlive_->loaded_) out.push_back(keepAlive_);
  return out;
}

int SceneManager::sceneCount() const {
  int n = 0;
  for (auto& s : scenes_)
    if (s->loaded_ && s.get() != keepAlive_) ++n;
  return n;
}

// The index counts only the scenes that sceneCount counts. With A unloaded, then B, the keep-alive
// scene and C, index 1 gives C. An index out of range, negative ones included, gives null.
Scene* SceneManager::GetSceneAt(int index) const {
  int n = 0;
  for (auto& s : scenes_)
    if (s->loaded_ && s.get() != keepAlive_ && n++ == index) return s.get();
  return nullptr;
}

// The scene counts as loaded from the start and sceneLoaded is not raised. It becomes active only
// when there is no active scene.
Scene& SceneManager::CreateEmptyScene(const std::string& name) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->handle_ = nextHandle_++;
  s->loaded_ = true;
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  if (!active_) active_ = raw;
  return *raw;
}

Scene& SceneManager::KeepAliveScene() {
  if (!keepAlive_) {
    auto s = std::make_unique<Scene>();
    s->name_ = "DontDestroyOnLoad";
    s->handle_ = nextHandle_++;
    s->loaded_ = true;
    keepAlive_ = s.get();
    scenes_.push_back(std::move(s));
  }
  return *keepAlive_;
}

// A request made in frame 10 stays queued until the frame passed in is 11 or more. Due requests
// run in the order they were made.
void SceneManager::ProcessPending(uint64_t frame) {
  if (requests_.empty()) return;
  std::vector<Request> now;
  std::vector<Request> later;
  for (auto& r : requests_) (r.frame < frame ? now : later).push_back(std::move(r));
  // The queue is replaced before anything runs: builders and event handlers may queue new
  // requests, which then land in requests_ without disturbing the loop below.
  requests_ = std::move(later);
  for (auto& r : now) {
    if (r.load) {
      const Entry* e = Find(r.name);
      if (!e) {
        r.op->failed = true;
        r.op->error = "Scene '" + r.name + "' is no longer registered.";
        log::Error("{}", r.op->error);
      } else {
        DoLoad(*e, r.mode, *r.op);
      }
    } else if (r.target && r.target->loaded_) {
      DoUnload(r.target);
    } else {
      r.op->failed = true;
      r.op->error = "Scene '" + r.name + "' couldn't be unloaded because it is not loaded.";
      log::Error("{}", r.op->error);
    }
    // Failed requests are finished too, so a handler of completed must look at failed to tell the
    // outcome.
    Finish(*r.op);
  }
}

void SceneManager::Finish(AsyncOperation::State& op) {
  op.done = true;
  op.completed.Raise();
}

void SceneManager::DoLoad(const Entry& e, LoadSceneMode mode, AsyncOperation::State& op) {
  if (mode == LoadSceneMode::Single) {
    // Each unload may pass the active place on. With A active and B also loaded,
    // activeSceneChanged reports A to B, then B to null, and the new scene's turn comes further
    // down as null to the new one.
    for (Scene* s : LoadedScenes())
      if (s != keepAlive_) DoUnload(s);
  }
  auto owned = std::make_unique<Scene>();
  Scene* scene = owned.get();
  scene->name_ = e.name;
  scene->buildIndex_ = e.buildIndex;
  scene->handle_ = nextHandle_++;
  scenes_.push_back(std::move(owned));
  Scene* previousBuilding = building_;
  building_ = scene;
  world_.BeginBuild();
  bool ok = true;
  try {
    SceneBuilder builder = e.builder;  // a builder may register scenes
    if (builder) builder(*scene);
  } catch (const std::exception& ex) {
    ok = false;
    op.error = "Scene '" + e.name + "' failed to build: " + ex.what();
  }
  building_ = previousBuilding;
  // Set even after a failed build, because DoUnload returns at once for a scene that isn't loaded,
  // and the objects built so far would stay behind.
  scene->loaded_ = true;
  if (!ok) {
    world_.EndBuild();
    log::Error("{}", op.error);
    op.failed = true;
    DoUnload(scene);
    return;
  }
  // An additive load takes the active place only when no loaded scene holds it. This is settled
  // before EndBuild and sceneLoaded, so code run by either sees the final active scene.
  if (mode == LoadSceneMode::Single || !active_ || !active_->loaded_) {
    Scene* old = active_;
    active_ = scene;
    if (old != scene) activeSceneChanged.Raise(old, scene);
  }
  world_.EndBuild();
  op.scene = scene;
  sceneLoaded.Raise(*scene, mode);
}

void SceneManager::DoUnload(Scene* scene) {
  if (!scene || !scene->loaded_) return;
  // Works on a copy, because destroying an object may change roots_ during the loop.
  std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* g : roots) world_.DestroyImmediate(g);
  scene->roots_.clear();
  // Cleared before the search and the events below, so that the scene can't be chosen as its own
  // successor and handlers see it as unloaded.
  scene->loaded_ = false;
  if (active_ == scene) {
    Scene* next = nullptr;
    for (auto& s : scenes_)
      if (s->loaded_ && s.get() != keepAlive_) {
        next = s.get();
        break;
      }
    active_ = next;
    activeSceneChanged.Raise(scene, next);
  }
  sceneUnloaded.Raise(*scene);
}

// Waiting requests are dropped without being finished. The keep-alive scene goes last, so its
// objects are still there while the other scenes are torn down.
void SceneManager::UnloadAll() {
  requests_.clear();
  for (Scene* s : LoadedScenes())
    if (s != keepAlive_) DoUnload(s);
  if (keepAlive_) DoUnload(keepAlive_);
}

}  // namespace engine
