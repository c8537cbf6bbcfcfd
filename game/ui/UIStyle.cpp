/*
 * Wraps UIFactory so that elements come out with the common sizes, colours and pointer settings.
 * The helpers keep no state: each creates its objects under the given parent and returns them for
 * the caller to place.
 */
#include "game/ui/UIStyle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/GameIcons.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// With both anchors on one point the rectangle keeps its own size when the parent is resized.
void UIStyle::Place(RectTransform* rect, glm::vec2 anchor, glm::vec2 offset) {
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(offset);
}

// The anchors span the parent, so a zero size delta means exactly the parent's size; any earlier
// size is dropped.
void UIStyle::Stretch(RectTransform* rect) {
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
}

UIStyle::Panel UIStyle::RoundedPanel(const std::string& name, RectTransform* parent, glm::vec2 size,
                                     glm::vec4 color) {
  engine::GameObject* root = UIFactory::CreateUIObject(name, parent);
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetSizeDelta(size);
  // Created before the body, so it draws behind it.
  engine::ui::Image* shadow = UIFactory::CreateImage("Shadow", rt, size, "Shadow", kShadow);
  shadow->SetRaycastTarget(false);
  RectTransform* shadowRt = shadow->rectTransform();
  // Reaches 18 past each side, 30 below and 10 above, so more of it shows at the bottom.
  shadowRt->SetStretch({-18.0f, -30.0f}, {18.0f, 10.0f});
  engine::ui::Image* body = UIFactory::CreateImage("Body", rt, size, "RoundedRect", color);
  Stretch(body->rectTransform());
  return {rt, body};
}

engine::ui::Button* UIStyle::Button(const std::string& name, RectTransform* parent, glm::vec2 size,
                                    const std::string& label, glm::vec4 color) {
  // Raises the height only: 60 becomes 96, while 120 stays.
  size.y = std::max(size.y, BUTTON_MIN_HEIGHT);
  return UIFactory::CreateButton(name, parent, size, label, color);
}

engine::ui::Text* UIStyle::BoldText(const std::string& name, RectTransform* parent, glm::vec2 size,
                                    const std::string& text, float fontSize, glm::vec4 color) {
  engine::ui::Text* t =
      UIFactory::CreateText(name, parent, size, text, fontSize, engine::ui::FontStyle::Bold);
  t->SetColor(color);
  // Text longer than its box runs past the edge instead of wrapping, so a growing number stays on
  // one line.
  t->SetHorizontalOverflow(engine::ui::Text::HorizontalOverflow::Overflow);
  return t;
}

engine::ui::Image* UIStyle::Icon(const std::string& name, RectTransform* parent, float size,
                                 const std::string& sprite, glm::vec4 color) {
  // Comes before CreateImage, which looks the sprite up by name; it runs for each icon, so it has
  // to bear repeated calls.
  AddGameIcons();
  engine::ui::Image* icon = UIFactory::CreateImage(name, parent, {size, size}, sprite, color);
  // The box is square, and a sprite of another shape would be distorted without this.
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  return icon;
}

}  // namespace game
