#pragma once
// A blend shape: named vertex offsets a mesh can be pulled towards (a bottle
// squeezed, a face smiling). A mesh holds its shapes (Mesh::AddBlendShape); a
// BlendShapeRenderer mixes them by weight.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

// One position delta per vertex of its mesh and, optionally, one normal delta per vertex.
struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaPositions;
  // Empty: the shape leaves the normals alone.
  std::vector<glm::vec3> deltaNormals;
};

}  // namespace engine
