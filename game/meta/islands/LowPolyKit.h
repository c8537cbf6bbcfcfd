#pragma once
// A tiny flat-shaded mesh builder for the islands' own models: every triangle has its own three
// vertices with the face's normal and one colour, which gives the low-poly look without a
// texture.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Mesh.h"

namespace game {

class LowPolyKit {
 public:
  explicit LowPolyKit(std::string name) : mesh_(std::make_shared<engine::Mesh>(std::move(name))) {}

  // One triangle, wound so that cross(b - a, c - a) faces out.
  void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);
  // An axis-aligned box standing on `base` (its bottom centre).
  void Box(glm::vec3 base, glm::vec3 size, glm::vec4 color);
  // A closed frustum standing on `base`, `sides` faces round; r1 0 makes a cone.
  void Frustum(glm::vec3 base, float r0, float r1, float height, int sides, glm::vec4 color);
  // A roof ridge along x over a box top: a triangular prism standing on `base`.
  void Prism(glm::vec3 base, glm::vec3 size, glm::vec4 color);
  // A low-poly ball (an octahedron split once) round `center`.
  void Ball(glm::vec3 center, float radius, glm::vec4 color);

  std::shared_ptr<engine::Mesh> Finish();

 private:
  std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace game
