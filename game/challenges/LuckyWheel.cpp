/*
 * Keeps a stored count of progress points and trades five of them for a spin. Awake loads the
 * count and subscribes to level events, and Start puts a temporary reward on one segment before
 * the texts are drawn. Wins, ads and challenge rewards raise the count; OnSpinButton spends it,
 * turns the wheel and hands the final angle to ClaimReward. The flags interactable_ and
 * isSpinning_ hold off the buttons while points or the wheel are still moving.
 */
#include "game/challenges/LuckyWheel.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/ResourceItemType.h"
#include "game/economy/RewardData.h"
#include "game/puzzle/Level.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

// Segments are centred on multiples of 45 degrees, so half a segment is added before dividing. 30
// gives 52.5 / 45, segment 1; 340 gives 362.5 / 45, which is 8 and wraps to 0.
int LuckyWheel::Segment(float angle) {
  float a = std::fmod(angle, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
  if (a < 0.0f) a += 360.0f;
  const int s = static_cast<int>(std::floor((a + SEGMENT_ANGLE * 0.5f) / SEGMENT_ANGLE));
  return s % SEGMENT_COUNT;
}

// The control group still gets its count loaded but takes no subscriptions, so level wins add
// nothing for it.
void LuckyWheel::Awake() {
  LoadProgress();
  if (ABTestManager::HomeScreenTest.IsControlGroup()) return;
  if (EventHub* hub = EventHub::Instance()) {
    subscriptions_.push_back(
        hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this));
    subscriptions_.push_back(
        hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
  }
}

void LuckyWheel::Start() {
  if (ABTestManager::HomeScreenTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  ReplaceRandomReward();
  RefreshUI();
  UpdateUITexts();
}

void LuckyWheel::OnDestroy() {
  subscriptions_.clear();
}

// A negative count is read as 0 but not written back; the store keeps it until the next
// SaveProgress.
void LuckyWheel::LoadProgress() {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  int stored = store ? store->GetInt(CurrentLevelCountKey, 0) : 0;
  if (stored < 0) {
    engine::log::Error("LUCKY_WHEEL::: Stored \"{}\" is {}; read as 0", CurrentLevelCountKey,
                       stored);
    stored = 0;
  }
  SetCurrentLevelCount(stored);
}

void LuckyWheel::SaveProgress() {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) {
    store->SetInt(CurrentLevelCountKey, levelCount_);
    store->Commit();
  }
}

// Changes memory and raises the event only. Callers save and redraw themselves.
void LuckyWheel::SetCurrentLevelCount(int count) {
  levelCount_ = count;
  OnLevelCountChanged.Raise();
}

bool LuckyWheel::IsOpen() const {
  const engine::GameObject* p = panel.get();
  return p && p->activeSelf();
}

std::shared_ptr<const RewardData> LuckyWheel::RewardAt(int i) const {
  return i >= 0 && i < static_cast<int>(rewardData.size()) ? rewardData[static_cast<size_t>(i)]
                                                           : nullptr;
}

void LuckyWheel::ReplaceRandomReward() {
  if (temporaryRewards.empty() || rewardData.empty()) {
    engine::log::Info("LUCKY_WHEEL::: No temporary rewards assigned");
    return;
  }
  engine::Random& random = engine::Random::Shared();
  const int key = random.Range(0, static_cast<int>(rewardData.size()));
  // Kept only the first time, so replacing the same segment twice can't overwrite the real reward
  // with a temporary one.
  if (!originalRewards_.count(key)) originalRewards_[key] = rewardData[static_cast<size_t>(key)];
  rewardData[static_cast<size_t>(key)] = temporaryRewards[static_cast<size_t>(
      random.Range(0, static_cast<int>(temporaryRewards.size())))];
  engine::log::Info("LUCKY_WHEEL::: Replaced reward at index {} with temporary reward: {}", key,
                    rewardData[static_cast<size_t>(key)]->Title());
}

// A segment without a reward keeps the text it had.
void LuckyWheel::RefreshUI() {
  for (int i = 0; i < SEGMENT_COUNT; ++i) {
    std::shared_ptr<const RewardData> r = RewardAt(i);
    if (!r) continue;
    if (i < static_cast<int>(segmentTexts.size()))
      if (auto* t = segmentTexts[static_cast<size_t>(i)].get()) t->SetText("x" + r->DisplayValue());
  }
}

// The count may pass the total: an ad watched at 3 points shows "8/5".
void LuckyWheel::UpdateUITexts() {
  if (auto* t = progressText.get()) t->SetText(fmt::format("{}/{}", levelCount_, TotalLevelCount));
  if (auto* img = progressImg.get())
    img->SetFillAmount(static_cast<float>(levelCount_) / static_cast<float>(TotalLevelCount));
}

// Showing the button also gives input back; hiding it leaves interactable_ as it was, so callers
// that need a lock set it themselves.
void LuckyWheel::ShowSpinButton(bool show) {
  if (show) {
    interactable_ = true;
    if (auto* t = descriptionText.get()) t->SetText("Spin the wheel!");
  } else if (auto* t = descriptionText.get()) {
    t->SetText(levelCount_ < TotalLevelCount ? "Win 5 levels to Spin the Wheel!" : "");
  }
  Show(greenButton, show);
  Show(yellowButton, !show);
}

void LuckyWheel::OpenWheel() {
  Show(panel, true);
  UpdateUITexts();
  ShowSpinButton(CanSpin());
}

// Ignored while input is locked or the wheel turns, so the panel can't close over a pending gain
// or claim.
void LuckyWheel::CloseWheel() {
  if (!interactable_ || isSpinning_) return;
  Show(panel, false);
  if (afterChallenge_) {
    // Cleared before the hook runs, so a later ordinary close doesn't call it again.
    afterChallenge_ = false;
    if (onClosedAfterChallenge) onClosedAfterChallenge();
  }
}

// The points are spent and saved before the wheel moves, so leaving during the spin doesn't bring
// them back. The count must drop before ShowSpinButton, which picks its text from it.
void LuckyWheel::OnSpinButton() {
  if (!CanSpin() || isSpinning_ || !interactable_) return;
  // Subtracted rather than zeroed: 8 points leave 3 towards the next spin.
  SetCurrentLevelCount(levelCount_ - TotalLevelCount);
  SaveProgress();
  UpdateUITexts();
  ShowSpinButton(false);
  isSpinning_ = true;
  interactable_ = false;
  // Between two and six full turns, added to the angle the wheel already stands at.
  const float spin = engine::Random::Shared().Range(720.0f, 2160.0f);
  const float from = angle_;
  engine::Ref<LuckyWheel> self(this);
  engine::Tweens::To(
      [this] { return angle_; },
      [this](float a) {
        angle_ = a;
        if (engine::GameObject* w = wheel.get())
          w->transform().SetLocalRotation(glm::angleAxis(glm::radians(a), glm::vec3(0, 0, 1)));
      },
      from + spin, spinDuration, this)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([self] {
        if (!self) return;
        // Both flags are released before the claim, so listeners of OnRewardClaimed find the wheel
        // at rest.
        self->isSpinning_ = false;
        self->interactable_ = true;
        if (self->CanSpin()) self->ShowSpinButton(true);
        self->ClaimReward(std::fmod(self->angle_, 360.0f));
      });
}

// The reward is fetched before the original goes back into the segment; the other way round, a won
// temporary reward would pay out the original.
void LuckyWheel::ClaimReward(float angle) {
  const int key = Segment(angle);
  std::shared_ptr<const RewardData> item = RewardAt(key);
  auto original = originalRewards_.find(key);
  if (original != originalRewards_.end()) {
    rewardData[static_cast<size_t>(key)] = original->second;
    originalRewards_.erase(original);
  }
  RefreshUI();
  if (item) {
    engine::log::Info("LUCKY_WHEEL::: Claimed reward: {} at index {}", item->Title(), key);
    if (grant)
      grant(*item);
    else
      item->Use()->GrantReward(ResourceItemType::LuckyWheel, item->Title());
  }
  // Raised even when the segment holds no reward.
  OnRewardClaimed.Raise(key);
}

// Input stays locked until the points land after `fill` seconds. The count is read at that moment,
// not when the call is made.
void LuckyWheel::AddProgress(int count, float fill) {
  interactable_ = false;
  engine::Ref<LuckyWheel> self(this);
  engine::Tweens::NewSequence(this)
      .AppendInterval(fill)
      .AppendCallback([self, count] {
        if (!self) return;
        self->SetCurrentLevelCount(self->levelCount_ + count);
        self->SaveProgress();
        self->UpdateUITexts();
        // Input comes back whatever the progress: the close button must work.
        self->interactable_ = true;
        self->ShowSpinButton(self->CanSpin());
      })
      .SetUpdate(true);
}

void LuckyWheel::OnRewardedAdSuccess() {
  AddProgress(TotalLevelCount, fillDuration);
}

// A count of zero or less still runs the sequence with 0 points, which is what unlocks input
// again. OpenWheel goes first because it may turn input on, and AddProgress must then lock it.
// With the default times the points land after 1.5 + 1.2 = 2.7 s.
void LuckyWheel::GetChallengeReward(int spins) {
  afterChallenge_ = true;
  OpenWheel();
  AddProgress(spins > 0 ? spins : 0, toIconDuration + fillDuration);
}

void LuckyWheel::OnLevelCompleted(Level* level) {
  if (level && level->IsChallengeLevel()) return;
  // Wins stop counting at five points and start only from player level 12.
  if (levelCount_ >= TotalLevelCount || GameManager::PlayerLevel() <= START_LEVEL) return;
  SetCurrentLevelCount(levelCount_ + 1);
  SaveProgress();
}

void LuckyWheel::OnLevelLoaded(Level*) {
  // A full wheel waits for its side button: opened by itself over a loaded
  // level it covered the review prompt and the information pop-ups, which
  // open at the same moment, and held play.
  if (CanSpin()) UpdateUITexts();
}

}  // namespace game
