/*
 * Opens one hidden window for the whole test process and helps tests fill it and check the result.
 * A test fetches the window, builds textures and quads, lets the renderer draw them, then looks up
 * colours in the read-back image and compares them within a tolerance. The window and its error
 * text are the state kept between calls.
 */
#include "tests/engine/platform/GlTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"

using namespace engine;

namespace gltest {

Window* SharedWindow(std::string& reason) {
  // Static like the window, because creation is tried once: after a failure, later calls return
  // null again with the same reason.
  static std::string error;
  // Kept to the end of the process on purpose: closing it unloads the GL driver, and the
  // leak checker could then no longer tell the driver's own leaks from ours.
  static Window* window = [] {
    WindowOptions o;
    o.title = "engine_platform_tests";
    o.width = kWindowSize;
    o.height = kWindowSize;
    o.hidden = true;
    o.resizable = false;
    o.vsync = false;
    o.msaaSamples = 0;
    return Window::Create(o, error).release();
  }();
  reason = error;
  return window;
}

Rgb At(const Image& img, int x, int y) {
  // Image rows start at the top, so y = 25 in a 160-pixel image is row 134. The position is not
  // checked and must lie inside the image.
  const uint8_t* p = img.Pixel(x, img.height - 1 - y);
  return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r << ","
         << want.g << "," << want.b << ")";
}

std::shared_ptr<Texture> SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto t = std::make_shared<Texture>();
  t->name = "solid";
  t->image.Resize(2, 2);
  for (int i = 0; i < 4; ++i) {
    uint8_t* p = t->image.rgba.data() + i * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
  }
  return t;
}

void AddQuad(UIDrawList& list, float x0, float y0, float x1, float y1, const Texture* tex,
             glm::vec4 color) {
  // Taken before anything is appended, so a second quad gets base 4 and the indices 4, 5, 6, 4, 6,
  // 7.
  auto base = static_cast<uint32_t>(list.vertices.size());
  auto first = static_cast<uint32_t>(list.indices.size());
  list.vertices.push_back({{x0, y0}, {0, 1}, color});
  list.vertices.push_back({{x1, y0}, {1, 1}, color});
  list.vertices.push_back({{x1, y1}, {1, 0}, color});
  list.vertices.push_back({{x0, y1}, {0, 0}, color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  UIDrawCommand c;
  c.texture = tex;
  c.firstIndex = first;
  c.indexCount = 6;
  list.commands.push_back(c);
}

void KeepForInspection(const Image& img, const char* name) {
  const char* dir = std::getenv("WG_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  std::string error;
  if (!SaveScreenshotPng(std::filesystem::path(dir) / name, img, &error)) ADD_FAILURE() << error;
}

}  // namespace gltest
