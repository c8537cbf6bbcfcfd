/*
 * Fires worms at the focused island's target while the shoot button is held, and flies each bullet
 * until it lands. LateUpdate runs FireStep, which times the shots; Shoot takes a bullet from
 * MetaBulletPool, charges the reserve and the target's hit points, and launches it. The bullet
 * then moves itself in Update and on landing reports to both the target and the shooter. A bullet
 * is free exactly while its target_ is null. The reserve drops at launch and the bullet count at
 * landing, so their difference is the number of worms in the air.
 */
#include "game/meta/islands/WormShooter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Random.h"
#include "game/core/MetaServices.h"
#include "game/core/Vibration.h"
#include "game/meta/islands/IslandTargets.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaParticleProvider.h"
#include "game/meta/islands/MetaUI.h"

namespace game {

// --- bullet ---

void MetaWormBullet::Shoot(IShootTarget* target, const ShootData& data, WormShooter* shooter) {
  if (config && meshRenderer && !config->materials.empty()) {
    const int i = engine::Random::Shared().Range(0, static_cast<int>(config->materials.size()));
    meshRenderer->SetSharedMaterial(config->materials[static_cast<size_t>(i)]);
  }
  gameObject().SetLayer(0);
  shooter_ = shooter;
  data_ = data;
  // From here the bullet counts as flying. It must be set before the Step below, which may land at
  // once and then uses it. The pointer is raw, so the target has to outlive the flight.
  target_ = target;
  start_ = transform().position();
  const glm::vec3 shootPos = target->ShootPosition();
  const float radius = config ? config->shootRadius : 0.1f;
  aim_ = shootPos + engine::Random::Shared().InsideUnitSphere() * radius;
  aim_.y = shootPos.y;  // the scatter is horizontal
  const glm::vec3 d = aim_ - start_;
  length_ = glm::length(d);
  travelled_ = 0.0f;
  t_ = 0.0f;
  // Gives a direction square to the flight for the curve to bend along. For d = (0, 0, 10) the
  // cross product is (0, 10, 0), so up_ is +y. A flight along the x axis yields zero, and the
  // bullet then goes straight.
  const glm::vec3 side = glm::cross(glm::vec3(-1.0f, 0.0f, 0.0f), d);
  const float sideLength = glm::length(side);
  up_ = sideLength > 1e-5f ? side / sideLength : glm::vec3(0.0f);
  if (length_ > 1e-6f) up_ = engine::AngleAxis(data.rotateAngle, d / length_) * up_;
  // The shooter fires from LateUpdate, after this frame's Update calls, so the first movement is
  // made here.
  Step(engine::Time::deltaTime());
}

glm::vec3 MetaWormBullet::PointAt(float t) const {
  const float height = data_.curve ? data_.curve->Evaluate(t) : 0.0f;
  // The straight part is clamped so that it stops at the aim point even when the last step takes t
  // past 1.
  return start_ + (aim_ - start_) * std::clamp(t, 0.0f, 1.0f) + up_ * height * data_.scale;
}

void MetaWormBullet::Update() {
  if (target_) Step(engine::Time::deltaTime());
}

void MetaWormBullet::Step(float dt) {
  // A bullet aimed at its own start has no way to go: it lands at once.
  if (t_ >= 1.0f || length_ <= 1e-6f) {
    Land();
    return;
  }
  travelled_ += dt * (config ? config->speed : 8.0f);
  t_ = travelled_ / length_;
  const glm::vec3 p = PointAt(t_);
  // The limit keeps the look-ahead of 0.03 within the path; for the last stretch the bullet holds
  // its rotation.
  if (t_ < 0.97f) {
    const glm::vec3 ahead = PointAt(t_ + 0.03f) - p;
    if (glm::length(ahead) > 1e-6f)
      transform().SetRotation(engine::LookRotation(glm::normalize(ahead)));
  }
  transform().SetPosition(p);
}

void MetaWormBullet::Land() {
  IShootTarget* target = target_;
  // Cleared before the callbacks: this stops Update from stepping the bullet and marks it parked,
  // while the local copy serves the call below.
  target_ = nullptr;
  target->OnShot(aim_, data_.hitCount);
  if (WormShooter* s = shooter_.get()) s->BulletHit(data_.hitCount);
  if (data_.spawnHitParticle)
    if (auto* particles = MetaParticleProvider::Instance())
      particles->SpawnParticle(MetaParticleProvider::ParticleType::OnWormBulletHit,
                               transform().position());
  gameObject().SetLayer(kParkedLayer);
}

// --- pool ---

MetaWormBullet* MetaBulletPool::Get() {
  // Get does not reserve the bullet. It stays free until its Shoot sets a target, so a second Get
  // before that returns the same one.
  for (MetaWormBullet* b : bullets_)
    if (b && b->Parked()) return b;
  if (!makeBullet) return nullptr;
  MetaWormBullet* made = makeBullet(&transform());
  if (!made) return nullptr;
  bullets_.push_back(made);
  return made;
}

// --- shooter ---

int WormShooter::WormsPerBullet(int n, float maxDuration, float interval) {
  // Written as negated comparisons so that a NaN duration or interval also falls back to 1.
  if (n <= 0 || !(interval > 0.0f) || !(maxDuration > 0.0f)) return 1;
  // For 500 worms, 3 s and 0.07 s there is room for about 42.9 shots, and 500 / 42.9 is 11.7, so
  // each bullet carries 11. That takes 46 shots, the last with 5 worms. For 20 worms, 1.4 s is
  // enough and each carries 1.
  if (maxDuration < interval * static_cast<float>(n))
    return std::max(1,
                    static_cast<int>(std::floor(static_cast<float>(n) / (maxDuration / interval))));
  return 1;
}

void WormShooter::Awake() {
  bulletPool_ = GetComponent<MetaBulletPool>();
  if (!bulletPool_) engine::log::Error("MetaBulletPool component not found!");
  if (auto* services = MetaServices::Instance()) {
    services->RegisterService(this);
    focusSub_ = services->OnFocusedOnIsland.AddListener(
        [this](MetaIsland* island) { OnFocusedOnIsland(island); }, 0, this);
  }
}

void WormShooter::Start() {
  // The screen's shoot face, when the scene has one.
  if (auto* ui = engine::FindObjectOfType<MetaUI>()) {
    Own(ui->OnShootButtonDown.AddListener([this] { OnShootButtonDown(); }, 0, this));
    Own(ui->OnShootButtonUp.AddListener([this] { OnShootButtonUp(); }, 0, this));
  }
  // Each start writes the full reserve over the stored one.
  SetWormBulletCount(kReservePerVisit);
}

void WormShooter::OnDestroy() {
  focusSub_.Reset();
}

void WormShooter::SetReserve(int value) {
  reserve_ = value;
  if (auto* store = engine::KeyValueStore::Instance()) store->SetInt(kReserveKey, value);
  OnBulletReserveCountChanged.InvokeEvent(value);
}

void WormShooter::SetWormBulletCount(int count) {
  bulletCount_ = count;
  SetReserve(count);
  totalBulletCount_ = count;
  // Worked out once from the full count, so the load per bullet does not shrink as the reserve
  // drains.
  hitCountPerBullet_ = WormsPerBullet(bulletCount_, maxShootDuration, shootInterval);
  OnBulletCountChanged.InvokeEvent(bulletCount_);
}

void WormShooter::OnFocusedOnIsland(MetaIsland* island) {
  shootTargetProvider_ = island;
}

void WormShooter::OnShootButtonUp() {
  isButtonDown_ = false;
  bulletParticleCounter_ = 0;
  // A zero timer makes the next press fire on its first step.
  shootTimer_ = 0.0f;
}

void WormShooter::LateUpdate() {
  FireStep(engine::Time::deltaTime());
}

void WormShooter::FireStep(float dt) {
  if (!isButtonDown_) return;
  if (shootTargetProvider_ && shootTargetProvider_->CanShoot() && reserve_ > 0) {
    shootTimer_ -= dt;
    if (shootTimer_ <= 0.0f) {
      Shoot(shootTargetProvider_->GetShootTarget());
      // The timer restarts from the full interval without carrying the overshoot, so a step fires
      // at most one bullet. At 60 frames a second, 0.07 s is passed on the fifth frame, and shots
      // are about 0.083 s apart.
      shootTimer_ = shootInterval;
    }
    return;
  }
  // Nothing to shoot at or nothing left: the player presses again.
  isButtonDown_ = false;
}

void WormShooter::Shoot(IShootTarget* target) {
  if (reserve_ <= 0 || !target || !bulletPool_) return;
  MetaWormBullet* bullet = bulletPool_->Get();
  if (!bullet) return;
  // The smallest limit wins: with 11 per bullet, 5 in reserve and 8 hit points left, the bullet
  // carries 5.
  const int a = std::min({hitCountPerBullet_, reserve_, target->HitPoint()});
  const glm::vec3 from = bulletSpawnPos ? bulletSpawnPos->position() : transform().position();
  bullet->transform().SetPositionAndRotation(from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  ShootData data;
  // The bullet keeps pointers to this shooter's curve and, below, its config, so both must outlive
  // the flight.
  data.curve = &shootCurve;
  engine::Random& rng = engine::Random::Shared();
  data.scale = rng.Range(minCurveScale, maxCurveScale);
  data.rotateAngle = rng.Range(minCurveRot, maxCurveRot);
  data.hitCount = a;
  // With bulletCountPerParticle at 2 the counter runs 0, 1, 0, 1, so every second bullet shows a
  // hit particle, starting with the first after a release.
  data.spawnHitParticle = bulletParticleCounter_ == 0;
  if (!bullet->config) bullet->config = &bulletConfig;
  // The target's hit points and the reserve drop as the bullet leaves; a bullet that lands at
  // once (aimed at its own start) then counts after them, as any other.
  target->SetHitPoint(target->HitPoint() - a);
  SetReserve(reserve_ - a);
  bullet->Shoot(target, data, this);
  bulletParticleCounter_ =
      bulletParticleCounter_ + 1 >= bulletCountPerParticle ? 0 : bulletParticleCounter_ + 1;
  Vibration::Vibrate(Vib::Light);
}

void WormShooter::BulletHit(int hitCount) {
  bulletCount_ -= hitCount;
  OnBulletCountChanged.InvokeEvent(bulletCount_);
}

void WormShooter::Log(const std::string& message) {
  engine::log::Info("WORM_SHOOTER::: {}", message);
}

}  // namespace game
