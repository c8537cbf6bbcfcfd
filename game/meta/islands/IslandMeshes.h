#pragma once
// The islands' 3D content, built in code from the recipes' seeds: a noise-shaped, flat-shaded
// ground disc with a beach and a rock skirt, the paintable props, the decoration's parts, the sea
// and the sky. Every model stands on y = 0, so the props' colour lines start at ground level.
#include <cstdint>
#include <memory>

#include "game/meta/islands/IslandRecipe.h"

namespace engine {
class Mesh;
}

namespace game {

class IslandMeshes {
 public:
  // The grass-topped inner disc that the regions colour (radius × 0.9).
  static std::shared_ptr<engine::Mesh> GroundTop(const IslandRecipe& island);
  // Beach and rocks round the top, dropping into the sea.
  static std::shared_ptr<engine::Mesh> Shore(const IslandRecipe& island);
  static std::shared_ptr<engine::Mesh> Paintable(PaintableKind kind, uint32_t seed);
  static std::shared_ptr<engine::Mesh> TreeTrunk(uint32_t seed);
  static std::shared_ptr<engine::Mesh> LeafCluster(uint32_t seed);
  static std::shared_ptr<engine::Mesh> Lantern();
  // With its grow shape (kCornGrowShape, shape 0): weight 100 is the sprout, 0 the grown stalk.
  static constexpr const char* kCornGrowShape = "Grow";
  static std::shared_ptr<engine::Mesh> CornStalk();
  static std::shared_ptr<engine::Mesh> Flower();
  static std::shared_ptr<engine::Mesh> StoneFigure(bool dog);
  static std::shared_ptr<engine::Mesh> CrackPiece(uint32_t seed);
  static std::shared_ptr<engine::Mesh> Farmer();
  static std::shared_ptr<engine::Mesh> Boat(int kind);
  static std::shared_ptr<engine::Mesh> Fish(int kind);
  // A flat sea of `size` a side at y = 0, in a grid so that the foam reads the shore.
  static std::shared_ptr<engine::Mesh> Sea(float size);
  // A dome from the horizon's colour to the zenith's, seen from inside.
  static std::shared_ptr<engine::Mesh> Sky(float radius);

  // The height of the ground's top at an island-local point (the gentle hills).
  static float GroundHeight(const IslandRecipe& island, float x, float z);
  // The island's outline radius at an angle (radians).
  static float EdgeRadius(const IslandRecipe& island, float angle);
};

}  // namespace game
