#pragma once
// Vertex and index data as the CPU builds it; the renderer uploads it when `version` moves.
// Triangles wind so that cross(b - a, c - a) points out of the surface (with the left-handed
// world that is clockwise as seen from outside).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;
  // Goes up by one each time a builder rewrites the data.
  uint64_t version = 0;
};

}  // namespace engine
