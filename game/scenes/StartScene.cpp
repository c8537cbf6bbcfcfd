/*
 * Fills the first scene: the loading screen is built first, then one object is created to carry
 * the Initializer.
 */
#include "game/scenes/StartScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scenes/Initializer.h"
#include "game/scenes/LoadingScreen.h"

namespace game::scenes {

void BuildStartScene(engine::Scene& scene) {
  LoadingScreen::Build(scene);
  scene.CreateObject("Initializer")->AddComponent<Initializer>();
}

}  // namespace game::scenes
