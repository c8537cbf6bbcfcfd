#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;
class Transform;

enum class LoadSceneMode { Single, Additive };

// A loaded (or once loaded) scene. Scene objects stay valid for the engine's
// whole life, so a Scene* never dangles; `isLoaded()` tells whether it is still
// in memory. A scene loaded again is a new Scene.
class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  size_t rootCount() const { return roots_.size(); }

  // Creates a root object (or a child of `parent`) in this scene.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);

 private:
  friend class SceneManager;
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_ = -1;
  int handle_ = 0;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

// Progress of an asynchronous scene load or unload.
class AsyncOperation {
 public:
  struct State {
    bool done = false;
    bool failed = false;
    std::string error;
    Scene* scene = nullptr;
    Event<> completed;
  };
  AsyncOperation() : state_(std::make_shared<State>()) {}
  explicit AsyncOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool isDone() const { return state_->done; }
  bool failed() const { return state_->failed; }
  const std::string& error() const { return state_->error; }
  float progress() const { return state_->done ? 1.0f : 0.0f; }
  Scene* scene() const { return state_->scene; }
  Event<>& completed() { return state_->completed; }
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
