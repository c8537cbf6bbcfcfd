#pragma once
// On a path container of a challenge level: the material forced on the worm
// laid on that path. In a Treasure Hunt level it also marks a king worm.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace game {

class WormForceColorSetter : public engine::Component {
 public:
  WormForceColorSetter() = default;
  explicit WormForceColorSetter(std::shared_ptr<engine::Material> material)
      : mat(std::move(material)) {}
  WormForceColorSetter(const WormForceColorSetter& o) : Component(o), mat(o.mat) {}

  std::shared_ptr<engine::Material> mat;

  const std::shared_ptr<engine::Material>& Material() const { return mat; }
};

}  // namespace game
