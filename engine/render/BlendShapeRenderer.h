#pragma once
// Draws a mesh pulled towards its blend shapes. It keeps a weight of 0..100
// per shape of its shared mesh and draws its own copy of the mesh, deformed on
// the CPU: base + sum of delta * weight / 100 (normals renormalised). The copy
// is rebuilt only after a weight changed, once, just before the frame is drawn
// (or at Apply()); setting a weight to the value it has costs nothing. No bones.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"

namespace engine {

class Mesh;

class BlendShapeRenderer : public Component {
 public:
  BlendShapeRenderer() = default;
  explicit BlendShapeRenderer(std::shared_ptr<Mesh> sharedMesh);
  // The copy deforms the same shared mesh with the same weights, into a mesh of its own; from
  // then on each keeps its own weights.
  BlendShapeRenderer(const BlendShapeRenderer& other);
  ~BlendShapeRenderer() override;

  // The mesh with the shapes; every weight starts at 0.
  const std::shared_ptr<Mesh>& sharedMesh() const { return shared_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // The deformed mesh, which this object's MeshFilter holds (one is added when missing) so its
  // MeshRenderer draws it. Null without a shared mesh.
  const std::shared_ptr<Mesh>& mesh() const { return deformed_; }

  int blendShapeCount() const;
  // -1 when the shared mesh has no shape of that name.
  int GetBlendShapeIndex(std::string_view name) const;
  // 0 for an index out of range.
  float GetBlendShapeWeight(int index) const;
  // Clamped to 0..100. An index out of range is reported and ignored.
  void SetBlendShapeWeight(int index, float weight);

  // Brings the deformed mesh up to date now; nothing to do when no weight changed.
  void Apply();
  bool needsRebuild() const { return dirty_; }
  // How many times the deformed mesh was rebuilt.
  uint64_t rebuildCount() const { return rebuilds_; }

  void Awake() override;
  void OnEnable() override;

 private:
  void Queue();
  void Rebuild();
  void Attach();

  std::shared_ptr<Mesh> shared_;
  std::shared_ptr<Mesh> deformed_;
  std::vector<float> weights_;
  uint64_t baseVersion_ = 0;  // the shared mesh's version the copy was taken from
  uint64_t rebuilds_ = 0;
  bool dirty_ = false;
  bool copied_ = false;  // uvs, colours and indices taken from the shared mesh
  bool awake_ = false;
};

// Rebuilds the renderers whose weights changed, once a frame before the
// render system draws. Added to the engine by the first renderer that needs it.
class BlendShapeSystem : public EngineModule {
 public:
  int Order() const override { return 990; }  // the render system draws at 1000
  void OnRender() override;
  // Rebuilds every renderer waiting for it.
  static void Flush();
};

}  // namespace engine
