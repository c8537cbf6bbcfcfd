#pragma once

namespace engine {

// An off-screen surface a camera draws into instead of the screen. The camera only needs its size
// (for the pixel rect and the aspect); the renderer keeps what it makes of it (a framebuffer, the
// read-back pixels) in a subclass or in a table keyed by the pointer.
struct RenderTarget {
  RenderTarget() = default;
  RenderTarget(int w, int h) : width(w), height(h) {}
  virtual ~RenderTarget() = default;

  int width = 0;
  int height = 0;
};

}  // namespace engine
