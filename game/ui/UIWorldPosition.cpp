#include "game/ui/UIWorldPosition.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

glm::vec3 UIWorldPosition::Of(const engine::Transform& t) {
  if (const engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(t)) {
    const glm::vec2 p = rt->LocalToScreen({0.0f, 0.0f});
    return {p.x, p.y, 0.0f};
  }
  return t.position();
}

void UIWorldPosition::Place(engine::Transform& t, const glm::vec3& position) {
  engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(t);
  if (!rt) {
    t.SetPosition(position);
    return;
  }
  engine::ui::RectTransform* parent = rt->parentRect();
  if (!parent) {
    rt->SetAnchoredPosition({position.x, position.y});
    return;
  }
  // Anchored at the parent's pivot, the anchored position is the point in
  // the parent's local space.
  rt->SetAnchors(parent->pivot(), parent->pivot());
  rt->SetAnchoredPosition(parent->ScreenToLocal({position.x, position.y}));
}

}  // namespace game
