#pragma once
// A painting as a recipe of our own vector shapes (assets/paintings/, docs/paintings.md): the
// template name its progress key is formed from, a title, a coin reward, a raster size, a
// background and its elements in painting order, each one shape with one colour. Coordinates
// are 0..1 from the bottom-left per axis; lengths (radii, sizes) are in picture widths, so a
// circle stays round on a picture that is not square.
//
// Loading checks everything a later step relies on and fails with the file and the field:
// a missing or malformed file, an unknown key, an unknown shape, more than kMaxElements
// elements. An element left without pixels is the rasteriser's check (PaintingRaster.h); a
// duplicate template name or title is the library's (LoadLibrary).
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"

namespace game {

enum class PaintShapeKind { Circle, Ellipse, Polygon, Star, PetalRing, RoundedRect, Blob };

struct PaintShape {
  PaintShapeKind kind = PaintShapeKind::Circle;
  glm::vec2 center{0.5f};
  float radius = 0.1f;            // circle, blob; a star's outer radius
  glm::vec2 radii{0.1f};          // ellipse
  glm::vec2 size{0.2f};           // rounded rectangle: full width and height
  float corner = 0.0f;            // rounded rectangle: corner radius
  float rotation = 0.0f;          // degrees, counter-clockwise
  float inner = 0.05f;            // star: inner radius; petal ring: distance of the petals' bases
  int count = 5;                  // star points, petals, blob lobes
  float length = 0.1f;            // petal length
  float width = 0.05f;            // petal width
  float wobble = 0.15f;           // blob: how far the lobes swing, as a share of the radius
  std::vector<glm::vec2> points;  // polygon
};

struct PaintElementRecipe {
  PaintShape shape;
  glm::vec4 color{1.0f};
};

struct PaintingRecipe {
  static constexpr int kMaxElements = 100;
  std::filesystem::path file;
  std::string templateName;
  std::string title;
  int reward = 50;
  int width = 512, height = 512;
  glm::vec4 backgroundTop{1.0f}, backgroundBottom{1.0f};
  std::vector<PaintElementRecipe> elements;
};

struct PaintingCollectionRecipe {
  std::string title;
  std::vector<std::shared_ptr<const PaintingRecipe>> paintings;
};

class PaintingRecipeLoader {
 public:
  PaintingRecipeLoader() = delete;
  static constexpr int kFormat = 1;
  static constexpr const char* kCollectionsFile = "collections.json";

  static engine::Result<std::shared_ptr<const PaintingRecipe>> Load(
      const std::filesystem::path& file);
  static engine::Result<std::shared_ptr<const PaintingRecipe>> Parse(
      const nlohmann::json& root, const std::filesystem::path& file);
  // dir/collections.json names the collections in order, each with its title and the file
  // names (without ".json") of its paintings; every painting is loaded from dir. The first
  // problem fails the whole library: the game then runs without the painting meta.
  static engine::Result<std::vector<PaintingCollectionRecipe>> LoadLibrary(
      const std::filesystem::path& dir);
};

}  // namespace game
