/*
 * Runs small scenes through the render system and reads back what the null backend recorded: which
 * cameras became views, which renderers were drawn, in what order, and with how many uploads and
 * calls. A Tick renders a new frame only if something visible changed or a redraw was asked for;
 * otherwise the last record stays, so tests change the scene before they look at new counts. Two
 * tests guard shortcuts against wrong results: the kept draw list must match one built from
 * nothing, and merged calls must not lose draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// An interface source that adds one quad per build and counts how often it was asked. Its four
// vertices all have y = 0, so the quad has no area and cannot hide the scene.
class FakeUI : public IUIDrawSource {
 public:
  explicit FakeUI(float x) : x_(x) {}
  void BuildUIDrawList(UIDrawList& out) override {
    ++builds;
    // The list may already hold other geometry, so the indices are counted from the vertices
    // present before this quad is added.
    auto base = static_cast<uint32_t>(out.vertices.size());
    for (int i = 0; i < 4; ++i) out.vertices.push_back({{x_ + i, 0}, {0, 0}, color});
    auto first = static_cast<uint32_t>(out.indices.size());
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
    UIDrawCommand c;
    c.firstIndex = first;
    c.indexCount = 6;
    out.commands.push_back(c);
  }
  glm::vec4 color{1.0f};
  int builds = 0;

 private:
  // The x of the first vertex, by which a test can tell in the merged list whose quad it is
  // looking at.
  float x_;
};

// Every test starts with a 540 by 960 screen and a main camera at z = -10 that sees the origin.
// Objects spawned with lit share one material, so changing it affects them all.
class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    rs = &engine.AddModule<RenderSystem>();
    cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    mesh = MakeSphereMesh();
    lit = std::make_shared<Material>(ShaderKind::Lit, "lit");
  }

  // Without a mesh of its own the object uses the fixture's sphere, so most objects share one
  // mesh.
  MeshRenderer* Spawn(const char* name, std::shared_ptr<Material> m, glm::vec3 at = {0, 0, 0},
                      std::shared_ptr<Mesh> withMesh = nullptr) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<MeshFilter>(withMesh ? withMesh : mesh);
    return g->AddComponent<MeshRenderer>(std::move(m));
  }

  const FrameRecord& frame() const { return rs->nullRenderer().lastFrame(); }
  // A negative view takes the draws of all views. The pointers lead into the recorded frame, so
  // they have to be used before the next Tick and fetched again after it.
  std::vector<const RecordedDraw*> Draws(RecordedDraw::Pass pass, int view = -1) const {
    std::vector<const RecordedDraw*> out;
    for (const RecordedDraw& d : frame().draws)
      if (d.pass == pass && (view < 0 || d.view == view)) out.push_back(&d);
    return out;
  }

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs = nullptr;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> lit;
};

TEST_F(RenderSystemTest, UnchangedMeshIsUploadedOnceAndAgainAfterItsVersionMoves) {
  MeshRenderer* r = Spawn("ball", lit);
  const NullRenderer& null = rs->nullRenderer();
  for (int i = 0; i < 4; ++i) {
    // Moving the object makes every frame a new one, with the same mesh.
    r->transform().SetPosition({0.1f * i, 0, 0});
    engine.Tick();
    ASSERT_TRUE(rs->FrameChanged());
  }
  EXPECT_EQ(null.framesRendered(), 4u);
  EXPECT_EQ(null.totalMeshUploads(), 1);
  // The total stays at 1 for four frames, and the last frame on its own uploaded nothing.
  EXPECT_EQ(frame().stats.meshUploads, 0);
  // The sphere is rebuilt inside the same Mesh object, so the pointer stays equal and only the
  // version can show that a new upload is needed.
  BuildSphere(mesh->data, 0.7f);
  engine.Tick();
  EXPECT_EQ(null.totalMeshUploads(), 2);
  EXPECT_EQ(frame().stats.meshUploads, 1);
}

TEST_F(RenderSystemTest, OpaqueDrawsComeGroupedByShaderAndMaterial) {
  auto a = std::make_shared<Material>(ShaderKind::Lit, "a");
  auto b = std::make_shared<Material>(ShaderKind::Lit, "b");
  auto u = std::make_shared<Material>(ShaderKind::Unlit, "u");
  auto cube = MakeCubeMesh();
  const std::shared_ptr<Material> order[] = {a, u, b, a, b, u, a, b};
  // Materials and meshes are mixed on purpose, so that neither the order of creation nor grouping
  // by mesh alone would pass.
  for (int i = 0; i < 8; ++i)
    Spawn("obj", order[i], {static_cast<float>(i % 4) - 2, 0, 0}, i % 3 ? mesh : cube);
  engine.Tick();
  auto draws = Draws(RecordedDraw::Pass::Opaque);
  ASSERT_EQ(draws.size(), 8u);
  std::set<const Material*> seen;
  for (size_t i = 0; i < draws.size(); ++i) {
    // Only the start of a run goes into the set. If a material comes back after another one, the
    // insert fails, which shows that its draws were split.
    if (i > 0 && draws[i]->material == draws[i - 1]->material) continue;
    EXPECT_TRUE(seen.insert(draws[i]->material).second)
        << "material '" << draws[i]->material->name() << "' is split into two runs";
  }
  // Three materials in three runs, and the two Lit ones next to each other: that leaves two shader
  // changes, one for Lit and one for Unlit.
  EXPECT_EQ(frame().stats.materialSwitches, 3);
  EXPECT_EQ(frame().stats.shaderSwitches, 2);
}

TEST_F(RenderSystemTest, OnlyEnabledRenderersOfActiveObjectsWithAMeshAreDrawn) {
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> change;
  };
  const Case cases[] = {
      {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); }},
      {"object inactive", [](MeshRenderer& r) { r.gameObject().SetActive(false); }},
      {"parent inactive",
       [](MeshRenderer& r) {
         GameObject* parent = GameObject::Create("parent");
         r.transform().SetParent(&parent->transform());
         parent->SetActive(false);
       }},
      {"no mesh", [](MeshRenderer& r) { r.filter()->SetMesh(nullptr); }},
      {"object destroyed", [](MeshRenderer& r) { DestroyImmediate(&r.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshRenderer* keep = Spawn("keep", lit);
    MeshRenderer* gone = Spawn("gone", lit, {1, 0, 0});
    engine.Tick();
    // Checked before the change as well, so that a renderer which was never drawn cannot pass as
    // one that was removed.
    ASSERT_EQ(Draws(RecordedDraw::Pass::Opaque).size(), 2u);
    c.change(*gone);
    engine.Tick();
    auto draws = Draws(RecordedDraw::Pass::Opaque);
    ASSERT_EQ(draws.size(), 1u);
    // The kept object is at the origin and the other one at x = 1, so the matrix proves that the
    // right one is left.
    EXPECT_EQ(draws[0]->model, keep->transform().localToWorldMatrix());
    // Except in the destroyed case, the other object stays in the scene without being drawn, so
    // the next round again starts with just its own two draws.
    DestroyImmediate(&keep->gameObject());
  }
}

TEST_F(RenderSystemTest, CullingMaskAndFrustumDecideWhatEachCameraDraws) {
  MeshRenderer* ui3d = Spawn("layer 3", lit);
  ui3d->gameObject().SetLayer(3);
  Spawn("layer 0", lit, {1, 0, 0});
  // The camera stands at z = -10 and looks along +z, so this object is on a visible layer but
  // outside the view.
  Spawn("behind the camera", lit, {0, 0, -20});
  // Each bit stands for one layer. The main camera takes all but layer 3, and the overlay camera
  // only that one.
  camera->cullingMask = ~(1u << 3);
  GameObject* second = GameObject::Create("overlay camera");
  second->transform().SetPosition({0, 0, -10});
  Camera* overlay = second->AddComponent<Camera>();
  overlay->cullingMask = 1u << 3;
  // The higher depth puts this camera after the main one, which makes it view 1 below.
  overlay->depth = 1;
  overlay->clearFlags = CameraClearFlags::Depth;
  engine.Tick();
  ASSERT_EQ(frame().views.size(), 2u);
  auto mainDraws = Draws(RecordedDraw::Pass::Opaque, 0);
  auto overlayDraws = Draws(RecordedDraw::Pass::Opaque, 1);
  ASSERT_EQ(mainDraws.size(), 1u) << "layer 3 masked out and the one behind culled";
  EXPECT_EQ(mainDraws[0]->model[3].x, 1.0f);
  ASSERT_EQ(overlayDraws.size(), 1u);
  EXPECT_EQ(overlayDraws[0]->model, ui3d->transform().localToWorldMatrix());
  EXPECT_EQ(frame().views[1].view.clear, ViewClear::Depth);
}

TEST_F(RenderSystemTest, CamerasGoByDepthWithTargetsFirstEachWithItsViewport) {
  camera->depth = 5;
  camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
  camera->backgroundColor = {1, 0, 0, 1};
  rs->SetBackgroundGradient({1, 1, 1, 1}, {0, 0, 0, 1});
  GameObject* g1 = GameObject::Create("low");
  Camera* low = g1->AddComponent<Camera>();
  low->depth = -1;
  low->clearFlags = CameraClearFlags::Nothing;
  GameObject* g2 = GameObject::Create("into texture");
  Camera* rtCam = g2->AddComponent<Camera>();
  // By depth alone this camera would come last; its target texture brings it to the front, ahead
  // of -1 and 5.
  rtCam->depth = 10;
  auto rt = std::make_shared<RenderTexture>(64, 32);
  rtCam->targetTexture = rt;
  engine.Tick();
  const auto& views = frame().views;
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0].view.target, rt.get());
  // A camera with a target takes its viewport from the texture's 64 by 32 pixels and not from the
  // screen.
  EXPECT_EQ(views[0].view.viewport, glm::ivec4(0, 0, 64, 32));
  EXPECT_EQ(views[1].view.clear, ViewClear::Nothing);
  EXPECT_FALSE(views[1].view.gradient);
  // The camera's rect is a fraction of the screen: x is 0.5 * 540 = 270, the width is again 270,
  // and the height 0.5 * 960 = 480.
  EXPECT_EQ(views[2].view.viewport, glm::ivec4(270, 0, 270, 480));
  EXPECT_EQ(views[2].view.clearColor, glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(views[2].view.gradient) << "the main camera clears with a solid colour";
  EXPECT_FALSE(views[0].view.gradient);
  // The gradient takes the place of the main camera's solid colour. When that camera clears depth
  // only, there is no colour to replace.
  camera->clearFlags = CameraClearFlags::Depth;
  engine.Tick();
  EXPECT_FALSE(frame().views[2].view.gradient);
}

TEST_F(RenderSystemTest, TransparentDrawsGoBackToFrontAfterTheOpaqueOnes) {
  auto glass = std::make_shared<Material>(ShaderKind::UnlitTransparent, "glass");
  // Spawned in neither order of distance. From the camera at z = -10 the distances are 5, 15 and
  // 10, and the farthest must come first so that nearer glass blends over it.
  Spawn("near", glass, {0, 0, -5});
  Spawn("far", glass, {0, 0, 5});
  Spawn("middle", glass, {0, 0, 0});
  Spawn("solid", lit, {2, 0, 0});
  engine.Tick();
  auto draws = Draws(RecordedDraw::Pass::Transparent);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0]->model[3].z, 5.0f);
  EXPECT_EQ(draws[1]->model[3].z, 0.0f);
  EXPECT_EQ(draws[2]->model[3].z, -5.0f);
  EXPECT_EQ(Draws(RecordedDraw::Pass::Opaque).size(), 1u);
}

TEST_F(RenderSystemTest, UnchangedFramesAreNotDrawnAgain) {
  MeshRenderer* r = Spawn("ball", lit);
  FakeUI ui(0);
  rs->AddUIDrawSource(&ui, 0);
  engine.Tick();
  EXPECT_TRUE(rs->FrameChanged());
  engine.Tick();
  EXPECT_FALSE(rs->FrameChanged());
  // The second Tick rendered nothing, so the backend still counts one frame.
  EXPECT_EQ(rs->nullRenderer().framesRendered(), 1u);

  // The changes build on each other, so their order matters: the shared material is changed while
  // the renderer still uses it, and the renderer is disabled only after the cases that need it
  // visible. The last case alters nothing in the scene and relies on the request alone.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved",
       [&] {
         r->transform().SetPosition({0, 1, 0});
       }},
      {"shared material",
       [&] {
         lit->SetColor({1, 0, 0, 1});
       }},
      {"own material", [&] { r->material().SetFloat("_Glossiness", 0.5f); }},
      {"mesh rebuilt", [&] { BuildSphere(mesh->data, 0.4f); }},
      {"camera turned", [&] { camera->fieldOfView = 40.0f; }},
      {"interface",
       [&] {
         ui.color = {0, 1, 0, 1};
       }},
      {"screen resized", [&] { Screen::SetSize(600, 960); }},
      {"gradient",
       [&] {
         rs->SetBackgroundGradient({1, 0, 0, 1}, {0, 0, 1, 1});
       }},
      {"renderer disabled", [&] { r->SetEnabled(false); }},
      {"redraw asked for", [&] { rs->RequestRedraw(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    engine.Tick();
    EXPECT_TRUE(rs->FrameChanged());
    // A second Tick without a change must be quiet again, which shows that a change is noticed
    // once and not reported for ever.
    engine.Tick();
    EXPECT_FALSE(rs->FrameChanged());
  }
  // Two frames at the start and two for each of the ten changes make 22 builds, although about
  // half of those frames were not drawn. The interface has to be built before it can be compared.
  EXPECT_GT(ui.builds, 20) << "sources are still asked every frame";
  // The source is a local that ends before the fixture's engine does, so it is taken out of the
  // render system here.
  rs->RemoveUIDrawSource(&ui);
}

TEST_F(RenderSystemTest, LiveParticlesKeepFramesComingAndAreBatchedPerSystem) {
  GameObject* g = GameObject::Create("sparks");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  // That is 6 frames at 60 a second, so the 10 frames run below outlast the particles.
  ps->startLifetime = 0.1f;
  ps->startSpeed = 1.0f;
  engine.Tick();
  ps->Emit(5);
  engine.Tick();
  EXPECT_TRUE(rs->FrameChanged());
  EXPECT_EQ(frame().views[0].particles, 5);
  EXPECT_EQ(frame().views[0].particleBatches, 1);
  engine.Tick();
  EXPECT_TRUE(rs->FrameChanged()) << "moving particles";
  engine.RunFrames(10);
  EXPECT_EQ(ps->particleCount(), 0);
  // The frame in which the last particles vanish is itself a change; one more Tick after that
  // finds nothing new.
  engine.Tick();
  EXPECT_FALSE(rs->FrameChanged());
}

TEST_F(RenderSystemTest, InterfaceSourcesAreMergedInOrder) {
  FakeUI late(100), early(0), middle(50);
  // Added in an order other than that of their numbers, so the merged list must follow -5, 0, 10
  // and not the order of the calls.
  rs->AddUIDrawSource(&late, 10);
  rs->AddUIDrawSource(&early, -5);
  rs->AddUIDrawSource(&middle, 0);
  engine.Tick();
  const UIDrawList& list = rs->uiDrawList();
  ASSERT_EQ(list.commands.size(), 3u);
  ASSERT_EQ(list.vertices.size(), 12u);
  EXPECT_EQ(list.vertices[0].position.x, 0.0f);
  EXPECT_EQ(list.vertices[4].position.x, 50.0f);
  EXPECT_EQ(list.vertices[8].position.x, 100.0f);
  // Each source brings 6 indices and 4 vertices, so the third begins at index 12, and its first
  // index points to vertex 8.
  EXPECT_EQ(list.commands[2].firstIndex, 12u);
  EXPECT_EQ(list.indices[12], 8u) << "indices moved to the merged vertices";
  EXPECT_EQ(frame().uiCommands, 3);
  rs->RemoveUIDrawSource(&middle);
  engine.Tick();
  EXPECT_EQ(rs->uiDrawList().commands.size(), 2u);
  // The removed source was asked once, in the first frame, and not again.
  EXPECT_EQ(middle.builds, 1);
}

TEST_F(RenderSystemTest, OutlinesLightsAndTheEmptyScreen) {
  MeshRenderer* r = Spawn("worm", lit);
  // No renderer is added by hand here: the outline covers the renderer of its own object, and the
  // plain ball beside it gets none.
  r->gameObject().AddComponent<Outline>(glm::vec4(1, 1, 0, 1), 4.0f);
  Spawn("plain", lit, {1, 0, 0});
  engine.Tick();
  auto outlines = Draws(RecordedDraw::Pass::Outline);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0]->model, r->transform().localToWorldMatrix());
  EXPECT_EQ(frame().views[0].view.lights.count, 2) << "the default key and fill";

  GameObject* sun = GameObject::Create("sun");
  sun->AddComponent<Light>(glm::vec3(1, 0.5f, 0), 2.0f);
  rs->SetAmbientLight({0.1f, 0.1f, 0.1f});
  engine.Tick();
  const LightSetup& l = frame().views[0].view.lights;
  // A light in the scene takes the place of both default ones instead of joining them.
  ASSERT_EQ(l.count, 1);
  // Intensity is already multiplied in: (1, 0.5, 0) * 2 gives (2, 1, 0). An object without
  // rotation shines along +z.
  EXPECT_EQ(l.lights[0].color, glm::vec3(2, 1, 0));
  EXPECT_EQ(l.lights[0].direction, glm::vec3(0, 0, 1));
  EXPECT_EQ(l.ambient, glm::vec3(0.1f));

  // With no camera the screen is still cleared (with the gradient) for the interface.
  cameraObject->SetActive(false);
  rs->SetBackgroundGradient({1, 0, 0, 1}, {0, 0, 1, 1});
  engine.Tick();
  // One view is still recorded although no camera is active, and it holds no draws even with two
  // objects in the scene.
  ASSERT_EQ(frame().views.size(), 1u);
  EXPECT_TRUE(frame().views[0].view.gradient);
  EXPECT_TRUE(frame().draws.empty());
  Image img;
  ASSERT_TRUE(rs->nullRenderer().ReadPixels(img));
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.Pixel(0, 0)[0], 255) << "top row is the gradient's top colour";
  EXPECT_EQ(img.Pixel(0, img.height - 1)[2], 255);
}

}  // namespace

// The kept lists against a render system that sees the scene for the first time, after each
// frame of random changes: the same draws, in the same order, with the same poses.
TEST_F(RenderSystemTest, TheKeptDrawListEqualsOneBuiltFromScratchAfterRandomChanges) {
  auto cube = MakeCubeMesh();
  auto glass = std::make_shared<Material>(ShaderKind::UnlitTransparent, "glass");
  std::vector<std::shared_ptr<Material>> materials = {
      lit, std::make_shared<Material>(ShaderKind::Lit, "b"),
      std::make_shared<Material>(ShaderKind::Unlit, "u"), glass};
  GameObject* second = GameObject::Create("second camera");
  second->transform().SetPosition({3, 0, -12});
  Camera* other = second->AddComponent<Camera>();
  other->depth = 1;
  other->clearFlags = CameraClearFlags::Depth;
  // This camera leaves out layer 4, and the changes below move objects between layers 0 and 4, so
  // the two views differ and each needs a list of its own.
  other->cullingMask = ~(1u << 4);

  // A fixed seed lets a failure be repeated with the same build. The order in which function
  // arguments are evaluated is up to the compiler, so another one may go through other scenes.
  std::mt19937 random(11);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Inside the view, or well outside it, so that moves take items in and out.
  auto somewhere = [&] {
    // One position in four is far to the side at x = 40; the others lie on a small grid near the
    // origin.
    return pick(4) == 0 ? glm::vec3(40.0f, 0, 0)
                        : glm::vec3(pick(9) - 4.0f, pick(7) - 3.0f, pick(5) * 1.0f);
  };
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 24; ++i)
    renderers.push_back(
        Spawn("obj", materials[static_cast<size_t>(pick(4))], somewhere(), pick(2) ? mesh : cube));

  for (int frameNo = 0; frameNo < 120; ++frameNo) {
    const int changes = 1 + pick(4);
    for (int c = 0; c < changes; ++c) {
      MeshRenderer* r = renderers[static_cast<size_t>(pick(static_cast<int>(renderers.size())))];
      switch (pick(9)) {
        case 0:
          renderers.push_back(Spawn("added", materials[static_cast<size_t>(pick(4))], somewhere(),
                                    pick(2) ? mesh : cube));
          break;
        case 1:
          // Keeps at least 4 renderers, so there is always one to pick. The pointer leaves the
          // list before its object is destroyed, as a later pick would otherwise use a dead
          // renderer.
          if (renderers.size() > 4) {
            std::erase(renderers, r);
            DestroyImmediate(&r->gameObject());
          }
          break;
        case 2:
          r->SetSharedMaterial(materials[static_cast<size_t>(pick(4))]);
          break;
        case 3:
          // Changes the renderer's own material, unlike the case above, which exchanges the shared
          // one. The two affect grouping in different ways.
          r->material().SetColor({0.1f * pick(10), 0.5f, 0.5f, 1.0f});
          break;
        case 4:
        case 5:
          r->transform().SetPosition(somewhere());
          break;
        case 6:
          r->SetEnabled(!r->enabled());
          break;
        case 7:
          r->gameObject().SetLayer(pick(2) ? 0 : 4);
          break;
        case 8:
          // One time in three the mesh is taken away. The renderer stays in the list and can get a
          // mesh again in a later frame.
          r->filter()->SetMesh(pick(3) ? (pick(2) ? mesh : cube) : nullptr);
          break;
      }
    }
    engine.Tick();

    // A new system each frame has nothing kept from earlier ones, so its lists are made from the
    // scene as it is now. It is not a module of the engine, which is why OnRender is called by
    // hand.
    RenderSystem fresh;
    fresh.OnRender();
    const FrameRecord& want = fresh.nullRenderer().lastFrame();
    // If the random changes altered nothing visible, this is the record of an earlier frame, and
    // it must still equal the fresh one.
    const FrameRecord& got = frame();
    ASSERT_EQ(got.views.size(), want.views.size()) << "frame " << frameNo;
    // The sizes are asserted first, because the loop uses one index for both lists.
    ASSERT_EQ(got.draws.size(), want.draws.size()) << "frame " << frameNo;
    for (size_t i = 0; i < want.draws.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(frameNo) + ", draw " + std::to_string(i));
      EXPECT_EQ(got.draws[i].pass, want.draws[i].pass);
      EXPECT_EQ(got.draws[i].view, want.draws[i].view);
      // Both systems look at the same scene, so meshes and materials are compared as pointers: an
      // equal copy would not count.
      EXPECT_EQ(got.draws[i].mesh, want.draws[i].mesh);
      EXPECT_EQ(got.draws[i].material, want.draws[i].material);
      EXPECT_EQ(got.draws[i].model, want.draws[i].model);
    }
    EXPECT_EQ(got.stats.drawCalls, want.stats.drawCalls);
  }
}

// A loading screen: a solid quad over the whole screen hides the level being laid out behind
// it, so the level is not drawn; anything short of that still shows it.
TEST_F(RenderSystemTest, TheSceneIsNotDrawnWhileASolidInterfaceQuadCoversTheScreen) {
  Spawn("ball", lit);
  // One quad with adjustable corners, colour and texture. Left as it is, it is opaque, has no
  // texture and reaches exactly to the edges of the 540 by 960 screen, which are the conditions
  // for hiding the scene.
  struct Cover : IUIDrawSource {
    void BuildUIDrawList(UIDrawList& out) override {
      auto base = static_cast<uint32_t>(out.vertices.size());
      out.vertices.push_back({{box.x, box.y}, {0, 0}, color});
      out.vertices.push_back({{box.z, box.y}, {0, 0}, color});
      out.vertices.push_back({{box.z, box.w}, {0, 0}, color});
      out.vertices.push_back({{box.x, box.w}, {0, 0}, color});
      auto first = static_cast<uint32_t>(out.indices.size());
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
      out.commands.push_back(UIDrawCommand{texture, first, 6});
    }
    // Left, top, right and bottom, not a position with a size.
    glm::vec4 box{0, 0, 540, 960};
    glm::vec4 color{0.9f, 0.9f, 0.8f, 1.0f};
    const Texture* texture = nullptr;
  } cover;
  rs->AddUIDrawSource(&cover, 0);
  Texture tex;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"covered", [] {}},
      {"fading in", [&] { cover.color.a = 0.99f; }},
      {"short of the edge", [&] { cover.box.z = 539.0f; }},
      {"textured", [&] { cover.texture = &tex; }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    // Goes back to the full cover before each change, so every case differs from it in a single
    // way. Assigning in place keeps the address that the render system was given.
    cover = Cover{};
    change();
    engine.Tick();
    ASSERT_EQ(frame().views.size(), 1u);
    const bool covered = std::string(what) == "covered";
    // An alpha of 0.99, a gap of one pixel at the right edge or a texture is each enough to bring
    // the ball back.
    EXPECT_EQ(Draws(RecordedDraw::Pass::Opaque).size(), covered ? 0u : 1u);
    // The interface itself is drawn in every case, and the camera's view remains as well; only the
    // scene's draws are left out.
    EXPECT_EQ(frame().uiCommands, 1);
  }
  rs->RemoveUIDrawSource(&cover);
}

// Worms of one skin: a body mesh of their own each, a head ball and two eyes of one shared
// mesh. The calls grow with the materials, not with the worms.
TEST_F(RenderSystemTest, DrawCallsStayTheSameAsWormsOfOneMaterialAreAdded) {
  auto eyeWhite = std::make_shared<Material>(ShaderKind::Lit, "eye");
  auto ball = MakeSphereMesh(0.5f, 12, 8);
  // Negative until the first round has set it, so there is nothing to compare with for the 4
  // worms.
  int calls = -1;
  for (int worms : {4, 16, 64}) {
    SCOPED_TRACE(worms);
    std::vector<GameObject*> made;
    for (int i = 0; i < worms; ++i) {
      // Rows of 8, set 4 units behind the origin: worm 10 stands at x = -2, y = -3. All of them
      // have to be in view, or culling would lower the count of draws.
      const glm::vec3 at(static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 4.0f, 4);
      // A new mesh for each worm, so the bodies cannot be instanced and have to share a call in
      // another way.
      auto body = MakeCubeMesh();
      made.push_back(&Spawn("body", lit, at, body)->gameObject());
      made.push_back(&Spawn("head", lit, at + glm::vec3(0.3f, 0, 0), ball)->gameObject());
      for (float side : {-0.1f, 0.1f})
        made.push_back(
            &Spawn("eye", eyeWhite, at + glm::vec3(0.4f, side, -0.2f), ball)->gameObject());
    }
    engine.Tick();
    // Body, head and two eyes are still recorded one by one: 64 worms give 256 draws in at most 3
    // calls.
    ASSERT_EQ(Draws(RecordedDraw::Pass::Opaque).size(), static_cast<size_t>(worms) * 4);
    if (calls >= 0) {
      EXPECT_EQ(frame().stats.drawCalls, calls);
    }
    calls = frame().stats.drawCalls;
    EXPECT_LE(calls, 3) << "the bodies merged, the heads and the eyes instanced";
    // Clears the scene, so that the next round holds only its own worms and its calls can be
    // compared with this one.
    for (GameObject* g : made) DestroyImmediate(g);
  }
}
