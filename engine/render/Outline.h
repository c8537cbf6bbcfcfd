#pragma once
// Draws a soft silhouette around the MeshRenderer on the same object: the mesh pushed out along
// its normals by `width` screen pixels, back faces only, in `color`, after the opaque pass.
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Outline : public Component {
 public:
  Outline() = default;
  Outline(const glm::vec4& c, float w) : color(c), width(w) {}
  Outline(const Outline& other) : Component(other), color(other.color), width(other.width) {}
  ~Outline() override;

  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float width = 3.0f;

  static const std::vector<Outline*>& Live();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
