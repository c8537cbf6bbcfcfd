#pragma once
// The islands of "Meta Islands" as data: assets/islands/chain.json names the island files in
// play order and the placeholder that ends the chain; each island file gives its seed, its shape,
// its targets in the order they are shot (ground regions, then paintable props, the last a prop)
// and its decoration. Everything 3D is built in code from these recipes (IslandMeshes).
//
// A chain that is missing, malformed, has an unknown key, a target below 1, a last target that
// is not a prop or an object name used twice is refused as a whole: the error names the file
// and the field, and the scene shows a message instead of islands.
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class RegionShape { Sector, Ring, Blob };
enum class PaintableKind { House, Windmill, Lighthouse };
enum class IslandPropKind { Tree, Lantern, Corn, Flowers, StoneDog, StoneGirl, Farmer };

const char* RegionShapeName(RegionShape shape);
const char* PaintableKindName(PaintableKind kind);
const char* IslandPropKindName(IslandPropKind kind);

struct RegionRecipe {
  std::string name;
  RegionShape shape = RegionShape::Sector;
  int target = 100;
  // Sector: degrees around the island's centre (0 along +x, counter-clockwise seen from above),
  // between radii inner..outer. Ring: inner..outer all around. Blob: a noisy disc.
  float fromDeg = 0.0f, toDeg = 90.0f;
  float inner = 0.0f, outer = 1.0f;
  glm::vec2 center{0.0f};
  float radius = 1.0f;
  // Where the brush grows from, in island-local x/z.
  glm::vec2 brush{0.0f};
  float brushMinScale = 1.0f, brushMaxScale = 5.0f, brushScaleSpeed = 5.0f;
  int grassResolution = 64;

  // Whether the island-local point lies in the region (the blob's edge is seeded noise).
  bool Contains(glm::vec2 p, uint32_t seed) const;
};

struct PaintableRecipe {
  std::string name;
  PaintableKind kind = PaintableKind::House;
  int target = 100;
  glm::vec2 at{0.0f};
  float yawDeg = 0.0f;
  float scale = 1.0f;
};

// One entry of the order of play: a region or a paintable prop.
struct TargetRecipe {
  std::optional<RegionRecipe> region;
  std::optional<PaintableRecipe> paintable;
  const std::string& name() const { return region ? region->name : paintable->name; }
};

struct PropRecipe {
  std::string name;
  IslandPropKind kind = IslandPropKind::Tree;
  glm::vec2 at{0.0f};
  // The region whose progress brings the prop to life.
  std::string region;
  int count = 1;  // leaves, lanterns, stalks, flowers
};

struct IslandRecipe {
  std::string file;   // where it came from, for messages
  std::string name;   // the object name, which forms the saved keys
  std::string title;  // what the island screen shows
  uint32_t seed = 1;
  glm::vec2 position{0.0f};
  float radius = 6.0f;
  bool placeholder = false;
  std::vector<TargetRecipe> targets;
  std::vector<PropRecipe> props;

  const RegionRecipe* FindRegion(const std::string& name) const;
};

struct IslandChainRecipe {
  std::vector<IslandRecipe> islands;  // the real ones, then the placeholder
};

struct IslandChainLoad {
  std::optional<IslandChainRecipe> chain;
  std::string error;  // "<file>: field '<field>': <problem>" when the chain is refused
};

class IslandRecipes {
 public:
  // Reads `dir`/chain.json and the island files it names.
  static IslandChainLoad Load(const std::filesystem::path& dir);
  // The chain under the game's assets folder.
  static IslandChainLoad LoadDefault();
  // One island file; throws engine::JsonError naming the file and the field.
  static IslandRecipe ReadIsland(const std::filesystem::path& file);
  // The checks across islands (names unique in the scene); throws engine::JsonError.
  static void CheckChain(const IslandChainRecipe& chain, const std::filesystem::path& chainFile);
};

}  // namespace game
