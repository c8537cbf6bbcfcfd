/*
 * Owns the core services and drives them one frame at a time. Tick works out the real time passed,
 * advances the clocks, then runs modules, scenes, components and routines in a fixed order that
 * game code relies on. Modules stay sorted by Order, and those added during a frame stage wait in
 * a pending list. A global pointer names the current engine; the constructor, destructor and Tick
 * set and restore it, so engines can nest.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
  previous_ = g_engine;
  g_engine = this;
  // The order matters: the world takes the scheduler and the scene manager takes the world. The
  // destructor releases them in reverse.
  routines_ = std::make_unique<RoutineScheduler>(clocks_);
  world_ = std::make_unique<World>(*routines_);
  scenes_ = std::make_unique<SceneManager>(*world_);
  scenes_->CreateEmptyScene("Untitled");
}

Engine::~Engine() {
  // Components may still call modules (physics, audio) while they go.
  scenes_->UnloadAll();
  world_->FlushDestroyed();
  routines_->StopAll();
  // Pending modules have already had OnAttach, so they are merged in to get their OnDetach too.
  MergePendingModules();
  // Every module is detached, last in order first, before any is destroyed.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) it->module->OnDetach();
  while (!modules_.empty()) modules_.pop_back();
  scenes_.reset();
  world_.reset();
  routines_.reset();
  if (g_engine == this) g_engine = previous_;
}

// Requires a living engine; code that may run without one uses TryCurrent.
Engine& Engine::Current() {
  return *g_engine;
}
Engine* Engine::TryCurrent() {
  return g_engine;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module, std::type_index type) {
  EngineModule* raw = module.get();
  // Inserting now could move the entries that the running loop is visiting. OnAttach still happens
  // at once.
  if (moduleLoopDepth_ > 0)
    pendingModules_.push_back(ModuleEntry{std::move(module), type});
  else
    InsertModule(ModuleEntry{std::move(module), type});
  raw->OnAttach(*this);
}

void Engine::InsertModule(ModuleEntry entry) {
  int order = entry.module->Order();
  // Places a module after those of equal order, so ties keep the order in which they were
  // inserted.
  auto it = std::upper_bound(modules_.begin(), modules_.end(), order,
                             [](int o, const ModuleEntry& e) { return o < e.module->Order(); });
  modules_.insert(it, std::move(entry));
}

void Engine::MergePendingModules() {
  if (pendingModules_.empty()) return;
  auto pending = std::move(pendingModules_);
  pendingModules_.clear();
  for (auto& e : pending) InsertModule(std::move(e));
}

void Engine::RemoveModule(EngineModule* module) {
  if (moduleLoopDepth_ > 0) {
    log::Error("Engine::RemoveModule called from inside a frame stage; ignored");
    return;
  }
  auto it = std::find_if(modules_.begin(), modules_.end(),
                         [&](const ModuleEntry& e) { return e.module.get() == module; });
  if (it == modules_.end()) return;
  it->module->OnDetach();
  modules_.erase(it);
}

void Engine::AdvanceClocks(double realDelta) {
  // Written as a negation so that NaN, as well as a negative delta, becomes 0.
  if (!(realDelta >= 0.0)) realDelta = 0.0;
  Clocks& c = clocks_;
  ++c.frameCount;
  c.unscaledDeltaTime = static_cast<float>(realDelta);
  c.unscaledTime += realDelta;
  c.realtimeSinceStartup += realDelta;
  // Only scaled time is capped: with a maximum of 0.1 and a timeScale of 0.5, a 2 second stall
  // adds 2 to unscaledTime but 0.05 to time.
  double capped = std::min(realDelta, static_cast<double>(c.maximumDeltaTime));
  double scaled = capped * c.timeScale;
  c.deltaTime = static_cast<float>(scaled);
  c.time += scaled;
  c.fixedAccumulator += scaled;
}

void Engine::Tick() {
  if (config_.fixedFrameTime > 0.0) {
    Tick(config_.fixedFrameTime);
    return;
  }
  double now = SteadySeconds();
  // The first frame has no earlier reading to compare with, so it assumes 1/60 second.
  double dt = lastRealTime_ < 0.0 ? 1.0 / 60.0 : now - lastRealTime_;
  lastRealTime_ = now;
  Tick(dt);
}

void Engine::Tick(double realDelta) {
  if (ticking_) {
    log::Error("Engine::Tick called from inside a frame; ignored");
    return;
  }
  ticking_ = true;
  Engine* prev = g_engine;
  g_engine = this;

  AdvanceClocks(realDelta);
  ForModules([](EngineModule& m) { m.OnEarlyUpdate(); });
  scenes_->ProcessPending(clocks_.frameCount);

  world_->RunStarts();
  const double step = clocks_.fixedDeltaTime;
  // With a step of 0.02, an accumulated 0.05 runs two steps and carries about 0.01 over. The small
  // tolerance stops rounding from delaying a step that is due, and a step of zero skips the loop
  // instead of hanging it.
  while (step > 0.0 && clocks_.fixedAccumulator + 1e-9 >= step) {
    clocks_.fixedAccumulator -= step;
    clocks_.fixedTime += step;
    clocks_.inFixedStep = true;
    world_->RunFixedUpdate();
    ForModules([&](EngineModule& m) { m.OnFixedStep(static_cast<float>(step)); });
    clocks_.inFixedStep = false;
    routines_->ResumePhysicsStep();
  }

  // Runs again for components that appeared during the fixed steps, so that their Start comes
  // before their first Update.
  world_->RunStarts();
  world_->RunUpdate();
  routines_->ResumeFrame();
  world_->RunLateUpdate();
  ForModules([](EngineModule& m) { m.OnPostLateUpdate(); });
  ForModules([](EngineModule& m) { m.OnRender(); });
  routines_->ResumeEndOfFrame();
  // Comes after rendering and the end-of-frame routines, so objects destroyed this frame still
  // exist for them.
  world_->FlushDestroyed();
  ForModules([](EngineModule& m) { m.OnFrameEnd(); });

  g_engine = prev;
  ticking_ = false;
}

void Engine::RunFrames(int frames) {
  // Quit is checked between frames, so the frame that requests it still runs to its end.
  for (int i = 0; i < frames && !quitRequested_; ++i) Tick();
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->BroadcastPause(paused);
  ForModules([&](EngineModule& m) { m.OnPause(paused); });
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  world_->BroadcastQuit();
  ForModules([](EngineModule& m) { m.OnQuit(); });
}

}  // namespace engine
