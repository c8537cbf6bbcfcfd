#pragma once
// The OpenGL 3.3 core backend (functions through libepoxy). Needs a current context, such as
// the one a Window creates. Each frame is drawn into an off-screen framebuffer (multisampled
// when asked), so pixels can be read back whether or not the window is visible and an
// unchanged frame can be shown again without drawing it.
//
// Meshes and textures are uploaded the first time they are drawn and again only when their
// `version` moved; entries unused for a while are released.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

struct GlRendererOptions {
  // Multisampling of the frame (0 or 1: none); clamped to what the driver offers.
  int msaaSamples = 0;
};

class GlRenderer : public Renderer {
 public:
  // Null when the shaders do not build; `error` then says which one and why.
  static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options, std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  const char* name() const override { return "gl"; }
  bool drawsStandIns() const override { return true; }
  void BeginFrame(int width, int height) override;
  void DrawView(const ViewDraw& view) override;
  void DrawUI(const UIDrawList& list) override;
  void EndFrame() override;
  bool ReadPixels(Image& out) override;
  bool ReadPixels(const RenderTexture& target, Image& out) override;
  bool ReadPixelsFloat(const RenderTexture& target, ReadBuffer which, FloatImage& out) override;

  // Copies the last finished frame into the current context's default framebuffer of
  // `width` × `height` pixels (scaled if the sizes differ).
  void PresentTo(int width, int height);
  // Waits until the GPU has finished everything sent so far (benchmarks, timing).
  void Finish();

  int totalMeshUploads() const;
  int totalTextureUploads() const;
  // The driver's GL_RENDERER and GL_VERSION strings.
  const std::string& deviceName() const;
  int msaaSamples() const;

 private:
  struct Impl;
  GlRenderer();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
