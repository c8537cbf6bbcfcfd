/*
 * Shows coloured highlights on a worm's skin and a text where the player tapped. Each highlight
 * goes through Begin, which ends the running one and sets the look, and then through a tween that
 * moves one value from 0 to 1 while its update handler turns that value into colours for Apply.
 * Ending the tween switches the outline off, so killing it is how a highlight is stopped. The
 * misclick test group decides which worm event starts a highlight and whether the tap text
 * appears.
 */
#include "game/puzzle/SkinOutlineChanger.h"

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ABTestManager.h"
#include "game/puzzle/Worm.h"

namespace game {

namespace {
glm::vec4 WithAlpha(glm::vec4 c, float a) {
  c.a = a;
  return c;
}
}  // namespace

// Copies the references and looks only. The tween and subscriptions belong to the source object,
// so a copy makes its own in Start.
SkinOutlineChanger::SkinOutlineChanger(const SkinOutlineChanger& o)
    : Component(o),
      worm(o.worm),
      outline(o.outline),
      bumpHighlightConfig(o.bumpHighlightConfig),
      hintHighlightConfig(o.hintHighlightConfig),
      misclickHighlightConfig(o.misclickHighlightConfig) {}

void SkinOutlineChanger::OnCloned(const engine::CloneMap& map) {
  map.Remap(worm);
  map.Remap(outline);
}

void SkinOutlineChanger::Start() {
  if (engine::Outline* o = outline.get()) {
    // The list is rebuilt from the renderers found under the outline's object, so none from before
    // stay in it.
    o->ClearRenderers();
    for (engine::MeshRenderer* r :
         o->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
      o->AddRenderer(r);
    o->fill = true;
    o->SetEnabled(false);
  }
  Worm* w = worm.get();
  if (!w) return;
  // Only one of the two is hooked: bumps in the control group, clicks in the test group.
  if (ABTestManager::MisclickTest.IsControlGroup())
    bump_ = w->OnBump.Subscribe([this] { DoBumpHighlight(); }, this);
  else
    clicked_ = w->OnClicked.Subscribe([this] { MisclickHighlight(); }, this);
}

void SkinOutlineChanger::Begin(const SkinHighlightConfig& config) {
  // Must come before the outline is enabled: the old tween's kill handler switches the outline off
  // and would hide the new highlight.
  highlightTween_.Kill();
  engine::Outline* o = outline.get();
  if (o) {
    o->SetEnabled(true);
    o->renderStyle = config.outlineRenderStyle;
    if (config.outlineRenderStyle == engine::OutlineRenderStyle::FrontAndBack) {
      o->front.enabled = true;
      o->back.enabled = false;
    }
  }
  fillColor_ = config.fillColor;
  outlineColor_ = config.outlineColor;
  // Starts fully transparent, so the previous highlight's colours do not show before the first
  // tween update.
  Apply(glm::vec4(0.0f), glm::vec4(0.0f));
}

void SkinOutlineChanger::Apply(const glm::vec4& fill, const glm::vec4& outlineColor) {
  appliedFill_ = fill;
  appliedOutline_ = outlineColor;
  engine::Outline* o = outline.get();
  if (!o) return;
  o->SetFillColor(fill);
  // The single-pass style takes its colour from the outline itself, the others from its front
  // side.
  if (o->renderStyle == engine::OutlineRenderStyle::SinglePass)
    o->color = outlineColor;
  else
    o->front.color = outlineColor;
}

void SkinOutlineChanger::SwitchOff() {
  if (engine::Outline* o = outline.get()) o->SetEnabled(false);
}

void SkinOutlineChanger::Highlight(const SkinHighlightConfig& config) {
  Begin(config);
  // A single run fades out from the configured alpha, while a loop starts at nothing and rises to
  // it. With a fill alpha of 0.5, halfway through either way gives 0.25.
  if (!config.loop) {
    fillAlpha_ = {config.fillColor.a, 0.0f};
    outlineAlpha_ = {config.outlineColor.a, 0.0f};
  } else {
    fillAlpha_ = {0.0f, config.fillColor.a};
    outlineAlpha_ = {0.0f, config.outlineColor.a};
  }
  tweenValue_ = 0.0f;
  engine::Ref<SkinOutlineChanger> self(this);
  highlightTween_ =
      engine::Tweens::To(tweenValue_, 1.0f, config.transitionDuration, this)
          .SetEase(config.ease)
          .OnUpdate([self] {
            if (!self) return;
            // An easing curve may leave 0..1, so the value is clamped before it mixes the alphas.
            const float t = glm::clamp(self->tweenValue_, 0.0f, 1.0f);
            const float fa = glm::mix(self->fillAlpha_.x, self->fillAlpha_.y, t);
            const float oa = glm::mix(self->outlineAlpha_.x, self->outlineAlpha_.y, t);
            self->Apply(WithAlpha(self->fillColor_, fa), WithAlpha(self->outlineColor_, oa));
          })
          .OnKill([self] {
            if (self) self->SwitchOff();
          });
  // -1 repeats without end, so a looping highlight lasts until something kills the tween.
  if (config.loop) highlightTween_.SetLoops(-1, config.loopType);
}

void SkinOutlineChanger::DoHintHighlight() {
  Highlight(hintHighlightConfig);
  // A hinted worm keeps its hint through bumps, until a tap finds it free.
  bump_.Reset();
  // Killing the tween is enough here, as its kill handler also disables the outline.
  if (Worm* w = worm.get())
    unblocked_ = w->OnUnblocked.Subscribe([this] { highlightTween_.Kill(); }, this);
}

void SkinOutlineChanger::MisclickHighlight() {
  Worm* w = worm.get();
  // Tapping a worm that is free to go is no misclick, so it gets no highlight.
  if (w && w->IsUnblocked()) return;
  const SkinHighlightConfig& config = misclickHighlightConfig;
  Begin(config);
  outlineAlpha_ = {config.outlineColor.a, 0.0f};
  tweenValue_ = 0.0f;
  engine::Ref<SkinOutlineChanger> self(this);
  // The curve and colours are copied into the handler, so later changes to the config do not alter
  // a running highlight.
  const engine::AnimationCurve curve = config.ease;
  const glm::vec4 fillA = config.fillColor;
  const glm::vec4 fillB = config.fillColorB;
  const float outlineA = config.outlineColor.a;
  // The tween itself runs linearly because the handler evaluates the curve, whose sign chooses
  // between the two fills.
  highlightTween_ = engine::Tweens::To(tweenValue_, 1.0f, config.transitionDuration, this)
                        .SetEase(engine::Ease::Linear)
                        .OnUpdate([self, curve, fillA, fillB, outlineA] {
                          if (!self) return;
                          const float s = curve.Evaluate(self->tweenValue_);
                          // The outline shows only on the curve's negative side.
                          glm::vec4 outlineColor = WithAlpha(self->outlineColor_, 0.0f);
                          if (s > 0.0f) {
                            // All four channels are scaled, not just alpha: a curve value of 0.5
                            // gives half of `fillA`.
                            self->fillColor_ = fillA * glm::clamp(s, 0.0f, 1.0f);
                          } else {
                            // The depth below zero is the strength, capped at 1: a curve value of
                            // -0.25 gives a quarter of `fillB` and a quarter of the outline's
                            // alpha.
                            const float k = std::min(-s, 1.0f);
                            self->fillColor_ = fillB * k;
                            outlineColor.a = outlineA * k;
                          }
                          self->Apply(self->fillColor_, outlineColor);
                        })
                        .OnKill([self] {
                          if (self) self->SwitchOff();
                        });
}

// ---- HeadTapNotifier ----

void HeadTapNotifier::OnCloned(const engine::CloneMap& map) {
  map.Remap(textAnimation);
}

void HeadTapNotifier::Awake() {
  if (engine::ClipPlayer* anim = textAnimation.get()) anim->gameObject().SetActive(false);
  // Read once here, so Show keeps to the group that was in force when the object awoke.
  isMisclickTest_ = !ABTestManager::MisclickTest.IsControlGroup();
}

void HeadTapNotifier::Show() {
  if (!isMisclickTest_) return;
  engine::ClipPlayer* anim = textAnimation.get();
  if (!anim) return;
  engine::GameObject& go = anim->gameObject();
  // Awake hid the object, so the first tap has to activate it before the clip plays.
  if (!go.activeSelf()) go.SetActive(true);
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(go)) {
    const glm::vec2 p = engine::Input::mousePosition();
    // Screen pixels to the canvas units of the text's parent.
    const float scale = rect->scaleFactor();
    // With a scale of 2, a tap at pixel (300, 600) lands at (150, 300) before `offset` is added,
    // which is therefore in canvas units.
    rect->SetAnchoredPosition(p / scale + glm::vec2(offset));
  }
  anim->Play(clip);
}

}  // namespace game
