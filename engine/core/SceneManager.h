#pragma once
// Scenes are registered by name and build index with a builder function that
// creates their objects. Loads and unloads are asynchronous: a request made in
// one frame is carried out at the start of a later frame. A request for an
// unknown scene fails at once with a logged error.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class World;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void Register(std::string name, int buildIndex, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;

  AsyncOperation LoadSceneAsync(const std::string& name,
                                LoadSceneMode mode = LoadSceneMode::Single);
  AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  AsyncOperation UnloadSceneAsync(const std::string& name);
  AsyncOperation UnloadSceneAsync(int buildIndex);
  AsyncOperation UnloadSceneAsync(Scene* scene);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;  // loaded scenes only
  Scene* GetSceneByBuildIndex(int buildIndex) const;     // loaded scenes only
  int sceneCount() const;  // loaded scenes, without the keep-alive one
  Scene* GetSceneAt(int index) const;
  // Loaded scenes in load order, the keep-alive scene last.
  std::vector<Scene*> LoadedScenes() const;

  // Scene of objects kept with DontDestroyOnLoad (created on first use).
  Scene& KeepAliveScene();
  // The scene whose builder is running, if any.
  Scene* BuildingScene() const { return building_; }

  // The empty scene every engine starts with.
  Scene& CreateEmptyScene(const std::string& name);

  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  Event<Scene*, Scene*> activeSceneChanged;

  // Engine: carries out the requests made before `frame`.
  void ProcessPending(uint64_t frame);
  // Engine: unloads everything (tear-down).
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };
  struct Request {
    bool load;
    std::string name;
    LoadSceneMode mode;
    Scene* target;
    uint64_t frame;
    std::shared_ptr<AsyncOperation::State> op;
  };
  const Entry* Find(const std::string& name) const;
  const Entry* Find(int buildIndex) const;
  AsyncOperation Failed(std::string error);
  void DoLoad(const Entry& e, LoadSceneMode mode, AsyncOperation::State& op);
  void DoUnload(Scene* scene);
  void Finish(AsyncOperation::State& op);

  World& world_;
  std::vector<Entry> registry_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // every scene ever loaded
  std::vector<Request> requests_;
  Scene* active_ = nullptr;
  Scene* keepAlive_ = nullptr;
  Scene* building_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace engine
