/*
 * Fits a world-space box around the meshes below an object, growing it evenly about a chosen
 * centre. SetBound gathers the renderers and fits the box; DrawGizmos shows it only after a fit
 * has succeeded.
 */
#include "game/core/BoundVisualizer.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Utils.h"

namespace game {

void BoundVisualizer::Encapsulate(engine::Bounds& a, const engine::Bounds& b) {
  glm::vec3 extents = a.extents();
  const glm::vec3 c = a.center();
  // Growth is the same on both sides: a box from -1 to 1 that must reach 3 becomes -3 to 3. The
  // max keeps any axis from shrinking.
  auto reach = [&](const glm::vec3& corner) { extents = glm::max(extents, glm::abs(corner - c)); };
  if (glm::any(glm::greaterThan(b.max(), a.max()))) reach(b.max());
  if (glm::any(glm::lessThan(b.min(), a.min()))) reach(b.min());
  a.SetExtents(extents);
}

void BoundVisualizer::SetBound() {
  meshRenderers.clear();
  for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>())
    meshRenderers.emplace_back(r);
  // Without renderers the earlier box and boundSet are left as they were.
  if (meshRenderers.empty()) return;
  const engine::Transform* centre =
      useParentCenter && transform().parent() ? transform().parent() : &transform();
  // Starts with no size, so the centre itself is part of the result.
  bounds = engine::Bounds(centre->position(), glm::vec3(0.0f));
  for (const auto& ref : meshRenderers) {
    engine::MeshRenderer* r = ref.get();
    engine::MeshFilter* filter = r ? r->filter() : nullptr;
    if (!filter || !filter->mesh()) continue;
    Encapsulate(bounds, engine::TransformBounds(r->transform().localToWorldMatrix(),
                                                filter->mesh()->bounds()));
  }
  if (square) {
    glm::vec3 e = bounds.extents();
    e.x = e.z = std::max(e.x, e.z);
    bounds.SetExtents(e);
  }
  boundSet = true;
}

void BoundVisualizer::DrawGizmos() const {
  if (!boundSet) return;
  Utils::DebugCube(bounds.center(), bounds.extents(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), color,
                   0.0f);
}

}  // namespace game
