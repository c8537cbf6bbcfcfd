/*
 * Runs a coin bar whose common unit is the fraction of the bar filled: the saved progress, the
 * fill image and the coins' Time values are all compared on that scale. Create builds the parts,
 * and enabling the object runs Initialize, which lays out the slots and restores the saved
 * position. Activate turns the player level into a target, saves it and starts ProgressionRoutine,
 * which moves the fill frame by frame and halts at a slot it reaches to pay it. The slots must be
 * laid out before progress is asked for, because their Time values start at 0 and the lookups
 * divide by them.
 */
#include "game/meta/ProgressionScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/ui/UICoinBlast.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

void ProgressionScreenCoin::ToggleActive(bool isActive) {
  IsActivated = isActive;
  if (auto* icon = activeIcon.get()) icon->SetActive(isActive);
}

void ProgressionScreenCoin::ToggleOutline(bool isEnabled) {
  if (auto* o = outline.get()) o->SetActive(isEnabled);
}

glm::vec3 ProgressionScreenMarker::CoinBlastPos() const {
  return transform().position();
}

// Takes only x and z from the slot, so the marker keeps its own height above the bar. It also
// undoes SetRewardText, bringing the percentage back to full size and hiding the reward, which
// readies the marker for the next slot.
void ProgressionScreenMarker::SetPosition(const glm::vec3& position) {
  const glm::vec3 own = transform().localPosition();
  transform().SetLocalPosition({position.x, own.y, position.z});
  if (auto* r = engine::ui::RectTransform::Of(gameObject()))
    r->SetAnchoredPosition({position.x, r->anchoredPosition().y});
  if (auto* t = progressText.get()) t->transform().SetLocalScale(glm::vec3(1.0f));
  if (auto* t = rewardText.get()) t->gameObject().SetActive(false);
}

void ProgressionScreenMarker::SetProgress(float progress) {
  if (auto* t = progressText.get()) t->SetText(fmt::format("{:.0f}%", progress * 100.0f));
}

// Swaps the percentage for the reward: one text shrinks to nothing while the other grows from
// zero. With textScaleDuration 0.3 the growth starts after 0.24 s, so the two overlap slightly.
// The swap lasts until SetPosition is called.
void ProgressionScreenMarker::SetRewardText(int reward) {
  if (auto* t = progressText.get())
    engine::Tweens::Scale(t->transform(), 0.0f, textScaleDuration)
        .SetEase(engine::Ease::InBack, 2.5f);
  if (auto* t = rewardText.get()) {
    t->SetText("+" + std::to_string(reward));
    t->gameObject().SetActive(true);
    t->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t->transform(), 1.0f, textScaleDuration)
        .SetEase(engine::Ease::OutBack, 2.5f)
        .SetDelay(0.8f * textScaleDuration);
  }
}

void ProgressionScreenMarker::ToggleColorOutline(bool enable) {
  if (auto* o = colorOutlineImg.get()) o->SetActive(enable);
}

// ---------------------------------------------------------------------------------------

ProgressionScreen* ProgressionScreen::Create(RectTransform* parent, int slots, float width) {
  engine::GameObject* root = UIFactory::CreateUIObject("ProgressionScreen", parent);
  root->SetActive(false);  // enabled once its parts are in place
  auto* bar = UIFactory::CreateImage("Bar", RectTransform::Of(*root), {width, 40}, "RoundedRect",
                                     {0.12f, 0.14f, 0.24f, 1});
  auto* fill = UIFactory::CreateImage("Fill", bar->rectTransform(), {width, 40}, "RoundedRect",
                                      {1.0f, 0.8f, 0.25f, 1});
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  auto* screen = root->AddComponent<ProgressionScreen>();
  screen->progressBarRect = engine::Ref<RectTransform>(bar->rectTransform());
  screen->fillerImage = engine::Ref<engine::ui::Image>(fill);
  for (int i = 0; i < std::max(1, slots); ++i) {
    engine::GameObject* slot =
        UIFactory::CreateUIObject(fmt::format("Coin{}", i), bar->rectTransform());
    auto* coin = slot->AddComponent<ProgressionScreenCoin>();
    // The ring is 92 across and the slot over it 76, which leaves a rim of 8 visible all round.
    auto* ring = UIFactory::CreateImage("Outline", RectTransform::Of(*slot), {92, 92}, "Circle",
                                        {1, 1, 1, 1});
    UIFactory::CreateImage("Slot", RectTransform::Of(*slot), {76, 76}, "Circle",
                           {0.3f, 0.32f, 0.45f, 1});
    auto* lit = UIFactory::CreateImage("Coin", RectTransform::Of(*slot), {76, 76}, "Coin",
                                       {1.0f, 0.8f, 0.2f, 1});
    coin->outline = engine::Ref<engine::GameObject>(&ring->gameObject());
    coin->activeIcon = engine::Ref<engine::GameObject>(&lit->gameObject());
    screen->coins.emplace_back(coin);
  }
  engine::GameObject* m = UIFactory::CreateUIObject("Marker", bar->rectTransform());
  RectTransform::Of(*m)->SetAnchoredPosition({0, 90});
  auto* marker = m->AddComponent<ProgressionScreenMarker>();
  auto* glow = UIFactory::CreateImage("Outline", RectTransform::Of(*m), {170, 80}, "RoundedRect",
                                      {1, 0.85f, 0.3f, 1});
  UIFactory::CreateImage("Back", RectTransform::Of(*m), {150, 64}, "RoundedRect",
                         {0.18f, 0.2f, 0.33f, 1});
  marker->colorOutlineImg = engine::Ref<engine::GameObject>(&glow->gameObject());
  marker->progressText = engine::Ref<engine::ui::Text>(UIFactory::CreateText(
      "Progress", RectTransform::Of(*m), {150, 60}, "0%", 38, engine::ui::FontStyle::Bold));
  auto* reward = UIFactory::CreateText("Reward", RectTransform::Of(*m), {150, 60}, "", 38,
                                       engine::ui::FontStyle::Bold);
  reward->SetColor({1, 0.87f, 0.3f, 1});
  marker->rewardText = engine::Ref<engine::ui::Text>(reward);
  screen->marker = engine::Ref<ProgressionScreenMarker>(marker);
  // Enabling has to come last: Initialize returns early while the coins or the bar are missing,
  // and nothing would be laid out.
  root->SetActive(true);
  return screen;
}

void ProgressionScreen::OnEnable() {
  Initialize();
}

float ProgressionScreen::SavedProgress() {
  auto* store = engine::KeyValueStore::Instance();
  const float v = store ? store->GetFloat(PREF_KEY_PROGRESS, 0.0f) : 0.0f;
  return std::isfinite(v) && v >= 0.0f && v <= 1.0f ? v : 0.0f;
}

void ProgressionScreen::Initialize() {
  if (coins.empty() || !progressBarRect) return;
  InitializeCoins();
  if (auto* m = marker.get()) m->ToggleColorOutline(false);
  currentProgress_ = SavedProgress();
  // Must follow InitializeCoins, which sets the Time values this call searches and clears the
  // coins it lights.
  SetStartPosition(currentProgress_);
}

// Splits the bar into n + 1 equal gaps, so no slot sits on either end. With W 800 and 5 slots the
// first x is -400 + 133.3 = -266.7 and its Time is 1/6, the very fill fraction whose edge lies at
// that x. Height and depth are copied from the first slot.
void ProgressionScreen::InitializeCoins() {
  const float W = progressBarRect->sizeDelta().x;
  const int n = CoinCount();
  const float y = coins[0] ? coins[0]->transform().localPosition().y : 0.0f;
  const float z = coins[0] ? coins[0]->transform().localPosition().z : 0.0f;
  float x = -W / 2.0f;
  for (int i = 0; i < n; ++i) {
    x += W / static_cast<float>(n + 1);
    if (ProgressionScreenCoin* c = coins[static_cast<size_t>(i)].get()) {
      c->transform().SetLocalPosition({x, y, z});
      // An interface slot is placed by its rectangle.
      if (RectTransform* r = RectTransform::Of(c->gameObject())) r->SetAnchoredPosition({x, y});
      c->SetTime(static_cast<float>(i + 1) / static_cast<float>(n + 1));
    }
  }
  ResetCoins();
}

// Expects at least one coin, which Initialize has checked. The first slot gets the outline as the
// next one to reach; SetStartPosition takes it away again if the restored progress already covers
// that slot.
void ProgressionScreen::ResetCoins() {
  for (auto& c : coins)
    if (c) {
      c->Deactivate();
      c->ToggleOutline(false);
    }
  if (coins[0]) coins[0]->ToggleOutline(true);
}

void ProgressionScreen::SetFill(float fill) {
  currentProgress_ = fill;
  if (auto* f = fillerImage.get()) f->SetFillAmount(fill);
}

// The image's own fill amount wins when there is an image; currentProgress_ stands in for it
// otherwise.
float ProgressionScreen::Progress() const {
  return fillerImage ? fillerImage->fillAmount() : currentProgress_;
}

// Lights the slots up to the saved progress without paying them, then puts the marker over the
// first unlit one. When every slot is lit the marker stays where it was.
void ProgressionScreen::SetStartPosition(float progress) {
  const int k = GetCoinIndex(progress);
  for (int i = 0; i <= k && i < CoinCount(); ++i)
    if (auto* c = coins[static_cast<size_t>(i)].get()) {
      c->Activate();
      c->ToggleOutline(false);
    }
  SetFill(progress);
  if (auto* m = marker.get(); m && k + 1 < CoinCount()) {
    m->SetPosition(coins[static_cast<size_t>(k + 1)]->transform().localPosition());
    m->SetProgress(ProgressToCoinProgress(progress, k + 1));
  }
}

// Index 0 gives ceil(1/3) = 1 and so "progression_003"; indices 1 and 2 give the same, and index 3
// moves on to "progression_006".
std::string ProgressionScreen::GetResourceID(int starIdx) {
  const float thirds = std::ceil(static_cast<float>(starIdx + 1) / 3.0f);
  return fmt::format("progression_{:03d}", static_cast<int>(thirds * 3.0f));
}

// Returns the last slot at or before progress, or -1 when none is reached. Stopping at the first
// later slot relies on Time rising with the index. With 5 slots, 0.4 lies between 2/6 and 3/6 and
// gives 1.
int ProgressionScreen::GetCoinIndex(float progress) const {
  int idx = -1;
  for (int i = 0; i < CoinCount(); ++i) {
    if (coins[static_cast<size_t>(i)]->Time > progress) break;
    idx = i;
  }
  return idx;
}

// Share of the way from the previous slot to coinIdx, held to 0..1 for later slots by the two
// early returns. With 5 slots, progress 0.4 towards slot 2 is (0.4 - 0.333) / 0.167 = 0.4, shown
// as 40%. The first slot is measured from the empty bar.
float ProgressionScreen::ProgressToCoinProgress(float progress, int coinIdx) const {
  if (coins.empty()) return 0.0f;
  if (coinIdx < 1) return progress / coins[0]->Time;
  if (coinIdx >= CoinCount()) return 0.0f;
  const float t = coins[static_cast<size_t>(coinIdx)]->Time,
              prev = coins[static_cast<size_t>(coinIdx - 1)]->Time;
  if (t < progress) return 1.0f;
  if (prev > progress) return 0.0f;
  return (progress - prev) / (t - prev);
}

void ProgressionScreen::Activate() {
  if (coins.empty()) return;
  // Read before the new target is stored below, since both use the same key.
  const float start = SavedProgress();
  currentProgress_ = start;
  const int n = CoinCount();
  const int S = LEVELS_PER_COIN * n;
  // Steps run from 1 to S, not from 0: with 5 slots S is 10, so level 4 gives step 3, while level
  // 11 gives remainder 0 and becomes step 10, the last slot.
  int step = (GameManager::PlayerLevel() - 1) % S;
  if (step <= 0) step = S;
  // Half a gap between slots, so even steps land on a slot. With 5 slots h is 1/12: step 2 ends at
  // 1/6, the first slot, and step 10 at 5/6, the last.
  const float h = (1.0f / static_cast<float>(n + 1)) * 0.5f;
  float target = static_cast<float>(step) * h;
  // Odd steps stop between two slots; the random part is scaled down to 0.3 of h so that the stop
  // varies without coming near the next slot.
  if (step % 2 == 1) target += h * engine::Random::Shared().Value() * 0.3f;
  targetProgress_ = target;
  // Saved before the bar moves, so the next screen starts from the target even if this fill is cut
  // short. The last slot stores 0, which makes the next round begin empty.
  if (auto* store = engine::KeyValueStore::Instance())
    store->SetFloat(PREF_KEY_PROGRESS, step == S ? 0.0f : target);
  // Two fills running at once would both write the fill amount and pay slots.
  StopRoutine(progressionRoutine_);
  progressionRoutine_ = StartRoutine(ProgressionRoutine(start));
}

engine::Routine ProgressionScreen::ProgressionRoutine(float startProgress) {
  const int n = CoinCount();
  int next = GetCoinIndex(startProgress) + 1;
  float timer = 0.0f;
  while (timer < duration) {
    const float dt = engine::Time::deltaTime();
    // Lands exactly on duration in the last frame, so the final fill equals the target. The timer
    // advances only here, so the bar stands still during the waits for a payment.
    timer = duration - timer < dt ? duration : timer + dt;
    const float fill = startProgress +
                       (targetProgress_ - startProgress) * std::clamp(timer / duration, 0.0f, 1.0f);
    SetFill(fill);
    ProgressionScreenMarker* m = marker.get();
    // Every slot the fill reaches is paid, one after another (a fill may cross more than one
    // when the player level moved on by more than one since the last screen).
    while (next < n) {
      ProgressionScreenCoin* coin = coins[static_cast<size_t>(next)].get();
      if (m) m->SetProgress(ProgressToCoinProgress(fill, next));
      // EPSILON lets a fill that ends on a slot count as reaching it despite rounding in the two
      // separately computed fractions.
      if (coin->IsActivated || !(coin->Time < fill + EPSILON)) break;
      coin->Activate();
      if (m) {
        m->ToggleColorOutline(true);
        m->SetProgress(1.0f);
      }
      auto* store = engine::KeyValueStore::Instance();
      const int count = store ? store->GetInt(PREF_KEY_REWARDED_COUNT, 0) : 0;
      // The counter is raised before the waits, so a second slot in the same fill already pays one
      // more. With a count of 4 a slot pays 24, and the last slot 24 * 3 = 72.
      int reward = 20 + count;
      if (store) store->SetInt(PREF_KEY_REWARDED_COUNT, count + 1);
      const bool last = next == n - 1;
      if (last)
        reward = static_cast<int>(
            std::nearbyint(static_cast<float>(reward) * LAST_COIN_REWARD_MULTIPLIER));
      co_await engine::Seconds{0.4f};
      // The marker is fetched again after each wait, because it may have gone while the routine
      // was suspended.
      if ((m = marker.get())) m->SetRewardText(reward);
      co_await engine::Seconds{(m ? m->textScaleDuration : 0.3f) + 0.4f};
      // Recorded whether or not a coin blast exists to show it.
      payments_.push_back(reward);
      if (UICoinBlast* blast = UICoinBlast::Instance())
        blast->DoFadeCoin(ResourceItemType::ProgressionBar, GetResourceID(next),
                          (m = marker.get()) ? m->CoinBlastPos() : transform().position(), reward);
      if ((m = marker.get())) m->ToggleColorOutline(false);
      if (last) {
        targetProgress_ = 1.0f;
        co_await engine::Seconds{0.5f};
      }
      ++next;
      if (next < n && (m = marker.get()))
        m->SetPosition(coins[static_cast<size_t>(next)]->transform().localPosition());
    }
    if (timer >= duration) break;
    co_await engine::NextFrame{};
  }
}

}  // namespace game
