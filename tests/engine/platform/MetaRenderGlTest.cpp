// The meta games' surface properties and instanced foliage on the GL backend, through the
// render system: a ground painted half way in its blend map, a cube revealed to half its
// height, a locked cube, a field of 4,096 blades, a blend-shape box at weight 100 and a pool
// of water against a slope (deep over the floor, foam at the shore), probed at known pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/BlendShape.h"
#include "engine/render/BlendShapeRenderer.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintTexture.h"
#include "engine/render/PostRenderPass.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/platform/GlTestSupport.h"
#include "tests/support/NoGlWindow.h"

using namespace engine;
using namespace gltest;

namespace {

// A flat square on x-z at y = 0, facing up.
std::shared_ptr<Mesh> GroundMesh(float size) {
  auto mesh = std::make_shared<Mesh>("Ground");
  const float h = size * 0.5f;
  mesh->data.positions = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  mesh->data.normals.assign(4, glm::vec3(0, 1, 0));
  mesh->data.indices = {0, 1, 2, 0, 2, 3};
  mesh->MarkChanged();
  return mesh;
}

// A flat rectangle on x-z at y = 0, facing up.
std::shared_ptr<Mesh> FlatMesh(float sizeX, float sizeZ) {
  auto mesh = std::make_shared<Mesh>("Flat");
  const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
  mesh->data.positions = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}};
  mesh->data.normals.assign(4, glm::vec3(0, 1, 0));
  mesh->data.indices = {0, 1, 2, 0, 2, 3};
  mesh->MarkChanged();
  return mesh;
}

int Spread(const Rgb& c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

class MetaRenderGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window_ = SharedWindow(reason);
    WG_NEED_GL_WINDOW(window_, reason);
    w_ = window_->width();
    h_ = window_->height();
    Screen::SetSize(w_, h_);
    rs_ = &engine_.AddModule<RenderSystem>();
    rs_->SetRenderer(&window_->renderer());
    rs_->SetAmbientLight(glm::vec3(0.25f));
  }

  GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                    glm::vec3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(m));
    return g;
  }

  // The frame's pixel under a world point.
  Rgb Probe(const Image& img, glm::vec3 world) const {
    const glm::vec3 s = camera_->WorldToScreenPoint(world);
    return At(img, static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
  }

  Engine engine_{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs_ = nullptr;
  Camera* camera_ = nullptr;
  Window* window_ = nullptr;
  int w_ = 0, h_ = 0;
};

TEST_F(MetaRenderGlTest, RevealLockGroundBlendFoliageBlendShapeAndWater) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({0, 3.2f, -4.0f});
  cam->transform().LookAt({0, 0.4f, 0.7f});
  camera_ = cam->AddComponent<Camera>();
  auto* depthMode = cam->AddComponent<CameraDepthTexture>();  // for the water
  camera_->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().LookAt(glm::vec3(0.3f, -1.0f, 0.8f));
  sun->AddComponent<Light>(glm::vec3(1.0f), 1.0f);

  // The ground's left half (x < 0) is painted.
  PaintTexture blend("blend", 8, 8, TextureFormat::R8, TextureFilter::Nearest);
  blend.Clear(glm::vec4(0.0f));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) blend.Set(x, y, glm::vec4(1.0f));
  auto ground = std::make_shared<Material>(ShaderKind::Lit, "ground");
  ground->SetColor(glm::vec4(0.25f, 0.75f, 0.25f, 1.0f));
  ground->SetTexture("_BlendMap", blend.texture());
  ground->SetColor("_BlendRect", {-2.5f, -2.5f, 5.0f, 5.0f});
  Place("Ground", GroundMesh(5.0f), ground, {0, 0, 0});

  // Two cubes share a material; each gets its property through its renderer.
  auto red = std::make_shared<Material>(ShaderKind::Lit, "red");
  red->SetColor(glm::vec4(0.9f, 0.15f, 0.1f, 1.0f));
  GameObject* revealed = Place("Revealed", MakeCubeMesh(), red, {-1.0f, 0.5f, 0.6f});
  revealed->GetComponent<MeshRenderer>()->SetFloat("_CutoffHeight", 0.5f);
  GameObject* locked = Place("Locked", MakeCubeMesh(), red, {1.0f, 0.5f, 0.6f});
  locked->GetComponent<MeshRenderer>()->SetFloat("_IsLocked", 1.0f);

  // 64 × 64 yellow blades behind the cubes, 0.3 tall, bowed a little.
  auto grass = std::make_shared<Material>(ShaderKind::Foliage, "grass");
  GameObject* field = GameObject::Create("Field");
  auto* blades = field->AddComponent<InstancedRenderer>(MakeBladeMesh(4), grass);
  std::vector<InstanceRecord>& records = blades->EditInstances();
  for (int i = 0; i < 64 * 64; ++i) {
    InstanceRecord r;
    r.position = {-2.4f + 4.8f * static_cast<float>(i % 64) / 63.0f, 0.0f,
                  1.5f + 0.9f * static_cast<float>(i / 64) / 63.0f};
    r.facing = static_cast<float>(i % 7);
    r.height = 0.3f;
    r.width = 0.08f;
    r.bend = 0.3f;
    r.color = InstanceRecord::PackColor({0.95f, 0.85f, 0.1f, 1.0f});
    records.push_back(r);
  }

  // A box at the front right whose one shape, at weight 100, lifts its top to twice the
  // height and pinches it to 40% of its width.
  auto boxMesh = MakeCubeMesh(glm::vec3(0.6f));
  BlendShape taper{"taper", {}, {}};
  for (const glm::vec3& p : boxMesh->data.positions)
    taper.deltaPositions.push_back(p.y > 0 ? glm::vec3(-0.6f * p.x, 0.6f, -0.6f * p.z)
                                           : glm::vec3(0.0f));
  ASSERT_TRUE(boxMesh->AddBlendShape(taper));
  auto blue = std::make_shared<Material>(ShaderKind::Lit, "blue");
  blue->SetColor(glm::vec4(0.2f, 0.35f, 0.95f, 1.0f));
  GameObject* box = GameObject::Create("Bottle");
  box->transform().SetPosition({1.6f, 0.3f, -0.4f});
  auto* shapes = box->AddComponent<BlendShapeRenderer>(boxMesh);
  box->AddComponent<MeshRenderer>(blue);
  shapes->SetBlendShapeWeight(0, 100.0f);

  // A pool at the front: stone rims 0.45 high around x -0.8..0.8, z -2..-0.8, water at 0.35,
  // and a sand slope rising from the floor at x = -0.2 to 0.5 high at the right rim, so the
  // shore (where it meets the water) runs along x = 0.455.
  auto stone = std::make_shared<Material>(ShaderKind::Lit, "stone");
  stone->SetColor(glm::vec4(0.5f, 0.47f, 0.45f, 1.0f));
  const struct {
    glm::vec3 at, size;
  } rims[] = {{{-0.85f, 0.225f, -1.4f}, {0.1f, 0.45f, 1.4f}},
              {{0.85f, 0.225f, -1.4f}, {0.1f, 0.45f, 1.4f}},
              {{0.0f, 0.225f, -2.05f}, {1.8f, 0.45f, 0.1f}},
              {{0.0f, 0.225f, -0.75f}, {1.8f, 0.45f, 0.1f}}};
  for (const auto& rim : rims) Place("Rim", MakeCubeMesh(rim.size), stone, rim.at);
  auto sand = std::make_shared<Material>(ShaderKind::Lit, "sand");
  sand->SetColor(glm::vec4(0.9f, 0.78f, 0.5f, 1.0f));
  GameObject* slope =
      Place("Slope", MakeCubeMesh({std::sqrt(1.25f), 0.04f, 1.2f}), sand, {0.3f, 0.25f, -1.4f});
  slope->transform().SetRotation(glm::angleAxis(std::atan2(0.5f, 1.0f), glm::vec3(0, 0, 1)));
  auto water = std::make_shared<Material>(ShaderKind::Water, "water");
  water->SetFloat("_DepthDistance", 0.5f);
  water->SetFloat("_FoamDistance", 0.12f);
  Place("Water", FlatMesh(1.6f, 1.2f), water, {0.0f, 0.35f, -1.4f});

  engine_.Tick();
  ASSERT_TRUE(rs_->FrameChanged());
  Image img;
  ASSERT_TRUE(window_->renderer().ReadPixels(img));
  KeepForInspection(img, "meta-render.png");
  const RenderStats& stats = window_->renderer().stats();
  EXPECT_EQ(stats.instances, 4096);

  const Rgb painted = Probe(img, {-1.8f, 0, -1.5f});
  const Rgb unpainted = Probe(img, {1.8f, 0, -1.5f});
  EXPECT_GT(painted.g, painted.r + 60) << "painted ground keeps its green";
  EXPECT_LT(Spread(unpainted), 8) << "unpainted ground is grey";
  EXPECT_GT(unpainted.luma(), 40);

  const Rgb below = Probe(img, {-1.0f, 0.25f, 0.1f});
  const Rgb above = Probe(img, {-1.0f, 0.8f, 0.1f});
  EXPECT_GT(below.r, below.g + 80) << "red below the cutoff";
  EXPECT_LT(Spread(above), 8) << "grey above it";
  EXPECT_GT(above.luma(), 20);

  const Rgb lockedFace = Probe(img, {1.0f, 0.25f, 0.1f});
  EXPECT_LT(lockedFace.luma(), below.luma() * 2 / 3) << "locked is darker";
  EXPECT_LT(Spread(lockedFace), Spread(below) / 3) << "and greyer";
  EXPECT_GT(lockedFace.luma(), 5);
  const Rgb lockedTop = Probe(img, {1.0f, 0.8f, 0.1f});
  EXPECT_LT(Spread(lockedTop), Spread(below) / 3) << "not revealed, only locked";

  const Rgb grassRgb = Probe(img, {0.0f, 0.12f, 2.0f});
  EXPECT_GT(grassRgb.r, 100);
  EXPECT_GT(grassRgb.g, 90);
  EXPECT_LT(grassRgb.b, grassRgb.g / 2) << "yellow blades stand on the ground";
  const Rgb overGrass = Probe(img, {0.0f, 0.7f, 2.4f});
  EXPECT_TRUE(Near(overGrass, {26, 51, 77}, 4)) << "and end at their height";

  // At weight 100 the box reaches twice as high, narrower at the top.
  const Rgb lifted = Probe(img, {1.6f, 1.05f, -0.4f});
  EXPECT_GT(lifted.b, lifted.r + 60) << "the lifted top is the box's";
  const Rgb besideTop = Probe(img, {1.6f + 0.27f, 0.55f, -0.7f});
  EXPECT_LT(besideTop.b, besideTop.r + 30) << "where the unshaped box's corner was is ground";

  const Rgb deep = Probe(img, {-0.5f, 0.35f, -1.4f});
  const Rgb shallow = Probe(img, {0.1f, 0.35f, -1.4f});
  const Rgb foam = Probe(img, {0.43f, 0.35f, -1.4f});
  const Rgb dry = Probe(img, {0.7f, 0.4724f, -1.4f});
  EXPECT_GT(deep.b, deep.r + 60) << "deep water is blue";
  EXPECT_GT(shallow.luma(), deep.luma() + 30) << "lighter where the slope is near below";
  EXPECT_GT(shallow.b, shallow.r);
  EXPECT_GT(std::min({foam.r, foam.g, foam.b}), 200) << "white foam at the shore";
  EXPECT_GT(dry.r, dry.b + 50) << "the dry slope is sand";

  // Without the depth texture nothing lies behind the water: deep throughout, no shore.
  depthMode->SetEnabled(false);
  engine_.Tick();
  ASSERT_TRUE(window_->renderer().ReadPixels(img));
  const Rgb blind = Probe(img, {0.43f, 0.35f, -1.4f});
  EXPECT_GT(blind.b, blind.r + 60) << "no foam";
  EXPECT_TRUE(Near(Probe(img, {0.1f, 0.35f, -1.4f}), blind, 12)) << "one deep colour";
}

TEST_F(MetaRenderGlTest, AnAlwaysDepthTestDrawsOverANearerObject) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({0, 0, -3});
  camera_ = cam->AddComponent<Camera>();
  auto near = std::make_shared<Material>(ShaderKind::Unlit, "near");
  near->SetColor(glm::vec4(1, 0, 0, 1));
  auto far = std::make_shared<Material>(ShaderKind::Unlit, "far");
  far->SetColor(glm::vec4(0, 0, 1, 1));
  Place("Near", MakeCubeMesh(), near, {0, 0, 0});
  GameObject* back = Place("Far", MakeCubeMesh(glm::vec3(0.6f)), far, {0, 0, 3});

  engine_.Tick();
  Image img;
  ASSERT_TRUE(window_->renderer().ReadPixels(img));
  EXPECT_TRUE(Near(At(img, w_ / 2, h_ / 2), {255, 0, 0})) << "hidden behind the near cube";

  back->GetComponent<MeshRenderer>()->SetFloat("_ZTest", 8);
  engine_.Tick();
  ASSERT_TRUE(window_->renderer().ReadPixels(img));
  KeepForInspection(img, "meta-ztest.png");
  EXPECT_TRUE(Near(At(img, w_ / 2, h_ / 2), {0, 0, 255})) << "drawn over it";
  EXPECT_TRUE(Near(At(img, w_ / 2 + w_ / 8, h_ / 2), {255, 0, 0})) << "only where it covers";
}

}  // namespace
