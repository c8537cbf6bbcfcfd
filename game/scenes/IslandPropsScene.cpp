/*
 * Builds a try-out scene from recipes written in code: a full island with a ring of props, a
 * placeholder island far to the side, a figure to walk with its camera, and a button back to the
 * meta scene. BuildIslandPropsScene fills both recipes first, hands them to IslandBuilder in one
 * call, then adds the floor, walker and canvas around the result. A small helper component unlocks
 * and revives what was built, one frame after it starts. DevScenesEnabled only reads the switch;
 * the builder does not consult it, so gating is up to the caller.
 */
#include "game/scenes/IslandPropsScene.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/meta/islands/IslandBuilder.h"
#include "game/meta/islands/IslandExtras.h"
#include "game/meta/islands/IslandProps.h"
#include "game/meta/islands/IslandRecipe.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {
namespace {

class ShowPropsAlive : public engine::Component {
 public:
  void Start() override {
    // The searches run inside the postponed callback, so they cover the islands and revivable
    // objects that exist one frame later, not just those present at Start.
    AfterFrames(1, [] {
      for (MetaIsland* m : engine::FindObjectsOfType<MetaIsland>()) m->SetLockState(false);
      for (RevivableObject* r : engine::FindObjectsOfType<RevivableObject>()) r->Revive(true);
    });
  }
};

}  // namespace

// Needs exactly "1": unset, empty, "true" and "01" all read as false. The null test must come
// first, since strcmp may not be given a null pointer.
bool DevScenesEnabled() {
  const char* v = std::getenv("WORMGAME_DEV_SCENES");
  return v && std::strcmp(v, "1") == 0;
}

void BuildIslandPropsScene(engine::Scene& scene) {
  // One small island whose region is full, so every prop comes up alive.
  IslandRecipe island;
  island.name = "PropsIsland";
  island.title = "Props";
  island.seed = 77;
  island.radius = 7.0f;
  TargetRecipe region;
  region.region = RegionRecipe{};
  region.region->name = "PropsIsland_Ground";
  region.region->target = 1;
  // The full turn from 0 to 360 degrees, with an outer radius equal to the island's 7, covers the
  // whole disc; change the two radii together.
  region.region->fromDeg = 0.0f;
  region.region->toDeg = 360.0f;
  region.region->outer = 7.0f;
  island.targets.push_back(region);
  TargetRecipe house;
  house.paintable =
      PaintableRecipe{"PropsIsland_House", PaintableKind::House, 1, {3.0f, 3.0f}, 0, 1};
  island.targets.push_back(house);
  const IslandPropKind kinds[] = {IslandPropKind::Tree,     IslandPropKind::Lantern,
                                  IslandPropKind::Corn,     IslandPropKind::Flowers,
                                  IslandPropKind::StoneDog, IslandPropKind::StoneGirl,
                                  IslandPropKind::Farmer};
  int i = 0;
  for (IslandPropKind k : kinds) {
    PropRecipe p;
    p.kind = k;
    p.name = std::string("Props_") + IslandPropKindName(k);
    // Steps of 0.9 radians on a circle of radius 3.5: the first prop lands at (3.5, 0), the second
    // near (2.18, 2.74), the seventh at 5.4 radians. That leaves about 0.88 back to the first, so
    // the ring is nearly even; an eighth kind would land almost on the first.
    const float a = 0.9f * static_cast<float>(i++);
    p.at = {3.5f * std::cos(a), 3.5f * std::sin(a)};
    // Ties the prop to its region by name, so this has to stay the same text as the region's own
    // name.
    p.region = region.region->name;
    p.count = 6;
    island.props.push_back(p);
  }
  IslandRecipe placeholder;
  placeholder.name = "PropsIsland_Soon";
  placeholder.placeholder = true;
  placeholder.position = {40.0f, 0.0f};
  IslandBuildOptions options;
  options.withChain = false;
  IslandBuilder::Build({{island, placeholder}}, nullptr, options);
  // Everything alive and unlocked for the visit, without saving a thing.
  scene.CreateObject("ReviveAll")->AddComponent<ShowPropsAlive>();

  // A box 1 high centred at y -0.5 puts its top at y 0. Its 16 units reach 8 from the centre, one
  // past the island's radius.
  engine::GameObject* floor = scene.CreateObject("Floor");
  floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor->AddComponent<engine::BoxCollider>()->size = {16.0f, 1.0f, 16.0f};

  engine::GameObject* walker = scene.CreateObject("Walker");
  walker->transform().SetPosition({0.0f, 1.2f, -2.0f});
  walker->AddComponent<engine::CharacterController>();
  walker->AddComponent<MoveController>();
  engine::GameObject* body = engine::GameObject::Create("Body", &walker->transform());
  body->AddComponent<engine::MeshFilter>()->SetMesh(engine::MakeSphereMesh(0.4f, 12, 8));
  body->AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Walker"));

  // As a child of the walker the camera follows it without any code of its own.
  engine::GameObject* cam = engine::GameObject::Create("Camera", &walker->transform());
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition({0.0f, 4.0f, -7.0f});
  cam->transform().SetLocalRotation(engine::Euler(25.0f, 0.0f, 0.0f));
  cam->AddComponent<engine::Camera>()->fieldOfView = 60.0f;

  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::CanvasScaler>();
  engine::ui::Button* back = UIStyle::Button("BackButton", engine::ui::RectTransform::Of(*canvas),
                                             {220.0f, 100.0f}, "Back", UIStyle::kGo);
  UIStyle::Place(engine::ui::RectTransform::Of(back->gameObject()), {0.0f, 1.0f}, {140.0f, -80.0f});
  // The manager is looked up at the click, not captured; without one the button does nothing.
  back->onClick.AddListener([] {
    if (GameManager* gm = GameManager::Instance()) gm->LoadMetaScene();
  });
}

}  // namespace game::scenes
