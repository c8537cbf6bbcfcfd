#pragma once
// Switches a grid between a roomy layout for a few items and a denser one
// for many, whenever the number of active items changes: up to
// `maxColumnsIfFewItems` items share one row, more go into
// `maxColumnsIfManyItems` columns with wider spacing, and the horizontal
// layout above (if any) moves them up by its top padding.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class GridLayoutGroup;
class HorizontalLayoutGroup;
}  // namespace engine::ui

namespace game {

class DynamicGridColumns : public engine::Component {
 public:
  // Found when the component is created.
  engine::Ref<engine::ui::GridLayoutGroup> gridLayout;
  engine::Ref<engine::ui::HorizontalLayoutGroup> parentLayout;
  int maxColumnsIfFewItems = 3;
  int maxColumnsIfManyItems = 2;
  int topOffsetFew = 0;
  int topOffsetMany = -70;
  glm::vec2 spacingIfFewItems{0.0f, 0.0f};
  glm::vec2 spacingIfManyItems{40.0f, 40.0f};

  void Awake() override;
  void OnCloned(const engine::CloneMap& map) override;
  void LateUpdate() override;

  int LastItemCount() const { return lastItemCount_; }
  // How many times the layout was changed; for tests.
  int LayoutChanges() const { return layoutChanges_; }

 private:
  int lastItemCount_ = -1;
  int layoutChanges_ = 0;
};

}  // namespace game
