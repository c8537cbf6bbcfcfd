#pragma once
// Draws a painting into an engine paint texture by the painting's material contract:
//   - the base "_ColorValue" c: element i is in colour when its own value (i + 1) × 0.01 is at
//     most c, compared as whole counts (i + 1 <= round(c × 100)), never through 8-bit colour;
//     the others are light grey inside their outlines;
//   - an overlay of element i ("_MaskUVPivot", "_MaskRadius") colours a disc of that radius
//     (picture widths) around that centre (0..1 from the bottom-left), limited to the element;
//     a radius of 0 shows nothing;
//   - the background (id 0) fades from paper to the painting's own background by its alpha.
// Every change recomposes only the pixels it can change: an overlay the element's rectangle
// under the old and the new disc, a colour value the elements whose state it flips.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PaintTexture.h"
#include "game/meta/paintings/PaintingRaster.h"

namespace game {

class PaintingCompositor {
 public:
  static constexpr glm::vec4 kGrey{0.86f, 0.86f, 0.88f, 1.0f};
  static constexpr glm::vec4 kOutline{0.22f, 0.22f, 0.27f, 1.0f};
  static constexpr glm::vec4 kPaper{0.97f, 0.96f, 0.93f, 1.0f};

  PaintingCompositor(std::shared_ptr<const PaintingRaster> raster, std::string textureName);

  const PaintingRaster& raster() const { return *raster_; }
  engine::PaintTexture& texture() { return texture_; }
  const engine::PaintTexture& texture() const { return texture_; }

  // A material value (a multiple of 0.01) as the whole count it stands for.
  static int CountOf(float colorValue);

  // Elements 0 .. count - 1 in colour; clamped to 0 .. element count.
  void SetColorCount(int count);
  int colorCount() const { return colorCount_; }
  // The overlay of one element; an element out of range changes nothing.
  void SetOverlay(int element, glm::vec2 pivot, float radius);
  void SetBackgroundAlpha(float alpha);
  float backgroundAlpha() const { return backgroundAlpha_; }
  void ComposeAll();

  // The rectangle the last change recomposed (empty when it changed nothing).
  const engine::PixelRect& lastComposed() const { return lastRect_; }

 private:
  struct Overlay {
    glm::vec2 pivot{0.0f};
    float radius = 0.0f;
  };
  // The pixel bounds of an overlay's disc within its element's rectangle.
  engine::PixelRect DiscRect(int element, const Overlay& o) const;
  void ComposeElement(int element, engine::PixelRect rect);
  void ComposeBackground();
  uint32_t RowBackground(int y) const;
  static uint32_t Pack(const glm::vec4& c);
  void Finish(const engine::PixelRect& r);

  std::shared_ptr<const PaintingRaster> raster_;
  engine::PaintTexture texture_;
  std::vector<uint32_t> colors_;
  std::vector<Overlay> overlays_;
  int colorCount_ = 0;
  float backgroundAlpha_ = 0.0f;
  uint32_t grey_, outline_;
  engine::PixelRect lastRect_;
};

}  // namespace game
