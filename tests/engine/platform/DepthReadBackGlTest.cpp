// Float read-back of a render target on the GL backend: its depth, turned into distance by
// LinearEyeDepth, gives a plate just past the near plane, one between and the far plane where
// nothing was drawn, through a perspective and an orthographic projection; its colour reads
// back as the plate's.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/platform/GlTestSupport.h"
#include "tests/support/NoGlWindow.h"

using namespace engine;
using namespace gltest;

namespace {

TEST(DepthReadBackGl, LinearDepthAtNearFarAndBetween) {
  std::string reason;
  Window* window = SharedWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);
  Renderer& r = window->renderer();

  constexpr int kW = 64, kH = 32;
  constexpr float kNear = 1.0f, kFar = 20.0f;
  struct Case {
    const char* name;
    glm::mat4 projection;
    float nearX, midX;        // the plates' centres
    int nearPixel, midPixel;  // columns over them
  };
  const Case cases[] = {
      {"perspective", glm::perspective(glm::radians(60.0f), 2.0f, kNear, kFar), -0.4f, 3.25f, 20,
       41},
      {"orthographic", glm::ortho(-2.0f, 2.0f, -1.0f, 1.0f, kNear, kFar), -1.0f, 1.0f, 16, 48},
  };
  auto plate = MakeCubeMesh({0.6f, 8.0f, 0.001f});
  auto wide = MakeCubeMesh({1.2f, 8.0f, 0.001f});
  Material near(ShaderKind::Unlit, "near");
  near.SetColor({0.25f, 0.5f, 0.75f, 1.0f});
  Material mid(ShaderKind::Unlit, "mid");
  mid.SetColor({1, 1, 1, 1});
  RenderTexture target(kW, kH);
  RenderTexture colorOnly(kW, kH, false);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The camera at the origin looks down -z; each plate's front face is 1.01 and 10 away.
    MeshDraw draws[] = {
        {plate.get(), &near, glm::translate(glm::mat4(1.0f), {c.nearX, 0, -1.0105f}), 1.0f},
        {wide.get(), &mid, glm::translate(glm::mat4(1.0f), {c.midX, 0, -10.0005f}), 10.0f}};
    ViewDraw v;
    v.view.projection = c.projection;
    v.view.clearColor = {0, 0, 0, 1};
    v.opaque = draws;
    r.BeginFrame(kW, kH);
    v.view.target = &target;
    r.DrawView(v);
    v.view.target = &colorOnly;
    r.DrawView(v);
    r.EndFrame();

    FloatImage depth;
    ASSERT_TRUE(r.ReadPixelsFloat(target, ReadBuffer::Depth, depth));
    ASSERT_EQ(depth.channels, 1);
    ASSERT_EQ(depth.width, kW);
    ASSERT_EQ(depth.height, kH);
    const int y = kH / 2;
    EXPECT_NEAR(LinearEyeDepth(depth.At(c.nearPixel, y), c.projection), 1.01f, 1e-3f);
    EXPECT_NEAR(LinearEyeDepth(depth.At(c.midPixel, y), c.projection), 10.0f, 1e-2f);
    EXPECT_FLOAT_EQ(depth.At(kW - 2, y), 1.0f) << "nothing drawn there";
    EXPECT_NEAR(LinearEyeDepth(depth.At(kW - 2, y), c.projection), kFar, 1e-3f);

    FloatImage color;
    ASSERT_TRUE(r.ReadPixelsFloat(target, ReadBuffer::Color, color));
    ASSERT_EQ(color.channels, 4);
    EXPECT_NEAR(color.At(c.nearPixel, y, 0), 0.25f, 1.0f / 255);
    EXPECT_NEAR(color.At(c.nearPixel, y, 1), 0.5f, 1.0f / 255);
    EXPECT_NEAR(color.At(c.nearPixel, y, 2), 0.75f, 1.0f / 255);
    EXPECT_NEAR(color.At(kW - 2, y, 0), 0.0f, 1e-6f);
    EXPECT_FALSE(r.ReadPixelsFloat(colorOnly, ReadBuffer::Depth, depth)) << "it has no depth";
    EXPECT_TRUE(r.ReadPixelsFloat(colorOnly, ReadBuffer::Color, color));
  }
}

}  // namespace
