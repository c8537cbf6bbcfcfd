/*
 * Caches a mesh's bounding box, checks that its arrays fit together and keeps its named blend
 * shapes. All three work from the public `data`, which callers may edit at any moment. The box is
 * therefore tied to data.version and stays stale until an edit bumps it. Blend shapes are measured
 * against the vertex count only as they are added, so the positions have to be in place first.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

const Bounds& Mesh::bounds() const {
  // The flag is needed beside the version: boundsVersion_ starts at 0, which the data's own
  // version could equal before anything was measured.
  if (!boundsValid_ || boundsVersion_ != data.version) {
    if (data.positions.empty()) {
      bounds_ = Bounds{};
    } else {
      glm::vec3 lo = data.positions[0];
      glm::vec3 hi = lo;
      for (const glm::vec3& p : data.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      bounds_ = Bounds::FromMinMax(lo, hi);
    }
    boundsVersion_ = data.version;
    boundsValid_ = true;
  }
  return bounds_;
}

std::string Mesh::Validate() const {
  const size_t n = data.positions.size();
  // An empty string means the array passes. Size 0 passes because each of these attributes may be
  // left out; 3 normals against 4 positions gives "3 normals for 4 positions".
  auto checkLength = [n](size_t size, const char* what) -> std::string {
    if (size != 0 && size != n) return fmt::format("{} {} for {} positions", size, what, n);
    return {};
  };
  if (auto e = checkLength(data.normals.size(), "normals"); !e.empty()) return e;
  if (auto e = checkLength(data.uvs.size(), "uvs"); !e.empty()) return e;
  if (auto e = checkLength(data.colors.size(), "colors"); !e.empty()) return e;
  if (data.indices.size() % 3 != 0)
    return fmt::format("{} indices is not a whole number of triangles", data.indices.size());
  // Without positions n is 0, so the first index already fails.
  for (size_t i = 0; i < data.indices.size(); ++i)
    if (data.indices[i] >= n)
      return fmt::format("index {} at {} is past the {} vertices", data.indices[i], i, n);
  return {};
}

bool Mesh::AddBlendShape(BlendShape shape) {
  const size_t n = vertexCount();
  std::string problem;
  if (shape.deltaPositions.size() != n)
    problem = fmt::format("{} position deltas for {} vertices", shape.deltaPositions.size(), n);
  else if (!shape.deltaNormals.empty() && shape.deltaNormals.size() != n)
    problem = fmt::format("{} normal deltas for {} vertices", shape.deltaNormals.size(), n);
  else if (GetBlendShapeIndex(shape.name) >= 0)
    problem = "a shape of that name is there already";
  if (!problem.empty()) {
    log::Error("Mesh '{}': blend shape '{}' refused: {}", name, shape.name, problem);
    return false;
  }
  blendShapes_.push_back(std::move(shape));
  return true;
}

// AddBlendShape keeps names unique, so the first match is the only one. Shapes are only appended,
// so an index holds until ClearBlendShapes.
int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
