#pragma once
// Shared by the GL tests of this binary: one hidden window (and GL context), pixel probes and
// small builders.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {
class Window;
}

namespace gltest {

constexpr int kWindowSize = 160;

// Null when there is no display or no GL 3.3; `reason` then says why.
engine::Window* SharedWindow(std::string& reason);

struct Rgb {
  int r, g, b;
  int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// (x, y) in screen space: origin bottom-left, y up.
Rgb At(const engine::Image& img, int x, int y);
::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance = 3);

std::shared_ptr<engine::Texture> SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// A quad over screen pixels [x0, x1) × [y0, y1), uv v = 0 at the top.
void AddQuad(engine::UIDrawList& list, float x0, float y0, float x1, float y1,
             const engine::Texture* tex, glm::vec4 color = glm::vec4(1.0f));

// WG_SCREENSHOT_DIR=<folder> keeps the frames for a person to look at.
void KeepForInspection(const engine::Image& img, const char* name);

}  // namespace gltest
