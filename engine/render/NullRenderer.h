#pragma once
// The headless backend: draws nothing, records what a real backend would have drawn in each
// frame (views, draw calls with their mesh and material, UI commands, uploads), so tests can
// assert on it. Uploads follow the same rule as the GL backend: a mesh or texture counts as
// uploaded the first time it is seen and whenever its version has moved since.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

struct RecordedDraw {
  enum class Pass { Opaque, Outline, Transparent };
  Pass pass = Pass::Opaque;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null for outlines
  ShaderKind shader = ShaderKind::Lit;
  int view = 0;  // index into FrameRecord::views
  glm::mat4 model{1.0f};
  // Outlines: which part, in what colour and width.
  OutlineDraw::Kind outlineKind = OutlineDraw::Kind::Outline;
  glm::vec4 color{1.0f};
  float width = 0.0f;
  // Its material samples "_CameraDepthTexture" (water).
  bool readsDepthTexture = false;
};

// One instanced draw call: a mesh drawn `instances` times.
struct RecordedInstancedDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  ShaderKind shader = ShaderKind::Lit;
  int view = 0;
  int instances = 0;
  bool uploaded = false;  // whether its records were sent this frame
};

struct RecordedView {
  RenderView view;
  int particles = 0;
  int particleBatches = 0;
  // In depth-texture mode, where in FrameRecord::draws the view's depth was left in its
  // texture: the draws before that index are in it (its opaque and outline draws; instanced
  // draws belong to the opaque pass too), the ones from it on may read it. -1 otherwise.
  int depthTextureAt = -1;
};

struct FrameRecord {
  int width = 0;
  int height = 0;
  std::vector<RecordedView> views;
  std::vector<RecordedDraw> draws;
  std::vector<RecordedInstancedDraw> instancedDraws;
  int uiLists = 0;
  int uiCommands = 0;
  int uiVertices = 0;
  // Textures of the UI commands, in order (null for plain colour).
  std::vector<const Texture*> uiTextures;
  RenderStats stats;
  // Views that left their depth in a texture, and full-screen passes drawn after a view.
  int depthRenders = 0;
  int fullScreenPasses = 0;
};

class NullRenderer : public Renderer {
 public:
  const char* name() const override { return "null"; }
  void BeginFrame(int width, int height) override;
  void DrawView(const ViewDraw& view) override;
  void DrawUI(const UIDrawList& list) override;
  void EndFrame() override;
  // A frame of the last frame's size filled with its first screen view's clear colour (or
  // gradient): enough for a headless screenshot.
  bool ReadPixels(Image& out) override;
  bool ReadPixels(const RenderTexture& target, Image& out) override;
  // As ReadPixels, in floats; the depth reads 1 (the far plane) throughout, as nothing is drawn.
  bool ReadPixelsFloat(const RenderTexture& target, ReadBuffer which, FloatImage& out) override;

  const FrameRecord& lastFrame() const { return last_; }
  uint64_t framesRendered() const { return frames_; }
  int totalMeshUploads() const { return totalMeshUploads_; }
  int totalTextureUploads() const { return totalTextureUploads_; }

 private:
  void TouchMesh(const Mesh* mesh);
  void TouchTexture(const Texture* texture);
  void TouchMaterial(const Material* material);
  void DrawInstanced(const InstancedDraw& d, int view);

  FrameRecord current_;
  FrameRecord last_;
  std::unordered_map<uint64_t, uint64_t> meshVersions_;
  std::unordered_map<uint64_t, uint64_t> textureVersions_;
  std::unordered_map<uint64_t, uint64_t> instanceVersions_;
  // Where the records "go": copied as a GPU upload would, so timings include that copy.
  std::vector<InstanceRecord> instanceStaging_;
  uint64_t frames_ = 0;
  int totalMeshUploads_ = 0;
  int totalTextureUploads_ = 0;
  const Material* lastMaterial_ = nullptr;
  int lastShader_ = -1;
};

}  // namespace engine
