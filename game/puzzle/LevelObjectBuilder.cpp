/*
 * Turns a parsed level file into a tree of game objects. The settings go onto the root's data
 * component first, then the path objects are made and their container is handed to that component
 * last, so the caller gets back a complete but sleeping level.
 */
#include "game/puzzle/LevelObjectBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/WormAssets.h"
#include "game/puzzle/WormForceColorSetter.h"

namespace game {

LevelData* BuildLevelObject(const LevelFile& file, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(file.name, parent);
  // Switched off before the component is added, since an active level object would start loading
  // with its fields still unset.
  root->SetActive(false);
  auto* data = root->AddComponent<LevelData>();
  data->maxMoveCount = file.maxMoveCount;
  data->misclickCount = file.misclickCount;
  data->settings = file.settings;
  data->isHardLevel = file.isHardLevel;
  data->isChallengeLevel = file.isChallengeLevel;

  // A copy of its own, so the caller's file may change or go away afterwards.
  data->file = std::make_shared<const LevelFile>(file);

  // The level lays its worms from the file; a path container carries what a
  // worm takes from its path's object (its forced colour).
  engine::GameObject* container =
      engine::GameObject::Create("PositionsContainer", &root->transform());
  // A worm without a forced colour still gets its object, which keeps the numbering in step with
  // the file: three worms give Path_0 to Path_2.
  for (size_t i = 0; i < file.worms.size(); ++i) {
    const LevelFileWorm& worm = file.worms[i];
    engine::GameObject* path =
        engine::GameObject::Create("Path_" + std::to_string(i), &container->transform());
    if (worm.forceColor)
      path->AddComponent<WormForceColorSetter>(
          WormAssets::Shared().ForceMaterial(*worm.forceColor));
  }
  data->SetPositionsContainer(&container->transform());
  return data;
}

}  // namespace game
