#pragma once
// An island's ground maps on paint textures. The id map holds, per pixel of the island's square
// (island-local x/z over -radius..radius), 1 + the index of the first region that covers it, or
// 0. The final map holds each region's brush disc limited to that region's pixels, and the whole
// region once it is full; the ground samples it as "_BlendMap" until the island completes.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/render/PaintTexture.h"

namespace game {

struct IslandRecipe;

class IslandGroundMaps {
 public:
  // A brush of scale s paints a disc of radius s × this, in world units.
  static constexpr float kBrushRadiusPerScale = 0.6f;

  IslandGroundMaps(const IslandRecipe& island, int resolution);

  int resolution() const { return res_; }
  float radius() const { return radius_; }
  const engine::PaintTexture& idMap() const { return idMap_; }
  const engine::PaintTexture& finalMap() const { return finalMap_; }
  engine::PaintTexture& finalMap() { return finalMap_; }

  // The region (0-based) at an island-local point, or -1.
  int RegionAt(glm::vec2 local) const;
  // Pixel centre of an island-local point.
  glm::vec2 ToPixel(glm::vec2 local) const;
  // The final map's value at an island-local point (0 grey .. 1 coloured).
  float PaintedAt(glm::vec2 local) const;

  void Clear();
  // Stamps region `index`'s brush disc at `brushLocal` for brush scale `scale`.
  void StampBrush(int index, glm::vec2 brushLocal, float scale);
  // Colours all of region `index`.
  void FillRegion(int index);

 private:
  int res_;
  float radius_;
  engine::PaintTexture idMap_;
  engine::PaintTexture finalMap_;
};

}  // namespace game
