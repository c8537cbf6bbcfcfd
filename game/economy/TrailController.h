#pragma once
// Puts a particle trail behind every worm the player has tapped in the
// current level, using the equipped trail item ("trail_skin", compared
// without letter case; the item named "default" means no trail). Trail
// objects are pooled: a disabled worm's or a finished level's trail goes back
// to the queue, and an object is made only when the queue is empty. The pool
// is filled at level load, so taps during play make none while it lasts.
// Objects are destroyed only when another trail is equipped.
//
// Its event-hub listeners end with it.
#include <deque>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CosmeticTabFile.h"
#include "game/core/Singleton.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Level;
class ParticleSkinItem;
class Worm;

class WormTrail {
 public:
  WormTrail(Worm* worm, engine::ParticleSystem* particle);

  engine::ParticleSystem* Particle() const;
  Worm* GetWorm() const;
  bool IsEmitting() const { return isEmitting_; }

  void ToggleParticle(bool isOn);
  void Disable() { ToggleParticle(false); }
  // Emission off, then to the worm's tail.
  void UpdatePosition();
  // Emits while the worm moves, not while it stands; follows its tail.
  void Tick();
  void SetWorm(Worm* worm);
  void SetTrail(engine::ParticleSystem* particle);

 private:
  engine::Ref<engine::ParticleSystem> particleSystem_;
  engine::Ref<Worm> worm_;
  bool isEmitting_ = false;
};

class TrailController : public Singleton<TrailController> {
 public:
  static constexpr std::string_view SKIN_KEY = "trail_skin";

  // Every trail item, searched by name at start (the catalogue's trail tab
  // when the scene leaves it empty).
  std::vector<std::shared_ptr<ParticleSkinItem>> particleSkins;
  // Objects made ready at each level load while a trail is equipped.
  int warmPoolSize = 12;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void Initialize();
  void EquipItem(ParticleSkinItem* item);
  void OnLevelLoaded(Level* level);
  void OnWormClicked(Worm* worm);
  void OnWormDisabled(Worm* worm);
  void AddWorm(Worm* worm);
  void RemoveWorm(Worm* worm);
  engine::ParticleSystem* GetTrailInstance();
  void ReturnTrailInstance(engine::ParticleSystem* particle);

  bool IsNoTrail() const { return isNoTrail_; }
  // The equipped trail's name ("" with no trail).
  const std::string& CurrentSkinName() const { return currentName_; }
  const std::vector<WormTrail>& ActiveTrails() const { return activeTrails_; }
  size_t PoolSize() const { return particlePool_.size(); }
  // Trail objects made so far (for the pool's tests).
  int CreatedCount() const { return createdCount_; }

  // What EquipItem stores, for when no controller is there.
  static void StoreEquipped(const ParticleSkinItem& item);
  static bool IsDefaultName(const std::string& name);

 private:
  void DestroyPool();
  void WarmPool();
  engine::ParticleSystem* CreateTrailInstance();

  std::deque<engine::Ref<engine::ParticleSystem>> particlePool_;
  std::vector<WormTrail> activeTrails_;
  std::vector<engine::Ref<Worm>> activeWorms_;
  bool isNoTrail_ = true;
  // The equipped item, kept by value: the item data may be reloaded.
  std::string currentName_;
  TrailLook currentLook_;
  bool initialized_ = false;
  int createdCount_ = 0;
};

}  // namespace game
