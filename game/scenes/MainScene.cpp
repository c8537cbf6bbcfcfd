#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/CanvasController.h"
#include "game/frame/LevelLoadStateController.h"
#include "game/frame/MainGameLoop.h"
#include "game/frame/MainGameServices.h"

namespace game::scenes {

void BuildMainScene(engine::Scene& scene) {
  scene.CreateObject("MainGameServices")->AddComponent<MainGameServices>();

  engine::GameObject* loopObject = scene.CreateObject("MainGameLoop");
  auto* loop = loopObject->AddComponent<MainGameLoop>();
  // One object per controller, under the loop; their order is the lookup order.
  auto* levelLoad = engine::GameObject::Create("LevelLoadState", &loopObject->transform())
                        ->AddComponent<LevelLoadStateController>();
  loop->stateControllers = {levelLoad};

  // The screens' canvas; their panels go below it.
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::CanvasScaler>();
  canvas->AddComponent<CanvasController>();
}

}  // namespace game::scenes
