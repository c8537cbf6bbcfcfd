/*
 * Keeps an off-screen target's size and the size recorded in its colour texture equal, both at
 * least 1 × 1.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int w, int h, bool depth)
    : RenderTarget(std::max(w, 1), std::max(h, 1)),
      depth_(depth),
      texture_(std::make_shared<Texture>()) {
  texture_->name = "RenderTexture";
  texture_->image.width = width;
  texture_->image.height = height;
}

void RenderTexture::Resize(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // An unchanged size returns early, leaving the texture's version alone.
  if (w == width && h == height) return;
  width = w;
  height = h;
  texture_->image.width = width;
  texture_->image.height = height;
  texture_->MarkChanged();
}

}  // namespace engine
