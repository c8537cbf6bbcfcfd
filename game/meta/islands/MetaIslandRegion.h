#pragma once
// A patch of an island's ground that colours out from its brush as worms are shot at it. The
// brush is an object whose position is where bullets aim and whose scale grows with progress;
// the ground map (IslandGroundMaps) stamps the brush's disc within the region.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvent.h"
#include "game/meta/islands/IslandTargets.h"

namespace engine {
class Transform;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class MetaIsland;

class MetaIslandRegion : public engine::Component, public IShootTarget {
 public:
  MetaIslandRegion() = default;
  MetaIslandRegion(const MetaIslandRegion&) = delete;

  // From the scene.
  int wormTargetCount = 1;
  engine::GameObject* brush = nullptr;
  float brushScaleSpeed = 5.0f;
  float brushMinScale = 1.0f;
  float brushMaxScale = 5.0f;
  // The hit effect: makes one copy under the region (the pool's template). Every copy plays with
  // `wormParticleRotation` where a bullet lands.
  std::function<engine::ParticleSystem*(engine::Transform* parent)> wormParticle;
  glm::quat wormParticleRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Raised with the (unclamped) progress; revivable objects listen.
  GameEvent<float> OnProgressUpdated;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  glm::vec3 ShootPosition() const override;
  void OnShot(glm::vec3 position, int hitCount) override;
  int HitPoint() const override { return hitPoint_; }
  void SetHitPoint(int value) override { hitPoint_ = value; }
  bool IsFull() const override;

  void AddWorm(int count);
  void UpdateBrush();
  void CompleteRegionCheat();

  int WormCount() const;
  float Progress() const { return progress_; }
  float BrushTargetScale() const { return brushTargetScale_; }
  // The brush's scale now (what the ground map stamps).
  float BrushScale() const;
  const std::string& WormCountPrefKey() const;
  MetaIsland* Island() const { return island_.get(); }

  // Hit effects playing (oldest first) and waiting for the next hit.
  int PlayingParticleCount() const { return static_cast<int>(playing_.size() - playingHead_); }
  int PooledParticleCount() const { return static_cast<int>(idleParticles_.size()); }

  // One physics step of the brush growth at game time `now` (exposed for tests).
  void StepBrush(double now);

 private:
  void EnsureLoaded() const;
  void PlayHitParticle(glm::vec3 position);
  void ReturnStoppedParticle();

  engine::Ref<MetaIsland> island_;
  mutable std::string key_;
  mutable int wormCount_ = 0;
  mutable bool loaded_ = false;
  float progress_ = 0.0f;
  float brushTargetScale_ = 1.0f;
  int hitPoint_ = 0;
  bool isLerping_ = false;
  double timeStartLerping_ = 0.0;
  bool particlePoolMade_ = false;
  std::vector<engine::ParticleSystem*> idleParticles_;
  // A queue kept in a vector from playingHead_ on, so that a warm pool allocates nothing.
  std::vector<engine::ParticleSystem*> playing_;
  size_t playingHead_ = 0;
};

}  // namespace game
