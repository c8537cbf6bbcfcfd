// The shipped level set as the game will meet it: every level of the manifest
// loads, passes every check of `wormgen --check` (the grid model and the
// game's own test on the worms' spheres), and the set grows from tiny
// tutorial levels.
#include <gtest/gtest.h>

#include "game/puzzle/LevelFile.h"
#include "tests/support/Sanitized.h"
#include "tools/wormgen/GridReleaseCheck.h"
#include "tools/wormgen/LevelChecks.h"
#include "tools/wormgen/LevelManifest.h"

using namespace wormgen;

namespace {

#ifdef WG_SANITIZED
// Building a level in the engine takes many times as long under the
// sanitizers: there the checks run on a spread of the set, the tutorial
// levels and the largest, and the grid model alone on every level.
bool AllChecks(size_t index, size_t count) {
  return index < 3 || index % 9 == 0 || index + 1 == count;
}
#else
bool AllChecks(size_t, size_t) {
  return true;
}
#endif

}  // namespace

TEST(ShippedLevelsTest, EveryLevelLoadsAndPassesTheChecks) {
  const engine::Result<LevelManifest> manifest = LevelManifest::Load("assets/levels/manifest.json");
  ASSERT_TRUE(manifest) << manifest.error;
  const std::vector<ManifestLevel>& entries = manifest.value.levels;
  ASSERT_GE(entries.size(), 100u);

  const std::vector<LevelCheck> checks = DefaultLevelChecks();
  std::vector<game::LevelFile> levels;
  std::vector<GridReleaseReport> reports;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ManifestLevel& entry = entries[i];
    engine::Result<game::LevelFile> level = game::LoadLevelFile("assets/levels/" + entry.file);
    ASSERT_TRUE(level) << level.error;
    EXPECT_EQ(static_cast<int>(level.value.worms.size()), entry.worms) << entry.file;
    reports.push_back(CheckGridRelease(level.value));
    EXPECT_TRUE(reports.back().Ok()) << entry.file;
    if (AllChecks(i, entries.size()))
      for (const LevelCheck& c : checks) {
        const LevelCheckOutcome o = c.run(level.value);
        EXPECT_TRUE(o.ok) << entry.file << ": " << c.name << ": " << o.message;
      }
    levels.push_back(std::move(level.value));
  }

  // The first levels teach tapping: a handful of worms, all free, and the
  // tap tutorial of levels 1 and 2 points at worm 3, which is free.
  EXPECT_GE(levels[0].worms.size(), 4u);
  EXPECT_LE(levels[0].worms.size(), 6u);
  for (size_t i : {0u, 1u}) {
    EXPECT_GE(levels[i].worms.size(), 4u);
    EXPECT_EQ(reports[i].rounds, 1) << entries[i].file;
  }
  // From level 3 on, worms block each other.
  EXPECT_GE(reports[2].rounds, 2);
  // And the set grows to several hundred worms.
  EXPECT_GE(levels.back().worms.size(), 300u);
  for (size_t i = 1; i < levels.size(); ++i)
    EXPECT_GE(levels[i].worms.size() * 3, levels[i - 1].worms.size() * 2) << entries[i].file;
}
