/*
 * Finds the extent of a mesh along one axis and overwrites each vertex colour with the gradient's
 * colour at its place in that extent.
 */
#include "game/ui/GradientImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIMesh.h"

namespace game {
namespace {

// Clamps and rounds to the nearest of 256 levels: 0.5 becomes 128 / 255, about 0.502.
float To8Bit(float channel) {
  return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

void GradientImage::Awake() {
  if (!image) image = GetComponent<engine::ui::Image>();
  if (!image) image = gameObject().AddComponent<engine::ui::Image>();
}

void GradientImage::OnCloned(const engine::CloneMap& map) {
  map.Remap(image);
}

void GradientImage::ModifyMesh(engine::ui::UIMesh& mesh) const {
  if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
  // The vertex colours are replaced, so the image's alpha has to be multiplied back in.
  const float alphaFactor = image ? image->color().a : 1.0f;
  const int axis = vertical ? 1 : 0;
  float lo = mesh.vertices.front().position[axis];
  float hi = lo;
  for (const auto& v : mesh.vertices) {
    lo = std::min(lo, v.position[axis]);
    hi = std::max(hi, v.position[axis]);
  }
  for (auto& v : mesh.vertices) {
    // With lo 10 and hi 50, a vertex at 20 gets t = 0.25. A mesh with no extent takes the
    // gradient's start, which avoids dividing by zero.
    const float t = hi > lo ? std::clamp((v.position[axis] - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
    glm::vec4 c = gradient.Evaluate(t);
    c.a *= alphaFactor;
    v.color = {To8Bit(c.r), To8Bit(c.g), To8Bit(c.b), To8Bit(c.a)};
  }
}

}  // namespace game
