/*
 * Builds a per-pixel map of region ids once, then paints progress into a second map with the ids
 * as a mask. Brush stamps and whole-region fills both look up index + 1 in the id map, so one
 * region's paint stays off its neighbours. Clear wipes only the painted map, which lets progress
 * be repainted without testing the region shapes again.
 */
#include "game/meta/islands/IslandGroundMaps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/meta/islands/IslandRecipe.h"

namespace game {

// The maps are sized from res_, so res_ has to stay declared before them. The id map uses Nearest
// filtering because a blend of two ids would name a third region.
IslandGroundMaps::IslandGroundMaps(const IslandRecipe& island, int resolution)
    : res_(std::max(resolution, 1)),
      radius_(island.radius),
      idMap_(island.name + "_RegionIds", res_, res_, engine::TextureFormat::R8,
             engine::TextureFilter::Nearest),
      finalMap_(island.name + "_BlendMap", res_, res_, engine::TextureFormat::R8) {
  std::vector<const RegionRecipe*> regions;
  // Targets without a region are left out and take no index, so indices count regions, not
  // targets.
  for (const TargetRecipe& t : island.targets)
    if (t.region) regions.push_back(&*t.region);
  for (int y = 0; y < res_; ++y) {
    for (int x = 0; x < res_; ++x) {
      // Samples the pixel's centre: at resolution 4, x = 0 gives -0.75, which is -6 for a radius
      // of 8.
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / res_ * 2.0f - 1.0f,
                        (static_cast<float>(y) + 0.5f) / res_ * 2.0f - 1.0f);
      const glm::vec2 local = p * radius_;
      int id = 0;
      // Ids go into one byte and 0 means no region. Indices stop at 253, the same limit that
      // StampBrush and FillRegion check. Where regions overlap, the first one wins.
      for (size_t i = 0; i < regions.size() && i < 254; ++i)
        if (regions[i]->Contains(local, island.seed)) {
          id = static_cast<int>(i) + 1;
          break;
        }
      idMap_.Set(x, y, glm::vec4(static_cast<float>(id) / 255.0f, 0.0f, 0.0f, 1.0f));
    }
  }
  Clear();
}

// The inverse of the constructor's mapping: with radius 8 and resolution 4, -6 gives 0.125 * 4 =
// 0.5, the centre of pixel 0.
glm::vec2 IslandGroundMaps::ToPixel(glm::vec2 local) const {
  return (local / radius_ * 0.5f + 0.5f) * static_cast<float>(res_);
}

// Gives -1 both outside the square and on a pixel with id 0.
int IslandGroundMaps::RegionAt(glm::vec2 local) const {
  const glm::vec2 px = ToPixel(local);
  const int x = static_cast<int>(std::floor(px.x)), y = static_cast<int>(std::floor(px.y));
  if (x < 0 || y < 0 || x >= res_ || y >= res_) return -1;
  return static_cast<int>(std::lround(idMap_.Get(x, y).r * 255.0f)) - 1;
}

float IslandGroundMaps::PaintedAt(glm::vec2 local) const {
  const glm::vec2 px = ToPixel(local);
  return finalMap_.Get(static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y))).r;
}

void IslandGroundMaps::Clear() {
  finalMap_.Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void IslandGroundMaps::StampBrush(int index, glm::vec2 brushLocal, float scale) {
  if (index < 0 || index > 253 || !(scale > 0.0f)) return;
  engine::DiscStamp disc;
  disc.center = ToPixel(brushLocal);
  // World units to pixels: scale 2 gives a radius of 1.2, and with an island radius of 8 and 256
  // pixels that is 1.2 / 16 * 256 = 19.2.
  disc.radius = scale * kBrushRadiusPerScale / (2.0f * radius_) * static_cast<float>(res_);
  disc.idMask = &idMap_;
  disc.id = static_cast<uint8_t>(index + 1);
  finalMap_.StampDisc(disc, glm::vec4(1.0f));
}

void IslandGroundMaps::FillRegion(int index) {
  if (index < 0 || index > 253) return;
  const float id = static_cast<float>(index + 1);
  finalMap_.Combine({&finalMap_, &idMap_}, [id](const glm::vec4& painted, const glm::vec4& ids,
                                                const glm::vec4&) {
    // Pixels of other regions keep their value, so earlier stamps survive the fill.
    return std::lround(ids.r * 255.0f) == static_cast<long>(id) ? glm::vec4(1.0f) : painted;
  });
}

}  // namespace game
