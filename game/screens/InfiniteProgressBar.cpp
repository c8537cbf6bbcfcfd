/*
 * Turns earned points into a distance along an endless track and draws the stretch around the
 * player. Initialize measures the bar and restores the stored points, which the later steps build
 * on. AddPoints launches labels one after another, and each landing raises and stores the total
 * and moves targetDistance_. LateUpdate eases playerDistance_ towards that target and
 * UpdateDisplay draws from it, so the picture trails the stored points until the easing is done.
 */
#include "game/screens/InfiniteProgressBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringUtils.h"

namespace game {

using engine::ui::RectTransform;

void ProgressionRewardSlot::Activate() {
  reached_ = true;
  if (reachedLook) reachedLook->SetActive(true);
  if (unreachedLook) unreachedLook->SetActive(false);
}

void ProgressionRewardSlot::Deactivate() {
  reached_ = false;
  if (reachedLook) reachedLook->SetActive(false);
  if (unreachedLook) unreachedLook->SetActive(true);
}

void ProgressionRewardSlot::OnCloned(const engine::CloneMap& map) {
  map.Remap(reachedLook);
  map.Remap(unreachedLook);
}

void InfiniteProgressBar::OnCloned(const engine::CloneMap& map) {
  map.Remap(fillImg);
  map.Remap(pctMarkerTf);
  map.Remap(pctMarkerText);
  map.Remap(moveCountTf);
  map.Remap(moveCountText);
  map.Remap(addTextPf);
  map.Remap(addTextStartPos);
  map.Remap(addTextTargetPos);
  for (auto& c : coins) map.Remap(c);
  map.Remap(progressBarRect);
}

std::vector<int> InfiniteProgressBar::LabelPoints(int n) {
  int step = 1, growth = 1;
  if (n < 7) {
    growth = 0;
  } else if (n <= 10) {
    step = 2;
    growth = 0;
  }
  // The last label takes what is left: 5 gives 1, 1, 1, 1, 1, then 9 gives 2, 2, 2, 2, 1 and 12
  // gives 1, 2, 3, 4, 2. The sum equals n; for 0 or less the list is empty.
  std::vector<int> out;
  for (int remaining = n; remaining > 0;) {
    const int points = std::min(remaining, step);
    out.push_back(points);
    remaining -= points;
    step += growth;
  }
  return out;
}

int InfiniteProgressBar::StoredPoints() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const int v = store ? store->GetInt(PREF_KEY_POINTS, 0) : 0;
  if (v < 0) {
    engine::log::Error("PROGRESS_BAR::: \"{}\" is {}, below 0; read as 0", PREF_KEY_POINTS, v);
    return 0;
  }
  return v;
}

void InfiniteProgressBar::Initialize() {
  if (isInitialized_) return;
  // Kept because AddRoutine shrinks the counter to zero at its end and needs this size again on
  // its next run.
  if (moveCountTf) moveCountScale_ = moveCountTf->transform().localScale();
  if (RectTransform* bar = progressBarRect.get()) {
    // Stretches the bar over its parent before measuring, since PointToDistance below needs the
    // half width. Initialize runs once, so a later change of width is not picked up.
    bar->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    bar->SetSizeDelta({0.0f, 0.0f});
    bar->SetAnchoredPosition({0.0f, 0.0f});
    screenExtent_ = bar->rect().width / 2.0f;
  }
  currentPoints_ = StoredPoints();
  // Setting both alike opens the bar at the stored points without sliding there.
  playerDistance_ = targetDistance_ = PointToDistance(currentPoints_);
  UpdateDisplay();
  isInitialized_ = true;
}

float InfiniteProgressBar::RewardsDistance() const {
  return 2.0f * screenExtent_ * rewardTargetPct;
}

// On a bar 1000 wide, the default 0.8 and 100 make a point 8 units long, so 100 points are 800,
// equal to RewardsDistance. rewardTargetPoint is a divisor and must not be 0.
float InfiniteProgressBar::PointToDistance(int points) const {
  return 2.0f * screenExtent_ * (rewardTargetPct / static_cast<float>(rewardTargetPoint)) *
         static_cast<float>(points);
}

float InfiniteProgressBar::DistanceToScreenDistance(float d) const {
  return d - (playerDistance_ - screenExtent_);
}

float InfiniteProgressBar::NextRewardPercent() const {
  const float r = RewardsDistance();
  if (r <= 0.0f) return 0.0f;
  // In reward steps, so a whole number of rewards is exactly on a point.
  const float steps = playerDistance_ / r;
  // The margin absorbs float error: 1.99999 steps floor to 2 and read as 0% of the next reward,
  // not 100%. 1.25 steps read as 25%.
  const float last = std::floor(steps + 1e-4f);
  if (std::abs(steps - last) < 1e-4f) return 0.0f;
  return std::clamp(steps - last, 0.0f, 1.0f);
}

engine::ui::Text* InfiniteProgressBar::TakeLabel() {
  // Landed labels are reused first; one destroyed in the meantime is dropped and the next is
  // tried.
  while (!freeLabels_.empty()) {
    engine::Ref<engine::ui::Text> label = freeLabels_.back();
    freeLabels_.pop_back();
    if (label) return label.get();
  }
  engine::ui::Text* templ = addTextPf.get();
  if (!templ) return nullptr;
  engine::GameObject* copy = engine::Instantiate(templ->gameObject(), &transform());
  return copy->GetComponent<engine::ui::Text>();
}

void InfiniteProgressBar::AddPoints(int n) {
  if (!isInitialized_) Initialize();
  StartRoutine(AddRoutine(n));
}

engine::Routine InfiniteProgressBar::AddRoutine(int n) {
  int remaining = n;
  if (moveCountTf) moveCountTf->transform().SetLocalScale(moveCountScale_);
  auto showRemaining = [this](int left) {
    if (engine::ui::Text* t = moveCountText.get())
      t->SetText(StringUtils::ReplaceDigits(t->text(), std::to_string(left)));
  };
  showRemaining(remaining);
  for (int points : LabelPoints(n)) {
    remaining -= points;
    if (engine::ui::Text* label = TakeLabel()) {
      label->gameObject().SetActive(true);
      label->SetText(std::to_string(points));
      const glm::vec3 from =
          addTextStartPos ? addTextStartPos->transform().position() : transform().position();
      const glm::vec3 to = addTextTargetPos ? addTextTargetPos->transform().position() : from;
      label->transform().SetPosition(from);
      engine::Ref<engine::ui::Text> ref(label);
      engine::Ref<InfiniteProgressBar> self(this);
      // The tween goes on driving this float after the loop has moved on, so it lives on the heap,
      // held by the update callback. The Refs cover a label or bar destroyed in flight.
      auto t = std::make_shared<float>(0.0f);
      engine::Tweens::To(*t, 1.0f, addTextMoveDuration, this)
          .SetEase(addTextMoveCurve)
          .OnUpdate([ref, self, t, from, to] {
            if (!ref || !self) return;
            ref->transform().SetPosition(from + (to - from) * std::clamp(*t, 0.0f, 1.0f));
            const float s = std::clamp(self->addTextScaleCurve.Evaluate(*t), 0.0f, 1.0f);
            ref->transform().SetLocalScale(glm::vec3(1.0f + (self->addTextTargetScale - 1.0f) * s));
          })
          .OnComplete([ref, self, points] {
            if (!self) return;
            if (ref) {
              ref->gameObject().SetActive(false);
              self->freeLabels_.push_back(ref);
            }
            // Points are stored label by label, so a run cut short has kept just those that
            // landed.
            self->currentPoints_ += points;
            if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
              store->SetInt(PREF_KEY_POINTS, self->currentPoints_);
            self->targetDistance_ = self->PointToDistance(self->currentPoints_);
          });
    }
    showRemaining(remaining);
    co_await engine::Seconds{addTextInterval};
  }
  // With the default times a label flies for 0.5 s, while 0.15 s and this 0.8 s pass after the
  // last launch, so the counter shrinks only after the last landing. A much longer
  // addTextMoveDuration would break that order.
  co_await engine::Seconds{0.8f};
  if (moveCountTf)
    engine::Tweens::Scale(moveCountTf->transform(), 0.0f, moveCountScaleDuration)
        .SetEase(engine::Ease::InBack, 2.0f);
}

void InfiniteProgressBar::LateUpdate() {
  if (!isInitialized_) return;
  if (std::abs(playerDistance_ - targetDistance_) > 1e-4f) {
    playerDistance_ = engine::SmoothDamp(playerDistance_, targetDistance_, &velocity_,
                                         moveSmoothTime, engine::Time::deltaTime());
    UpdateDisplay();
  }
}

void InfiniteProgressBar::UpdateDisplay() {
  const float w = 2.0f * screenExtent_;
  const float r = RewardsDistance();
  const float d = playerDistance_, e = screenExtent_;
  float first = r;
  float fill = 0.0f, markerX = 0.0f;
  if (d < e) {
    fill = w > 0.0f ? d / w : 0.0f;
    const float markerScale = pctMarkerTf ? pctMarkerTf->transform().localScale().x : 1.0f;
    markerX = std::max(d, markerScale * 90.0f);
  } else {
    fill = 0.5f;
    markerX = e;
    // Past the middle the marker stays and the track moves under it. Slots are reused: the first
    // takes the last reward step at or left of the bar's left edge. With e 500 and r 800, d 1000
    // puts it at -500 and the next at 300; d 1300 puts it at 0, where it now stands for the 800
    // step.
    first = r > 0.0f ? r * std::floor((d - e) / r) - (d - e) : 0.0f;
  }
  if (engine::ui::Image* img = fillImg.get()) img->SetFillAmount(fill);
  if (RectTransform* marker = pctMarkerTf.get()) marker->SetAnchoredPositionX(markerX);
  const float slotY = !coins.empty() && coins[0]
                          ? RectTransform::Of(coins[0]->gameObject())->anchoredPosition().y
                          : 0.0f;
  for (size_t i = 0; i < coins.size(); ++i) {
    ProgressionRewardSlot* slot = coins[i].get();
    if (!slot) continue;
    const float x = first + static_cast<float>(i) * r;
    if (RectTransform* rect = RectTransform::Of(slot->gameObject()))
      rect->SetAnchoredPosition({x, slotY});
    // The middle stands in for the marker even before scrolling starts. That works while the first
    // slot, then at r, lies at or beyond e, which needs a rewardTargetPct of at least 0.5.
    if (x < e)
      slot->Activate();
    else
      slot->Deactivate();
  }
  if (engine::ui::Text* t = pctMarkerText.get())
    t->SetText(fmt::format("{:.0f}%", NextRewardPercent() * 100.0f));
}

}  // namespace game
