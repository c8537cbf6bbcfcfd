#pragma once
// The interface's place in the frame loop.
//   OnEarlyUpdate (after input): routes pointers and typed text to widgets.
//   OnPostLateUpdate (after tweens): rebuilds marked layouts.
//   BuildUIDrawList (asked by the RenderSystem): the draw list of every canvas.
// It also answers Input's "is this pointer over the interface?" query: true
// when the pointer is over any raycast target, interactable or not.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UIEventRouter.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRenderer.h"

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace engine::ui {

class IUIInputSource;

class UIModule : public EngineModule, public IUIDrawSource {
 public:
  // After the input module's stage, after tweens in the late stage.
  static constexpr int kOrder = 100;
  // Where the interface sits among the render system's interface sources.
  static constexpr int kDrawOrder = 0;

  UIModule();
  ~UIModule() override;
  UIModule(const UIModule&) = delete;
  UIModule& operator=(const UIModule&) = delete;

  // The current engine's module, or null.
  static UIModule* Current();
  // The current engine's module, added first if missing.
  static UIModule& Ensure();

  int Order() const override { return kOrder; }
  void OnAttach(Engine& engine) override;
  void OnDetach() override;
  void OnEarlyUpdate() override;
  void OnPostLateUpdate() override;
  void BuildUIDrawList(UIDrawList& out) override;

  // Replaces where pointers and text come from (the engine's Input by default).
  void SetInputSource(std::unique_ptr<IUIInputSource> source);
  IUIInputSource* inputSource() const { return source_.get(); }

  // Everything under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
  bool IsPointerOverUI(glm::vec2 screenPoint) const;
  bool IsPointerOverUI(int fingerId) const;

  float dragThreshold() const { return router_.dragThreshold; }
  void SetDragThreshold(float pixels) { router_.dragThreshold = pixels; }
  const UIDrawStats& drawStats() const { return renderer_.stats(); }
  UIEventRouter& router() { return router_; }
  UIRenderer& renderer() { return renderer_; }

 private:
  void ConnectRenderer();
  Engine* engine_ = nullptr;
  RenderSystem* drawRegistered_ = nullptr;
  std::unique_ptr<IUIInputSource> source_;
  UIEventRouter router_;
  UIRenderer renderer_;
};

}  // namespace engine::ui
