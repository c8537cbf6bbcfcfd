#pragma once
// A part of the engine that joins the frame loop at fixed stages. Modules are
// owned by the Engine and called in ascending `Order()` within a stage.
//
// Frame order of Engine::Tick (one frame):
//   1. clocks advance
//   2. OnEarlyUpdate          (input, service pumps)
//   3. scene loads/unloads requested in earlier frames complete
//   4. fixed steps, as many as the scaled time owes: FixedUpdate, OnFixedStep
//      (physics), then routines waiting for the physics step
//   5. Start of components that have not started, then Update
//   6. routines waiting a frame, (real) seconds or a condition; delayed calls
//   7. LateUpdate
//   8. OnPostLateUpdate       (tweens, UI layout)
//   9. OnRender
//  10. routines waiting for the end of the frame
//  11. deferred destruction
//  12. OnFrameEnd             (key-value store commit)
namespace engine {

class Engine;

class EngineModule {
 public:
  virtual ~EngineModule() = default;

  // Lower runs first within a stage.
  virtual int Order() const { return 0; }

  virtual void OnAttach(Engine&) {}
  virtual void OnEarlyUpdate() {}
  virtual void OnFixedStep(float /*fixedDt*/) {}
  virtual void OnPostLateUpdate() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  // Called when the engine is torn down, before scenes are destroyed.
  virtual void OnDetach() {}
};

}  // namespace engine
