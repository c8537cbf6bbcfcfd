#include "game/scenes/MetaIslandsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/MetaServices.h"

namespace game::scenes {

void BuildMetaIslandsScene(engine::Scene& scene) {
  scene.CreateObject("MetaServices")->AddComponent<MetaServices>();
}

}  // namespace game::scenes
