#pragma once
// Geometry shared by any number of renderers. The vertex data is a MeshData that builders
// (tubes, primitives) rewrite in place; whoever edits `data` by hand calls MarkChanged() so the
// backends upload it again. Unchanged meshes are never re-sent.
#include <cstdint>
#include <memory>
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

  // Coarser stand-ins a backend may draw in this mesh's place while it looks small: one is
  // good enough while the mesh's bounding sphere is at most `belowPixels` in radius on
  // screen (the sphere around its bounding box, as the model scales it by its largest axis). In
  // order of decreasing `belowPixels`; a backend takes the last that fits. They cover the same
  // shape, and drawing without them is always right.
  struct Lod {
    float belowPixels = 0.0f;
    std::shared_ptr<const Mesh> mesh;
  };
  std::vector<Lod> lods;
  // When above zero, the size (local units) measured on screen for the stand-ins in place of
  // the bounding sphere: the detail they simplify, such as a long tube's radius.
  float lodDetail = 0.0f;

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
