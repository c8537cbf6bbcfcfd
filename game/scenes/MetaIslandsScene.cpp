/*
 * Assembles the islands scene in code. The builder at the end loads the island chain first; if
 * that fails, the scene holds just the services, the canvas and an error message with a Play
 * button. Otherwise the recipe feeds the islands and the sea, the camera's transform feeds the
 * worm shooter, and the canvas's rect feeds the UI. Bullets, boats, fish and particle bursts are
 * not created here: pools, spawners and the particle provider receive factories, which capture
 * meshes and materials by value because they can run after the builders have returned.
 */
#include "game/scenes/MetaIslandsScene.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/IslandBuilder.h"
#include "game/meta/islands/IslandGrid.h"
#include "game/meta/islands/IslandMeshes.h"
#include "game/meta/islands/IslandRecipe.h"
#include "game/meta/islands/MetaCameraController.h"
#include "game/meta/islands/MetaParticleProvider.h"
#include "game/meta/islands/MetaUI.h"
#include "game/meta/islands/WaterUsers.h"
#include "game/meta/islands/WormShooter.h"
#include "game/scenes/IslandPropsScene.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// Returns the rect under which either the normal UI or the load error is built, so it has to exist
// before the chain is known to be readable.
engine::ui::RectTransform* BuildCanvas(engine::Scene& scene) {
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::CanvasScaler>();
  return RectTransform::Of(*canvas);
}

// Returns the rig's transform rather than the camera component, because BuildShooter hangs the
// bullet spawn point on it.
engine::Transform* BuildCamera(engine::Scene& scene) {
  engine::GameObject* rig = scene.CreateObject("Meta Camera");
  rig->SetTag("MainCamera");
  const glm::vec3 at{0.0f, 15.0f, -17.0f};
  rig->transform().SetPosition(at);
  // The direction from the rig to the world origin is the negated position, so changing the
  // position keeps the origin in view. With y 15 and z -17 the rig stands about 22.7 units away
  // and looks down at roughly 41 degrees.
  rig->transform().SetRotation(engine::LookRotation(glm::normalize(-at)));
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->fieldOfView = 50.0f;
  // Clears the one bit of the parked layer and leaves the other layers as they were, so objects on
  // that layer are not drawn by this camera.
  camera->cullingMask &= ~(1u << MetaWormBullet::kParkedLayer);
  camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1.0f};
  rig->AddComponent<MetaCameraController>()->camera = camera;
  return &rig->transform();
}

void BuildShooter(engine::Scene& scene, engine::Transform* camera) {
  engine::GameObject* obj = scene.CreateObject("WormShooter");
  auto* pool = obj->AddComponent<MetaBulletPool>();
  auto mesh = engine::MakeSphereMesh(0.18f, 10, 8);
  // The bullets share one sphere mesh. Each gets its own renderer, which is handed to the bullet
  // without a material; the colours are in the shooter's bulletConfig below.
  pool->makeBullet = [mesh](engine::Transform* parent) {
    engine::GameObject* b = engine::GameObject::Create("WormBullet", parent);
    b->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    auto* bullet = b->AddComponent<MetaWormBullet>();
    bullet->meshRenderer = b->AddComponent<engine::MeshRenderer>();
    return bullet;
  };
  auto* shooter = obj->AddComponent<WormShooter>();
  // The camera sits some 20 units off: fast enough that the first worms land within a second.
  shooter->bulletConfig.speed = 18.0f;
  shooter->bulletConfig.shootRadius = 0.6f;
  for (glm::vec4 c : {glm::vec4(0.95f, 0.35f, 0.35f, 1.0f), glm::vec4(0.35f, 0.75f, 0.95f, 1.0f),
                      glm::vec4(0.98f, 0.82f, 0.25f, 1.0f), glm::vec4(0.55f, 0.85f, 0.35f, 1.0f)}) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "WormBullet");
    m->SetColor(c);
    shooter->bulletConfig.materials.push_back(std::move(m));
  }
  // Up and back down over the flight.
  shooter->shootCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.0f);
  // Both end keys have the value 0, so without this middle key the curve would stay flat. It now
  // rises to 1.5 halfway and returns to 0.
  shooter->shootCurve.AddKey(0.5f, 1.5f);
  engine::GameObject* spawn = engine::GameObject::Create("BulletSpawn", &obj->transform());
  shooter->bulletSpawnPos = &spawn->transform();
  // The spawn point rides with the camera: bullets leave from below the view.
  spawn->transform().SetParent(camera, false);
  // Measured in the camera's own axes, since the spawn point is already its child: 3 units below
  // it and 4 along its z axis.
  spawn->transform().SetLocalPosition({0.0f, -3.0f, 4.0f});
}

// The sea under the chain with foam at the shores, the sky round it, and what crosses the sea.
void BuildSeaAndSky(engine::Scene& scene, const IslandChainRecipe& chain) {
  // The mean of the island positions on the ground plane, where a recipe's 2D y becomes world z:
  // islands at (0, 0) and (10, 4) give (5, 0, 2). The chain must hold at least one island, because
  // the sum is divided by the count and front() is read further down.
  glm::vec3 centre(0.0f);
  for (const IslandRecipe& i : chain.islands) centre += glm::vec3(i.position.x, 0.0f, i.position.y);
  centre /= static_cast<float>(chain.islands.size());

  engine::GameObject* sea = scene.CreateObject("Sea");
  sea->transform().SetPosition(centre + glm::vec3(0.0f, -0.1f, 0.0f));
  sea->AddComponent<engine::MeshFilter>()->SetMesh(IslandMeshes::Sea(160.0f));
  auto water = std::make_shared<engine::Material>(engine::ShaderKind::Water, "Sea");
  water->SetColor("_ShallowColor", {0.38f, 0.80f, 0.86f, 0.75f});
  water->SetColor("_DeepColor", {0.10f, 0.36f, 0.62f, 0.95f});
  water->SetFloat("_DepthDistance", 1.6f);
  water->SetColor("_FoamColor", {1.0f, 1.0f, 1.0f, 0.9f});
  water->SetFloat("_FoamDistance", 0.25f);
  sea->AddComponent<engine::MeshRenderer>(water);

  engine::GameObject* sky = scene.CreateObject("Sky");
  sky->transform().SetPosition(centre);
  sky->AddComponent<engine::MeshFilter>()->SetMesh(IslandMeshes::Sky(220.0f));
  sky->AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "Sky"));

  auto lit = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "WaterUsers");
  // The order is a contract with makeUser below, which uses the kind as the index: 0 and 1 are
  // boats, 2 and 3 are fish.
  std::shared_ptr<engine::Mesh> meshes[4] = {IslandMeshes::Boat(0), IslandMeshes::Boat(1),
                                             IslandMeshes::Fish(0), IslandMeshes::Fish(1)};
  engine::GameObject* spawnerObj = scene.CreateObject("WaterUserSpawner");
  auto* spawner = spawnerObj->AddComponent<WaterUserSpawner>();
  spawner->center = glm::vec3(0.0f, -0.05f, -7.0f);
  spawner->makeUser = [meshes, lit](int kind, engine::Transform* parent) {
    engine::GameObject* u = engine::GameObject::Create(kind < 2 ? "Boat" : "Fish", parent);
    // A kind outside 0 to 3 falls back to the nearest mesh: -1 gives the first boat and 5 the
    // second fish, which agrees with the name chosen above.
    u->AddComponent<engine::MeshFilter>()->SetMesh(meshes[std::clamp(kind, 0, 3)]);
    u->AddComponent<engine::MeshRenderer>(lit);
    return u;
  };
  // The crossings follow the camera's island.
  spawnerObj->AddComponent<FollowCameraPivot>();

  engine::GameObject* ferry = scene.CreateObject("Ferry");
  auto* pool = ferry->AddComponent<MetaBoatPool>();
  engine::GameObject* a = engine::GameObject::Create("PointA", &ferry->transform());
  engine::GameObject* b = engine::GameObject::Create("PointB", &ferry->transform());
  const IslandRecipe& first = chain.islands.front();
  // The index is capped for a chain of one island: min(1, 0) is 0, so both ends of the ferry line
  // then belong to that island.
  const IslandRecipe& second = chain.islands[std::min<size_t>(1, chain.islands.size() - 1)];
  // The ends lie 8 units from the island centres towards lower z, and 3 units inwards along x when
  // the second island has the greater x. Islands at x 0 and 20 put them at 3 and 17. The height of
  // -0.05 is just above the sea object's -0.1.
  a->transform().SetPosition({first.position.x + 3.0f, -0.05f, first.position.y - 8.0f});
  b->transform().SetPosition({second.position.x - 3.0f, -0.05f, second.position.y - 8.0f});
  pool->pointA = &a->transform();
  pool->pointB = &b->transform();
  auto sail = meshes[0];
  // Returns the movement component, not the object. The route is not set here; the pool holds its
  // two end points.
  pool->makeBoat = [sail, lit](engine::Transform* parent) {
    engine::GameObject* boat = engine::GameObject::Create("FerryBoat", parent);
    boat->AddComponent<engine::MeshFilter>()->SetMesh(sail);
    boat->AddComponent<engine::MeshRenderer>(lit);
    auto* move = boat->AddComponent<BoatMovement>();
    move->speed = 2.0f;
    return move;
  };

  // Now and then a sailing boat appears on the far sea line and sails off to the right. The
  // spawner's heading is a roll of 90 degrees about the boat's length, so the model inside the
  // boat is rolled back and floats upright.
  engine::GameObject* edge = scene.CreateObject("BoatSpawner");
  auto* boats = edge->AddComponent<ObjectPool>();
  boats->poolSize = 3;
  auto other = meshes[1];
  boats->prefab = [other, lit](engine::Transform* parent) {
    engine::GameObject* boat = engine::GameObject::Create("EdgeBoat", parent);
    boat->transform().SetRotation(engine::Euler(0.0f, 90.0f, 90.0f));
    engine::GameObject* model = engine::GameObject::Create("Model", &boat->transform());
    // Cancels the parent's roll of 90 degrees, so the model keeps just the quarter turn about the
    // vertical. Change the two rolls together, or the boat lies on its side.
    model->transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, -90.0f));
    model->transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    model->AddComponent<engine::MeshFilter>()->SetMesh(other);
    model->AddComponent<engine::MeshRenderer>(lit);
    boat->AddComponent<BoatMovement1>();
    return boat;
  };
  auto* spawnerEdge = edge->AddComponent<BoatSpawner>();
  spawnerEdge->spawnInterval = 9.0f;
  spawnerEdge->boatSpeed = 1.5f;
}

// The landing puffs and the painted burst.
void BuildParticles(engine::Scene& scene) {
  auto* provider = scene.CreateObject("MetaParticleProvider")->AddComponent<MetaParticleProvider>();
  // A function that makes factories: the outer call fixes colours, count, speed and size, and the
  // inner one builds a new particle system under the container it is given.
  auto burst = [](glm::vec4 a, glm::vec4 b, int count, float speed, float size) {
    return [a, b, count, speed, size](engine::Transform* container) {
      auto* p =
          engine::GameObject::Create("Burst", container)->AddComponent<engine::ParticleSystem>();
      p->looping = false;
      p->playOnAwake = false;
      p->duration = 0.6f;
      p->rateOverTime = 0.0f;
      // With the rate at 0 and looping off, this burst at time 0 is the sole source of particles.
      p->bursts.push_back({0.0f, count});
      // Particles may live up to 0.9, beyond the system's duration of 0.6, so the duration alone
      // does not tell when the last one is gone.
      p->startLifetime = {0.5f, 0.9f};
      // The given speed and size are upper limits: speed 2.5 yields 1.25 to 2.5, and size 0.25
      // yields 0.15 to 0.25.
      p->startSpeed = {speed * 0.5f, speed};
      p->startSize = {size * 0.6f, size};
      p->startColorA = a;
      p->startColorB = b;
      p->gravityModifier = 0.4f;
      p->shape = engine::ParticleShape::Sphere;
      // Particles already emitted stay where they are in the world if the container moves.
      p->simulationSpace = engine::ParticleSimulationSpace::World;
      p->colorOverLifetime = true;
      return p;
    };
  };
  provider->AddTemplate(MetaParticleProvider::ParticleType::OnWormBulletHit,
                        burst({1.0f, 0.9f, 0.5f, 1.0f}, {0.6f, 1.0f, 0.5f, 1.0f}, 8, 2.5f, 0.25f));
  provider->AddTemplate(MetaParticleProvider::ParticleType::OnPaintableObjectPainted,
                        burst({1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.5f, 0.8f, 1.0f}, 30, 4.0f, 0.4f));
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
    // Looked up at the time of the click; without a GameManager the button does nothing.
    if (GameManager* gm = GameManager::Instance()) gm->LoadMainScene();
  });
}

}  // namespace

void BuildMetaIslandsScene(engine::Scene& scene) {
  // Created before the recipe is loaded, so the services are present on the error screen too.
  scene.CreateObject("MetaServices")->AddComponent<MetaServices>();
  RectTransform* canvas = BuildCanvas(scene);
  // Kept in a local for the whole build, because the builders below take the chain by reference.
  const IslandChainLoad load = IslandRecipes::LoadDefault();
  if (!load.chain) {
    engine::log::Error("META_ISLAND::: {}", load.error);
    BuildRecipeError(canvas);
    return;
  }
  // Must come before BuildShooter, which parents the spawn point to this transform.
  engine::Transform* camera = BuildCamera(scene);
  IslandBuilder::Build(*load.chain, nullptr);
  BuildShooter(scene, camera);
  BuildSeaAndSky(scene, *load.chain);
  BuildParticles(scene);
  MetaUI::Build(canvas);
  // Stays empty unless developer scenes are enabled. The cheat menu is built either way, so it has
  // to test the function before calling it.
  std::function<void()> openProps;
  if (DevScenesEnabled())
    openProps = [] {
      if (GameManager* gm = GameManager::Instance()) gm->LoadScene(kIslandPropsScene);
    };
  MetaCheatMenu::Build(canvas, std::move(openProps));
}

}  // namespace game::scenes
