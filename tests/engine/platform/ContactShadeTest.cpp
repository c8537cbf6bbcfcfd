// The depth pass on the GL backend: a view in depth-texture mode with a
// full-screen pass darkens a surface right beside a nearer one, and leaves the
// rest of that surface as it was.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "tests/engine/platform/GlTestSupport.h"
#include "tests/support/NoGlWindow.h"

using namespace engine;
using namespace gltest;

namespace {

TEST(ContactShade, ASurfaceJustBehindANearerOneDarkensBesideItsEdge) {
  std::string reason;
  Window* window = SharedWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);
  const int w = window->width(), h = window->height();

  // A camera at (0, 0, -3) looking along +z; a white plate at z = 1 and a small box before it.
  RenderView view;
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
  view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
  view.projection = glm::perspective(glm::radians(60.0f), static_cast<float>(w) / h, 0.1f, 100.0f);
  view.viewport = {0, 0, w, h};
  view.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
  auto plateMesh = MakeCubeMesh({6.0f, 6.0f, 0.2f});
  auto boxMesh = MakeCubeMesh({0.6f, 0.6f, 0.6f});
  Material white(ShaderKind::Unlit, "white");
  white.SetColor({1, 1, 1, 1});
  Material grey(ShaderKind::Unlit, "grey");
  grey.SetColor({0.5f, 0.5f, 0.5f, 1});
  MeshDraw draws[] = {
      {plateMesh.get(), &white, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1)), 4.0f},
      {boxMesh.get(), &grey, glm::mat4(1.0f), 3.0f}};
  Material pass(ShaderKind::Unlit, "contact");
  pass.SetFloat("_Strength", 0.6f);

  // The box's right edge on screen, from its front face at z = -0.3.
  const glm::vec4 clip = view.projection * view.view * glm::vec4(0.3f, 0.0f, -0.3f, 1.0f);
  const int edge = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(w));
  const int beside = edge + 1, far = std::min(edge + 30, w - 3), y = h / 2;
  ASSERT_LT(edge + 30, w) << "the window is big enough";

  auto draw = [&](bool shaded) {
    ViewDraw v;
    v.view = view;
    v.view.depthTexture = shaded;
    v.view.postPass = shaded ? &pass : nullptr;
    v.opaque = draws;
    window->renderer().BeginFrame(w, h);
    window->renderer().DrawView(v);
    window->renderer().EndFrame();
    Image img;
    EXPECT_TRUE(window->renderer().ReadPixels(img));
    return img;
  };
  Image plain = draw(false);
  Image shaded = draw(true);
  KeepForInspection(shaded, "contact_shade.png");
  EXPECT_TRUE(Near(At(plain, beside, y), {255, 255, 255}, 2)) << "the plate, unshaded";
  EXPECT_LT(At(shaded, beside, y).luma(), 245) << "darker right beside the box";
  EXPECT_TRUE(Near(At(shaded, far, y), {255, 255, 255}, 2)) << "the open plate keeps its colour";
  EXPECT_TRUE(Near(At(shaded, w / 2, y), At(plain, w / 2, y), 2)) << "the box itself is not shaded";
}

}  // namespace
