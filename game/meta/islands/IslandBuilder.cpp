/*
 * Turns island recipes into live object trees. Build makes the root and one Looks, then
 * BuildIsland runs for each recipe: it walks the targets in order, makes a region or a paintable
 * for each, and calls BuildProp for the props that name the region. BuildProp plays no revival
 * itself; it binds the prop's component to the events of a RevivableObject on the same object.
 * Lock renderers, region brushes and the ground maps are gathered on the way and handed over only
 * at the end of BuildIsland, once the loops that fill or read them are done.
 */
#include "game/meta/islands/IslandBuilder.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/BlendShapeRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ClipPlayer.h"
#include "game/meta/islands/Grass.h"
#include "game/meta/islands/IslandGround.h"
#include "game/meta/islands/IslandGroundMaps.h"
#include "game/meta/islands/IslandMeshes.h"
#include "game/meta/islands/IslandNoise.h"
#include "game/meta/islands/IslandProps.h"
#include "game/meta/islands/LowPolyKit.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandRegion.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/PaintableObject.h"

namespace game {
namespace {

// Recipes give flat points, whose second number is depth here: (2, 3) becomes (2, 0, 3).
glm::vec3 Ground(glm::vec2 p) {
  return {p.x, 0.0f, p.y};
}

// A prop's operation bound to a revive event for the prop's life.
void Bind(GameEvent<>& event, engine::Component* owner, std::function<void()> fn) {
  // The callbacks hold bare component pointers, so the subscription is handed to the owner and
  // must not outlast it.
  owner->Own(event.AddListener(std::move(fn), 0, owner));
}

// The soil puff where a worm lands on a region: a few earthy specks thrown up and falling back.
engine::ParticleSystem* MakeSoilPuff(engine::Transform* parent) {
  auto* p = engine::GameObject::Create("WormHit", parent)->AddComponent<engine::ParticleSystem>();
  p->looping = false;
  p->playOnAwake = false;
  p->duration = 0.3f;
  // With no steady rate, the burst of 6 at time zero is all that is emitted; looping and
  // playOnAwake are off, so the puff waits for an explicit play.
  p->rateOverTime = 0.0f;
  p->bursts.push_back({0.0f, 6});
  p->startLifetime = {0.35f, 0.6f};
  p->startSpeed = {1.0f, 2.2f};
  p->startSize = {0.08f, 0.16f};
  p->startColorA = {0.55f, 0.42f, 0.28f, 1.0f};
  p->startColorB = {0.45f, 0.75f, 0.35f, 1.0f};
  p->gravityModifier = 0.6f;
  p->shapeAngle = 35.0f;
  // In world space, specks already thrown stay on their own path if the emitter is moved for the
  // next hit.
  p->simulationSpace = engine::ParticleSimulationSpace::World;
  p->colorOverLifetime = true;
  return p;
}

// Everything an island's models share; one set per build, so runs never share materials.
struct Looks {
  std::shared_ptr<engine::Material> lit =
      std::make_shared<engine::Material>(engine::ShaderKind::Lit, "IslandLit");
  std::shared_ptr<engine::Mesh> padlock;
  std::shared_ptr<engine::Mesh> lantern = IslandMeshes::Lantern();
  std::shared_ptr<engine::Mesh> stalk = IslandMeshes::CornStalk();
  std::shared_ptr<engine::Mesh> flower = IslandMeshes::Flower();
  std::shared_ptr<engine::Mesh> farmer = IslandMeshes::Farmer();
  std::shared_ptr<engine::Mesh> barBack, barFill;
  // The back is 0.04 wider and 0.04 taller than the fill, so it shows as a thin rim around it.
  // Change one size and the other has to follow.
  Looks() {
    LowPolyKit back("BarBack");
    back.Box({0.0f, -0.08f, 0.0f}, {1.04f, 0.16f, 0.03f}, {0.15f, 0.16f, 0.2f, 1.0f});
    barBack = back.Finish();
    LowPolyKit fillKit("BarFill");
    fillKit.Box({0.0f, -0.06f, 0.0f}, {1.0f, 0.12f, 0.03f}, {0.3f, 0.85f, 0.35f, 1.0f});
    barFill = fillKit.Finish();
    LowPolyKit kit("Padlock");
    kit.Box({0.0f, 0.0f, 0.0f}, {0.9f, 0.7f, 0.3f}, {0.96f, 0.76f, 0.2f, 1.0f});
    kit.Frustum({0.0f, 0.7f, 0.0f}, 0.32f, 0.24f, 0.4f, 6, {0.7f, 0.7f, 0.72f, 1.0f});
    padlock = kit.Finish();
  }
};

// Each model gets the same shared material, so a change to that material would show on all of
// them. The renderer is returned because callers reach the object and its transform through it,
// and collect it in renderer lists.
engine::MeshRenderer* Model(const char* name, engine::Transform* parent,
                            std::shared_ptr<engine::Mesh> mesh, const Looks& looks) {
  engine::GameObject* obj = engine::GameObject::Create(name, parent);
  obj->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
  return obj->AddComponent<engine::MeshRenderer>(looks.lit);
}

// Every kind follows one pattern: add its component, build the models through keep, then bind both
// onRevived and onInstantRevive. A new kind that binds just one of them would not react to the
// other. Flowers skip keep, because their renderers do not exist until the spawner makes them.
void BuildProp(const PropRecipe& p, const IslandRecipe& island, engine::Transform* regionObj,
               const IslandGroundMaps* maps, int regionIndex, const Looks& looks,
               std::vector<engine::MeshRenderer*>& lockRenderers) {
  engine::GameObject* root = engine::GameObject::Create(p.name, regionObj);
  root->transform().SetLocalPosition(Ground(p.at));
  auto* revive = root->AddComponent<RevivableObject>();
  // Only the length of the name enters the hash (five characters give 655), so renaming a prop to
  // another length changes its generated meshes, while a new name of the same length does not.
  const uint32_t seed = IslandNoise::Hash(island.seed, static_cast<uint32_t>(p.name.size() * 131));
  // Records the renderer for the island's lock look and passes it through, so a call can wrap the
  // line that creates the model.
  auto keep = [&](engine::MeshRenderer* r) {
    lockRenderers.push_back(r);
    return r;
  };
  switch (p.kind) {
    case IslandPropKind::Tree: {
      keep(Model("Trunk", &root->transform(), IslandMeshes::TreeTrunk(seed), looks));
      auto* tree = root->AddComponent<IslandTree>();
      engine::GameObject* leaves = engine::GameObject::Create("Leaves", &root->transform());
      tree->leavesContainer = &leaves->transform();
      for (int i = 0; i < p.count; ++i) {
        // Spaces the leaves evenly on a ring: a count of 4 gives 0, 90, 180 and 270 degrees, at
        // heights 1.25 and 1.37 in turn. Multiplying by the float first keeps the division from
        // being an integer one, and a count of zero never gets here.
        const float a = 6.2831853f * i / p.count;
        engine::MeshRenderer* leaf =
            keep(Model("Leaf", &leaves->transform(), IslandMeshes::LeafCluster(seed + i), looks));
        leaf->transform().SetLocalPosition(
            {0.28f * std::cos(a), 1.25f + 0.12f * (i % 2), 0.28f * std::sin(a)});
        // Hidden only after keep has recorded it, so the lock look also covers leaves that are not
        // showing yet.
        leaf->gameObject().SetActive(false);
      }
      Bind(revive->onRevived, tree, [tree] { tree->OnRevive(); });
      Bind(revive->onInstantRevive, tree, [tree] { tree->NoAnimationRevive(); });
      break;
    }
    case IslandPropKind::Lantern: {
      auto* lanterns = root->AddComponent<LanternMovement>();
      engine::GameObject* parent = engine::GameObject::Create("Lanterns", &root->transform());
      lanterns->activeParent = &parent->transform();
      for (int i = 0; i < p.count; ++i) {
        engine::MeshRenderer* l =
            keep(Model("Lantern", &parent->transform(), looks.lantern, looks));
        // A step of 2.4 radians, about 137.5 degrees, is close to the golden angle, so lanterns
        // spread out well for any count and adding one does not move the others.
        l->transform().SetLocalPosition(
            {0.5f * std::cos(2.4f * i), 0.05f, 0.5f * std::sin(2.4f * i)});
      }
      Bind(revive->onRevived, lanterns, [lanterns] { lanterns->ReviveObject(); });
      Bind(revive->onInstantRevive, lanterns, [lanterns] { lanterns->InstantReviveObject(); });
      break;
    }
    case IslandPropKind::Corn: {
      auto* field = root->AddComponent<IslandCornField>();
      for (int i = 0; i < p.count; ++i) {
        engine::GameObject* obj = engine::GameObject::Create("Corn", &root->transform());
        auto* grow = obj->AddComponent<engine::BlendShapeRenderer>(looks.stalk);
        grow->SetBlendShapeWeight(0, 100.0f);  // a sprout until its region revives it
        engine::MeshRenderer* s = keep(obj->AddComponent<engine::MeshRenderer>(looks.lit));
        // Rows of three, by integer division: stalk 4 is column 1, row 1 and lands at the centre,
        // and nine stalks fill a square. A tenth starts a new row at z = 0.6.
        s->transform().SetLocalPosition({0.3f * (i % 3) - 0.3f, 0.0f, 0.3f * (i / 3) - 0.3f});
        s->transform().SetLocalScale({1.0f, 0.65f, 1.0f});
        // The two lists run in parallel: the same index must mean the same stalk in both, so push
        // to both or neither.
        field->stalks.push_back(s);
        field->growShapes.push_back(grow);
      }
      Bind(revive->onRevived, field, [field] { field->Active(); });
      // Corn has no separate instant path; both events call Active.
      Bind(revive->onInstantRevive, field, [field] { field->Active(); });
      break;
    }
    case IslandPropKind::Flowers: {
      auto* spawner = root->AddComponent<FlowerSpawner>();
      spawner->count = p.count;
      // Taken once, at build time, and captured by value: the surface test below would not follow
      // an island moved later.
      const glm::vec3 centre = regionObj->position();
      spawner->surface = [maps, regionIndex, centre](glm::vec3 at) {
        // Turns the world point into an island-local one before asking the maps: with the centre
        // at x = 10, a point at x = 11 is looked up at 1. Without maps any point is accepted.
        return !maps || maps->RegionAt({at.x - centre.x, at.z - centre.z}) == regionIndex;
      };
      // Copies of the shared pointers, because looks is a local of Build and is gone when
      // makeFlower runs later; capturing it by reference would dangle.
      auto mesh = looks.flower;
      auto lit = looks.lit;
      spawner->makeFlower = [mesh, lit](engine::Transform* parent) {
        engine::GameObject* f = engine::GameObject::Create("Flower", parent);
        f->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        f->AddComponent<engine::MeshRenderer>(lit);
        return f;
      };
      Bind(revive->onRevived, spawner, [spawner] { spawner->Spawn(); });
      Bind(revive->onInstantRevive, spawner, [spawner] { spawner->Spawn(); });
      break;
    }
    case IslandPropKind::StoneDog:
    case IslandPropKind::StoneGirl: {
      auto* figure = root->AddComponent<StoneFigure>();
      engine::MeshRenderer* alive =
          keep(Model("Alive", &root->transform(),
                     IslandMeshes::StoneFigure(p.kind == IslandPropKind::StoneDog), looks));
      // The living model stays hidden while the crack pieces stand around it; the figure gets it
      // as aliveObj.
      alive->gameObject().SetActive(false);
      figure->aliveObj = &alive->gameObject();
      for (uint32_t i = 0; i < 10; ++i) {
        engine::MeshRenderer* piece =
            keep(Model("Crack", &root->transform(), IslandMeshes::CrackPiece(seed + i), looks));
        // Ten steps of 0.63 radians make about one full turn. Heights repeat after five pieces, so
        // pieces i and i + 5 sit opposite each other at the same height.
        const float a = 0.63f * static_cast<float>(i);
        piece->transform().SetLocalPosition(
            {0.18f * std::cos(a), 0.1f * static_cast<float>(i % 5), 0.18f * std::sin(a)});
        figure->crackPieces.push_back(&piece->transform());
      }
      if (p.kind == IslandPropKind::StoneDog) {
        // Out of the stone, the dog runs laps round where it stood.
        auto* dog = root->AddComponent<IslandDog>();
        dog->RunnerModel = &alive->transform();
        std::vector<engine::SplinePoint> loop;
        // Nine points for eight places: k % 8 makes the last one use angle 0 again, so the loop
        // closes on exactly the first point, without rounding error.
        for (int k = 0; k <= 8; ++k) {
          const float a = 6.2831853f * static_cast<float>(k % 8) / 8.0f;
          engine::SplinePoint point;
          point.position = {0.9f * std::cos(a), 0.0f, 0.9f * std::sin(a)};
          loop.push_back(point);
        }
        dog->path = std::make_shared<engine::Spline>(std::move(loop));
        // One listener does both calls, which fixes their order: the figure first, then the dog.
        // The figure owns it although the dog is captured too; both components sit on the same
        // root.
        Bind(revive->onRevived, figure, [figure, dog] {
          figure->Alive();
          dog->OnReviveDog2();
        });
        Bind(revive->onInstantRevive, figure, [figure, dog] {
          figure->NoAnimation();
          dog->OnReviveNoAnimation();
        });
        break;
      }
      // Out of the stone, the girl turns to look about.
      engine::AnimationClip look;
      look.name = "LookAbout";
      engine::AnimationTrack turn;
      turn.property = "localEulerAngles.y";
      // Starts and ends at 0 degrees, so the girl faces her first direction again after 1.7
      // seconds.
      for (const auto& [t, deg] :
           {std::pair{0.0f, 0.0f}, {0.5f, 35.0f}, {1.2f, -35.0f}, {1.7f, 0.0f}})
        turn.curve.AddKey(t, deg);
      look.tracks.push_back(std::move(turn));
      alive->gameObject().AddComponent<engine::ClipPlayer>()->AddClip(std::move(look));
      figure->animator = alive->gameObject().AddComponent<engine::Animator>();
      // The names must agree: the trigger "Alive" here with triggerName below, and "LookAbout"
      // with the clip's name above.
      figure->animator->AddTrigger("Alive", "LookAbout");
      figure->triggerName = "Alive";
      Bind(revive->onRevived, figure, [figure] { figure->Alive(); });
      Bind(revive->onInstantRevive, figure, [figure] { figure->NoAnimation(); });
      break;
    }
    case IslandPropKind::Farmer: {
      auto* farmer = root->AddComponent<IslandFarmer>();
      farmer->farmer = &keep(Model("Farmer", &root->transform(), looks.farmer, looks))->transform();
      Bind(revive->onRevived, farmer, [farmer] { farmer->FarmerHere(); });
      Bind(revive->onInstantRevive, farmer, [farmer] { farmer->FarmerHere(); });
      break;
    }
  }
}

void BuildIsland(const IslandRecipe& recipe, engine::Transform* parent,
                 const IslandBuildOptions& options, const Looks& looks) {
  engine::GameObject* root = engine::GameObject::Create(recipe.name, parent);
  root->transform().SetLocalPosition(Ground(recipe.position));
  auto* island = root->AddComponent<MetaIsland>();
  island->islandName = recipe.title;
  island->isPlaceholderIsland = recipe.placeholder;
  std::vector<engine::MeshRenderer*> lockRenderers;
  if (recipe.placeholder) {
    // A far sandbank with a sign: more to come.
    Model("Shore", &root->transform(), IslandMeshes::Shore(recipe), looks);
    // A placeholder ends here, with no padlock, ground, maps or lock look; any targets or props in
    // its recipe are not read.
    return;
  }
  island->lockIcon = &Model("LockIcon", &root->transform(), looks.padlock, looks)->gameObject();
  island->lockIcon->transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
  island->lockIcon->transform().SetLocalScale(glm::vec3(1.4f));

  engine::GameObject* groundObj = engine::GameObject::Create("Ground", &root->transform());
  auto* ground = groundObj->AddComponent<IslandGround>();
  auto* mask = groundObj->AddComponent<MetaIslandMaskController>();
  ground->maskController = mask;
  // The top goes to the ground's own list and not to lockRenderers, unlike the shore below.
  ground->renderers.push_back(
      Model("GroundTop", &groundObj->transform(), IslandMeshes::GroundTop(recipe), looks));
  lockRenderers.push_back(
      Model("Shore", &groundObj->transform(), IslandMeshes::Shore(recipe), looks));

  auto maps = std::make_unique<IslandGroundMaps>(recipe, options.groundMapResolution);
  std::vector<MetaIslandMaskController::RegionBrush> brushes;
  // Counts regions only: for the targets region, paintable, region the indices are 0 and 1. Grass
  // and flowers compare this number with what the maps report, so it must follow the order of
  // regions in the recipe.
  int regionIndex = 0;
  for (const TargetRecipe& t : recipe.targets) {
    if (t.region) {
      const RegionRecipe& g = *t.region;
      engine::GameObject* obj = engine::GameObject::Create(g.name, &root->transform());
      auto* region = obj->AddComponent<MetaIslandRegion>();
      region->wormTargetCount = g.target;
      region->brushMinScale = g.brushMinScale;
      region->brushMaxScale = g.brushMaxScale;
      region->brushScaleSpeed = g.brushScaleSpeed;
      // The function itself is stored, not a finished puff, so no particle system is made during
      // the build.
      region->wormParticle = MakeSoilPuff;
      // The cone opens upwards.
      region->wormParticleRotation = engine::Euler(-90.0f, 0.0f, 0.0f);
      region->brush = engine::GameObject::Create("Brush", &obj->transform());
      region->brush->transform().SetLocalPosition(Ground(g.brush));
      // The same point as the Brush object above; the two must stay equal.
      brushes.push_back({region, g.brush});
      engine::GameObject* grassObj = engine::GameObject::Create("Grass", &obj->transform());
      auto* grass = grassObj->AddComponent<Grass>();
      grass->resolution = g.grassResolution;
      // Each region's grass square spans the whole island, radius 5 giving a side of 10;
      // regionIndex and maxRadius then narrow it down.
      grass->size = 2.0f * recipe.radius;
      // Mixing in the region's index keeps regions of one island from sharing a scatter.
      grass->seed = IslandNoise::Hash(recipe.seed, static_cast<uint32_t>(regionIndex));
      grass->regionIndex = regionIndex;
      // The factors come to 0.828, so an island of radius 10 has grass out to 8.28.
      grass->maxRadius = recipe.radius * 0.9f * 0.92f;
      grass->maps = maps.get();
      grass->islandCentre = &root->transform();
      // Props are matched by region name; one whose name fits no region is never built.
      for (const PropRecipe& p : recipe.props)
        if (p.region == g.name)
          BuildProp(p, recipe, &obj->transform(), maps.get(), regionIndex, looks, lockRenderers);
      ++regionIndex;
    } else {
      // A target without a region must hold a paintable, as it is dereferenced unchecked.
      const PaintableRecipe& p = *t.paintable;
      engine::GameObject* obj = engine::GameObject::Create(p.name, &root->transform());
      obj->transform().SetLocalPosition(Ground(p.at));
      obj->transform().SetLocalRotation(engine::Euler(0.0f, p.yawDeg, 0.0f));
      obj->transform().SetLocalScale(glm::vec3(p.scale));
      // Left out of lockRenderers; the paintable gets this renderer in its own list.
      engine::MeshRenderer* model =
          Model("Model", &obj->transform(), IslandMeshes::Paintable(p.kind, recipe.seed), looks);
      auto* paintable = obj->AddComponent<PaintableObject>();
      paintable->targetWormCount = p.target;
      paintable->meshRenderers = {model};
      // A bar over the prop that rides up with the colour line while it is being painted.
      engine::GameObject* bar = engine::GameObject::Create("ProgressBar", &obj->transform());
      // As a child of the paintable, the bar takes on its yaw and scale: at scale 2 it is 2.8
      // times its mesh's width.
      bar->transform().SetLocalPosition({0.0f, 0.6f, -0.9f});
      bar->transform().SetLocalScale({1.4f, 1.0f, 1.0f});
      Model("Back", &bar->transform(), looks.barBack, looks);
      engine::GameObject* fill = engine::GameObject::Create("Fill", &bar->transform());
      Model("FillBox", &fill->transform(), looks.barFill, looks);
      paintable->progressBar = bar;
      paintable->progressFill = &fill->transform();
    }
  }
  groundObj->AddComponent<IslandLockLook>()->renderers = std::move(lockRenderers);
  // Comes last because the loop still hands out maps.get(). Moving the unique_ptr does not move
  // the maps themselves, so the pointers held by grass and flower spawners stay good as long as
  // the new owner keeps them.
  mask->SetMaps(std::move(maps), std::move(brushes));
}

}  // namespace

MetaIslandsManager* IslandBuilder::Build(const IslandChainRecipe& chain, engine::Transform* parent,
                                         const IslandBuildOptions& options) {
  engine::GameObject* root = engine::GameObject::Create("Islands", parent);
  // Added while the root still has no children, so the manager cannot count on finding islands at
  // that moment.
  MetaIslandsManager* manager =
      options.withChain ? root->AddComponent<MetaIslandsManager>() : nullptr;
  const Looks looks;
  for (const IslandRecipe& recipe : chain.islands)
    BuildIsland(recipe, &root->transform(), options, looks);
  return manager;
}

}  // namespace game
