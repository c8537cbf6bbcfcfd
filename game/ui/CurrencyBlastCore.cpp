/*
 * Runs a currency payment from request to credit, with icons and labels drawn from two object
 * pools. Blast reports the amount, then either credits it at once or starts the routine from Fly,
 * which takes icons from the pool and leaves motion and credits to BlastFlight. Fade takes a label
 * instead and hands it the count. Templates and settings are fetched through config_.parts at each
 * use, and the pools are made on first need. Callbacks that may outlive the owner test a Ref to it
 * before touching the core.
 */
#include "game/ui/CurrencyBlastCore.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/ui/BlastFlight.h"
#include "game/ui/FadeLabel.h"
#include "game/ui/UIWorldPosition.h"

namespace game {
namespace {

// The two overloads let Show, Hide and DestroyElement serve both pools; a null result makes them
// skip elements that are gone or were never made.
engine::GameObject* ObjectOf(const engine::Ref<engine::GameObject>& icon) {
  return icon.get();
}

engine::GameObject* ObjectOf(const engine::Ref<FadeLabel>& label) {
  FadeLabel* l = label.get();
  return l ? &l->gameObject() : nullptr;
}

// Pooled icons and labels are shown while out and hidden while pooled.
template <class T>
void Show(T& element) {
  if (engine::GameObject* g = ObjectOf(element)) g->SetActive(true);
}

template <class T>
void Hide(T& element) {
  if (engine::GameObject* g = ObjectOf(element)) g->SetActive(false);
}

template <class T>
void DestroyElement(T& element) {
  // Elements already being destroyed, for instance along with their container, are not destroyed a
  // second time.
  if (engine::GameObject* g = ObjectOf(element); g && !g->isDestroying()) engine::Destroy(g);
}

}  // namespace

// The config is only stored here. The owning blast builds this core in its own constructor, when
// calling parts would reach into a derived object that does not exist yet.
CurrencyBlastCore::CurrencyBlastCore(engine::Component& owner, Config config)
    : owner_(owner), config_(std::move(config)) {}

void CurrencyBlastCore::Start() {
  MakePools();
  if (FadeLabel* label = config_.parts().label.get()) label->gameObject().SetActive(false);
}

// Flights and labels still out find a null pool when they finish and skip the release. A later Fly
// or Fade makes new pools.
void CurrencyBlastCore::Clear() {
  iconPool_.reset();
  labelPool_.reset();
}

// Start, Fly and Fade all call this, so a payment asked for before Start still finds its pools;
// existing ones are kept.
void CurrencyBlastCore::MakePools() {
  using IconRef = engine::Ref<engine::GameObject>;
  using LabelRef = engine::Ref<FadeLabel>;
  if (!iconPool_)
    iconPool_ =
        std::make_unique<IconPool>([this] { return CreateIcon(); }, &Show<IconRef>, &Hide<IconRef>,
                                   &DestroyElement<IconRef>, MAX_ICON_COUNT, MAX_POOL_SIZE);
  if (!labelPool_)
    labelPool_ = std::make_unique<LabelPool>([this] { return CreateLabel(); }, &Show<LabelRef>,
                                             &Hide<LabelRef>, &DestroyElement<LabelRef>,
                                             MAX_ICON_COUNT, MAX_POOL_SIZE);
}

size_t CurrencyBlastCore::PooledIconCount() const {
  return iconPool_ ? iconPool_->CountAll() : 0;
}

engine::Ref<engine::GameObject> CurrencyBlastCore::CreateIcon() {
  const Parts parts = config_.parts();
  engine::GameObject* icon = parts.icon.get();
  engine::ui::RectTransform* container = parts.container.get();
  // An empty Ref stands for a missing template or container, so whoever takes an element from the
  // pool must test it.
  if (!icon || !container) return {};
  engine::GameObject* copy = engine::Instantiate(*icon, &container->transform());
  copy->SetActive(false);
  return copy;
}

engine::Ref<FadeLabel> CurrencyBlastCore::CreateLabel() {
  const Parts parts = config_.parts();
  FadeLabel* label = parts.label.get();
  engine::ui::RectTransform* container = parts.container.get();
  if (!label || !container) return {};
  FadeLabel* copy = engine::Instantiate(*label, &container->transform());
  copy->gameObject().SetActive(false);
  engine::Ref<FadeLabel> ref(copy);
  // The core lives as long as its owner, so a live owner means a live core.
  engine::Ref<engine::Component> owner(&owner_);
  // The label returns itself to the pool through this callback. The owner is tested first because
  // core is a raw pointer, valid only while the owner lives.
  copy->Initialize([owner, core = this, ref] {
    if (owner && core->labelPool_) core->labelPool_->Release(ref);
  });
  return ref;
}

void CurrencyBlastCore::Report(ResourceItemType sourceType, const std::string& sourceId,
                               int count) const {
  if (config_.report) config_.report(sourceType, sourceId, count);
}

void CurrencyBlastCore::Blast(ResourceItemType sourceType, const std::string& sourceId,
                              glm::vec3 position, int count, float radius) {
  // Reporting the whole count before the branch gives one report whether the icons fly or the
  // amount is credited directly.
  Report(sourceType, sourceId, count);
  const Parts parts = config_.parts();
  if (!owner_.gameObject().activeInHierarchy() || !parts.icon || !parts.container) {
    // Nothing can fly; the amount is paid all the same.
    engine::log::Warn("{}: the blast is switched off or has no icon; {} {}s credited at once",
                      config_.owner, count, config_.currency);
    config_.credit(count);
    return;
  }
  // Without a target the icons scatter and then gather again at the point they came from.
  const glm::vec3 target = parts.target ? UIWorldPosition::Of(parts.target->transform()) : position;
  GameManager* manager = GameManager::Instance();
  const float scale = manager ? manager->CanvasScaleFactor() : 1.0f;
  // The radius comes in canvas units and is scaled to screen pixels: 250 at a scale of 1.5 becomes
  // 375.
  owner_.StartRoutine(Fly(position, target, count, radius * scale, config_.credit));
}

// This is a plain function that returns a coroutine, so the icons leave the pool and are placed
// during the call itself. The returned routine must be run to its end, or they are not released
// and the count is not credited.
engine::Routine CurrencyBlastCore::Fly(glm::vec3 center, glm::vec3 target, int count, float radius,
                                       std::function<void(int)> onReachedTarget) {
  MakePools();
  const Parts parts = config_.parts();
  std::vector<BlastFlight::Icon> icons;
  engine::Random& random = engine::Random::Shared();
  const int iconCount = BlastFlight::IconCount(count);
  for (int i = 0; i < iconCount; ++i) {
    BlastFlight::Icon icon;
    icon.object = iconPool_->Get();
    icon.startPosition = center + random.InsideUnitSphere() * START_RADIUS;
    icon.targetPosition = center + random.InsideUnitSphere() * radius;
    // The duration covers both legs of the flight; drawing one per icon spreads the landings, and
    // with them the credits.
    icon.duration = random.Range(parts.minDuration, parts.maxDuration);
    if (engine::GameObject* object = icon.object.get())
      UIWorldPosition::Place(object->transform(), icon.startPosition);
    icons.push_back(std::move(icon));
  }
  engine::Ref<engine::Component> owner(&owner_);
  return BlastFlight::Fly(
      std::move(icons), target, count, parts.moveCurve,
      [owner, core = this](const engine::Ref<engine::GameObject>& icon) {
        if (owner && core->iconPool_) core->iconPool_->Release(icon);
      },
      std::move(onReachedTarget));
}

void CurrencyBlastCore::Fade(ResourceItemType sourceType, const std::string& sourceId,
                             glm::vec3 position, int count) {
  MakePools();
  engine::Ref<FadeLabel> label = labelPool_->Get();
  // Only the branch without a label credits here; otherwise the count goes to FadeLabel::Fade.
  // Crediting in both would risk paying twice.
  if (FadeLabel* l = label.get()) {
    UIWorldPosition::Place(l->transform(), position);
    l->Fade(count);
  } else {
    // No label template: the amount is paid without the show.
    config_.credit(count);
  }
  Report(sourceType, sourceId, count);
}

}  // namespace game
