#pragma once
// The pixel probes the game's screenshot tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"

namespace gametest {

// At a screen point (from the bottom-left corner); the image's first row is the top.
inline glm::ivec3 At(const engine::Image& img, int x, int y) {
  const uint8_t* p = img.Pixel(x, img.height - 1 - y);
  return {p[0], p[1], p[2]};
}

inline bool Near(glm::ivec3 pixel, glm::vec4 color, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(pixel[i] - static_cast<int>(color[i] * 255.0f + 0.5f)) > tolerance) return false;
  return true;
}

// WG_SCREENSHOT_DIR=<folder> keeps the frame there as `file` for a person to look at.
inline void KeepForInspection(const engine::Image& img, const std::string& file) {
  if (const char* dir = std::getenv("WG_SCREENSHOT_DIR"))
    engine::SaveScreenshotPng(std::string(dir) + "/" + file, img, nullptr);
}

// The window's frame as it stands, kept for inspection as `<name>.png`.
inline engine::Image Shot(engine::Window& window, const char* name) {
  engine::Image img;
  EXPECT_TRUE(window.renderer().ReadPixels(img));
  KeepForInspection(img, std::string(name) + ".png");
  return img;
}

// The share of points on a grid inside the named object's box that show `color`.
inline float Share(const engine::Image& img, const char* name, glm::vec4 color) {
  engine::GameObject* object = engine::FindGameObject(name);
  if (!object) return 0.0f;
  const engine::ui::Rect r = engine::ui::RectTransform::Of(*object)->screenRect();
  int hits = 0, samples = 0;
  for (float fy = 0.2f; fy <= 0.81f; fy += 0.2f)
    for (float fx = 0.2f; fx <= 0.81f; fx += 0.1f) {
      const int x = static_cast<int>(r.x + r.width * fx), y = static_cast<int>(r.y + r.height * fy);
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      ++samples;
      if (Near(At(img, x, y), color, 14)) ++hits;
    }
  return samples ? static_cast<float>(hits) / samples : 0.0f;
}

}  // namespace gametest
