#pragma once
// A painting recipe turned into pixels once, at load: the element-id map (0 for the
// background, i + 1 for element i, exact integers; a later element covers an earlier one),
// the outlines between regions, and, per element, its bounding rectangle, a centre inside it
// and the splash radius that reaches its farthest pixel. The compositor draws from these.
//
// Pixels are counted from the top-left; a centre is 0..1 from the bottom-left per axis and a
// radius is in picture widths, as the overlay's "_MaskUVPivot" and "_MaskRadius" read them.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/storage/Result.h"
#include "game/meta/paintings/PaintingRecipe.h"

namespace game {

struct RasterElement {
  glm::vec4 color{1.0f};
  glm::vec2 center{0.5f};
  float radius = 0.0f;
  engine::PixelRect rect;  // every pixel of the element's id, outlines included
  int pixelCount = 0;      // its pixels inside the outlines
};

struct PaintingRaster {
  int width = 0, height = 0;
  std::vector<uint8_t> ids;      // width × height, row by row from the top
  std::vector<uint8_t> outline;  // 1 where two regions meet
  glm::vec4 backgroundTop{1.0f}, backgroundBottom{1.0f};
  std::vector<RasterElement> elements;

  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width + x; }
  int IdAt(int x, int y) const { return ids[Index(x, y)]; }
};

// Fails, naming the recipe's file and the element, when an element is left without a pixel
// of its own (outside the picture, or covered by later elements).
engine::Result<std::shared_ptr<const PaintingRaster>> RasterisePainting(
    const PaintingRecipe& recipe);

// Whether a point (x in picture widths from the left, y in picture widths from the bottom)
// lies inside a shape; exposed for the tests.
bool ShapeContains(const PaintShape& shape, glm::vec2 p, float aspect);

}  // namespace game
