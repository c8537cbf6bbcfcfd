#include "game/puzzle/LevelObjectBuilder.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/WormAssets.h"
#include "game/puzzle/WormForceColorSetter.h"

namespace game {

LevelData* BuildLevelObject(const LevelFile& file, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(file.name, parent);
  root->SetActive(false);
  auto* data = root->AddComponent<LevelData>();
  data->maxMoveCount = file.maxMoveCount;
  data->misclickCount = file.misclickCount;
  data->settings = file.settings;
  data->isHardLevel = file.isHardLevel;
  data->isChallengeLevel = file.isChallengeLevel;

  engine::GameObject* container =
      engine::GameObject::Create("PositionsContainer", &root->transform());
  for (size_t i = 0; i < file.worms.size(); ++i) {
    const LevelFileWorm& worm = file.worms[i];
    engine::GameObject* path =
        engine::GameObject::Create("Path_" + std::to_string(i), &container->transform());
    if (worm.forceColor)
      path->AddComponent<WormForceColorSetter>(
          WormAssets::Shared().ForceMaterial(*worm.forceColor));
    for (size_t k = 0; k < worm.points.size(); ++k) {
      engine::GameObject* point =
          engine::GameObject::Create("Point_" + std::to_string(k), &path->transform());
      point->transform().SetLocalPosition(worm.points[k]);
      if (k == 0) point->transform().SetLocalRotation(engine::LookRotation(worm.forward, worm.up));
    }
  }
  data->SetPositionsContainer(&container->transform());
  return data;
}

}  // namespace game
