// Screenshot tests of the OpenGL backend: draw into a hidden window's context, read the frame
// back and probe pixels. They skip when there is no display; run them under xvfb-run.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/PaintTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "tests/engine/platform/GlTestSupport.h"
#include "tests/support/NoGlWindow.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace gltest;

namespace {

// A camera at (0, 0, -3) looking along +z, in the engine's convention: the left-handed world
// is mirrored into GL's eye space.
RenderView FrontView(int w, int h) {
  // The result has no target set and clears to a flat colour; callers change single fields, such
  // as the gradient or the matrices, for what they test.
  RenderView v;
  glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
  // The inverse puts the world in the camera's frame, where forward is still +z; the scale then
  // negates z because glm::perspective looks down -z. The origin, for instance, lands at z = 3 and
  // then at -3, between the near and far planes.
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
  v.projection = glm::perspective(glm::radians(60.0f), static_cast<float>(w) / h, 0.1f, 100.0f);
  v.cameraPosition = {0, 0, -3};
  v.viewport = {0, 0, w, h};
  v.clear = ViewClear::Color;
  // In bytes this is (25.5, 51, 76.5), which the background probes below expect as {26, 51, 77}
  // within their tolerance.
  v.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
  v.lights = LightSetup{};
  v.lights.ambient = glm::vec3(0.1f);
  // From the upper left, in front of the sphere.
  v.lights.Add({1, -1, 1}, glm::vec3(1.0f));
  return v;
}

// Draws through the window that the tests of this binary share, so the renderer and its running
// totals carry over from one test to the next. A test that checks a total must compare it with a
// value read at its own start.
class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window_ = SharedWindow(reason);
    WG_NEED_GL_WINDOW(window_, reason);
    w_ = window_->width();
    h_ = window_->height();
  }
  GlRenderer& gl() { return window_->renderer(); }

  // Runs one whole frame, with the interface after the view so that it lies on top. Both arguments
  // hold bare pointers to the caller's meshes, materials and textures, which must live until this
  // returns. Pixels and stats are read afterwards.
  void DrawFrame(const ViewDraw& view, const UIDrawList* ui = nullptr) {
    gl().BeginFrame(w_, h_);
    gl().DrawView(view);
    if (ui) gl().DrawUI(*ui);
    gl().EndFrame();
  }

  Window* window_ = nullptr;
  int w_ = 0, h_ = 0;
};

TEST_F(GlRendererTest, LitSphereBackgroundAndUiQuad) {
  auto sphere = MakeSphereMesh(1.0f, 48, 32);
  Material lit(ShaderKind::Lit, "white");
  auto orange = SolidTexture(255, 128, 0);

  // The same sphere mirrored must still show its outside: the winding flips with the model.
  for (float mirror : {1.0f, -1.0f}) {
    SCOPED_TRACE(mirror);
    MeshDraw d{sphere.get(), &lit, glm::scale(glm::mat4(1.0f), glm::vec3(mirror, 1, 1))};
    ViewDraw v;
    v.view = FrontView(w_, h_);
    v.opaque = {&d, 1};
    UIDrawList ui;
    AddQuad(ui, 10, 10, 40, 40, orange.get());
    DrawFrame(v, &ui);

    Image img;
    ASSERT_TRUE(gl().ReadPixels(img));
    KeepForInspection(img, mirror > 0 ? "sphere.png" : "sphere-mirrored.png");
    ASSERT_EQ(img.width, w_);
    ASSERT_EQ(img.height, h_);
    // With the 160-pixel window the centre is (80, 80) and r is 40, so the lit probe is (60, 100)
    // and the far one (100, 60). Both lie 28 pixels from the centre, well inside a silhouette of
    // about 49.
    const int cx = w_ / 2, cy = h_ / 2, r = h_ / 4;  // the sphere covers about 0.6 of h/2
    Rgb centre = At(img, cx, cy);
    Rgb lightSide = At(img, cx - r / 2, cy + r / 2);
    Rgb farSide = At(img, cx + r / 2, cy - r / 2);
    // Ambient alone is 0.1 (26); the key light reaches the centre at 0.58.
    EXPECT_GT(centre.luma(), 120) << "the outside faces the camera and is lit";
    EXPECT_GT(lightSide.luma(), centre.luma());
    EXPECT_GT(lightSide.luma(), farSide.luma() + 80) << "brighter on the side facing the light";
    EXPECT_TRUE(Near(At(img, w_ - 3, h_ - 3), {26, 51, 77})) << "background is the clear colour";
    EXPECT_TRUE(Near(At(img, 25, 25), {255, 128, 0})) << "UI quad";
    EXPECT_TRUE(Near(At(img, 45, 25), {26, 51, 77})) << "just right of the UI quad";
  }

  testsupport::TempDir dir;
  Image img;
  // No frame is drawn since the loop, so this reads the mirrored sphere's frame again, with the
  // orange quad still in it.
  ASSERT_TRUE(gl().ReadPixels(img));
  std::string error;
  auto path = dir / "sphere.png";
  ASSERT_TRUE(SaveScreenshotPng(path, img, &error)) << error;
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, which is why the offset
  // below steps by 4; n receives the file's own count.
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, img.width);
  EXPECT_EQ(h, img.height);
  // Upright: the file's bottom-left region holds the UI quad.
  const unsigned char* p = png + (static_cast<size_t>(h - 1 - 25) * w + 25) * 4;
  EXPECT_TRUE(Near({p[0], p[1], p[2]}, {255, 128, 0}));
  // The checks since the load are EXPECTs, not ASSERTs, so a failed one still reaches this and the
  // pixels are freed.
  stbi_image_free(png);
}

TEST_F(GlRendererTest, UiCoverageTexturesAndClipRects) {
  // Coverage in the alpha bytes: left texel covered, right texel empty.
  auto glyph = std::make_shared<Texture>();
  glyph->alphaOnly = true;
  // Nearest filtering keeps the two texels as flat halves. The quad is 40 pixels wide from x = 10,
  // so they meet at x = 30 and the probes at 20 and 40 hit the middle of each.
  glyph->filter = TextureFilter::Nearest;
  glyph->image.Resize(2, 1);
  glyph->image.Pixel(0, 0)[3] = 255;
  ViewDraw v;
  v.view = FrontView(w_, h_);
  UIDrawList ui;
  AddQuad(ui, 10, 100, 50, 140, glyph.get(), {0, 1, 0, 1});
  AddQuad(ui, 60, 10, 140, 50, nullptr, {1, 0, 1, 1});
  // AddQuad appends its command last, so back() is the magenta quad. The rectangle is position and
  // size: it keeps x from 60 to 100 of a quad that reaches 140, so the probe at 120 is inside the
  // quad but outside the clip.
  ui.commands.back().clip = true;
  ui.commands.back().clipRect = {60, 10, 40, 40};
  DrawFrame(v, &ui);
  Image img;
  ASSERT_TRUE(gl().ReadPixels(img));
  EXPECT_TRUE(Near(At(img, 20, 120), {0, 255, 0})) << "covered half takes the vertex colour";
  EXPECT_TRUE(Near(At(img, 40, 120), {26, 51, 77})) << "uncovered half shows the background";
  EXPECT_TRUE(Near(At(img, 80, 30), {255, 0, 255})) << "inside the clip rect";
  EXPECT_TRUE(Near(At(img, 120, 30), {26, 51, 77})) << "clipped away";
}

TEST_F(GlRendererTest, UnchangedMeshesAndTexturesAreUploadedOnce) {
  auto sphere = MakeSphereMesh();
  Material m(ShaderKind::Lit);
  auto tex = SolidTexture(200, 200, 200);
  m.SetMainTexture(tex);
  MeshDraw d{sphere.get(), &m, glm::mat4(1.0f)};
  ViewDraw v;
  v.view = FrontView(w_, h_);
  v.opaque = {&d, 1};
  // The totals already include what earlier tests uploaded, so the checks compare against these
  // starting values.
  int meshes = gl().totalMeshUploads(), textures = gl().totalTextureUploads();
  for (int i = 0; i < 3; ++i) DrawFrame(v);
  EXPECT_EQ(gl().totalMeshUploads(), meshes + 1);
  EXPECT_EQ(gl().totalTextureUploads(), textures + 1);
  // Unlike the totals, stats() covers the latest frame alone, here the third, in which both
  // resources were already uploaded.
  EXPECT_EQ(gl().stats().meshUploads, 0) << "nothing uploaded in the last frame";
  EXPECT_EQ(gl().stats().drawCalls, 1);
  // The sphere is rebuilt through its data alone, while the texture is marked by hand; both must
  // be noticed as changed. Two frames follow so that a renderer sending them again each frame
  // would reach + 3 instead of + 2.
  BuildSphere(sphere->data, 0.8f);
  tex->MarkChanged();
  DrawFrame(v);
  DrawFrame(v);
  EXPECT_EQ(gl().totalMeshUploads(), meshes + 2);
  EXPECT_EQ(gl().totalTextureUploads(), textures + 2);
}

TEST_F(GlRendererTest, PaintedTexturesSendOnlyTheirChangedRectangle) {
  // 16 × 16 texels over the whole 160-pixel window: a texel is 10 × 10 pixels.
  for (TextureFormat format : {TextureFormat::RGBA8, TextureFormat::RGBA32F, TextureFormat::R8}) {
    SCOPED_TRACE(static_cast<int>(format));
    // A new texture for each format, so the first frame has to send all 256 texels whatever the
    // previous round did.
    PaintTexture paint("splash", 16, 16, format, TextureFilter::Nearest);
    paint.Clear({1, 0, 0, 1});
    ViewDraw v;
    v.view = FrontView(w_, h_);
    UIDrawList ui;
    AddQuad(ui, 0, 0, static_cast<float>(w_), static_cast<float>(h_), paint.texture().get());
    DrawFrame(v, &ui);
    EXPECT_EQ(gl().stats().texturePixelsUploaded, 16 * 16);
    DrawFrame(v, &ui);
    EXPECT_EQ(gl().stats().textureUploads, 0);

    // A texel's centre is at + 0.5: texel (4, 4) is the disc's centre, and (3, 3) lies 1.41 away
    // from it, outside the radius of 1. In the second disc the four texel centres are 0.71 away,
    // inside 0.8.
    paint.StampDisc({{4.5f, 4.5f}, 1.0f}, {0, 1, 0, 1});   // texels (3..5, 3..5) but corners
    paint.StampDisc({{12.0f, 4.0f}, 0.8f}, {0, 0, 1, 1});  // texels (11..12, 3..4)
    DrawFrame(v, &ui);
    // The discs' own bounds hold 3 × 3 + 2 × 2 = 13 texels, but the upload is the single rectangle
    // around both, 10 columns by 3 rows.
    EXPECT_EQ(gl().stats().texturePixelsUploaded, 10 * 3) << "columns 3-12 of rows 3-5";
    Image img;
    ASSERT_TRUE(gl().ReadPixels(img));
    // Texel (x, y) from the top-left is at screen (10x + 5, h - 10y - 5).
    auto texel = [&](int x, int y) { return At(img, 10 * x + 5, h_ - 10 * y - 5); };
    const bool red = format == TextureFormat::R8;  // one channel: green and blue read as 0
    EXPECT_TRUE(Near(texel(4, 4), red ? Rgb{0, 0, 0} : Rgb{0, 255, 0}));
    EXPECT_TRUE(Near(texel(3, 3), {255, 0, 0})) << "a corner the disc misses";
    EXPECT_TRUE(Near(texel(11, 3), red ? Rgb{0, 0, 0} : Rgb{0, 0, 255}));
    EXPECT_TRUE(Near(texel(8, 8), {255, 0, 0})) << "untouched";
    EXPECT_TRUE(Near(texel(15, 15), {255, 0, 0}));
  }
}

TEST_F(GlRendererTest, RenderTextureIsSampledUprightByAMaterial) {
  // Into the target: an unlit red quad over the top half of its view only.
  RenderTexture rt(64, 64);
  // The quad spans -1 to 1 on both axes and so fills the orthographic view exactly. Halved in
  // height and raised by 0.5 it covers y from 0 to 1, the top half.
  auto quad = MakeQuadMesh({2, 2});
  Material red(ShaderKind::Unlit);
  red.SetColor({1, 0, 0, 1});
  RenderView into;
  into.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));  // camera at the origin
  into.projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
  into.viewport = {0, 0, 64, 64};
  into.clearColor = {0, 0, 1, 1};
  into.target = &rt;
  MeshDraw top{quad.get(), &red,
               glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 5)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(1, 0.5f, 1))};
  ViewDraw first;
  first.view = into;
  first.opaque = {&top, 1};

  // Then on screen: a quad filling the view with the target as its texture.
  Material show(ShaderKind::Unlit);
  show.SetMainTexture(rt.texture());
  // FrontView supplies the clear settings and lights; its perspective camera is replaced by the
  // target's orthographic one, so the quad fills the window as well.
  RenderView screen = FrontView(w_, h_);
  screen.view = into.view;
  screen.projection = into.projection;
  screen.viewport = {0, 0, w_, h_};
  MeshDraw full{quad.get(), &show, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5))};
  ViewDraw second;
  second.view = screen;
  second.opaque = {&full, 1};

  gl().BeginFrame(w_, h_);
  // The target has to be drawn before the view that samples it. Both passes share one frame, so
  // this also covers sampling a texture rendered moments before.
  gl().DrawView(first);
  gl().DrawView(second);
  gl().EndFrame();

  Image target;
  ASSERT_TRUE(gl().ReadPixels(rt, target));
  EXPECT_EQ(target.width, 64);
  EXPECT_TRUE(Near(At(target, 32, 48), {255, 0, 0})) << "top half of the target";
  EXPECT_TRUE(Near(At(target, 32, 16), {0, 0, 255})) << "bottom half of the target";
  Image img;
  ASSERT_TRUE(gl().ReadPixels(img));
  // Three quarters up the window is the target's red half. Sampled upside down, this probe and the
  // next would swap colours.
  EXPECT_TRUE(Near(At(img, w_ / 2, h_ * 3 / 4), {255, 0, 0}, 6)) << "sampled the right way up";
  EXPECT_TRUE(Near(At(img, w_ / 2, h_ / 4), {0, 0, 255}, 6));
}

TEST_F(GlRendererTest, GradientOutlineAndParticles) {
  auto sphere = MakeSphereMesh(1.0f, 32, 24);
  Material lit(ShaderKind::Lit);
  // Dark grey, so that the check at the centre can tell the sphere from the outline's yellow,
  // whose red is 255.
  lit.SetColor({0.2f, 0.2f, 0.2f, 1.0f});
  MeshDraw d{sphere.get(), &lit, glm::mat4(1.0f)};
  OutlineDraw o{sphere.get(), glm::mat4(1.0f), {1, 1, 0, 1}, 6.0f};
  BillboardParticle p;
  p.position = {-1.2f, -0.9f, 0.0f};
  p.size = 0.8f;
  p.color = {1, 1, 1, 1};
  ParticleBatch batch{nullptr, 0, 1, 3.0f};
  ViewDraw v;
  v.view = FrontView(w_, h_);
  v.view.gradient = true;
  v.view.gradientTop = {1, 0, 0, 1};
  v.view.gradientBottom = {0, 0, 1, 1};
  v.opaque = {&d, 1};
  v.outlines = {&o, 1};
  v.particles = {&p, 1};
  v.particleBatches = {&batch, 1};
  DrawFrame(v);
  Image img;
  ASSERT_TRUE(gl().ReadPixels(img));
  KeepForInspection(img, "outline.png");
  EXPECT_TRUE(Near(At(img, w_ - 2, h_ - 1), {255, 0, 0}, 4)) << "gradient top";
  EXPECT_TRUE(Near(At(img, w_ - 2, 0), {0, 0, 255}, 4)) << "gradient bottom";
  // The sphere's silhouette is about 0.61 × h/2 from the centre along any direction.
  const int cx = w_ / 2, cy = h_ / 2;
  // The cone touching a unit sphere 3 away has slope 1 / √8 = 0.354, and the 60 degree lens scales
  // that by 1.732 to 0.612. That gives 48 pixels, so the probes 3 and 12 further out lie within
  // and beyond the outline of width 6.
  const int edge = static_cast<int>(0.612f * h_ / 2);
  EXPECT_TRUE(Near(At(img, cx + edge + 3, cy), {255, 255, 0}, 8)) << "outline past the edge";
  EXPECT_TRUE(Near(At(img, cx + edge + 12, cy), {128, 0, 127}, 12)) << "gradient beyond it";
  EXPECT_LT(At(img, cx, cy).r, 200) << "the sphere covers the hull inside";
  // The particle's soft dot is white at its centre.
  glm::vec4 clip = v.view.projection * v.view.view * glm::vec4(p.position, 1.0f);
  // Dividing by w gives -1 to 1, which is mapped to 0 to 1 and then to pixels. Here x is -0.69 and
  // y is -0.52, which is pixel (24, 38). The gradient has no green, so a high green there must
  // come from the particle.
  int px = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * w_);
  int py = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * h_);
  EXPECT_GT(At(img, px, py).g, 200) << "particle at " << px << "," << py;
  EXPECT_EQ(gl().stats().particles, 1);
}

TEST_F(GlRendererTest, BadMeshIsSkippedWithAnError) {
  auto m = std::make_shared<Mesh>("broken");
  BuildQuad(m->data);
  // One index far beyond the quad's vertices is enough to have the whole mesh refused; the draw
  // count of 0 below shows that no part of it is sent.
  m->data.indices.back() = 1000;
  Material lit;
  MeshDraw d{m.get(), &lit, glm::mat4(1.0f)};
  ViewDraw v;
  v.view = FrontView(w_, h_);
  v.opaque = {&d, 1};
  LogCapture logs;
  DrawFrame(v);
  EXPECT_TRUE(logs.Contains("mesh 'broken' is not drawn"));
  EXPECT_EQ(gl().stats().drawCalls, 0);
}

}  // namespace

// Batches draw what the draws one by one draw: instanced spheres of several sizes (one mirrored
// run), merged tubes of their own meshes, two materials, one textured.
TEST_F(GlRendererTest, BatchedDrawsMatchTheDrawsOneByOne) {
  auto sphere = MakeSphereMesh(0.2f, 16, 12);
  sphere->lods.clear();  // the coarser spheres are for small ones; these must look the same
  std::vector<std::shared_ptr<Mesh>> cubes;
  for (int i = 0; i < 5; ++i) {
    cubes.push_back(MakeCubeMesh());
    // Each cube gets its own size, 0.15 to 0.27 of the original, so a batch that mixed up its
    // members would change the picture.
    for (glm::vec3& p : cubes.back()->data.positions) p *= 0.15f + 0.03f * i;
    cubes.back()->MarkChanged();
  }
  Material red(ShaderKind::Lit, "red");
  red.SetColor({1.0f, 0.3f, 0.2f, 1.0f});
  Material tinted(ShaderKind::Unlit, "tinted");
  tinted.SetMainTexture(SolidTexture(40, 200, 90));
  std::vector<MeshDraw> draws;
  auto at = [](float x, float y, float sx) {
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0)), glm::vec3(sx, 1, 1));
  };
  for (int i = 0; i < 5; ++i)
    draws.push_back({cubes[i].get(), &red, at(-0.8f + 0.4f * i, 0.6f, 1)});
  for (int i = 0; i < 4; ++i) draws.push_back({sphere.get(), &red, at(-0.6f + 0.4f * i, 0.0f, 1)});
  for (int i = 0; i < 3; ++i)
    draws.push_back({sphere.get(), &red, at(-0.4f + 0.4f * i, -0.4f, -1.5f)});
  for (int i = 0; i < 3; ++i)
    draws.push_back({cubes[i].get(), &tinted, at(-0.4f + 0.4f * i, -0.8f, 1)});
  // Each entry is the first draw, the count and whether the run is instanced, so the ranges must
  // follow the order of the pushes above. Runs sharing the sphere are instanced; runs of different
  // cubes are merged. The mirrored spheres have a batch of their own, as their winding differs.
  const std::vector<DrawBatch> batches = {
      {0, 5, false}, {5, 4, true}, {9, 3, true}, {12, 3, false}};

  ViewDraw v;
  v.view = FrontView(w_, h_);
  v.opaque = draws;
  DrawFrame(v);
  Image oneByOne;
  ASSERT_TRUE(gl().ReadPixels(oneByOne));
  EXPECT_EQ(gl().stats().drawCalls, 15);

  v.opaqueBatches = batches;
  for (int frame = 0; frame < 2; ++frame) {  // the second from the kept merged buffers
    DrawFrame(v);
    EXPECT_EQ(gl().stats().drawCalls, 4);
    Image batched;
    ASSERT_TRUE(gl().ReadPixels(batched));
    ASSERT_EQ(batched.rgba.size(), oneByOne.rgba.size());
    size_t differing = 0;
    // Bytes are promoted to int before the subtraction, so a negative difference is handled. A
    // channel may be off by 2; one more counts as differing.
    for (size_t i = 0; i < batched.rgba.size(); ++i)
      if (std::abs(batched.rgba[i] - oneByOne.rgba[i]) > 2) ++differing;
    EXPECT_EQ(differing, 0u) << "frame " << frame;
  }

  // A merged member rewritten in place shows its new shape.
  for (glm::vec3& p : cubes[2]->data.positions) p *= 1.5f;
  cubes[2]->MarkChanged();
  // With no batches the draws go one by one again, which renews the reference picture for the
  // changed cube.
  v.opaqueBatches = {};
  DrawFrame(v);
  ASSERT_TRUE(gl().ReadPixels(oneByOne));
  v.opaqueBatches = batches;
  DrawFrame(v);
  Image batched;
  ASSERT_TRUE(gl().ReadPixels(batched));
  size_t differing = 0;
  for (size_t i = 0; i < batched.rgba.size(); ++i)
    if (std::abs(batched.rgba[i] - oneByOne.rgba[i]) > 2) ++differing;
  EXPECT_EQ(differing, 0u);
}
