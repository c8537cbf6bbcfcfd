#pragma once
// Geometry shared by any number of renderers. The vertex data is a MeshData that builders
// (tubes, primitives) rewrite in place; whoever edits `data` by hand calls MarkChanged() so the
// backends upload it again. Unchanged meshes are never re-sent.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/BlendShape.h"
#include "engine/render/RenderTypes.h"
#include "engine/spline/MeshData.h"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

  std::string name;
  MeshData data;

  uint64_t version() const { return data.version; }
  void MarkChanged() { ++data.version; }
  uint64_t uid() const { return uid_.value(); }

  size_t vertexCount() const { return data.positions.size(); }
  size_t indexCount() const { return data.indices.size(); }
  // Local-space box around the vertices, recomputed when the version moves.
  const Bounds& bounds() const;

  // Empty when the mesh can be drawn; otherwise what is wrong with it (an index past the
  // vertices, attribute arrays of the wrong length, a partial triangle).
  std::string Validate() const;

  // Shapes a BlendShapeRenderer blends towards. A shape whose deltas are not one per vertex
  // (normals may be left out), or whose name is taken, is refused with an error naming the
  // mesh and the shape.
  bool AddBlendShape(BlendShape shape);
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
  // -1 when there is no shape of that name.
  int GetBlendShapeIndex(std::string_view shapeName) const;
  void ClearBlendShapes() { blendShapes_.clear(); }

 private:
  std::vector<BlendShape> blendShapes_;
  ResourceId uid_;
  mutable Bounds bounds_;
  mutable uint64_t boundsVersion_ = 0;
  mutable bool boundsValid_ = false;
};

}  // namespace engine
