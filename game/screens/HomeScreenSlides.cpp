/*
 * Slides home-screen controls in and out with several independent helpers. Each sliding type first
 * records where its rects rest, then moves them between that place and a hidden one worked out
 * from a size or a fixed offset. HomeScreenItem steps its own progress in Update, while the others
 * hand the move to tweens. The resting place must be recorded before anything has moved, or a
 * displaced position would become the shown one. The last type only switches its object by test
 * group.
 */
#include "game/screens/HomeScreenSlides.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/core/ABTestManager.h"

namespace game {

using engine::ui::RectTransform;

// ---- HomeScreenItem ----

void HomeScreenItem::Awake() {
  // Without a rect set by the scene the item moves itself.
  if (!rectTransform) rectTransform = RectTransform::Of(gameObject());
  Initialize();
}

void HomeScreenItem::OnCloned(const engine::CloneMap& map) {
  map.Remap(rectTransform);
}

void HomeScreenItem::Initialize() {
  if (isInitialized_) return;
  RectTransform* own = RectTransform::Of(gameObject());
  RectTransform* moved = rectTransform.get();
  // Returns before the flag is set, so a later Show or Hide tries again when a rect was missing.
  if (!own || !moved) return;
  isInitialized_ = true;
  // The distance comes from the item's own rect, even when the rect being moved is another one.
  const glm::vec2 size = own->rect().size();
  showAnchorPos_ = moved->anchoredPosition();
  switch (itemPosition) {
    case HomeScreenItemPosition::Left:
      hideAnchorPos_ = {-size.x, showAnchorPos_.y};
      break;
    case HomeScreenItemPosition::Right:
      hideAnchorPos_ = {size.x, showAnchorPos_.y};
      break;
    default:
      // Hidden below: a height of 150 gives y = -170, while x stays as shown.
      hideAnchorPos_ = {showAnchorPos_.x, -20.0f - size.y};
      break;
  }
}

void HomeScreenItem::Show() {
  Initialize();
  ++showCount_;
  lerpTarget_ = 1.0f;
  moving_ = true;
}

// Shows are counted, so after two calls to Show the first Hide changes nothing and the second
// starts the slide. Show does not test the count and always heads for the shown place.
void HomeScreenItem::Hide() {
  Initialize();
  --showCount_;
  if (showCount_ > 0) return;
  lerpTarget_ = 0.0f;
  moving_ = true;
}

void HomeScreenItem::Update() {
  if (!moving_) return;
  const float step = engine::Time::deltaTime() / ANIMATE_DURATION;
  // Progress runs linearly and stops exactly at the target: with a step of 0.1, 0.95 becomes 1 and
  // not 1.05. A change of direction halfway goes on from the present value, without a jump.
  lerpValue_ = lerpValue_ < lerpTarget_ ? std::min(lerpTarget_, lerpValue_ + step)
                                        : std::max(lerpTarget_, lerpValue_ - step);
  if (RectTransform* moved = rectTransform.get()) {
    // The ease shapes only the position, not the stored progress. The clamp keeps an overshooting
    // curve between the two end places.
    const float e = std::clamp(engine::Evaluate(ease, lerpValue_), 0.0f, 1.0f);
    moved->SetAnchoredPosition(hideAnchorPos_ + (showAnchorPos_ - hideAnchorPos_) * e);
  }
  if (std::abs(lerpValue_ - lerpTarget_) < 1e-6f) moving_ = false;
}

// ---- SideButtonAnimator ----

void SideButtonAnimator::OnCloned(const engine::CloneMap& map) {
  map.Remap(sizeRectTf);
  map.Remap(contentRectTf);
}

void SideButtonAnimator::Initialize() {
  if (isInitialized_) return;
  RectTransform* size = sizeRectTf.get();
  RectTransform* content = contentRectTf.get();
  if (!size || !content) return;
  // Set only once both rects are there; from then on the recorded places stay fixed, even if the
  // content is moved.
  isInitialized_ = true;
  const glm::vec2 wh = size->rect().size();
  showAnchorPos_ = content->anchoredPosition();
  const float x = showAnchorPos_.x, y = showAnchorPos_.y;
  switch (itemPosition) {
    case ItemPosition::Left:
      hideAnchorPos_ = {-wh.x, y};
      break;
    case ItemPosition::Right:
      hideAnchorPos_ = {wh.x, y};
      break;
    case ItemPosition::Top:
      hideAnchorPos_ = {x, wh.y - 20.0f};
      break;
    case ItemPosition::Bottom:
      // With a height of 100 the content hides at y = -120, wherever it was shown.
      hideAnchorPos_ = {x, -20.0f - wh.y};
      break;
  }
}

void SideButtonAnimator::SlideTo(glm::vec2 to) {
  Initialize();
  // A slide still running is stopped first, so two tweens do not pull the content to different
  // places.
  if (tween_.IsActive()) tween_.Kill();
  if (RectTransform* content = contentRectTf.get())
    tween_ = engine::ui::UITweens::AnchorMove(*content, to, ANIMATE_DURATION).SetEase(ease);
}

void SideButtonAnimator::Show() {
  // Needed although SlideTo initializes too: the target is copied as the argument before SlideTo
  // runs, and would otherwise be read before it was recorded.
  Initialize();
  SlideTo(showAnchorPos_);
}

void SideButtonAnimator::Hide() {
  Initialize();
  SlideTo(hideAnchorPos_);
}

// ---- SideButtonController ----

void SideButtonController::OnCloned(const engine::CloneMap& map) {
  map.Remap(rightSideButtonsParent);
  map.Remap(leftSideButtonsParent);
  map.Remap(bottomButtonsParent);
}

// Has to run while the groups are at rest and before the first hide or show, since both compute
// their targets from these values.
void SideButtonController::OnGameStateInitialize(GameStateController*) {
  if (RectTransform* r = rightSideButtonsParent.get()) rightSideStart_ = r->anchoredPosition().x;
  if (RectTransform* l = leftSideButtonsParent.get()) leftSideStart_ = l->anchoredPosition().x;
  if (RectTransform* b = bottomButtonsParent.get()) bottomStart_ = b->anchoredPosition().y;
}

void SideButtonController::HideButtons() {
  // The flag tells the direction last asked for, not whether the slide has ended, so a repeated
  // call does not start the tweens again.
  if (!isShown_) return;
  using engine::ui::UITweens;
  // Targets count from the recorded start and not from the present place, so repeated hiding does
  // not drift. With an offset of 300, a right group resting at x = -40 goes to 260.
  if (RectTransform* r = rightSideButtonsParent.get())
    UITweens::AnchorMoveX(*r, rightSideStart_ + offsetDistance, animationDuration);
  if (RectTransform* l = leftSideButtonsParent.get())
    UITweens::AnchorMoveX(*l, leftSideStart_ - offsetDistance, animationDuration);
  if (RectTransform* b = bottomButtonsParent.get())
    UITweens::AnchorMoveY(*b, bottomStart_ - offsetDistance, animationDuration);
  isShown_ = false;
}

void SideButtonController::ShowButtons() {
  if (isShown_) return;
  using engine::ui::UITweens;
  if (RectTransform* r = rightSideButtonsParent.get())
    UITweens::AnchorMoveX(*r, rightSideStart_, animationDuration);
  if (RectTransform* l = leftSideButtonsParent.get())
    UITweens::AnchorMoveX(*l, leftSideStart_, animationDuration);
  if (RectTransform* b = bottomButtonsParent.get())
    UITweens::AnchorMoveY(*b, bottomStart_, animationDuration);
  isShown_ = true;
}

// ---- HomeScreenAnimator ----

void HomeScreenAnimator::OnCloned(const engine::CloneMap& map) {
  map.Remap(sideButtonsLeft);
  map.Remap(sideButtonsRight);
  map.Remap(playBtnTf);
}

// Hide and Show call this on first use, so the first of them must come while the rects are at
// their shown places.
void HomeScreenAnimator::Initialize() {
  RectTransform* rects[3] = {sideButtonsLeft.get(), sideButtonsRight.get(), playBtnTf.get()};
  for (int i = 0; i < 3; ++i)
    if (rects[i]) shown_[i] = rects[i]->anchoredPosition();
  initialized_ = true;
}

void HomeScreenAnimator::Hide() {
  if (!initialized_) Initialize();
  using engine::ui::UITweens;
  // Both side groups slide by the left group's width.
  const float w = sideButtonsLeft ? sideButtonsLeft->rect().width : 0.0f;
  // With a left group 180 wide, the left side goes to x = -180 and the right side to x = 180, each
  // at its recorded height.
  if (RectTransform* l = sideButtonsLeft.get())
    hideTweens_[0] =
        UITweens::AnchorMove(*l, {-w, shown_[0].y}, sideButtonsDuration).SetEase(sideButtonsEase);
  if (RectTransform* r = sideButtonsRight.get())
    hideTweens_[1] =
        UITweens::AnchorMove(*r, {w, shown_[1].y}, sideButtonsDuration).SetEase(sideButtonsEase);
  // The play button leaves downwards by its own height, and its x goes to 0 whatever it was; Show
  // restores the recorded x.
  if (RectTransform* p = playBtnTf.get())
    hideTweens_[2] =
        UITweens::AnchorMove(*p, {0.0f, -p->rect().height}, playBtnDuration).SetEase(playBtnEase);
}

void HomeScreenAnimator::Show() {
  if (!initialized_) Initialize();
  using engine::ui::UITweens;
  RectTransform* rects[3] = {sideButtonsLeft.get(), sideButtonsRight.get(), playBtnTf.get()};
  for (int i = 0; i < 3; ++i) {
    // Stops the hide still running in this slot before the way back starts. The slot then holds
    // the show tween, in spite of the array's name.
    hideTweens_[i].Kill();
    if (rects[i])
      hideTweens_[i] =
          UITweens::AnchorMove(*rects[i], shown_[i], i == 2 ? playBtnDuration : sideButtonsDuration)
              .SetEase(i == 2 ? playBtnEase : sideButtonsEase);
  }
}

// ---- HomeFeaturesABTestAdapter ----

void HomeFeaturesABTestAdapter::Start() {
  // The control group has this object switched off; the other groups keep it on.
  gameObject().SetActive(!ABTestManager::HomeScreenTest.IsControlGroup());
}

}  // namespace game
