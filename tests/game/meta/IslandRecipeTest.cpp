/*
 * Checks the island chain from two sides: the data loaded by LoadDefault has to stay within its
 * balance limits, and broken JSON written to a temporary folder has to be refused with a useful
 * error. The shipped islands go through the loader, then their target counts, prop kinds and brush
 * positions are measured, and their ground maps are sampled for gaps between regions. The refusal
 * cases share one valid three-file chain and spoil a single file of it at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "engine/render/Mesh.h"
#include "game/core/AssetsRoot.h"
#include "game/meta/islands/IslandGroundMaps.h"
#include "game/meta/islands/IslandMeshes.h"
#include "game/meta/islands/IslandRecipe.h"
#include "tests/support/TestSupport.h"

using game::IslandRecipes;

namespace {

// Sums the worms an island needs. It relies on one of the two halves of a target being set: when
// region is empty, paintable is dereferenced without a check.
int Total(const game::IslandRecipe& island) {
  int t = 0;
  for (const auto& target : island.targets)
    t += target.region ? target.region->target : target.paintable->target;
  return t;
}

TEST(IslandRecipes, TheShippedChainIsAPlayableLoop) {
  const game::IslandChainLoad load = IslandRecipes::LoadDefault();
  // This has to be an ASSERT, because the next line dereferences load.chain and would run on
  // without a chain if the test merely noted the failure.
  ASSERT_TRUE(load.chain) << load.error;
  const auto& islands = load.chain->islands;
  ASSERT_EQ(islands.size(), 5u) << "four islands and the placeholder";
  EXPECT_TRUE(islands.back().placeholder);
  std::set<game::IslandPropKind> allKinds;
  // The last entry is the placeholder and is left out, as the balance limits below don't apply to
  // it.
  for (size_t i = 0; i + 1 < islands.size(); ++i) {
    const auto& island = islands[i];
    int regions = 0, paintables = 0;
    for (const auto& t : island.targets) {
      if (t.region) {
        ++regions;
        EXPECT_GE(t.region->target, 40) << t.name();
        EXPECT_LE(t.region->target, 150) << t.name();
      } else {
        ++paintables;
        EXPECT_GE(t.paintable->target, 60) << t.name();
        EXPECT_LE(t.paintable->target, 200) << t.name();
      }
    }
    // With the limits above, an island needs at least 2 * 40 + 2 * 60 = 200 worms and at most 3 *
    // 150 + 3 * 200 = 1050. The fourth island's range further down therefore sits near the top of
    // what these limits allow.
    EXPECT_TRUE(regions >= 2 && regions <= 3) << island.name;
    EXPECT_TRUE(paintables >= 2 && paintables <= 3) << island.name;
    std::set<game::IslandPropKind> kinds;
    for (const auto& p : island.props) kinds.insert(p.kind);
    EXPECT_GE(kinds.size(), 2u) << island.name << " shows at least two kinds of prop";
    allKinds.insert(kinds.begin(), kinds.end());
    // Every region's brush lies in its own region, so the first worms colour where they land.
    for (const auto& t : island.targets) {
      if (t.region) {
        EXPECT_TRUE(t.region->Contains(t.region->brush, island.seed)) << t.name();
      }
    }
  }
  EXPECT_EQ(allKinds.size(), 7u) << "every kind of prop somewhere on the chain";
  EXPECT_LE(Total(islands[0]), 450) << "one visit of 500 worms finishes the first island";
  EXPECT_GE(Total(islands[3]), 900);
  EXPECT_LE(Total(islands[3]), 1100);
}

TEST(IslandRecipes, EveryIslandsGroundBelongsToARegionAndItsPropsStandOnIt) {
  const game::IslandChainLoad load = IslandRecipes::LoadDefault();
  ASSERT_TRUE(load.chain) << load.error;
  for (const auto& island : load.chain->islands) {
    if (island.placeholder) continue;
    const game::IslandGroundMaps maps(island, 64);
    // Within the grass top's narrowest edge.
    const float r = island.radius * 0.9f * 0.92f;
    // Samples a polar grid: 32 angles 0.2 radians apart, with steps of a sixth of r outwards from
    // the centre. RegionAt gives a negative index where no region covers the point, so a gap
    // between sectors or rings shows up here.
    for (float a = 0.0f; a < 6.283f; a += 0.2f)
      for (float d = 0.0f; d <= r; d += r / 6.0f) {
        const glm::vec2 p(std::cos(a) * d, std::sin(a) * d);
        EXPECT_GE(maps.RegionAt(p), 0) << island.name << " at " << p.x << ", " << p.y;
      }
  }
  // The colour lines start at world height 0, so every prop's model stands on it.
  for (auto kind : {game::PaintableKind::House, game::PaintableKind::Windmill,
                    game::PaintableKind::Lighthouse}) {
    const auto mesh = game::IslandMeshes::Paintable(kind, 1);
    EXPECT_NEAR(mesh->bounds().min().y, 0.0f, 1e-4f) << game::PaintableKindName(kind);
  }
}

// One way to spoil the valid chain, with the text that has to appear in the loader's error.
struct BadCase {
  const char* what;
  const char* file;  // the file written with `text`
  const char* text;
  const char* names;  // what the error must name
};

// The names matter to the cases below: the island that repeats a name across files reuses A_H from
// here.
const char* kGoodIsland = R"({"name": "A", "title": "A", "targets": [
  {"kind": "region", "name": "A_R", "shape": "sector", "target": 40},
  {"kind": "house", "name": "A_H", "target": 60}]})";

TEST(IslandRecipes, ABadChainIsRefusedNamingTheFileAndTheField) {
  const BadCase cases[] = {
      {"missing island file", "chain.json", R"({"islands": ["nope.json", "p.json"]})", "nope.json"},
      {"malformed", "a.json", R"({"name": "A", )", "a.json"},
      {"unknown key", "a.json",
       R"({"name": "A", "title": "A", "colour": 3, "targets": [{"kind": "house", "name": "H", "target": 60}]})",
       "colour"},
      {"region target below 1", "a.json",
       R"({"name": "A", "title": "A", "targets": [{"kind": "region", "name": "R", "shape": "ring", "target": 0}, {"kind": "house", "name": "H", "target": 60}]})",
       "targets/0/target"},
      {"last target a region", "a.json",
       R"({"name": "A", "title": "A", "targets": [{"kind": "house", "name": "H", "target": 60}, {"kind": "region", "name": "R", "shape": "ring", "target": 40}]})",
       "targets/1/kind"},
      {"duplicate name", "a.json",
       R"({"name": "A", "title": "A", "targets": [{"kind": "region", "name": "X", "shape": "ring", "target": 40}, {"kind": "house", "name": "X", "target": 60}]})",
       "targets/1/name"},
      {"duplicate across islands", "b.json",
       R"({"name": "B", "title": "B", "targets": [{"kind": "house", "name": "A_H", "target": 60}]})",
       "b.json"},
      {"no placeholder at the end", "chain.json", R"({"islands": ["a.json", "b.json"]})",
       "chain.json"},
  };
  // The folder is made anew inside the loop, so a file spoiled by one case can't affect the next.
  for (const BadCase& c : cases) {
    testsupport::TempDir dir;
    auto write = [&](const char* name, const char* text) {
      // The temporary stream is closed at the end of this statement, so the text is on disk before
      // Load reads it. Opening it also truncates the file, which lets a second write replace the
      // first.
      std::ofstream(dir.path() / name) << text;
    };
    write("chain.json", R"({"islands": ["a.json", "b.json", "p.json"]})");
    write("a.json", kGoodIsland);
    write(
        "b.json",
        R"({"name": "B", "title": "B", "targets": [{"kind": "house", "name": "B_H", "target": 60}]})");
    write("p.json", R"({"name": "P", "title": "Soon", "placeholder": true})");
    // Comes after the valid files so that it overwrites one of them and leaves a single fault. In
    // the last case p.json still exists but chain.json no longer lists it, so the chain ends on a
    // playable island.
    write(c.file, c.text);
    const game::IslandChainLoad load = IslandRecipes::Load(dir.path());
    EXPECT_FALSE(load.chain) << c.what;
    EXPECT_NE(load.error.find(c.names), std::string::npos) << c.what << ": " << load.error;
  }
  // With no files at all, the error has to name chain.json, the file the chain starts from.
  testsupport::TempDir empty;
  const game::IslandChainLoad none = IslandRecipes::Load(empty.path());
  EXPECT_FALSE(none.chain);
  EXPECT_NE(none.error.find("chain.json"), std::string::npos) << none.error;
}

}  // namespace
