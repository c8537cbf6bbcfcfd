/*
 * Gives the scene manager a name, an index and a builder function for each scene; no scene is
 * built at this point.
 */
#include "game/scenes/RegisterScenes.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/scenes/CoreScene.h"
#include "game/scenes/IslandPropsScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MetaIslandsScene.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/StartScene.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes, const SceneAssets& assets) {
  using namespace game::scenes;
  scenes.Register(std::string(kStartScene), kStartSceneIndex, BuildStartScene);
  // This builder needs the assets besides the scene, so a lambda supplies them. It captures a
  // copy, because the reference may name a temporary, such as the default argument, that is gone
  // when the builder runs.
  scenes.Register(std::string(kCoreScene), kCoreSceneIndex,
                  [assets](engine::Scene& s) { BuildCoreScene(s, assets); });
  scenes.Register(std::string(kMainScene), kMainSceneIndex, BuildMainScene);
  scenes.Register(std::string(kMetaScene), kMetaSceneIndex, BuildMetaIslandsScene);
  scenes.Register(kIslandPropsScene, kIslandPropsSceneIndex, BuildIslandPropsScene);
}

}  // namespace game
