/*
 * Lends out particle systems by kind: SpawnParticle takes an idle one or has the kind's maker
 * build one, and LateUpdate returns those that have finished. The kind travels with each system in
 * playing_, so it goes back to the pool it came from.
 */
#include "game/meta/islands/MetaParticleProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

bool MetaParticleProvider::AddTemplate(ParticleType type, Maker maker) {
  if (pools_.count(type)) {
    engine::log::Error("MetaParticleProvider: a second template for particle type {}",
                       static_cast<int>(type));
    return false;
  }
  pools_[type].maker = std::move(maker);
  return true;
}

int MetaParticleProvider::PooledCount(ParticleType type) const {
  auto it = pools_.find(type);
  return it == pools_.end() ? 0 : static_cast<int>(it->second.idle.size());
}

void MetaParticleProvider::SpawnParticle(ParticleType type, glm::vec3 position) {
  auto it = pools_.find(type);
  if (it == pools_.end() || !it->second.maker) return;
  Pool& pool = it->second;
  engine::ParticleSystem* p = nullptr;
  if (!pool.idle.empty()) {
    p = pool.idle.back();
    pool.idle.pop_back();
  } else {
    // Only an empty pool builds, with no upper limit; a null from the maker drops the burst.
    p = pool.maker(&transform());
    if (!p) return;
  }
  p->transform().SetPosition(position);
  p->Play();
  playing_.emplace_back(type, p);
}

void MetaParticleProvider::LateUpdate() {
  // Runs backwards, so erasing entry i leaves the indices still to visit unchanged.
  for (size_t i = playing_.size(); i-- > 0;) {
    auto [type, p] = playing_[i];
    if (p->IsAlive()) continue;
    pools_[type].idle.push_back(p);
    playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace game
