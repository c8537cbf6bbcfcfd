#pragma once
// An authoring aid: the box around a model's meshes, drawn as debug lines
// when asked. It does nothing while the game runs.
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class BoundVisualizer : public engine::Component {
 public:
  engine::Bounds bounds;
  glm::vec4 color{0.0f, 1.0f, 1.0f, 1.0f};
  bool permanent = false;
  bool square = false;
  bool useParentCenter = false;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  bool boundSet = false;

  // Collects the meshes of the object and its active children and fits the box.
  void SetBound();
  // Grows `a` about its fixed centre until it reaches `b`'s corners.
  static void Encapsulate(engine::Bounds& a, const engine::Bounds& b);
  // Hands the box's edges to the debug-line sink.
  void DrawGizmos() const;
};

}  // namespace game
