#pragma once
// Small vector, colour and list helpers shared by many screens.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace game {

class ExtensionMethods {
 public:
  static glm::vec3 ChangeX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
  static glm::vec3 ChangeY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
  static glm::vec3 ChangeZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }

  // The colour with its HSV saturation multiplied, not clamped to 0..1; alpha 1.
  static glm::vec4 MultiplySaturation(const glm::vec4& color, float multiplication);

  // The last element, or a value-initialised one for an empty list.
  template <class T>
  static T Last(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
  }
};

}  // namespace game
