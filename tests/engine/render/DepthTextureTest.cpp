// The camera's depth texture on the null backend: a view in depth-texture mode records where
// its depth was left, and the materials that read it (water) draw after every opaque draw,
// whatever queue they are in.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PostRenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// One engine with a camera; the engine is one at a time, so each case makes its own.
struct Scene {
  // Sets the screen size first, then adds the render system and a main camera at z = -10. Things
  // placed near the origin are in front of it.
  Scene() {
    Screen::SetSize(540, 960);
    rs = &engine.AddModule<RenderSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
  }

  // Creates one cube with the given material. The order of Place() calls is the order in which the
  // objects go live, which the first test uses to mix water, glass and stone.
  void Place(const char* name, std::shared_ptr<Material> m, glm::vec3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<MeshFilter>(MakeCubeMesh());
    g->AddComponent<MeshRenderer>(std::move(m));
  }

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs = nullptr;
  Camera* camera = nullptr;
};

// Runs the same four objects with the water in different queues. Water has to land in the
// transparent pass each time, since it can only read depth that the opaque draws have already
// written.
TEST(DepthTexture, ReadersDrawAfterTheOpaqueDrawsThatFillTheDepth) {
  struct Case {
    const char* name;
    bool depthMode;
    int waterQueue;  // -1: the kind's own
  };
  const Case cases[] = {
      {"the kind's queue", true, -1},
      {"put in the geometry queue", true, RenderQueue::kGeometry},
      {"put before everything", true, RenderQueue::kBackground},
      {"no depth-texture mode", false, RenderQueue::kGeometry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    // Adding this component is what puts the camera's view into depth-texture mode.
    if (c.depthMode) s.camera->gameObject().AddComponent<CameraDepthTexture>();
    auto water = std::make_shared<Material>(ShaderKind::Water, "water");
    water->SetRenderQueue(c.waterQueue);
    auto stone = std::make_shared<Material>(ShaderKind::Lit, "stone");
    auto glass = std::make_shared<Material>(ShaderKind::UnlitTransparent, "glass");
    // Scattered among the others in live order, and nearest the camera.
    s.Place("Rock", stone, {-1, 0, 0});
    s.Place("Pond", water, {0, 0, -5});
    s.Place("Glass", glass, {0, 0, 1});
    s.Place("Rock 2", stone, {1, 0, 0});
    s.engine.Tick();

    const FrameRecord& f = s.rs->nullRenderer().lastFrame();
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(f.views[0].view.depthTexture, c.depthMode);
    EXPECT_EQ(f.depthRenders, c.depthMode ? 1 : 0);
    // Both are indices into the frame's draw list, with -1 for none found yet. A second reader
    // would find reader already set and fail the check in the loop.
    int lastOpaque = -1, reader = -1;
    for (int i = 0; i < static_cast<int>(f.draws.size()); ++i) {
      const RecordedDraw& d = f.draws[i];
      if (d.pass == RecordedDraw::Pass::Opaque) lastOpaque = i;
      // The flag belongs to the material's draw, not to the view: the water is marked as a reader
      // even in the case without depth-texture mode.
      if (d.readsDepthTexture) {
        EXPECT_EQ(reader, -1) << "one reader";
        reader = i;
        EXPECT_EQ(d.pass, RecordedDraw::Pass::Transparent);
      }
    }
    ASSERT_GE(reader, 0);
    EXPECT_EQ(lastOpaque, 1) << "both rocks in the opaque pass";
    EXPECT_GT(reader, lastOpaque);
    if (c.depthMode) {
      // depthTextureAt is the number of draws made before the depth was left for reading. With the
      // rocks at indices 0 and 1 it is 2, so the water's index must be 2 or more.
      EXPECT_EQ(f.views[0].depthTextureAt, lastOpaque + 1) << "the depth holds the opaque pass";
      EXPECT_GE(reader, f.views[0].depthTextureAt);
    } else {
      EXPECT_EQ(f.views[0].depthTextureAt, -1);
    }
  }
}

// The renderer keeps the same Material object while its shader kind changes, so the pass must
// follow the material's present kind and not the one it had when the object was placed.
TEST(DepthTexture, TurningAMaterialIntoWaterMovesItOutOfTheOpaquePass) {
  Scene s;
  Camera* camera = s.camera;
  RenderSystem* rs = s.rs;
  Engine& engine = s.engine;
  camera->gameObject().AddComponent<CameraDepthTexture>();
  auto m = std::make_shared<Material>(ShaderKind::Lit, "pond");
  s.Place("Pond", m, {0, 0, 0});
  engine.Tick();
  ASSERT_EQ(rs->nullRenderer().lastFrame().draws.size(), 1u);
  EXPECT_EQ(rs->nullRenderer().lastFrame().draws[0].pass, RecordedDraw::Pass::Opaque);

  m->SetShader(ShaderKind::Water);
  engine.Tick();
  const FrameRecord& f = rs->nullRenderer().lastFrame();
  ASSERT_EQ(f.draws.size(), 1u);
  EXPECT_EQ(f.draws[0].pass, RecordedDraw::Pass::Transparent);
  EXPECT_TRUE(f.draws[0].readsDepthTexture);
  // The pond was the only object, so no opaque draw is left and the depth is handed over before
  // draw 0. The view still provides the texture.
  EXPECT_EQ(f.views[0].depthTextureAt, 0);
}

TEST(DepthTexture, FloatReadBackOfATargetTheNullBackendDrew) {
  Scene s;
  Camera* camera = s.camera;
  RenderSystem* rs = s.rs;
  Engine& engine = s.engine;
  auto target = std::make_shared<RenderTexture>(4, 3);
  const RenderTexture& rt = *target;
  RenderTexture colorOnly(2, 2, false);
  FloatImage img;
  // A target has nothing to read until a camera has drawn into it, and the call reports that by
  // returning false.
  EXPECT_FALSE(rs->nullRenderer().ReadPixelsFloat(rt, ReadBuffer::Depth, img)) << "not drawn";

  // From here the camera draws into the 4 x 3 target instead of the 540 x 960 screen, and the size
  // read back is the target's.
  camera->targetTexture = target;
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
  engine.Tick();
  ASSERT_TRUE(rs->nullRenderer().ReadPixelsFloat(rt, ReadBuffer::Depth, img));
  EXPECT_EQ(img.width, 4);
  EXPECT_EQ(img.height, 3);
  ASSERT_EQ(img.channels, 1);
  EXPECT_FLOAT_EQ(img.At(3, 2), 1.0f) << "nothing drawn: the far plane";
  ASSERT_TRUE(rs->nullRenderer().ReadPixelsFloat(rt, ReadBuffer::Color, img));
  ASSERT_EQ(img.channels, 4);
  // The tolerance is one step of an 8-bit channel, so the colour may be rounded on its way through
  // the target.
  EXPECT_NEAR(img.At(1, 1, 0), 0.2f, 1.0f / 255);
  EXPECT_NEAR(img.At(1, 1, 2), 0.6f, 1.0f / 255);
  EXPECT_FALSE(rs->nullRenderer().ReadPixelsFloat(colorOnly, ReadBuffer::Depth, img));
}

}  // namespace
