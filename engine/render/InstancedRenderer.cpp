/*
 * Holds the instance records and a version number that rises with each change, so a reader can
 * tell when its copy is stale. Enabling and disabling move the renderer in and out of the live
 * list. A separate helper builds the tapered blade strip for foliage.
 */
#include "engine/render/InstancedRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/LiveRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

InstancedRenderer::InstancedRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material(std::move(mat)) {}

// The version starts again at 1, and the copy joins the live list only through its own OnEnable.
InstancedRenderer::InstancedRenderer(const InstancedRenderer& other)
    : Component(other), mesh(other.mesh), material(other.material), instances_(other.instances_) {}

InstancedRenderer::~InstancedRenderer() {
  LiveRegistry<InstancedRenderer>::Remove(this);
}

std::vector<InstanceRecord>& InstancedRenderer::EditInstances() {
  // Counted before the caller writes, so writes made through the reference after the version was
  // read again need MarkChanged.
  ++version_;
  return instances_;
}

// The span must not view this renderer's own records, as assign overwrites them. An empty span
// clears the list.
void InstancedRenderer::SetInstances(std::span<const InstanceRecord> records) {
  instances_.assign(records.begin(), records.end());
  ++version_;
}

const std::vector<InstancedRenderer*>& InstancedRenderer::Live() {
  return LiveRegistry<InstancedRenderer>::items();
}

void InstancedRenderer::OnEnable() {
  LiveRegistry<InstancedRenderer>::Add(this);
}
void InstancedRenderer::OnDisable() {
  LiveRegistry<InstancedRenderer>::Remove(this);
}

std::shared_ptr<Mesh> MakeBladeMesh(int segments) {
  segments = std::max(segments, 1);
  auto mesh = std::make_shared<Mesh>("Blade");
  MeshData& d = mesh->data;
  d.positions.clear();
  d.normals.clear();
  d.uvs.clear();
  d.colors.clear();
  d.indices.clear();
  // One row more than segments, two vertices per row: 4 segments give 10 vertices and 24 indices.
  // At row 1, t is 0.25 and half is 0.375; at the tip both vertices meet at x = 0.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float half = 0.5f * (1.0f - t);
    for (float side : {-1.0f, 1.0f}) {
      d.positions.emplace_back(side * half, t, 0.0f);
      d.normals.emplace_back(0.0f, 0.0f, -1.0f);
      d.uvs.emplace_back(side < 0 ? 0.0f : 1.0f, 1.0f - t);
      d.colors.emplace_back(t, 1.0f, 1.0f, 1.0f);
    }
  }
  for (int i = 0; i < segments; ++i) {
    // Row i starts at vertex 2i, left side first, so a + 2 and a + 3 are the row above.
    const auto a = static_cast<uint32_t>(i * 2);
    // Outward (-z) by cross(b - a, c - a), as every mesh winds.
    for (uint32_t k : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) d.indices.push_back(k);
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace engine
