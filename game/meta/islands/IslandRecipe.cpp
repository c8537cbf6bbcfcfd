/*
 * Reads the island chain from JSON into recipe structs and checks it on the way. Load parses the
 * chain file, has ReadIsland build each listed island in order, and then lets CheckChain test the
 * rules that span islands. A JsonError from any of these steps ends the load and becomes the error
 * text in the result. The recipes also answer geometric questions, such as whether a point lies in
 * a region.
 */
#include "game/meta/islands/IslandRecipe.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <set>

#include "engine/storage/JsonReader.h"
#include "game/core/AssetsRoot.h"
#include "game/meta/islands/IslandNoise.h"

namespace game {
namespace {

using engine::JsonError;
using engine::JsonReader;

// A missing key yields the default, while a present key of the wrong type is an error and does not
// fall back. The ranges are left to the callers.
float Float(const JsonReader& r, const nlohmann::json& obj, std::string_view key, float def) {
  auto it = obj.find(std::string(key));
  if (it == obj.end()) return def;
  if (!it->is_number())
    r.Fail(key, "expected a number, found " + std::string(JsonReader::KindOf(*it)));
  const float v = it->get<float>();
  // Tested after the conversion, because a number that fits a double can be too large for a float.
  if (!std::isfinite(v)) r.Fail(key, "not a finite number");
  return v;
}

int Target(const JsonReader& r) {
  const int t = r.Int("target");
  if (t < 1) r.Fail("target", "a target below 1 (" + std::to_string(t) + ")");
  return t;
}

std::string Name(const JsonReader& r) {
  std::string n = r.String("name");
  if (n.empty()) r.Fail("name", "empty (the name forms the saved keys)");
  return n;
}

RegionRecipe ReadRegion(const JsonReader& r, const nlohmann::json& obj, float islandRadius) {
  // The kind was already read by ReadIsland, but it sits in the same object and so must be listed
  // here too. One list serves all three shapes.
  r.CheckKeys({"kind", "name", "shape", "target", "from", "to", "inner", "outer", "center",
               "radius", "brush", "brushMin", "brushMax", "brushSpeed", "grassResolution"});
  RegionRecipe g;
  g.name = Name(r);
  g.target = Target(r);
  const std::string shape = r.String("shape");
  if (shape == "sector") {
    g.shape = RegionShape::Sector;
  } else if (shape == "ring") {
    g.shape = RegionShape::Ring;
  } else if (shape == "blob") {
    g.shape = RegionShape::Blob;
  } else {
    r.Fail("shape", "unknown shape \"" + shape + "\" (sector, ring or blob)");
  }
  g.fromDeg = Float(r, obj, "from", 0.0f);
  g.toDeg = Float(r, obj, "to", 360.0f);
  g.inner = Float(r, obj, "inner", 0.0f);
  // Without an outer radius the region runs to the island's edge, so an inner radius at or beyond
  // that edge fails the check below.
  g.outer = Float(r, obj, "outer", islandRadius);
  g.center = r.Vec2("center", glm::vec2(0.0f));
  g.radius = Float(r, obj, "radius", 1.5f);
  // Runs for blobs as well, although their outline uses only the centre and radius.
  if (g.inner < 0.0f || g.outer <= g.inner)
    r.Fail("outer", "the radii must run 0 <= inner < outer");
  if (g.radius <= 0.0f) r.Fail("radius", "must be above 0");
  // Only sectors use the angles as borders. A sector across 0 degrees is written with an end above
  // 360, such as 300 to 420, since 300 to 60 is refused here.
  if (g.shape == RegionShape::Sector && g.toDeg <= g.fromDeg)
    r.Fail("to", "a sector must end after it starts");
  // The brush grows from the region's middle unless the recipe says where.
  glm::vec2 mid = g.center;
  if (g.shape != RegionShape::Blob) {
    // A sector from 90 to 180 degrees with radii 0 to 6 gets its brush at 135 degrees, 3 out,
    // about (-2.1, 2.1). A ring with default angles gets 180 degrees, so radii 2 to 4 put it at
    // (-3, 0), on the band and not in the hole.
    const float a = glm::radians(0.5f * (g.fromDeg + g.toDeg));
    const float m = 0.5f * (g.inner + g.outer);
    mid = glm::vec2(std::cos(a), std::sin(a)) * m;
  }
  g.brush = r.Vec2("brush", mid);
  g.brushMinScale = Float(r, obj, "brushMin", 1.0f);
  g.brushMaxScale = Float(r, obj, "brushMax", 5.0f);
  g.brushScaleSpeed = Float(r, obj, "brushSpeed", 5.0f);
  // Equal scales pass, which gives a brush of constant size.
  if (g.brushMaxScale < g.brushMinScale) r.Fail("brushMax", "below brushMin");
  if (g.brushScaleSpeed <= 0.0f) r.Fail("brushSpeed", "must be above 0");
  g.grassResolution = r.Has("grassResolution") ? r.Int("grassResolution") : 64;
  if (g.grassResolution < 1 || g.grassResolution > 512) r.Fail("grassResolution", "must be 1..512");
  return g;
}

PaintableRecipe ReadPaintable(const JsonReader& r, const nlohmann::json& obj, PaintableKind kind) {
  r.CheckKeys({"kind", "name", "target", "at", "yaw", "scale"});
  PaintableRecipe p;
  p.kind = kind;
  p.name = Name(r);
  p.target = Target(r);
  p.at = r.Vec2("at", glm::vec2(0.0f));
  p.yawDeg = Float(r, obj, "yaw", 0.0f);
  p.scale = Float(r, obj, "scale", 1.0f);
  if (p.scale <= 0.0f) r.Fail("scale", "must be above 0");
  return p;
}

// An unknown word gives an empty result and no error, so that ReadIsland can report it together
// with the entry's place in the file.
std::optional<PaintableKind> PaintableKindOf(const std::string& s) {
  if (s == "house") return PaintableKind::House;
  if (s == "windmill") return PaintableKind::Windmill;
  if (s == "lighthouse") return PaintableKind::Lighthouse;
  return std::nullopt;
}

// These spellings must stay in step with IslandPropKindName, which maps the other way.
std::optional<IslandPropKind> PropKindOf(const std::string& s) {
  static const std::pair<const char*, IslandPropKind> kinds[] = {
      {"tree", IslandPropKind::Tree},         {"lantern", IslandPropKind::Lantern},
      {"corn", IslandPropKind::Corn},         {"flowers", IslandPropKind::Flowers},
      {"stoneDog", IslandPropKind::StoneDog}, {"stoneGirl", IslandPropKind::StoneGirl},
      {"farmer", IslandPropKind::Farmer}};
  for (const auto& [n, k] : kinds)
    if (s == n) return k;
  return std::nullopt;
}

}  // namespace

const char* RegionShapeName(RegionShape shape) {
  switch (shape) {
    case RegionShape::Sector:
      return "sector";
    case RegionShape::Ring:
      return "ring";
    case RegionShape::Blob:
      return "blob";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers that
  // check switches can point out a shape added without a name.
  return "?";
}

const char* PaintableKindName(PaintableKind kind) {
  switch (kind) {
    case PaintableKind::House:
      return "house";
    case PaintableKind::Windmill:
      return "windmill";
    case PaintableKind::Lighthouse:
      return "lighthouse";
  }
  return "?";
}

const char* IslandPropKindName(IslandPropKind kind) {
  switch (kind) {
    case IslandPropKind::Tree:
      return "tree";
    case IslandPropKind::Lantern:
      return "lantern";
    case IslandPropKind::Corn:
      return "corn";
    case IslandPropKind::Flowers:
      return "flowers";
    case IslandPropKind::StoneDog:
      return "stoneDog";
    case IslandPropKind::StoneGirl:
      return "stoneGirl";
    case IslandPropKind::Farmer:
      return "farmer";
  }
  return "?";
}

// Takes a point relative to the island's centre. Inner borders belong to the region and outer ones
// do not, so two regions sharing a border radius or angle do not both claim a point on it. The
// seed matters only to blobs, and the same seed must be passed each time to get the same outline.
bool RegionRecipe::Contains(glm::vec2 p, uint32_t seed) const {
  const float d = glm::length(p);
  switch (shape) {
    case RegionShape::Sector: {
      if (d < inner || d >= outer) return false;
      // atan2 gives -180 to 180, which the loops shift into the sector's own turn. For a sector
      // from 300 to 420, a point at 20 degrees becomes 380 and is inside, while one at 90 becomes
      // 450 and is outside.
      float a = glm::degrees(std::atan2(p.y, p.x));
      // The angle in from..from+360 so that sectors may cross 0 degrees.
      while (a < fromDeg) a += 360.0f;
      while (a >= fromDeg + 360.0f) a -= 360.0f;
      return a < toDeg;
    }
    case RegionShape::Ring:
      return d >= inner && d < outer;
    case RegionShape::Blob: {
      const glm::vec2 q = p - center;
      const float a = std::atan2(q.y, q.x);
      // The noise moves the edge by at most 18 percent either way: a radius of 1.5 varies between
      // 1.23 and 1.77.
      const float edge = radius * (1.0f + 0.18f * IslandNoise::Angular(seed, a));
      return glm::length(q) < edge;
    }
  }
  return false;
}

// Returns the first match, or null when no region has the name. The pointer refers into targets,
// so adding to that list can invalidate it.
const RegionRecipe* IslandRecipe::FindRegion(const std::string& regionName) const {
  for (const TargetRecipe& t : targets)
    if (t.region && t.region->name == regionName) return &*t.region;
  return nullptr;
}

IslandRecipe IslandRecipes::ReadIsland(const std::filesystem::path& file) {
  const nlohmann::json doc = JsonReader::ParseFile(file);
  if (!doc.is_object()) JsonReader::FailFile(file, "expected an object");
  JsonReader r(file, doc);
  r.CheckKeys({"name", "title", "seed", "position", "radius", "placeholder", "targets", "props"});
  IslandRecipe island;
  island.file = file.string();
  island.name = Name(r);
  island.title = r.String("title");
  island.placeholder = r.Bool("placeholder", false);
  // A negative seed wraps round to a large unsigned one: -1 becomes 4294967295. Without a seed the
  // island uses 1.
  island.seed = static_cast<uint32_t>(r.Has("seed") ? r.Int("seed") : 1);
  island.position = r.Vec2("position", glm::vec2(0.0f));
  island.radius = Float(r, doc, "radius", 6.0f);
  if (island.radius < 2.0f || island.radius > 40.0f) r.Fail("radius", "must be 2..40");
  // The placeholder still needs a valid name, title and radius, but returns before the rule that
  // an island must have targets.
  if (island.placeholder) {
    if (r.Has("targets") || r.Has("props"))
      r.Fail(r.Has("targets") ? "targets" : "props", "the placeholder has no targets or props");
    return island;
  }
  const nlohmann::json& targets = r.Array("targets");
  for (size_t i = 0; i < targets.size(); ++i) {
    const std::string where = "targets/" + std::to_string(i);
    if (!targets[i].is_object()) r.Fail(where, "expected an object");
    // The entry's path goes into its reader so that an error can name the entry, such as
    // targets/2.
    JsonReader t(file, targets[i], where);
    const std::string kind = t.String("kind");
    TargetRecipe entry;
    // Exactly one of region and paintable is set for each entry, and the last-target check below
    // relies on telling them apart.
    if (kind == "region") {
      entry.region = ReadRegion(t, targets[i], island.radius);
    } else if (auto pk = PaintableKindOf(kind)) {
      entry.paintable = ReadPaintable(t, targets[i], *pk);
    } else {
      t.Fail("kind",
             "unknown target kind \"" + kind + "\" (region, house, windmill or lighthouse)");
    }
    island.targets.push_back(std::move(entry));
  }
  if (island.targets.empty()) r.Fail("targets", "a real island needs targets");
  // The order in the file therefore matters. The emptiness check has to come first, because back()
  // on an empty list is undefined.
  if (!island.targets.back().paintable)
    r.Fail("targets/" + std::to_string(island.targets.size() - 1) + "/kind",
           "the last target must be a prop (house, windmill or lighthouse): the island completes "
           "when its last prop is painted");
  // Read after the targets, since each prop's region is looked up among the regions already stored
  // on this island.
  if (r.Has("props")) {
    const nlohmann::json& props = r.Array("props");
    for (size_t i = 0; i < props.size(); ++i) {
      const std::string where = "props/" + std::to_string(i);
      if (!props[i].is_object()) r.Fail(where, "expected an object");
      JsonReader p(file, props[i], where);
      p.CheckKeys({"kind", "name", "at", "region", "count"});
      PropRecipe prop;
      const std::string kind = p.String("kind");
      auto pk = PropKindOf(kind);
      if (!pk) p.Fail("kind", "unknown prop kind \"" + kind + "\"");
      // Relies on Fail not returning, as pk is empty for an unknown kind.
      prop.kind = *pk;
      prop.name = Name(p);
      prop.at = p.Vec2("at", glm::vec2(0.0f));
      prop.region = p.String("region");
      if (!island.FindRegion(prop.region))
        p.Fail("region", "no region \"" + prop.region + "\" on this island");
      prop.count = p.Has("count") ? p.Int("count") : 1;
      if (prop.count < 1 || prop.count > 64) p.Fail("count", "must be 1..64");
      island.props.push_back(std::move(prop));
    }
  }
  return island;
}

void IslandRecipes::CheckChain(const IslandChainRecipe& chain,
                               const std::filesystem::path& chainFile) {
  // A size of 2 is the least that holds one real island and the closing placeholder.
  if (chain.islands.size() < 2 || !chain.islands.back().placeholder)
    JsonReader::FailFile(chainFile,
                         "the chain needs at least one island and ends with the placeholder");
  // One set covers islands, targets and props of the whole chain, so two islands may not both have
  // a region called "north", nor may a prop share a region's name.
  std::set<std::string> names;
  auto claim = [&](const IslandRecipe& island, const std::string& field, const std::string& name) {
    // insert reports false in second when the name was already present. The message names the
    // later holder, as the earlier one was accepted.
    if (!names.insert(name).second)
      throw JsonError(island.file + ": field '" + field + "': the name \"" + name +
                      "\" is used twice in the island scene (names form the saved keys)");
  };
  for (size_t i = 0; i < chain.islands.size(); ++i) {
    const IslandRecipe& island = chain.islands[i];
    // The last entry is already known to be the placeholder, so this catches a second one further
    // up.
    if (island.placeholder && i + 1 != chain.islands.size())
      throw JsonError(island.file + ": field 'placeholder': only the last island of the chain");
    claim(island, "name", island.name);
    for (size_t t = 0; t < island.targets.size(); ++t)
      claim(island, "targets/" + std::to_string(t) + "/name", island.targets[t].name());
    for (size_t p = 0; p < island.props.size(); ++p)
      claim(island, "props/" + std::to_string(p) + "/name", island.props[p].name);
  }
}

IslandChainLoad IslandRecipes::Load(const std::filesystem::path& dir) {
  IslandChainLoad out;
  const std::filesystem::path chainFile = dir / "chain.json";
  try {
    const nlohmann::json doc = JsonReader::ParseFile(chainFile);
    if (!doc.is_object()) JsonReader::FailFile(chainFile, "expected an object");
    JsonReader r(chainFile, doc);
    r.CheckKeys({"islands"});
    const nlohmann::json& files = r.Array("islands");
    // Built in a local and moved to the result only after CheckChain, so a failed load never hands
    // out a partial chain.
    IslandChainRecipe chain;
    for (size_t i = 0; i < files.size(); ++i) {
      if (!files[i].is_string()) r.Fail("islands/" + std::to_string(i), "expected a file name");
      // The listed names are relative to the directory of the chain file, and their order becomes
      // the order of the islands.
      chain.islands.push_back(ReadIsland(dir / files[i].get<std::string>()));
    }
    CheckChain(chain, chainFile);
    out.chain = std::move(chain);
  } catch (const JsonError& e) {
    out.error = e.what();
  }
  return out;
}

IslandChainLoad IslandRecipes::LoadDefault() {
  return Load(AssetsRoot::Get() / "islands");
}

}  // namespace game
