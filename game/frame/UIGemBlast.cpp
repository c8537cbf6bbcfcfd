/*
 * Shows a gem gain as flying icons or a fading label, except in the currency test's control group,
 * where both entry methods stop before reporting or paying anything. Otherwise DoBlast reports the
 * gain and either pays at once or starts a flight whose callback pays through AddToGemManager.
 * DoFadeGem passes the amount to a pooled label, or pays directly if there is none. Two pools
 * supply the icons and labels; they are made on first need and released in OnDestroy.
 */
#include "game/frame/UIGemBlast.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/economy/GemManager.h"
#include "game/frame/ABTestManager.h"
#include "game/frame/BlastFlight.h"
#include "game/frame/FadeGem.h"
#include "game/frame/GameManager.h"
#include "game/frame/UIWorldPosition.h"
#include "game/services/AnalyticEventsNotifier.h"

namespace game {

void UIGemBlast::Start() {
  // The control group gets no pools: the object goes dark and Start ends before MakePools.
  if (ABTestManager::CurrencyTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  MakePools();
  if (FadeGem* label = fadeGemPf.get()) label->gameObject().SetActive(false);
}

void UIGemBlast::OnDestroy() {
  gemPool_.reset();
  fadeGemPool_.reset();
}

// Each pool is made only if it does not exist, so Start, a blast and a label can call this in any
// order without losing objects already pooled.
void UIGemBlast::MakePools() {
  if (!gemPool_)
    gemPool_ = std::make_unique<IconPool>([this] { return CreatePoolGem(); }, &OnTakeFromPool,
                                          &OnReturnedToPool, &OnDestroyPoolObject, MAX_COIN_COUNT,
                                          MAX_POOL_SIZE);
  if (!fadeGemPool_)
    fadeGemPool_ = std::make_unique<LabelPool>(
        [this] { return CreateFadeGem(); }, &OnTakeFadeGemFromPool, &OnReturnedFadeGemToPool,
        &OnDestroyFadeGemPoolObject, MAX_COIN_COUNT, MAX_POOL_SIZE);
}

size_t UIGemBlast::PooledIconCount() const {
  // Zero also stands for a pool that has not been made or has been dropped.
  return gemPool_ ? gemPool_->CountAll() : 0;
}

engine::Ref<engine::GameObject> UIGemBlast::CreatePoolGem() {
  engine::GameObject* icon = gemIconPf.get();
  engine::ui::RectTransform* container = gemContainer.get();
  // A missing template or container yields an empty reference rather than an error. It travels
  // through the pool like an icon, so the callbacks below have to tolerate it.
  if (!icon || !container) return {};
  engine::GameObject* copy = engine::Instantiate(*icon, &container->transform());
  // The copy starts switched off; OnTakeFromPool turns it on when it is handed out.
  copy->SetActive(false);
  return copy;
}

void UIGemBlast::OnTakeFromPool(engine::Ref<engine::GameObject>& icon) {
  if (icon) icon->SetActive(true);
}

void UIGemBlast::OnReturnedToPool(engine::Ref<engine::GameObject>& icon) {
  if (icon) icon->SetActive(false);
}

void UIGemBlast::OnDestroyPoolObject(engine::Ref<engine::GameObject>& icon) {
  // Skips objects that are gone or already being destroyed, which can happen when the scene goes
  // down before the pool does.
  if (engine::GameObject* g = icon.get(); g && !g->isDestroying()) engine::Destroy(g);
}

engine::Ref<FadeGem> UIGemBlast::CreateFadeGem() {
  FadeGem* label = fadeGemPf.get();
  engine::ui::RectTransform* container = gemContainer.get();
  if (!label || !container) return {};
  FadeGem* copy = engine::Instantiate(*label, &container->transform());
  copy->gameObject().SetActive(false);
  engine::Ref<FadeGem> ref(copy);
  engine::Ref<UIGemBlast> self(this);
  // Set once per copy, not per use: the same callback returns the label after every fade. It
  // reaches the blast through a reference checked on each call, as the label may outlast the blast
  // or its pool.
  copy->Initialize([self, ref] {
    if (UIGemBlast* blast = self.get(); blast && blast->fadeGemPool_)
      blast->fadeGemPool_->Release(ref);
  });
  return ref;
}

void UIGemBlast::OnTakeFadeGemFromPool(engine::Ref<FadeGem>& label) {
  if (label) label->gameObject().SetActive(true);
}

void UIGemBlast::OnReturnedFadeGemToPool(engine::Ref<FadeGem>& label) {
  if (label) label->gameObject().SetActive(false);
}

void UIGemBlast::OnDestroyFadeGemPoolObject(engine::Ref<FadeGem>& label) {
  if (FadeGem* l = label.get(); l && !l->gameObject().isDestroying())
    engine::Destroy(&l->gameObject());
}

void UIGemBlast::AddToGemManager(int count) {
  if (GemManager* gems = GemManager::Instance()) {
    gems->AddGemNoResourceEvent(count);
  } else {
    // With no wallet the gems are lost to the player, so the amount goes into the log as an error.
    engine::log::Error("UIGemBlast: no gem wallet; {} gems not credited", count);
  }
}

void UIGemBlast::DoBlast(ResourceItemType sourceType, const std::string& sourceId,
                         glm::vec3 position, int count, float radius) {
  // Tested before the report, so a refused blast of 5 gems leaves no gain in the analytics and
  // nothing in the wallet.
  if (ABTestManager::CurrencyTest.IsControlGroup()) {
    engine::log::Warn(
        "UIGemBlast: gems are not paid in the currency test's control group ({} "
        "asked)",
        count);
    return;
  }
  AnalyticEventsNotifier::NotifyResourceGain("gem", static_cast<float>(count), sourceType,
                                             sourceId);
  // Icon, container and an active object are all needed for a flight. If one is absent the full
  // count is paid here, in a single step.
  if (!gameObject().activeInHierarchy() || !gemIconPf || !gemContainer) {
    // Nothing can fly; the gems are paid all the same.
    engine::log::Warn(
        "UIGemBlast: the blast is switched off or has no icon; {} gems credited "
        "at once",
        count);
    AddToGemManager(count);
    return;
  }
  // With no target set, the flight ends where it began, at the blast's position.
  const glm::vec3 target = gemTargetTf ? UIWorldPosition::Of(gemTargetTf->transform()) : position;
  GameManager* manager = GameManager::Instance();
  // Brings the radius to the canvas's current scale: 80 becomes 160 at a scale of 2 and stays 80
  // when there is no GameManager.
  const float scale = manager ? manager->CanvasScaleFactor() : 1.0f;
  StartRoutine(BlastGemRoutine(position, target, count, radius * scale,
                               [this](int credit) { AddToGemManager(credit); }));
}

// Runs as a plain function up to its return: the icons are taken and placed at once, and just the
// routine made by BlastFlight::Fly is spread over time. The callback for payment is moved into
// that routine.
engine::Routine UIGemBlast::BlastGemRoutine(glm::vec3 center, glm::vec3 target, int count,
                                            float radius,
                                            std::function<void(int)> onGemReachedTarget) {
  MakePools();
  std::vector<BlastFlight::Icon> icons;
  engine::Random& random = engine::Random::Shared();
  const int iconCount = BlastFlight::IconCount(count);
  for (int i = 0; i < iconCount; ++i) {
    BlastFlight::Icon icon;
    icon.object = gemPool_->Get();
    // Icons start scattered within START_RADIUS, which is not scaled, and burst out to a second
    // random point within the scaled radius. Each gets its own duration, so they do not move in
    // step.
    icon.startPosition = center + random.InsideUnitSphere() * START_RADIUS;
    icon.targetPosition = center + random.InsideUnitSphere() * radius;
    icon.duration = random.Range(minDuration, maxDuration);
    if (engine::GameObject* object = icon.object.get())
      UIWorldPosition::Place(object->transform(), icon.startPosition);
    icons.push_back(std::move(icon));
  }
  engine::Ref<UIGemBlast> self(this);
  return BlastFlight::Fly(
      std::move(icons), target, count, moveCurve,
      [self](const engine::Ref<engine::GameObject>& icon) {
        // Both checks matter, because the component can be alive with its pool already reset by
        // OnDestroy.
        if (UIGemBlast* blast = self.get(); blast && blast->gemPool_)
          blast->gemPool_->Release(icon);
      },
      std::move(onGemReachedTarget));
}

void UIGemBlast::DoFadeGem(ResourceItemType sourceType, const std::string& sourceId,
                           glm::vec3 position, int count) {
  // Repeats the test of DoBlast, since this is a separate way in; it comes before MakePools, so no
  // pool is made for a refused label.
  if (ABTestManager::CurrencyTest.IsControlGroup()) {
    engine::log::Warn(
        "UIGemBlast: gems are not paid in the currency test's control group ({} "
        "asked)",
        count);
    return;
  }
  MakePools();
  engine::Ref<FadeGem> label = fadeGemPool_->Get();
  // Exactly one branch handles the amount: a label receives it through Fade, or the wallet is
  // credited directly. The report that follows covers both.
  if (FadeGem* l = label.get()) {
    UIWorldPosition::Place(l->transform(), position);
    l->Fade(count);
  } else {
    // No label template: the gems are paid without the show.
    AddToGemManager(count);
  }
  AnalyticEventsNotifier::NotifyResourceGain("gem", static_cast<float>(count), sourceType,
                                             sourceId);
}

}  // namespace game
