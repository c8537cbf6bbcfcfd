/*
 * Switches a grid between two layouts according to how many of its children are active. LateUpdate
 * counts them each frame and does the rest only when the count differs from the last one seen.
 * Columns and spacing go to the grid, the top padding to the parent layout.
 */
#include "game/ui/DynamicGridColumns.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DynamicGridColumns::Awake() {
  if (!gridLayout) gridLayout = GetComponent<engine::ui::GridLayoutGroup>();
  if (!parentLayout) parentLayout = GetComponentInParent<engine::ui::HorizontalLayoutGroup>(true);
}

void DynamicGridColumns::OnCloned(const engine::CloneMap& map) {
  map.Remap(gridLayout);
  map.Remap(parentLayout);
}

void DynamicGridColumns::LateUpdate() {
  int n = 0;
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf()) ++n;
  // Changes to the public settings alone have no effect until the number of active children
  // changes.
  if (n == lastItemCount_) return;
  lastItemCount_ = n;
  ++layoutChanges_;

  // The few-items column count is also the threshold: if it is 3, three items keep the first
  // layout and a fourth switches to the other.
  const bool many = n > maxColumnsIfFewItems;
  engine::ui::GridLayoutGroup* grid = gridLayout.get();
  if (grid) {
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(many ? maxColumnsIfManyItems : maxColumnsIfFewItems);
    grid->SetSpacing(many ? spacingIfManyItems : spacingIfFewItems);
  }
  if (engine::ui::HorizontalLayoutGroup* parent = parentLayout.get()) {
    const float top = static_cast<float>(many ? topOffsetMany : topOffsetFew);
    engine::ui::RectOffset padding = parent->padding();
    // Comparing first spares the parent a rebuild when its padding already fits.
    if (padding.top != top) {
      padding.top = top;
      parent->SetPadding(padding);
      engine::ui::LayoutRebuilder::MarkLayoutForRebuild(parent->rectTransform());
    }
  }
  // The grid is rebuilt at once, so its cells take the new columns and spacing within this call.
  if (grid) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
}

}  // namespace game
