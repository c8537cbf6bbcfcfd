#pragma once
// Decorates a tall panel with clouds along its two edges: starting from the
// generator's first cloud (its existing last child), it stacks copies of the
// edge templates `offset` apart until one reaches the panel's height, at
// most two in a row on one side.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class CloudGenerator : public engine::Component {
 public:
  // 0: a cloud for the left edge, 1: one for the right edge.
  std::vector<engine::Ref<engine::ui::RectTransform>> cloudTemplates;
  // Vertical distance between clouds; must be positive.
  float offset = 0.0f;
  float maxHeight = 0.0f;
  float panelSizeX = 0.0f;
  float currentCloudPosY = 0.0f;
  int leftSideCount = 0;
  int rightSideCount = 0;

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  void GenerateCloud();
  // 1 for the right edge, 0 for the left, from where the previous cloud lies.
  int IsCloudRight(const engine::Transform& previous);
};

}  // namespace game
