#include "game/puzzle/LevelData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/Level.h"

namespace game {

LevelData::LevelData(const LevelData& o)
    : Component(o),
      maxMoveCount(o.maxMoveCount),
      misclickCount(o.misclickCount),
      wormCount(o.wormCount),
      settings(o.settings),
      positionsContainer(o.positionsContainer),
      isHardLevel(o.isHardLevel),
      isChallengeLevel(o.isChallengeLevel) {}

LevelData::~LevelData() = default;

engine::Transform* LevelData::PositionsContainer() const {
  engine::GameObject* g = positionsContainer.get();
  return g ? &g->transform() : nullptr;
}

int LevelData::CountWorms() const {
  const engine::Transform* c = PositionsContainer();
  if (!c) return 0;
  int count = 0;
  for (const engine::Transform* path : c->children())
    if (path->childCount() >= 2) ++count;
  return count;
}

void LevelData::SetPositionsContainer(engine::Transform* container) {
  positionsContainer = container ? &container->gameObject() : nullptr;
  wormCount = CountWorms();
}

void LevelData::Start() {
  // A level object placed in a scene to try it out plays itself.
  if (ownLevel_) return;
  ownLevel_ = std::make_shared<Level>(this, nullptr);
  ownLevel_->Load();
}

void LevelData::OnCloned(const engine::CloneMap& map) {
  map.Remap(positionsContainer);
}

}  // namespace game
