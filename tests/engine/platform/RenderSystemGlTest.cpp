// The whole path on the GL backend: scene components and a camera through the render system,
// with an interface source on top.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/platform/GlTestSupport.h"
#include "tests/support/NoGlWindow.h"

using namespace engine;
using namespace gltest;

namespace {

// Puts one 24-pixel quad on top of the scene. The draw list gets a bare pointer to the texture, so
// the badge holds the texture and must outlive the frames drawn from it.
class Badge : public IUIDrawSource {
 public:
  void BuildUIDrawList(UIDrawList& out) override { AddQuad(out, 8, 8, 32, 32, texture.get()); }
  std::shared_ptr<Texture> texture = SolidTexture(40, 220, 90);
};

TEST(RenderSystemGlTest, LitSphereThroughACameraWithTheInterfaceOnTop) {
  std::string reason;
  Window* window = SharedWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);
  const int w = window->width(), h = window->height();
  Screen::SetSize(w, h);

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem& rs = engine.AddModule<RenderSystem>();
  rs.SetRenderer(&window->renderer());
  rs.SetAmbientLight(glm::vec3(0.1f));
  // Declared after the engine and so destroyed before it, which is why the source is removed at
  // the end of the test.
  Badge badge;
  rs.AddUIDrawSource(&badge, 0);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({0, 0, -3});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
  camera->nearClipPlane = 0.1f;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().LookAt(glm::vec3(1, -1, 1));  // shining down and to the right, into the scene
  sun->AddComponent<Light>(glm::vec3(1.0f), 1.0f);

  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<MeshFilter>(MakeSphereMesh(1.0f, 48, 32));
  ball->AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Lit, "white"));

  engine.Tick();
  ASSERT_TRUE(rs.FrameChanged());
  Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  KeepForInspection(img, "render-system.png");
  // At 160 pixels this puts the bright probe at (60, 100) and the dim one at (100, 60), on
  // opposite sides of the sphere's centre along the light's slant.
  const int cx = w / 2, cy = h / 2, r = h / 4;
  EXPECT_GT(At(img, cx, cy).luma(), 120);
  EXPECT_GT(At(img, cx - r / 2, cy + r / 2).luma(), At(img, cx + r / 2, cy - r / 2).luma() + 80)
      << "lit from the upper left";
  EXPECT_TRUE(Near(At(img, w - 3, h - 3), {26, 51, 77}));
  EXPECT_TRUE(Near(At(img, 20, 20), {40, 220, 90}));
  // One call for each object also shows that the interface went through the same frame as the
  // scene.
  EXPECT_EQ(window->renderer().stats().drawCalls, 2) << "the sphere and the badge";

  // Nothing moved: the frame is kept, not drawn again.
  engine.Tick();
  // A tick with no change to the scene or the interface must leave the picture alone, and reading
  // it back must still work. The comparison is exact, without the usual tolerance, since these
  // should be the very same pixels.
  EXPECT_FALSE(rs.FrameChanged());
  Image again;
  ASSERT_TRUE(window->renderer().ReadPixels(again));
  EXPECT_EQ(again.rgba, img.rgba);
  window->Present();
  rs.RemoveUIDrawSource(&badge);
}

}  // namespace
