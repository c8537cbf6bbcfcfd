/*
 * Gives each clicked worm a particle trail in the equipped look and takes it back when the worm is
 * disabled or a new level loads. The stored name picks the look in Initialize, and EquipItem
 * changes it during play. Particle systems move between a pool and the active trails, and all of
 * them must carry the current look, so a change of look destroys the old ones. While no trail is
 * equipped, clicks and updates do nothing.
 */
#include "game/economy/TrailController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/ShopItemData.h"
#include "game/puzzle/Worm.h"
#include "game/services/AnalyticEventsNotifier.h"

namespace game {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void Configure(engine::ParticleSystem& p, const TrailLook& look) {
  p.looping = true;
  p.playOnAwake = true;
  p.duration = 1.0f;
  p.rateOverTime = look.rate;
  p.startLifetime = {look.lifetime.x, look.lifetime.y};
  p.startSpeed = {0.1f, 0.5f};
  p.startSize = {look.size.x, look.size.y};
  p.startColorA = look.colorA;
  p.startColorB = look.colorB;
  p.shape = engine::ParticleShape::Sphere;
  p.shapeRadius = 0.2f;
  // In world space the particles stay where they were emitted while the emitter moves on, which is
  // what draws a trail.
  p.simulationSpace = engine::ParticleSimulationSpace::World;
  p.colorOverLifetime = true;
  p.sizeOverLifetimeEnd = 0.2f;
  p.maxParticles = 200;
}

}  // namespace

// ---- WormTrail ----

WormTrail::WormTrail(Worm* worm, engine::ParticleSystem* particle)
    : particleSystem_(particle), worm_(worm) {}

engine::ParticleSystem* WormTrail::Particle() const {
  return particleSystem_.get();
}

Worm* WormTrail::GetWorm() const {
  return worm_.get();
}

void WormTrail::SetWorm(Worm* worm) {
  worm_ = worm;
}

void WormTrail::SetTrail(engine::ParticleSystem* particle) {
  particleSystem_ = particle;
}

// The flag is kept even without a particle system; Tick compares it with the worm's movement to
// find the moment to switch.
void WormTrail::ToggleParticle(bool isOn) {
  if (engine::ParticleSystem* p = particleSystem_.get()) p->SetEmissionEnabled(isOn);
  isEmitting_ = isOn;
}

void WormTrail::UpdatePosition() {
  // Emission goes off before the jump to the worm, so nothing is emitted on the way. The next Tick
  // turns it on again if the worm is moving.
  ToggleParticle(false);
  engine::ParticleSystem* p = particleSystem_.get();
  Worm* w = worm_.get();
  if (p && w) p->transform().SetPosition(w->WorldPositionAtWormDistance(0.0f));
}

void WormTrail::Tick() {
  Worm* w = worm_.get();
  if (!w) return;
  const bool moving = w->IsMoving();
  // Switches only when movement starts or stops, not on each call.
  if (moving && !isEmitting_) ToggleParticle(true);
  if (!moving && isEmitting_) ToggleParticle(false);
  if (engine::ParticleSystem* p = particleSystem_.get())
    p->transform().SetPosition(w->WorldPositionAtWormDistance(0.0f));
}

// ---- TrailController ----

bool TrailController::IsDefaultName(const std::string& name) {
  return Lower(name) == "default";
}

void TrailController::StoreEquipped(const ParticleSkinItem& item) {
  // The default item is stored as an empty name, which Initialize reads as no trail.
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetString(SKIN_KEY, IsDefaultName(item.itemName) ? std::string() : item.itemName);
}

void TrailController::Awake() {
  if (EventHub* hub = EventHub::Instance()) {
    Own(hub->OnWormClicked.AddListener([this](Worm* w) { OnWormClicked(w); }, 0, this));
    Own(hub->OnWormDisabled.AddListener([this](Worm* w) { OnWormDisabled(w); }, 0, this));
    Own(hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
  }
}

void TrailController::Start() {
  Initialize();
}

// Called from Start and from OnLevelLoaded, whichever comes first; the flag makes the later call
// do nothing.
void TrailController::Initialize() {
  if (initialized_) return;
  if (particleSkins.empty())
    if (SkinShopDataSo* tab = CosmeticCatalog::Current().FindTab(CosmeticKind::Trail))
      for (const auto& item : tab->ShopItemDatas())
        if (auto trail = std::dynamic_pointer_cast<ParticleSkinItem>(item))
          particleSkins.push_back(trail);
  // Assumed until a match is found, so a stored name that no longer fits an item also means no
  // trail.
  isNoTrail_ = true;
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const std::string stored = Lower(store ? store->GetString(SKIN_KEY, "") : std::string());
  if (!stored.empty()) {
    for (const auto& item : particleSkins) {
      if (item && Lower(item->itemName) == stored) {
        currentName_ = item->itemName;
        currentLook_ = item->trail.value_or(TrailLook{});
        isNoTrail_ = false;
        break;
      }
    }
  }
  initialized_ = true;
}

void TrailController::EquipItem(ParticleSkinItem* item) {
  if (!item) return;
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // The active trails stay in their list with emission off, so a real trail equipped later can
  // give them new particle systems.
  if (IsDefaultName(item->itemName) || !item->trail) {
    isNoTrail_ = true;
    for (WormTrail& t : activeTrails_) t.ToggleParticle(false);
    if (store) store->SetString(SKIN_KEY, "");
    return;
  }
  // Equipping the same trail again would only rebuild identical particle systems. After the
  // default item the flag is set, so the same name passes through.
  if (!isNoTrail_ && currentName_ == item->itemName) return;
  isNoTrail_ = false;
  // The pool must be emptied and the new look set before the loop below, because GetTrailInstance
  // prefers pooled systems and builds new ones from the current look.
  DestroyPool();
  currentName_ = item->itemName;
  currentLook_ = *item->trail;
  for (WormTrail& t : activeTrails_) {
    // Destroyed, not returned: a system with the old look must not get into the pool.
    if (engine::ParticleSystem* old = t.Particle()) {
      old->gameObject().SetActive(false);
      engine::Destroy(&old->gameObject());
    }
    t.SetTrail(GetTrailInstance());
    t.UpdatePosition();
  }
  if (store) store->SetString(SKIN_KEY, item->itemName);
}

void TrailController::DestroyPool() {
  for (auto& ref : particlePool_)
    if (engine::ParticleSystem* p = ref.get()) {
      p->gameObject().SetActive(false);
      engine::Destroy(&p->gameObject());
    }
  particlePool_.clear();
}

void TrailController::WarmPool() {
  // Each pass adds one system, so the loop ends at the wanted size: with 2 pooled and a size of 5,
  // three are made.
  while (static_cast<int>(particlePool_.size()) < warmPoolSize)
    ReturnTrailInstance(CreateTrailInstance());
}

void TrailController::OnLevelLoaded(Level* level) {
  (void)level;
  if (!initialized_) Initialize();
  // Returned before the pool is warmed, so these systems count towards its size and fewer new ones
  // are made.
  for (WormTrail& t : activeTrails_) ReturnTrailInstance(t.Particle());
  activeTrails_.clear();
  activeWorms_.clear();
  if (isNoTrail_) return;
  WarmPool();
  AnalyticEventsNotifier::NotifyTrailUse(currentName_);
}

void TrailController::OnWormClicked(Worm* worm) {
  if (isNoTrail_ || !worm) return;
  // A worm may be clicked many times but gets one trail, which also lets RemoveWorm stop at its
  // first match.
  for (const auto& w : activeWorms_)
    if (w.get() == worm) return;
  AddWorm(worm);
}

void TrailController::AddWorm(Worm* worm) {
  // Both lists grow together: the worm at index i owns the trail at index i, and RemoveWorm relies
  // on it.
  activeWorms_.emplace_back(worm);
  activeTrails_.emplace_back(worm, GetTrailInstance());
  activeTrails_.back().UpdatePosition();
}

void TrailController::OnWormDisabled(Worm* worm) {
  RemoveWorm(worm);
}

void TrailController::RemoveWorm(Worm* worm) {
  for (size_t i = 0; i < activeWorms_.size(); ++i) {
    if (activeWorms_[i].get() != worm) continue;
    // The system goes back to the pool before its entry is erased, since the entry is what leads
    // to it.
    ReturnTrailInstance(activeTrails_[i].Particle());
    activeTrails_.erase(activeTrails_.begin() + static_cast<std::ptrdiff_t>(i));
    activeWorms_.erase(activeWorms_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

engine::ParticleSystem* TrailController::GetTrailInstance() {
  engine::ParticleSystem* p = nullptr;
  // A pooled ref may have gone null, so such entries are dropped until a live system turns up;
  // with none left, a new one is made. The result is never null.
  while (!p && !particlePool_.empty()) {
    p = particlePool_.front().get();
    particlePool_.pop_front();
  }
  if (!p) p = CreateTrailInstance();
  p->gameObject().SetActive(true);
  return p;
}

engine::ParticleSystem* TrailController::CreateTrailInstance() {
  engine::GameObject* object =
      engine::GameObject::Create("Trail_" + currentName_, &gameObject().transform());
  auto* p = object->AddComponent<engine::ParticleSystem>();
  Configure(*p, currentLook_);
  ++createdCount_;
  return p;
}

// Only deactivates the system and keeps its settings, so it can be handed out again without being
// configured.
void TrailController::ReturnTrailInstance(engine::ParticleSystem* particle) {
  if (!particle) return;
  particle->gameObject().SetActive(false);
  particlePool_.emplace_back(particle);
}

void TrailController::LateUpdate() {
  // Trails change only in the playing state; in other states they keep their last position and
  // emission.
  if (isNoTrail_ || !GameManager::IsInPlayingState()) return;
  for (WormTrail& t : activeTrails_) t.Tick();
}

}  // namespace game
