#pragma once
// The island scene's pooled bursts: where a worm bullet lands and over a freshly painted prop.
// A burst that has finished waits in its kind's pool for the next one.
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Singleton.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class MetaParticleProvider : public Singleton<MetaParticleProvider> {
 public:
  enum class ParticleType { OnWormBulletHit = 0, OnPaintableObjectPainted = 1 };
  using Maker = std::function<engine::ParticleSystem*(engine::Transform* container)>;

  // One maker per kind; a second for the same kind is refused with an error.
  bool AddTemplate(ParticleType type, Maker maker);
  // Nothing when no template has the kind.
  void SpawnParticle(ParticleType type, glm::vec3 position);
  void LateUpdate() override;

  int PlayingCount() const { return static_cast<int>(playing_.size()); }
  int PooledCount(ParticleType type) const;

 private:
  struct Pool {
    Maker maker;
    std::vector<engine::ParticleSystem*> idle;
  };
  std::map<ParticleType, Pool> pools_;
  std::vector<std::pair<ParticleType, engine::ParticleSystem*>> playing_;
};

}  // namespace game
