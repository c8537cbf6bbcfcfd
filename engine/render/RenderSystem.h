#pragma once
// Draws the scene once a frame (OnRender): every enabled camera by depth (cameras rendering
// into a texture first), each with its viewport, clear and culling mask, the enabled
// MeshRenderers and ParticleSystems of active objects, then the interface of every registered
// IUIDrawSource over everything, in ascending order. Materials that read the camera's depth
// texture (water) draw with the transparent ones, after the opaque pass, whatever their queue.
//
// Idle frames: a frame whose every input (camera, lights, transforms, meshes, materials,
// particles, interface geometry, screen size) equals the last drawn frame's is not drawn
// again; FrameChanged() then reads false and the window need not present.
//
// Scene views of the screen are left empty (cleared, nothing drawn) while the interface covers
// the whole screen with a solid quad, such as the loading screen over a level being laid out.
//
// Without a backend of its own it draws with a built-in NullRenderer (headless runs).
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderData.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;
class NullRenderer;
class Material;

class RenderSystem : public EngineModule {
 public:
  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Late in the frame's render stage.
  int Order() const override { return 1000; }

  // The current engine's render system, or null.
  static RenderSystem* Current();

  // Not owned; null goes back to the built-in NullRenderer. The next frame is drawn in full.
  void SetRenderer(Renderer* renderer);
  Renderer& renderer() const;
  NullRenderer& nullRenderer() const;

  // Interface sources are asked for their geometry each frame, lowest order first (equal
  // orders in the order they were added). Adding a source again changes its order.
  void AddUIDrawSource(IUIDrawSource* source, int order);
  void RemoveUIDrawSource(IUIDrawSource* source);

  // Drawn behind the scene of the main camera (or, with no camera, the whole screen) when it
  // clears with a solid colour.
  void SetBackgroundGradient(const glm::vec4& top, const glm::vec4& bottom);
  void ClearBackgroundGradient();
  bool hasBackgroundGradient() const { return gradient_; }
  // A picture drawn where the gradient is (and over it), filling the view undistorted.
  void SetBackgroundPicture(std::shared_ptr<Texture> picture);
  void ClearBackgroundPicture();
  const std::shared_ptr<Texture>& backgroundPicture() const { return picture_; }

  void SetAmbientLight(const glm::vec3& ambient) { ambient_ = ambient; }
  const glm::vec3& ambientLight() const { return ambient_; }

  // Whether the last OnRender drew a new frame (false when it was the same as the one before).
  bool FrameChanged() const { return frameChanged_; }
  // Draws the next frame even if nothing changed.
  void RequestRedraw() { redrawRequested_ = true; }
  // Off: every frame is drawn (the default is on).
  void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
  uint64_t framesDrawn() const { return framesDrawn_; }
  uint64_t framesSkipped() const { return framesSkipped_; }

  // The interface geometry of the last frame, all sources merged.
  const UIDrawList& uiDrawList() const { return ui_; }

  void OnRender() override;
  void OnDetach() override;

 private:
  struct Item;
  struct ViewBuild;
  struct CameraInfo;

  void GatherCameras(std::vector<CameraInfo>& out);
  void GatherLights(LightSetup& out) const;
  // Brings the kept items up to the live renderers: only what changed is read again.
  void GatherItems();
  void SortItems();
  void GatherParticles();
  void GatherInstanced();
  void BuildUI();
  // Whether the interface draws a solid quad over the whole screen (a loading screen), so
  // that nothing of the screen's scene would show.
  bool InterfaceCoversScreen() const;
  void BuildViews();
  uint64_t Signature() const;
  void Submit();

  std::unique_ptr<NullRenderer> null_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<Material> defaultMaterial_;
  std::unique_ptr<Material> defaultParticleMaterial_;

  struct Source {
    IUIDrawSource* source;
    int order;
    uint64_t seq;
  };
  std::vector<Source> sources_;
  std::vector<IUIDrawSource*> uiOrder_;  // this frame's sources, kept for its memory
  uint64_t sourceSeq_ = 0;

  bool gradient_ = false;
  glm::vec4 gradientTop_{0.0f};
  glm::vec4 gradientBottom_{0.0f};
  std::shared_ptr<Texture> picture_;
  glm::vec3 ambient_{0.30f, 0.32f, 0.38f};

  // Per-frame working sets, kept to reuse their memory.
  std::vector<CameraInfo> cameras_;
  // One per live renderer, in the live list's order, kept between frames with what each drew
  // last; `changed_` lists those whose pose, mesh or material moved this frame.
  std::vector<Item> items_;
  std::vector<uint32_t> changed_;
  // The drawable opaque and transparent items; the opaque ones in draw order (by queue, shader,
  // material, mesh), sorted again only when one of those or the set of items changed.
  std::vector<uint32_t> opaqueOrder_;
  std::vector<uint32_t> transparentItems_;
  bool itemsChanged_ = true;
  bool orderChanged_ = true;
  uint64_t orderSerial_ = 0;
  std::vector<OutlineDraw> outlineItems_;
  std::vector<int> outlineLayers_;
  std::vector<BillboardParticle> particles_;
  std::vector<ParticleBatch> particleBatches_;
  std::vector<int> particleLayers_;
  std::vector<glm::vec3> particleCentres_;
  std::vector<InstancedDraw> instancedItems_;
  std::vector<int> instancedLayers_;
  bool instancedMoves_ = false;  // some foliage sways: the frame changes with time
  std::vector<ViewBuild> views_;
  UIDrawList ui_;
  UIDrawList scratch_;
  LightSetup lights_;
  std::unordered_set<const void*> warnedTargets_;

  uint64_t lastSignature_ = 0;
  bool sceneCovered_ = false;
  bool frameChanged_ = false;
  bool redrawRequested_ = true;
  bool skipUnchanged_ = true;
  uint64_t framesDrawn_ = 0;
  uint64_t framesSkipped_ = 0;
};

}  // namespace engine
