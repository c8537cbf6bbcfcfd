#pragma once
// An OpenGL 3.3 core context without a window, with the GL backend drawing into it: headless
// runs draw real frames through it (a headless screenshot). EGL on Mesa's surfaceless platform,
// loaded through libepoxy; the backend draws into its own framebuffer, so no surface is needed.
#include <memory>
#include <string>

namespace engine {

class GlRenderer;

struct OffscreenContextOptions {
  int msaaSamples = 4;
};

class OffscreenContext {
 public:
  // Null when the machine offers no such context (no EGL library, no surfaceless platform, no
  // OpenGL 3.3 core); `error` is then one line naming the missing piece.
  static std::unique_ptr<OffscreenContext> Create(const OffscreenContextOptions& options,
                                                  std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  GlRenderer& renderer();

 private:
  struct Impl;
  OffscreenContext();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
