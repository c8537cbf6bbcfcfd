#pragma once
// An off-screen target a camera renders into: a colour texture plus a depth buffer of
// `width` × `height` pixels. Materials sample `texture()` like any other texture; the backend
// keeps the pixels on the GPU (recreated when the size changes), so the texture's image holds
// no pixels.
#include <cstdint>
#include <memory>

#include "engine/camera/RenderTarget.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderTexture : public RenderTarget {
 public:
  RenderTexture(int w, int h, bool depth = true);

  bool hasDepth() const { return depth_; }
  // Sizes below 1 are raised to 1.
  void Resize(int w, int h);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  uint64_t uid() const { return uid_.value(); }

 private:
  bool depth_;
  std::shared_ptr<Texture> texture_;
  ResourceId uid_;
};

}  // namespace engine
