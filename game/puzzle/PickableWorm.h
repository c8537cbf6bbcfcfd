#pragma once
// A worm made ready for a picker to carry: Initialize resamples it, hangs a
// chain of curve nodes from its middle (a verlet chain moves them) and makes
// its curve follow the nodes; PickedUp hands the chain to the picker's hold
// point and releases the worm from the level (counting it gone when no tap
// had found it free); Hide switches the worm's object off.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SplineNode;
class Transform;
class VerletChain;
}  // namespace engine

namespace game {

class Worm;

class PickableWorm : public engine::Component {
 public:
  // The force on the chain once picked: world down × 0.1.
  static constexpr glm::vec3 PICKED_FORCE{0.0f, -0.1f, 0.0f};

  bool updateConnection = false;  // not used
  engine::Ref<Worm> worm;
  engine::Ref<engine::VerletChain> chain;
  engine::Ref<engine::GameObject> nodesHolder;
  std::vector<engine::Ref<engine::SplineNode>> nodes;

  void Initialize(Worm& target);
  void PickedUp(engine::Transform& holdParent);
  void Hide();
  // Once picked: the curve follows the nodes, after the frame's other work.
  void LateUpdate() override;

  engine::Transform* HoldTransform() const;
  // The middle of the body.
  glm::vec3 PickUpPosition() const;
  engine::Transform& GetPickUpTransform() { return transform(); }
  bool IsPickedUp() const { return isPickedUp_; }

 private:
  bool isPickedUp_ = false;
};

}  // namespace game
