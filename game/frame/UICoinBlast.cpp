/*
 * Shows a coin gain as flying icons or a fading label and sees that the wallet is credited when no
 * show is possible. DoBlast reports the gain, then either pays at once or starts a flight whose
 * callback pays through AddToCoinManager. DoFadeCoin hands the amount to a pooled label, or pays
 * directly if there is none. Icons and labels come from two pools, made on first need and dropped
 * in OnDestroy. Their objects are switched on when taken and off when returned.
 */
#include "game/frame/UICoinBlast.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/economy/CoinManager.h"
#include "game/frame/BlastFlight.h"
#include "game/frame/FadeCoin.h"
#include "game/frame/GameManager.h"
#include "game/frame/UIWorldPosition.h"
#include "game/services/AnalyticEventsNotifier.h"

namespace game {

// The label template is itself an object that may be visible, so it is switched off here; the
// copies are switched on one by one as they are taken.
void UICoinBlast::Start() {
  MakePools();
  if (FadeCoin* label = fadeCoinPf.get()) label->gameObject().SetActive(false);
}

void UICoinBlast::OnDestroy() {
  coinPool_.reset();
  fadeCoinPool_.reset();
}

// Can be called repeatedly, since a pool that exists is kept. The blast and the label paths call
// it too, so they work even if Start has not run yet.
void UICoinBlast::MakePools() {
  if (!coinPool_)
    coinPool_ = std::make_unique<IconPool>([this] { return CreatePoolCoin(); }, &OnTakeFromPool,
                                           &OnReturnedToPool, &OnDestroyPoolObject, MAX_COIN_COUNT,
                                           MAX_POOL_SIZE);
  if (!fadeCoinPool_)
    fadeCoinPool_ = std::make_unique<LabelPool>(
        [this] { return CreateFadeCoin(); }, &OnTakeFadeCoinFromPool, &OnReturnedFadeCoinToPool,
        &OnDestroyFadeCoinPoolObject, MAX_COIN_COUNT, MAX_POOL_SIZE);
}

size_t UICoinBlast::PooledIconCount() const {
  return coinPool_ ? coinPool_->CountAll() : 0;
}

engine::Ref<engine::GameObject> UICoinBlast::CreatePoolCoin() {
  engine::GameObject* icon = coinIconPf.get();
  engine::ui::RectTransform* container = coinsContainer.get();
  // Without a template or a container the pool gets an empty reference, which is why the take,
  // return and destroy callbacks test it first.
  if (!icon || !container) return {};
  engine::GameObject* copy = engine::Instantiate(*icon, &container->transform());
  copy->SetActive(false);
  return copy;
}

void UICoinBlast::OnTakeFromPool(engine::Ref<engine::GameObject>& icon) {
  if (icon) icon->SetActive(true);
}

void UICoinBlast::OnReturnedToPool(engine::Ref<engine::GameObject>& icon) {
  if (icon) icon->SetActive(false);
}

void UICoinBlast::OnDestroyPoolObject(engine::Ref<engine::GameObject>& icon) {
  // An object already on its way out, for instance together with its parent, must not be destroyed
  // a second time.
  if (engine::GameObject* g = icon.get(); g && !g->isDestroying()) engine::Destroy(g);
}

engine::Ref<FadeCoin> UICoinBlast::CreateFadeCoin() {
  FadeCoin* label = fadeCoinPf.get();
  engine::ui::RectTransform* container = coinsContainer.get();
  if (!label || !container) return {};
  FadeCoin* copy = engine::Instantiate(*label, &container->transform());
  copy->gameObject().SetActive(false);
  engine::Ref<FadeCoin> ref(copy);
  engine::Ref<UICoinBlast> self(this);
  // The label gives itself back through this callback. It holds references that are looked up
  // again on the call, because the blast may be gone by then, and OnDestroy may have dropped the
  // pool.
  copy->Initialize([self, ref] {
    if (UICoinBlast* blast = self.get(); blast && blast->fadeCoinPool_)
      blast->fadeCoinPool_->Release(ref);
  });
  return ref;
}

void UICoinBlast::OnTakeFadeCoinFromPool(engine::Ref<FadeCoin>& label) {
  if (label) label->gameObject().SetActive(true);
}

void UICoinBlast::OnReturnedFadeCoinToPool(engine::Ref<FadeCoin>& label) {
  if (label) label->gameObject().SetActive(false);
}

void UICoinBlast::OnDestroyFadeCoinPoolObject(engine::Ref<FadeCoin>& label) {
  if (FadeCoin* l = label.get(); l && !l->gameObject().isDestroying())
    engine::Destroy(&l->gameObject());
}

void UICoinBlast::AddToCoinManager(int count) {
  if (CoinManager* coins = CoinManager::Instance()) {
    coins->AddCoinNoResourceEvent(count);
  } else {
    engine::log::Error("UICoinBlast: no coin wallet; {} coins not credited", count);
  }
}

void UICoinBlast::DoBlast(ResourceItemType sourceType, const std::string& sourceId,
                          glm::vec3 position, int count, float radius) {
  // Reported before the branch below, so the flying and the immediate payment both count as one
  // gain of the full amount.
  AnalyticEventsNotifier::NotifyResourceGain("coin", static_cast<float>(count), sourceType,
                                             sourceId);
  if (!gameObject().activeInHierarchy() || !coinIconPf || !coinsContainer) {
    // Nothing can fly; the coins are paid all the same.
    engine::log::Warn(
        "UICoinBlast: the blast is switched off or has no icon; {} coins credited "
        "at once",
        count);
    AddToCoinManager(count);
    return;
  }
  // Without a target the icons gather again at the point where they burst out.
  const glm::vec3 target = coinTargetTf ? UIWorldPosition::Of(coinTargetTf->transform()) : position;
  GameManager* manager = GameManager::Instance();
  const float scale = manager ? manager->CanvasScaleFactor() : 1.0f;
  // The radius is given in unscaled canvas units: 100 at a canvas scale of 1.5 spreads the icons
  // over 150. Without a GameManager the scale is 1.
  StartRoutine(BlastRoutine(position, target, count, radius * scale,
                            [this](int credit) { AddToCoinManager(credit); }));
}

// Not a coroutine itself: there is no co_await here, so the icons are taken from the pool and
// placed during the call, before StartRoutine receives the routine that BlastFlight::Fly returns.
engine::Routine UICoinBlast::BlastRoutine(glm::vec3 center, glm::vec3 target, int count,
                                          float radius,
                                          std::function<void(int)> onCoinReachedTarget) {
  MakePools();
  std::vector<BlastFlight::Icon> icons;
  engine::Random& random = engine::Random::Shared();
  const int iconCount = BlastFlight::IconCount(count);
  for (int i = 0; i < iconCount; ++i) {
    BlastFlight::Icon icon;
    icon.object = coinPool_->Get();
    icon.startPosition = center + random.InsideUnitSphere() * START_RADIUS;
    // This is the random point of the burst around the centre; the common end point goes to Fly
    // separately as the target.
    icon.targetPosition = center + random.InsideUnitSphere() * radius;
    icon.duration = random.Range(minDuration, maxDuration);
    // An empty icon is not placed but still joins the list, so the list keeps the length that
    // IconCount chose for this amount.
    if (engine::GameObject* object = icon.object.get())
      UIWorldPosition::Place(object->transform(), icon.startPosition);
    icons.push_back(std::move(icon));
  }
  engine::Ref<UICoinBlast> self(this);
  return BlastFlight::Fly(
      std::move(icons), target, count, moveCurve,
      [self](const engine::Ref<engine::GameObject>& icon) {
        // A flight can finish after the blast or its pool has gone; the icon is then simply not
        // returned.
        if (UICoinBlast* blast = self.get(); blast && blast->coinPool_)
          blast->coinPool_->Release(icon);
      },
      std::move(onCoinReachedTarget));
}

void UICoinBlast::DoFadeCoin(ResourceItemType sourceType, const std::string& sourceId,
                             glm::vec3 position, int count) {
  // The pool is needed before Get, and this method may be the first to use it.
  MakePools();
  engine::Ref<FadeCoin> label = fadeCoinPool_->Get();
  if (FadeCoin* l = label.get()) {
    UIWorldPosition::Place(l->transform(), position);
    // With a label the amount is passed on to Fade and nothing is credited here; paying in this
    // branch as well would be a second path for the same coins.
    l->Fade(count);
  } else {
    // No label template: the coins are paid without the show.
    AddToCoinManager(count);
  }
  AnalyticEventsNotifier::NotifyResourceGain("coin", static_cast<float>(count), sourceType,
                                             sourceId);
}

}  // namespace game
