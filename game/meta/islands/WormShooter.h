#pragma once
// The island scene's gun: it holds the worm reserve (500 on every visit, saved under
// "Worm_ShootCount") and, while the shoot button is held, fires one pooled bullet every
// shootInterval at the focused island's current target. A bullet carries several worms, so that
// a full reserve leaves in about maxShootDuration seconds; it flies along a rolled curve and
// hands its worms to the target when it lands.
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/GameEvent.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class IShootTarget;
class IShootTargetProvider;
class MetaIsland;
class WormShooter;

struct ShootData {
  const engine::AnimationCurve* curve = nullptr;
  float scale = 1.0f;
  float rotateAngle = 0.0f;
  int hitCount = 1;
  bool spawnHitParticle = false;
};

struct MetaWormBulletConfig {
  float speed = 8.0f;
  float shootRadius = 0.1f;
  std::vector<std::shared_ptr<engine::Material>> materials;
};

class MetaWormBullet : public engine::Component {
 public:
  // Where a landed bullet waits for its next shot: kept active (switching objects on and off
  // costs the engine allocations) on a layer the island camera does not draw.
  static constexpr int kParkedLayer = 31;

  MetaWormBullet() = default;
  MetaWormBullet(const MetaWormBullet&) = delete;

  const MetaWormBulletConfig* config = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;

  void Shoot(IShootTarget* target, const ShootData& data, WormShooter* shooter);
  void Update() override;
  bool Flying() const { return target_ != nullptr; }
  bool Parked() const { return !target_; }
  // The flight's point at t (exposed for tests).
  glm::vec3 PointAt(float t) const;

 private:
  void Step(float dt);
  void Land();

  IShootTarget* target_ = nullptr;
  engine::Ref<WormShooter> shooter_;
  ShootData data_;
  glm::vec3 start_{0.0f}, aim_{0.0f}, up_{0.0f};
  float length_ = 0.0f, travelled_ = 0.0f, t_ = 0.0f;
};

class MetaBulletPool : public engine::Component {
 public:
  MetaBulletPool() = default;
  MetaBulletPool(const MetaBulletPool&) = delete;

  // Makes one bullet under `parent` (the template).
  std::function<MetaWormBullet*(engine::Transform* parent)> makeBullet;

  MetaWormBullet* Get();
  const std::vector<MetaWormBullet*>& Bullets() const { return bullets_; }

 private:
  std::vector<MetaWormBullet*> bullets_;
};

class WormShooter : public engine::Component {
 public:
  static constexpr const char* kReserveKey = "Worm_ShootCount";
  static constexpr int kReservePerVisit = 500;

  WormShooter() = default;
  WormShooter(const WormShooter&) = delete;

  // From the scene.
  float shootInterval = 0.07f;
  float maxShootDuration = 3.0f;
  float minCurveScale = 0.5f, maxCurveScale = 1.5f;
  float minCurveRot = -60.0f, maxCurveRot = 60.0f;
  engine::AnimationCurve shootCurve;
  engine::Transform* bulletSpawnPos = nullptr;
  MetaWormBulletConfig bulletConfig;
  int bulletCountPerParticle = 2;

  GameEvent<int> OnBulletReserveCountChanged;
  GameEvent<int> OnBulletCountChanged;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Worms carried by one bullet for a reserve of n.
  static int WormsPerBullet(int n, float maxShootDuration, float shootInterval);

  void SetWormBulletCount(int count);
  void OnFocusedOnIsland(MetaIsland* island);
  void SetShootTargetProvider(IShootTargetProvider* provider) { shootTargetProvider_ = provider; }
  void OnShootButtonDown() { isButtonDown_ = true; }
  void OnShootButtonUp();
  void Shoot(IShootTarget* target);
  void BulletHit(int hitCount);
  // One fire step with `dt` seconds (what LateUpdate runs with the frame time).
  void FireStep(float dt);

  int BulletReserveCount() const { return reserve_; }
  int BulletCount() const { return bulletCount_; }
  int TotalBulletCount() const { return totalBulletCount_; }
  int HitCountPerBullet() const { return hitCountPerBullet_; }
  bool IsButtonDown() const { return isButtonDown_; }

  static void Log(const std::string& message);

 private:
  void SetReserve(int value);

  MetaBulletPool* bulletPool_ = nullptr;
  IShootTargetProvider* shootTargetProvider_ = nullptr;
  int reserve_ = 0, bulletCount_ = 0, totalBulletCount_ = 0;
  int hitCountPerBullet_ = 1;
  int bulletParticleCounter_ = 0;
  float shootTimer_ = 0.0f;
  bool isButtonDown_ = false;
  engine::Subscription focusSub_;
};

}  // namespace game
