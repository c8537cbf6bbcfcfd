#pragma once
// The engine: one instance at a time, reached through Engine::Current().
// One Tick() is one frame, in the order documented in EngineModule.h.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"

namespace engine {

class World;
class SceneManager;
class RoutineScheduler;

struct EngineConfig {
  // > 0: every Tick() advances real time by exactly this much (tests, headless
  // runs, --fixed-dt). 0: Tick() measures real time.
  double fixedFrameTime = 0.0;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  void Tick();
  void Tick(double realDelta);
  void RunFrames(int frames);

  // The application was sent to the background (true) or came back (false).
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Tells everything the application is quitting; the host loop then ends.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  World& world() { return *world_; }
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  Clocks& clocks() { return clocks_; }
  const EngineConfig& config() const { return config_; }

  template <class T, class... A>
  T& AddModule(A&&... args) {
    auto m = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *m;
    AddModule(std::move(m), typeid(T));
    return ref;
  }
  template <class T>
  T* GetModule() const {
    for (const auto* list : {&modules_, &pendingModules_})
      for (auto& m : *list)
        if (m.type == typeid(T)) return static_cast<T*>(m.module.get());
    for (const auto* list : {&modules_, &pendingModules_})
      for (auto& m : *list)
        if (auto* t = dynamic_cast<T*>(m.module.get())) return t;
    return nullptr;
  }
  void AddModule(std::unique_ptr<EngineModule> module, std::type_index type);
  // Removes (and destroys) a module.
  template <class T>
  void RemoveModule() {
    RemoveModule(GetModule<T>());
  }
  void RemoveModule(EngineModule* module);

 private:
  struct ModuleEntry {
    std::unique_ptr<EngineModule> module;
    std::type_index type;
  };
  void AdvanceClocks(double realDelta);
  // Calls `fn` on every module in order. Modules added meanwhile join after
  // the loop, so a module may be installed lazily from inside a stage.
  template <class F>
  void ForModules(F&& fn) {
    ++moduleLoopDepth_;
    for (size_t i = 0; i < modules_.size(); ++i) fn(*modules_[i].module);
    if (--moduleLoopDepth_ == 0) MergePendingModules();
  }
  void InsertModule(ModuleEntry entry);
  void MergePendingModules();

  EngineConfig config_;
  Clocks clocks_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<ModuleEntry> modules_;
  std::vector<ModuleEntry> pendingModules_;
  int moduleLoopDepth_ = 0;
  Engine* previous_ = nullptr;
  double lastRealTime_ = -1.0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool ticking_ = false;
};

}  // namespace engine
