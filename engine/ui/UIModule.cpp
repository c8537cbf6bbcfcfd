/*
 * Joins the event router, the layout rebuilder and the renderer to the engine's frame: input is
 * routed early, layouts are rebuilt late, and the draw list is built when asked for. Point queries
 * go straight to UIRaycaster, without touching the router's state.
 */
#include "engine/ui/UIModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EngineInputSource.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIClipProperties.h"
#include "engine/ui/UIInputSource.h"

namespace engine::ui {

// Defined here, where IUIInputSource is a complete type, as the unique_ptr to it requires.
UIModule::UIModule() = default;
UIModule::~UIModule() = default;

UIModule* UIModule::Current() {
  Engine* e = Engine::TryCurrent();
  return e ? e->GetModule<UIModule>() : nullptr;
}

UIModule& UIModule::Ensure() {
  if (UIModule* m = Current()) return *m;
  return Engine::Current().AddModule<UIModule>();
}

void UIModule::OnAttach(Engine& engine) {
  engine_ = &engine;
  // A source set before attaching is kept.
  if (!source_) source_ = EngineInputSource::Create(this);
  UIClipProperties::Register();
  ConnectRenderer();
}

void UIModule::OnDetach() {
  router_.CancelAll();
  if (engine_)
    if (RenderSystem* r = engine_->GetModule<RenderSystem>(); r && r == drawRegistered_)
      r->RemoveUIDrawSource(this);
  drawRegistered_ = nullptr;
  EngineInputSource::Disconnect(this);
  engine_ = nullptr;
}

void UIModule::ConnectRenderer() {
  if (!engine_) return;
  // The render system may be added after this module, or replaced.
  RenderSystem* r = engine_->GetModule<RenderSystem>();
  // Only a change is acted on, so calling this each frame does not add the module again. When
  // there is no render system, null is stored and a later one is noticed.
  if (r == drawRegistered_) return;
  if (r) r->AddUIDrawSource(this, kDrawOrder);
  drawRegistered_ = r;
}

void UIModule::SetInputSource(std::unique_ptr<IUIInputSource> source) {
  // Open presses belong to the old source's pointer ids, so they end before it is replaced.
  router_.CancelAll();
  source_ = std::move(source);
}

void UIModule::OnEarlyUpdate() {
  ConnectRenderer();
  if (source_) router_.Process(*source_, Time::realtimeSinceStartup());
}

void UIModule::OnPostLateUpdate() {
  LayoutRebuilder::RebuildPending();
}

void UIModule::BuildUIDrawList(UIDrawList& out) {
  renderer_.Build(out);
}

std::vector<RaycastResult> UIModule::RaycastAll(glm::vec2 screenPoint) const {
  std::vector<RaycastResult> out;
  UIRaycaster::RaycastAll(screenPoint, out);
  return out;
}

bool UIModule::IsPointerOverUI(glm::vec2 screenPoint) const {
  return UIRaycaster::Any(screenPoint);
}

bool UIModule::IsPointerOverUI(int fingerId) const {
  glm::vec2 p;
  // Without a source, or a position for this finger, the answer is false.
  return source_ && source_->GetPointerPosition(fingerId, &p) && UIRaycaster::Any(p);
}

}  // namespace engine::ui
