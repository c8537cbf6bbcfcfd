#include "game/scenes/MetaIslandsScene.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/IslandBuilder.h"
#include "game/meta/islands/IslandRecipe.h"
#include "game/meta/islands/MetaCameraController.h"
#include "game/meta/islands/MetaUI.h"
#include "game/meta/islands/WormShooter.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

engine::ui::RectTransform* BuildCanvas(engine::Scene& scene) {
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::CanvasScaler>();
  return RectTransform::Of(*canvas);
}

engine::Transform* BuildCamera(engine::Scene& scene) {
  engine::GameObject* rig = scene.CreateObject("Meta Camera");
  rig->SetTag("MainCamera");
  const glm::vec3 at{0.0f, 15.0f, -17.0f};
  rig->transform().SetPosition(at);
  rig->transform().SetRotation(engine::LookRotation(glm::normalize(-at)));
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->fieldOfView = 50.0f;
  camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1.0f};
  rig->AddComponent<MetaCameraController>()->camera = camera;
  return &rig->transform();
}

void BuildShooter(engine::Scene& scene, engine::Transform* camera) {
  engine::GameObject* obj = scene.CreateObject("WormShooter");
  auto* pool = obj->AddComponent<MetaBulletPool>();
  auto mesh = engine::MakeSphereMesh(0.18f, 10, 8);
  pool->makeBullet = [mesh](engine::Transform* parent) {
    engine::GameObject* b = engine::GameObject::Create("WormBullet", parent);
    b->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    auto* bullet = b->AddComponent<MetaWormBullet>();
    bullet->meshRenderer = b->AddComponent<engine::MeshRenderer>();
    return bullet;
  };
  auto* shooter = obj->AddComponent<WormShooter>();
  // Up and back down over the flight.
  shooter->shootCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.0f);
  shooter->shootCurve.AddKey(0.5f, 1.5f);
  engine::GameObject* spawn = engine::GameObject::Create("BulletSpawn", &obj->transform());
  shooter->bulletSpawnPos = &spawn->transform();
  // The spawn point rides with the camera: bullets leave from below the view.
  spawn->transform().SetParent(camera, false);
  spawn->transform().SetLocalPosition({0.0f, -3.0f, 4.0f});
}

// A chain that cannot be read: the message and the way back to play, nothing else.
void BuildRecipeError(RectTransform* canvas) {
  engine::ui::Text* text = UIStyle::BoldText("IslandsError", canvas, {900.0f, 300.0f},
                                             "The islands could not be loaded.", 48.0f);
  UIStyle::Place(RectTransform::Of(text->gameObject()), {0.5f, 0.5f}, {0.0f, 120.0f});
  engine::ui::Button* play =
      UIStyle::Button("PlayButton", canvas, {440.0f, 150.0f}, "Play", UIStyle::kGo);
  UIStyle::Place(RectTransform::Of(play->gameObject()), {0.5f, 0.0f}, {0.0f, 330.0f});
  play->onClick.AddListener([] {
    if (GameManager* gm = GameManager::Instance()) gm->LoadMainScene();
  });
}

}  // namespace

void BuildMetaIslandsScene(engine::Scene& scene) {
  scene.CreateObject("MetaServices")->AddComponent<MetaServices>();
  RectTransform* canvas = BuildCanvas(scene);
  const IslandChainLoad load = IslandRecipes::LoadDefault();
  if (!load.chain) {
    engine::log::Error("META_ISLAND::: {}", load.error);
    BuildRecipeError(canvas);
    return;
  }
  engine::Transform* camera = BuildCamera(scene);
  IslandBuilder::Build(*load.chain, nullptr);
  BuildShooter(scene, camera);
  MetaUI::Build(canvas);
}

}  // namespace game::scenes
