#include "game/scenes/CoreScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/economy/EconomyUIBuilder.h"
#include "game/scenes/SceneAssets.h"
#include "game/screens/SoundManager.h"
#include "game/ui/SharedUIBuilder.h"

namespace game::scenes {

void BuildCoreScene(engine::Scene& scene, const SceneAssets& assets) {
  // The registry first: the game manager registers in it when it is created.
  scene.CreateObject("GameServices")->AddComponent<GameServices>();
  scene.CreateObject("EventHub")->AddComponent<EventHub>();
  // Wallets, lives and the set of open panels live as long as the run.
  EconomyUIBuilder::BuildManagers();
  SharedUIBuilder::BuildPanelManager();
  // After the wallets: it follows the coin balance. Here, so the tune plays on
  // across scene switches.
  scene.CreateObject("SoundManager")->AddComponent<SoundManager>();

  engine::GameObject* canvasObject = scene.CreateObject("ScaleReferenceCanvas");
  canvasObject->AddComponent<engine::ui::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  canvasObject->AddComponent<engine::ui::CanvasScaler>();

  auto* manager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  manager->gameSettings = assets.gameSettings;
  manager->scaleReferenceCanvas = canvas;
}

}  // namespace game::scenes
