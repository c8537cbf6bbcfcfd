/*
 * Resizes its own rectangle in LateUpdate, and does nothing while the content is not set.
 */
#include "game/ui/StretchBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

void StretchBackground::OnCloned(const engine::CloneMap& map) {
  map.Remap(gridContent);
}

void StretchBackground::LateUpdate() {
  engine::ui::RectTransform* content = gridContent.get();
  engine::ui::RectTransform* own = engine::ui::RectTransform::Of(gameObject());
  if (!content || !own) return;
  // Must come before rect() is read, or the size could be the one from before the latest layout
  // change. With the default padding, content of 600 x 400 gives a background of 640 x 440.
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const engine::ui::Rect r = content->rect();
  using Axis = engine::ui::RectTransform::Axis;
  own->SetSizeWithCurrentAnchors(Axis::Horizontal, r.width + padding.x);
  own->SetSizeWithCurrentAnchors(Axis::Vertical, r.height + padding.y);
}

}  // namespace game
