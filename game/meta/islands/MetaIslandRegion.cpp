#include "game/meta/islands/MetaIslandRegion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/meta/islands/IslandEvents.h"
#include "game/meta/islands/IslandKeys.h"
#include "game/meta/islands/MetaIsland.h"

namespace game {

const std::string& MetaIslandRegion::WormCountPrefKey() const {
  // Made once: a hit saves under it, and building it per hit would allocate per bullet.
  if (!key_.empty()) return key_;
  const MetaIsland* island = island_.get();
  if (!island) island = gameObject().GetComponentInParent<MetaIsland>(true);
  const std::string islandName = island ? island->gameObject().name() : std::string();
  key_ = islandName + "_" + gameObject().name() + "_worm_count";
  return key_;
}

void MetaIslandRegion::EnsureLoaded() const {
  if (loaded_) return;
  loaded_ = true;
  // A count above the target reads full; a negative one reads 0.
  wormCount_ =
      IslandKeys::Read("MetaIslandRegion", WormCountPrefKey(), std::max(wormTargetCount, 0));
}

int MetaIslandRegion::WormCount() const {
  EnsureLoaded();
  return wormCount_;
}

bool MetaIslandRegion::IsFull() const {
  return WormCount() >= wormTargetCount;
}

void MetaIslandRegion::Awake() {
  island_ = gameObject().GetComponentInParent<MetaIsland>(true);
  EnsureLoaded();
  progress_ = wormTargetCount > 0 ? static_cast<float>(wormCount_) / wormTargetCount : 0.0f;
}

void MetaIslandRegion::Start() {
  particlePoolMade_ = static_cast<bool>(wormParticle);
  if (particlePoolMade_) {
    idleParticles_.reserve(10);
    playing_.reserve(10);
  }
  hitPoint_ = wormTargetCount - WormCount();
  UpdateBrush();
  if (brush) brush->transform().SetLocalScale(glm::vec3(brushTargetScale_));
}

glm::vec3 MetaIslandRegion::ShootPosition() const {
  return brush ? brush->transform().position() : transform().position();
}

void MetaIslandRegion::OnShot(glm::vec3 position, int hitCount) {
  PlayHitParticle(position);
  AddWorm(hitCount);
  UpdateBrush();
}

void MetaIslandRegion::PlayHitParticle(glm::vec3 position) {
  if (!particlePoolMade_) return;
  engine::ParticleSystem* p = nullptr;
  if (!idleParticles_.empty()) {
    p = idleParticles_.back();
    idleParticles_.pop_back();
  } else {
    p = wormParticle(&transform());
    if (!p) return;
  }
  p->transform().SetPositionAndRotation(position, wormParticleRotation);
  p->Play();
  if (playingHead_ > 0 && playingHead_ * 2 >= playing_.size()) {
    playing_.erase(playing_.begin(), playing_.begin() + static_cast<std::ptrdiff_t>(playingHead_));
    playingHead_ = 0;
  }
  playing_.push_back(p);
}

void MetaIslandRegion::ReturnStoppedParticle() {
  // Oldest first and one a frame: a younger effect that ends early waits its turn.
  if (playingHead_ >= playing_.size()) return;
  engine::ParticleSystem* oldest = playing_[playingHead_];
  if (oldest->IsAlive()) return;
  // A finished copy draws nothing, so it stays active in the pool: switching objects on and
  // off costs the engine allocations on every hit.
  idleParticles_.push_back(oldest);
  if (++playingHead_ == playing_.size()) {
    playing_.clear();
    playingHead_ = 0;
  }
}

void MetaIslandRegion::AddWorm(int count) {
  EnsureLoaded();
  if (wormCount_ >= wormTargetCount) return;
  wormCount_ += count;
  IslandKeys::Write(WormCountPrefKey(), wormCount_);
  UpdateBrush();
  if (wormCount_ >= wormTargetCount) IslandEvents::Current().regionCompleted.InvokeEvent(this);
}

void MetaIslandRegion::UpdateBrush() {
  EnsureLoaded();
  progress_ = wormTargetCount > 0 ? static_cast<float>(wormCount_) / wormTargetCount : 0.0f;
  brushTargetScale_ =
      brushMinScale + (brushMaxScale - brushMinScale) * std::clamp(progress_, 0.0f, 1.0f);
  if (wormCount_ >= wormTargetCount && brush) brush->SetActive(false);
  OnProgressUpdated.InvokeEvent(progress_);
}

void MetaIslandRegion::CompleteRegionCheat() {
  EnsureLoaded();
  wormCount_ = wormTargetCount - 1;
  AddWorm(1);
}

float MetaIslandRegion::BrushScale() const {
  return brush ? brush->transform().localScale().x : brushTargetScale_;
}

void MetaIslandRegion::Update() {
  ReturnStoppedParticle();
  // The blend restarts every frame while the brush shows, so each physics step closes a small,
  // steady share of the gap.
  if (brush && brush->activeSelf()) {
    isLerping_ = true;
    timeStartLerping_ = engine::Time::time();
  }
}

void MetaIslandRegion::FixedUpdate() {
  if (isLerping_) StepBrush(engine::Time::time());
}

void MetaIslandRegion::StepBrush(double now) {
  if (!brush) return;
  // A step before the blend's start (time below 0) counts as none.
  const double span = static_cast<double>(brushScaleSpeed) * 1.33;
  double t = span > 0.0 ? (now - timeStartLerping_) / span : 1.0;
  if (!(t > 0.0)) t = 0.0;
  const float f = static_cast<float>(std::min(std::sqrt(t), 1.0));
  engine::Transform& b = brush->transform();
  const glm::vec3 s = b.localScale();
  b.SetLocalScale(s + (glm::vec3(brushTargetScale_) - s) * f);
  if (t >= 1.0) isLerping_ = false;
}

}  // namespace game
