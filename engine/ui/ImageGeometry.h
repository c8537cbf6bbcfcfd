#pragma once
// Meshes for the image types, in local coordinates. `uv` is the sprite's
// rectangle (u0, v0, u1, v1 with v0 at the top edge).
#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui {

class ImageGeometry {
 public:
  static void Simple(UIMesh& out, const Rect& r, const glm::vec4& uv);
  // `border` (left, bottom, right, top) in local units and `uvBorder` in uv
  // units; borders wider than the rectangle shrink in proportion.
  static void Sliced(UIMesh& out, const Rect& r, const glm::vec4& uv, glm::vec4 border,
                     const glm::vec4& uvBorder, bool fillCenter);
  static void FillHorizontal(UIMesh& out, const Rect& r, const glm::vec4& uv, float amount,
                             bool fromRight);
  static void FillVertical(UIMesh& out, const Rect& r, const glm::vec4& uv, float amount,
                           bool fromTop);
  // Sweeps `amount` of a full turn from `origin` (0 bottom, 1 right, 2 top, 3 left).
  static void FillRadial360(UIMesh& out, const Rect& r, const glm::vec4& uv, float amount,
                            int origin, bool clockwise);
  // The largest rectangle of `aspect` (width / height) inside `r`, placed by `pivot`.
  static Rect FitAspect(const Rect& r, float aspect, glm::vec2 pivot);
};

}  // namespace engine::ui
