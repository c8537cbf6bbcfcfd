/*
 * Fills a progress bar by one STEP per run and pays gems at the stars it passes. SetUp draws the
 * stored state on entering a game state; the home screen's enter sequence then runs
 * ActivateRoutine, which animates the fill and hands rewards to the marker. The marker queues them
 * and pays one after another. The fill and the number of stars rewarded live in the key-value
 * store, and each star's IsClaimed keeps it from paying again.
 */
#include "game/screens/LevelProgressionBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/RefSetters.h"
#include "game/core/ResourceItemType.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

using engine::ui::RectTransform;

namespace {

void SetTextActive(const engine::Ref<engine::ui::Text>& text, bool on) {
  if (engine::ui::Text* t = text.get()) t->gameObject().SetActive(on);
}

}  // namespace

// ---- star ----

void LevelProgressionBarStar::Start() {
  UpdatePosition();
}

// A reference added to the star needs its own line here to be remapped in clones.
void LevelProgressionBarStar::OnCloned(const engine::CloneMap& map) {
  map.Remap(outline_gray);
  map.Remap(outline_colored);
  map.Remap(coloredIcon);
  map.Remap(selfRect);
  map.Remap(parentRect);
}

// IsClaimed is more than display: ProgressRoutine reads it to decide whether the star still pays.
void LevelProgressionBarStar::ToggleClaimed(bool claimed) {
  SetActive(coloredIcon, claimed);
  IsClaimed = claimed;
}

void LevelProgressionBarStar::ToggleOutline(bool colored) {
  SetActive(outline_colored, colored);
  SetActive(outline_gray, !colored);
}

void LevelProgressionBarStar::UpdatePosition() {
  RectTransform* self = selfRect.get();
  RectTransform* parent = parentRect.get();
  // The star's percent is a share of the parent's width: 0.25 of a 400 wide bar puts it at x =
  // 100.
  if (self && parent) self->SetAnchoredPosition({parent->rect().width * percent, 0.0f});
}

// ---- marker ----

void LevelProgressionBarMarker::OnCloned(const engine::CloneMap& map) {
  map.Remap(percentText);
  map.Remap(rewardText);
  map.Remap(colorOutline);
  map.Remap(coinPos);
  map.Remap(gemText);
  map.Remap(nextStar);
}

std::string LevelProgressionBarMarker::ResourceId(int starIdx) {
  // Rounds the one-based star number up to a multiple of 3, so three stars share an id: indices 0
  // to 2 give progression_003, index 3 gives progression_006.
  const int n = (starIdx + 1 + 2) / 3 * 3;
  return fmt::format("progression_{:03d}", n);
}

// A null target leaves the position alone but still clears the texts and the outline.
void LevelProgressionBarMarker::MoveToStar(RectTransform* rect, bool instant) {
  RectTransform* own = RectTransform::Of(gameObject());
  if (rect && own) {
    if (instant)
      own->SetAnchoredPosition(rect->anchoredPosition());
    else
      engine::ui::UITweens::AnchorMove(*own, rect->anchoredPosition(), moveDuration);
  }
  SetTextActive(rewardText, false);
  SetTextActive(percentText, false);
  SetActive(colorOutline, false);
  if (engine::ui::Text* t = percentText.get()) t->transform().SetLocalScale(glm::vec3(1.0f));
  nextStar.reset();
}

void LevelProgressionBarMarker::HideMarker() {
  gameObject().SetActive(false);
  // Scaled to zero so that the tween in ProgressRoutine can grow it when a star is reached.
  transform().SetLocalScale(glm::vec3(0.0f));
}

void LevelProgressionBarMarker::SetPercent(float value) {
  // Shows whole percents without a sign: 0.25 becomes 25.
  if (engine::ui::Text* t = percentText.get()) t->SetText(fmt::format("{:.0f}", value * 100.0f));
}

void LevelProgressionBarMarker::DoReward(int rewardAmount, int starIdx, bool /*showGem*/) {
  gameObject().SetActive(true);
  pending_.emplace_back(rewardAmount, starIdx);
  // A running routine picks up the new entry itself; a second one would pay from the same queue at
  // the same time.
  if (!isInRewardAnimation_) StartRoutine(RewardRoutine());
}

engine::Routine LevelProgressionBarMarker::RewardRoutine() {
  // Set before the first wait, so that rewards arriving during the delay are only queued.
  isInRewardAnimation_ = true;
  while (!pending_.empty()) {
    // Copied out of the queue, because the entry is popped before its values are used for the
    // blast.
    const auto [amount, star] = pending_.front();
    if (engine::ui::Text* t = rewardText.get()) {
      t->SetText(std::to_string(amount));
      t->gameObject().SetActive(true);
    }
    co_await engine::Seconds{REWARD_DELAY};
    pending_.pop_front();
    // The gems start from the coin when one is set, else from the marker itself.
    const glm::vec3 from = UIWorldPosition::Of(coinPos ? coinPos->transform() : transform());
    if (UIGemBlast* gems = UIGemBlast::Instance())
      gems->DoBlast(ResourceItemType::ProgressionBar, ResourceId(star), from, GemsFor(amount),
                    BLAST_RADIUS);
    else
      engine::log::Error(
          "PROGRESSION_BAR::: No gem blast in the scene; the star's {} gems are "
          "not paid",
          GemsFor(amount));
  }
  isInRewardAnimation_ = false;
}

// ---- bar ----

void LevelProgressionBar::OnCloned(const engine::CloneMap& map) {
  map.Remap(fillImg);
  map.Remap(starsContainer);
  map.Remap(marker);
  for (auto& s : stars) map.Remap(s);
  map.Remap(lightSweeper);
  map.Remap(content);
}

float LevelProgressionBar::StoredPercent() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store || !store->HasKey(PERCENT_KEY)) return 0.0f;
  // The key is known to exist here, so the NaN default marks a value that cannot be read as a
  // number, apart from a genuine 0.
  const float v = store->GetFloat(PERCENT_KEY, std::numeric_limits<float>::quiet_NaN());
  // Tested before the clamp: NaN compares false with both bounds and would pass through it.
  if (std::isnan(v)) {
    engine::log::Error("PROGRESSION_BAR::: \"{}\" is not a number; read as 0", PERCENT_KEY);
    return 0.0f;
  }
  const float clamped = std::clamp(v, 0.0f, 1.0f);
  if (clamped != v)
    engine::log::Error("PROGRESSION_BAR::: \"{}\" is {}, outside 0..1; read as {}", PERCENT_KEY, v,
                       clamped);
  return clamped;
}

int LevelProgressionBar::RewardedCount() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const int v = store ? store->GetInt(REWARDED_COUNT_KEY, 0) : 0;
  if (v < 0) {
    engine::log::Error("PROGRESSION_BAR::: \"{}\" is {}, below 0; read as 0", REWARDED_COUNT_KEY,
                       v);
    return 0;
  }
  return v;
}

// Finds the first star not yet reached, skipping empty slots. With stars at 0.25, 0.5 and 1, a
// fill of 0.3 gives index 1; with all reached, the result is the list size, which is not a valid
// index.
int LevelProgressionBar::NextStarIndex(float fill) const {
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i] && !Reached(fill, stars[i]->percent)) return static_cast<int>(i);
  return static_cast<int>(stars.size());
}

float LevelProgressionBar::FillWidth() const {
  return content ? content->rect().width : 0.0f;
}

// Progress is shown by the image's width and its height is kept: a fill of 0.5 in a 600 wide
// content gives 300.
void LevelProgressionBar::SetFill(float fill) {
  if (engine::ui::Image* img = fillImg.get())
    img->rectTransform()->SetSizeDelta({fill * FillWidth(), img->rectTransform()->sizeDelta().y});
}

void LevelProgressionBar::OnGameStateInitialize(GameStateController* controller) {
  // Only the home screen has the enter sequence that plays the progress; for other controllers
  // just the visuals are reset.
  if (auto* home = dynamic_cast<DefaultHomeScreen*>(controller)) {
    engine::Ref<LevelProgressionBar> self(this);
    home->AddOnEnterSequenceItem([self]() -> engine::Routine {
      if (LevelProgressionBar* bar = self.get()) return bar->ActivateRoutine();
      return {};
    });
  }
  if (engine::ui::Image* img = fillImg.get()) {
    // The image is fully filled once, since SetFill changes only its size.
    img->SetFillAmount(1.0f);
    img->rectTransform()->SetSizeDelta({0.0f, img->rectTransform()->sizeDelta().y});
  }
  SetActive(lightSweeper, false);
}

void LevelProgressionBar::OnEnterGameState(GameStateController*) {
  SetUp();
  SetActive(lightSweeper, false);
  if (LevelProgressionBarMarker* m = marker.get()) m->gameObject().SetActive(false);
}

void LevelProgressionBar::SetUp() {
  const float pct = StoredPercent();
  for (auto& s : stars) {
    if (!s) continue;
    const bool reached = Reached(pct, s->percent);
    // Stars below the stored fill start out claimed, so the next run pays only for those it newly
    // passes.
    s->ToggleClaimed(reached);
    s->ToggleOutline(reached);
  }
  int next = NextStarIndex(pct);
  // With every star reached the marker goes back to the first one.
  if (next >= static_cast<int>(stars.size())) next = 0;
  if (LevelProgressionBarMarker* m = marker.get(); m && !stars.empty() && stars[next])
    m->MoveToStar(stars[next]->selfRect.get(), true);
  SetFill(pct);
}

// Gives how far the fill has come between the previous star and this one: with stars at 0.25 and
// 0.5, a fill of 0.3 is 0.2 of the way to the second. Both stars read must be set.
float LevelProgressionBar::PercentToStarPercent(int starIdx, float percent) const {
  const float p = stars[starIdx]->percent;
  if (p < percent) return 1.0f;
  if (starIdx == 0) return percent / p;
  const float prev = stars[starIdx - 1]->percent;
  return (percent - prev) / (p - prev);
}

engine::Routine LevelProgressionBar::ActivateRoutine() {
  co_await engine::Seconds{startDelay};
  if (LevelProgressionBarMarker* m = marker.get()) m->HideMarker();
  co_await ProgressRoutine();
}

engine::Routine LevelProgressionBar::ProgressRoutine() {
  // The stored fill as it reads (clamped), so a damaged value still ends.
  float cur = StoredPercent();
  float target = cur + STEP;
  // The run that reaches the last star goes on to the full bar, even if STEP alone would end short
  // of it.
  if (!stars.empty() && stars.back() && target >= stars.back()->percent) target = 1.0f;
  int next = NextStarIndex(cur);
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  while (true) {
    // The step below is capped at the target, so the fill lands on it and this test ends the loop.
    if (std::abs(cur - target) < 1e-6f) {
      // The remainder starts the next round: a full bar, 1.0, is stored as 0.
      if (store) store->SetFloat(PERCENT_KEY, std::fmod(cur, 1.0f));
      co_return;
    }
    // Scaled by frame time, so the speed does not depend on the frame rate. A long frame may pass
    // several stars, which the inner loop handles.
    const float step = progressSpeed * engine::Time::deltaTime();
    cur = cur < target ? std::min(target, cur + step) : std::max(target, cur - step);
    SetFill(cur);
    // Every star the step passes pays, in order.
    while (next < static_cast<int>(stars.size()) && stars[next] &&
           Reached(cur, stars[next]->percent)) {
      LevelProgressionBarStar* star = stars[next].get();
      if (!star->IsClaimed) {
        star->ToggleClaimed(true);
        star->ToggleOutline(true);
        // The reward grows by one with each star rewarded so far: the first pays BASE_REWARD, the
        // fifth BASE_REWARD + 4.
        const int count = RewardedCount();
        if (LevelProgressionBarMarker* m = marker.get()) {
          engine::Tweens::Scale(m->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack, 3.0f);
          m->DoReward(count + BASE_REWARD, next, false);
        }
        if (store) store->SetInt(REWARDED_COUNT_KEY, count + 1);
      }
      ++next;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
