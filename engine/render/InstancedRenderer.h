#pragma once
// Draws one mesh once per instance record, in a single instanced draw call, in the object's
// space and on its layer. The records are a CPU array the game fills; they go to the GPU again
// only after a change (EditInstances, SetInstances or MarkChanged). No instances draw nothing.
//
// With a Foliage material each instance is a blade: the mesh's y runs up the blade and its
// vertex colour's red gives the place along it (0 root .. 1 tip), and the shader bends it
// along a cubic Bezier curve (tilt, bend) and sways it with the wind (docs/rendering.md).
// Other materials place the mesh rigidly: scaled by width (x, z) and height (y), leaned by
// tilt and turned by facing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderData.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Material;
class Mesh;

class InstancedRenderer : public Component {
 public:
  InstancedRenderer() = default;
  InstancedRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
  // A copy draws the same mesh and records, as a source of its own.
  InstancedRenderer(const InstancedRenderer& other);
  ~InstancedRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // null: the default lit material

  const std::vector<InstanceRecord>& instances() const { return instances_; }
  size_t instanceCount() const { return instances_.size(); }
  // To write the records in place; counts as a change.
  std::vector<InstanceRecord>& EditInstances();
  void SetInstances(std::span<const InstanceRecord> records);
  // After writing through a pointer kept from EditInstances.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  uint64_t uid() const { return uid_.value(); }

  static const std::vector<InstancedRenderer*>& Live();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<InstanceRecord> instances_;
  uint64_t version_ = 1;
  ResourceId uid_;
};

// A grass blade for foliage: a strip `segments` quads tall (at least 1), 1 wide at the root
// narrowing to a point, y from 0 to 1, facing -z, vertex colour red = y.
std::shared_ptr<Mesh> MakeBladeMesh(int segments = 4);

}  // namespace engine
