/*
 * Assembles the object tree of a worm from skin data. The skin's builder name selects one of three
 * functions, which all call the same assembly routine with different flags for stripes and face.
 * That routine makes the worm root first, then the collider, the outlined skin group, the body
 * tube and the head, and wires the components together by setting their references directly. The
 * parts of one worm draw on a single set of materials and one sphere mesh.
 */
#include "game/puzzle/WormSkinBuilder.h"

#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/puzzle/ABWormHeadAdapter.h"
#include "game/puzzle/EyeAnimator.h"
#include "game/puzzle/PlayAidsTuning.h"
#include "game/puzzle/SkinOutlineChanger.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormAssets.h"
#include "game/puzzle/WormClipper.h"
#include "game/puzzle/WormCollider.h"
#include "game/puzzle/WormData.h"
#include "game/puzzle/WormMaterialSetter.h"
#include "game/puzzle/WormMeshCountSetter.h"
#include "game/puzzle/WormPositioner.h"
#include "game/puzzle/WormTube.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Made once per worm and passed down by reference, so the balls of its heads share one sphere mesh
// instead of each creating their own.
struct Looks {
  std::vector<std::shared_ptr<engine::Material>> palette;
  std::shared_ptr<engine::Material> eyeWhite;
  std::shared_ptr<engine::Material> pupil;
  std::shared_ptr<engine::Material> cheek;
  std::shared_ptr<engine::Mesh> sphere;  // radius 0.5
};

// The eye, pupil and cheek materials and the sphere are new on each call, while the palette is
// requested from the assets with the skin's glossiness.
Looks MakeLooks(const WormSkinData& skin, const WormAssets& assets) {
  Looks l;
  l.palette = assets.PaletteMaterials(skin.palette, skin.glossiness);
  l.eyeWhite = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "WormEyeWhite");
  l.eyeWhite->SetColor(skin.eyeWhite);
  l.eyeWhite->SetFloat("_Glossiness", 0.85f);
  l.pupil = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "WormPupil");
  l.pupil->SetColor(skin.pupil);
  l.pupil->SetFloat("_Glossiness", 0.95f);
  l.cheek = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "WormCheek");
  l.cheek->SetColor(glm::vec4(1.0f, 0.55f, 0.62f, 1.0f));
  l.cheek->SetFloat("_Glossiness", 0.2f);
  l.sphere = engine::MakeSphereMesh(0.5f, 20, 14);
  return l;
}

// The shared sphere has radius 0.5, so scale is the ball's diameter on each axis: a head of radius
// 0.4 needs a scale of 0.8. Unequal values flatten the ball, as for pupils and cheeks.
GameObject* Ball(const std::string& name, Transform* parent, const Looks& looks,
                 const std::shared_ptr<engine::Material>& material, const glm::vec3& position,
                 const glm::vec3& scale) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(position);
  g->transform().SetLocalScale(scale);
  g->AddComponent<engine::MeshFilter>(looks.sphere);
  g->AddComponent<engine::MeshRenderer>(material);
  return g;
}

// A head ball with two eyes on its front: the head's +z is the head direction,
// each eye's +y points where it looks, and its pupil sits on that side.
GameObject* Head(const std::string& name, Transform* parent, Worm* worm, const WormSkinData& skin,
                 const Looks& looks, float eyeScale, bool cheeks) {
  const float headRadius = skin.bodyRadius * skin.headScale;
  GameObject* head = GameObject::Create(name, parent);

  // The first palette entry is a starting material until the setter's Load chooses one. front()
  // requires the palette to hold at least one entry.
  GameObject* ball = Ball("Ball", &head->transform(), looks, looks.palette.front(), glm::vec3(0.0f),
                          glm::vec3(2.0f * headRadius));
  auto* colour = ball->AddComponent<WormMaterialSetter>();
  colour->worm = worm;
  colour->meshRenderer = ball->GetComponent<engine::MeshRenderer>();
  colour->materials = looks.palette;

  const float eyeRadius = headRadius * 0.36f * eyeScale;
  const glm::quat lookForward = engine::FromToRotation({0, 1, 0}, {0, 0, 1});
  GameObject* eyes = GameObject::Create("Eyes", &head->transform());
  GameObject* pupils[2] = {nullptr, nullptr};
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    // A unit direction from the head's centre, mirrored in x for the other side. At eyeScale 1 the
    // eye's centre lies at 0.86 head radii and its own radius is 0.36, so it is partly sunk in and
    // reaches out to 1.22.
    const glm::vec3 dir = glm::normalize(glm::vec3(0.48f * x, 0.42f, 0.77f));
    GameObject* eye = Ball(side == 0 ? "EyeL" : "EyeR", &eyes->transform(), looks, looks.eyeWhite,
                           dir * (headRadius * 0.86f), glm::vec3(2.0f * eyeRadius));
    // Without this turn the pupils would sit on top of the eyes. The pupil's centre at 0.42 plus
    // half its height, 0.15, reaches 0.57, just past the eye's surface at 0.5, so it stays
    // visible.
    eye->transform().SetLocalRotation(lookForward);
    // The pupil lives in the eye's unit space: the eye ball's scale carries it.
    pupils[side] = Ball("Pupil", &eye->transform(), looks, looks.pupil,
                        glm::vec3(0.0f, 0.42f, 0.0f), glm::vec3(0.56f, 0.3f, 0.56f));
  }
  auto* animator = eyes->AddComponent<EyeAnimator>();
  // The pupils are handed over, not the eye balls, so the whites keep their place on the head.
  animator->eye0 = pupils[0];
  animator->eye1 = pupils[1];
  animator->maxRadius = 0.12f;
  animator->changeInterval = {1.2f, 3.5f};

  if (cheeks) {
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? -1.0f : 1.0f;
      const glm::vec3 dir = glm::normalize(glm::vec3(0.72f * x, -0.1f, 0.69f));
      Ball("Cheek", &head->transform(), looks, looks.cheek, dir * (headRadius * 0.93f),
           glm::vec3(headRadius * 0.42f, headRadius * 0.26f, headRadius * 0.2f));
    }
  }
  return head;
}

// Some steps depend on earlier ones: the worm must exist before the parts that refer to it, and
// the tube before the clipper and stripe counter that are given it. The cute flag affects just the
// default head, giving it cheeks and eyes 1.3 times as large.
GameObject* BuildWorm(const WormSkinData& skin, const WormAssets& assets, Transform* parent,
                      bool striped, bool cute = false) {
  const Looks looks = MakeLooks(skin, assets);
  GameObject* root = GameObject::Create("Worm_" + skin.name, parent);
  auto* worm = root->AddComponent<Worm>();
  // Makes new WormData objects from the named tunings, so the worm shares ownership of its own
  // constant copies and doesn't point into the assets.
  worm->wormConfigDefault = std::make_shared<const WormData>(assets.Tuning(skin.tuning));
  worm->wormConfigMisclick = std::make_shared<const WormData>(assets.Tuning(skin.misclickTuning));

  // The collider gets a child of its own, so its layer is set apart from the visible parts, and it
  // stays outside the skin group that carries the outline.
  GameObject* colliderObject = GameObject::Create("Collider", &root->transform());
  colliderObject->SetLayer(Worm::COLLIDER_LAYER);
  worm->wormCollider = colliderObject->AddComponent<WormCollider>();

  GameObject* skinObject = GameObject::Create("Skin", &root->transform());
  worm->skinContainer = skinObject;
  // The highlight's outline and fill over every renderer of the skin.
  auto* outline = skinObject->AddComponent<engine::Outline>();
  outline->renderStyle = engine::OutlineRenderStyle::FrontAndBack;
  outline->width = outline->front.width = 6.0f;
  auto* highlight = skinObject->AddComponent<SkinOutlineChanger>();
  highlight->worm = worm;
  highlight->outline = outline;
  const PlayAidsTuning& aids = PlayAidsTuning::Shared();
  highlight->bumpHighlightConfig = aids.bump;
  highlight->hintHighlightConfig = aids.hint;
  highlight->misclickHighlightConfig = aids.misclick;

  GameObject* body = GameObject::Create("Body", &skinObject->transform());
  body->AddComponent<engine::MeshFilter>();
  auto* bodyRenderer = body->AddComponent<engine::MeshRenderer>(looks.palette.front());
  auto* tube = body->AddComponent<WormTube>();
  tube->worm = worm;
  tube->settings.radius = skin.bodyRadius;
  tube->settings.sides = skin.sides;
  auto* clipper = body->AddComponent<WormClipper>();
  clipper->worm = worm;
  clipper->clipType = ClipType::Full;
  clipper->mesh = tube;
  auto* bodyColour = body->AddComponent<WormMaterialSetter>();
  bodyColour->worm = worm;
  bodyColour->meshRenderer = bodyRenderer;
  bodyColour->materials = looks.palette;
  // An unstriped tube keeps its default shade and gets no counter, so nothing built here ties its
  // stripe count to the path length.
  if (striped) {
    tube->stripeShade = skin.stripeShade;
    auto* count = body->AddComponent<WormMeshCountSetter>();
    count->worm = worm;
    count->meshRepeat = tube;
    count->countMultiplier = skin.stripeMultiplier;
  }

  GameObject* head = GameObject::Create("Head", &skinObject->transform());
  auto* positioner = head->AddComponent<WormPositioner>();
  positioner->worm = worm;
  // Puts the head's centre half a unit behind the worm's head distance on the curve.
  positioner->distance = 0.5f;
  positioner->distanceFromHead = true;
  GameObject* defaultHead =
      Head("DefaultHead", &head->transform(), worm, skin, looks, cute ? 1.3f : 1.0f, cute);
  // Both heads are built for every worm, whatever the flags. This one starts switched off so that
  // the two don't overlap, and the adapter receives references to both.
  GameObject* newHead = Head("NewHead", &head->transform(), worm, skin, looks, 1.25f, true);
  newHead->SetActive(false);
  auto* adapter = head->AddComponent<ABWormHeadAdapter>();
  adapter->defaultHead = defaultHead;
  adapter->newHead = newHead;
  return root;
}

}  // namespace

// The map is created on the first call and kept, so the returned reference stays valid. A new
// builder needs an entry here under the exact name that skins use.
const std::map<std::string, WormSkinBuilder::Builder>& WormSkinBuilder::Builders() {
  static const std::map<std::string, Builder> builders = {
      {"classic", &WormSkinBuilder::BuildClassic},
      {"striped", &WormSkinBuilder::BuildStriped},
      {"cute", &WormSkinBuilder::BuildCute},
  };
  return builders;
}

// An unknown name is logged and still yields a classic worm, so a misspelt skin shows up as a
// plain worm rather than as an empty list.
std::vector<GameObject*> WormSkinBuilder::Build(const WormSkinData& skin, const WormAssets& assets,
                                                Transform* parent) {
  const auto& builders = Builders();
  auto it = builders.find(skin.builder);
  if (it == builders.end()) {
    engine::log::Error("WORMS::: Skin \"{}\" names the unknown builder \"{}\"; built as classic",
                       skin.name, skin.builder);
    return BuildClassic(skin, assets, parent);
  }
  return it->second(skin, assets, parent);
}

// The result is a list, though this builder and the two below each put a single worm root in it.
std::vector<GameObject*> WormSkinBuilder::BuildClassic(const WormSkinData& skin,
                                                       const WormAssets& assets,
                                                       Transform* parent) {
  return {BuildWorm(skin, assets, parent, false)};
}

// Differs from classic in the tube's stripe shade and the added stripe counter.
std::vector<GameObject*> WormSkinBuilder::BuildStriped(const WormSkinData& skin,
                                                       const WormAssets& assets,
                                                       Transform* parent) {
  return {BuildWorm(skin, assets, parent, true)};
}

// Passes false for stripes, so the body matches the classic one and the difference lies in the
// default head.
std::vector<GameObject*> WormSkinBuilder::BuildCute(const WormSkinData& skin,
                                                    const WormAssets& assets, Transform* parent) {
  return {BuildWorm(skin, assets, parent, false, true)};
}

}  // namespace game
