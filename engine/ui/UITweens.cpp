/*
 * Each function hands Tweens::To a getter, a setter, the target, the duration and the component
 * itself as owner. The lambdas capture a plain pointer, so they rely on that owner argument to
 * stop the tween when the component goes. SetUpdate(true) comes last, and the returned Tween can
 * still be chained by the caller.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Each step writes the whole vector, so running this beside AnchorMoveX or AnchorMoveY on the same
// rect makes two tweens write one axis.
Tween UITweens::AnchorMove(RectTransform& rt, glm::vec2 to, float duration) {
  RectTransform* r = &rt;
  return Tweens::To([r] { return r->anchoredPosition(); },
                    [r](const glm::vec2& v) { r->SetAnchoredPosition(v); }, to, duration, r)
      .SetUpdate(true);
}

// Uses the setter for x alone, which lets it run together with AnchorMoveY with another duration.
Tween UITweens::AnchorMoveX(RectTransform& rt, float to, float duration) {
  RectTransform* r = &rt;
  return Tweens::To([r] { return r->anchoredPosition().x; },
                    [r](float v) { r->SetAnchoredPositionX(v); }, to, duration, r)
      .SetUpdate(true);
}

Tween UITweens::AnchorMoveY(RectTransform& rt, float to, float duration) {
  RectTransform* r = &rt;
  return Tweens::To([r] { return r->anchoredPosition().y; },
                    [r](float v) { r->SetAnchoredPositionY(v); }, to, duration, r)
      .SetUpdate(true);
}

Tween UITweens::SizeDelta(RectTransform& rt, glm::vec2 to, float duration) {
  RectTransform* r = &rt;
  return Tweens::To([r] { return r->sizeDelta(); }, [r](const glm::vec2& v) { r->SetSizeDelta(v); },
                    to, duration, r)
      .SetUpdate(true);
}

Tween UITweens::Color(Graphic& g, glm::vec4 to, float duration) {
  Graphic* p = &g;
  return Tweens::To([p] { return p->color(); }, [p](const glm::vec4& c) { p->SetColor(c); }, to,
                    duration, p)
      .SetUpdate(true);
}

// Shares the alpha channel with Color, which writes all four components; both at once on one
// graphic compete for it.
Tween UITweens::Fade(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return Tweens::To([p] { return p->color().a; }, [p](float a) { p->SetAlpha(a); }, alpha, duration,
                    p)
      .SetUpdate(true);
}

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* p = &group;
  return Tweens::To([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, duration,
                    p)
      .SetUpdate(true);
}

Tween UITweens::FillAmount(Image& image, float to, float duration) {
  Image* p = &image;
  return Tweens::To([p] { return p->fillAmount(); }, [p](float v) { p->SetFillAmount(v); }, to,
                    duration, p)
      .SetUpdate(true);
}

}  // namespace engine::ui
