/*
 * Hands the ClipPlayer one setter per animatable property name, each taking the object and the new
 * value.
 */
#include "engine/ui/UIClipProperties.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The lambdas capture nothing and look the component up on each call, so one registration serves
// every object, and a component added or removed later is noticed.
void UIClipProperties::Register() {
  ClipPlayer::RegisterProperty("CanvasGroup.alpha", [](GameObject& go, float v) {
    if (auto* g = go.GetComponent<CanvasGroup>()) g->SetAlpha(v);
  });
  ClipPlayer::RegisterProperty("RectTransform.anchoredPosition.x", [](GameObject& go, float v) {
    if (auto* rt = RectTransform::Of(go)) rt->SetAnchoredPositionX(v);
  });
  ClipPlayer::RegisterProperty("RectTransform.anchoredPosition.y", [](GameObject& go, float v) {
    if (auto* rt = RectTransform::Of(go)) rt->SetAnchoredPositionY(v);
  });
  // The setter takes both axes, so the other one is read back first: at a size of (100, 40), a
  // value of 250 gives (250, 40). Separate x and y tracks can thus run together without undoing
  // each other.
  ClipPlayer::RegisterProperty("RectTransform.sizeDelta.x", [](GameObject& go, float v) {
    if (auto* rt = RectTransform::Of(go)) rt->SetSizeDelta({v, rt->sizeDelta().y});
  });
  ClipPlayer::RegisterProperty("RectTransform.sizeDelta.y", [](GameObject& go, float v) {
    if (auto* rt = RectTransform::Of(go)) rt->SetSizeDelta({rt->sizeDelta().x, v});
  });
  ClipPlayer::RegisterProperty("Image.color.a", [](GameObject& go, float v) {
    if (auto* i = go.GetComponent<Image>()) i->SetAlpha(v);
  });
  ClipPlayer::RegisterProperty("Image.fillAmount", [](GameObject& go, float v) {
    if (auto* i = go.GetComponent<Image>()) i->SetFillAmount(v);
  });
  ClipPlayer::RegisterProperty("Text.color.a", [](GameObject& go, float v) {
    if (auto* t = go.GetComponent<Text>()) t->SetAlpha(v);
  });
}

}  // namespace engine::ui
