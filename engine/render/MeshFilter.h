#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh_(std::move(m)) {}

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
