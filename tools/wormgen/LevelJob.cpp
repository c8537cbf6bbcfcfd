/*
 * Turns one job into a finished level: the loaded grid feeds the generator, whose worms and centre
 * offset are built into a level that then takes on the job's settings and flags. A failure at any
 * step shows in the result's status and error, so callers must read the status before using the
 * level.
 */
#include "tools/wormgen/LevelJob.h"

#include <fmt/format.h>

#include "tools/wormgen/GridWormInstantiator.h"
#include "tools/wormgen/LevelGenerator.h"
#include "tools/wormgen/VoxelDataLoader.h"

namespace wormgen {

LevelJobResult RunLevelJob(const LevelJob& job) {
  LevelJobResult r;
  engine::Result<GridData> grid = VoxelDataLoader::Load(job.shapeFile);
  if (!grid) {
    r.status = LevelJobResult::Status::BadInput;
    r.error = grid.error;
    return r;
  }
  r.voxelCount = grid.value.ActiveCount();
  LevelGenerator generator(grid.value, job.generator);
  const bool ok = generator.GeneratePositions();
  // Copied before the failure check, so a failed run still reports its cell counts.
  r.stats = generator.Stats();
  if (!ok) {
    r.status = LevelJobResult::Status::Failed;
    r.generatorError = generator.Error();
    r.error = fmt::format("{}: {}", job.shapeFile.string(), generator.Error());
    return r;
  }
  // A shortfall leaves the status at Ok: with 20 worms asked for and 17 placed, the level is still
  // built and checked.
  if (r.stats.wormCount < job.generator.wormCount)
    r.warning = fmt::format("{}: placed {} of {} worms (no further head could be placed)",
                            job.shapeFile.string(), r.stats.wormCount, job.generator.wormCount);
  r.level = GridWormInstantiator::BuildLevel(generator.Worms(), generator.CenterOffset(), job.name);
  r.level.settings = job.settings;
  r.level.misclickCount = job.misclickCount;
  r.level.isHardLevel = job.isHardLevel;
  std::string problem = game::CheckLevelFile(r.level, job.name);
  if (!problem.empty()) {
    r.status = LevelJobResult::Status::Failed;
    r.error = "generated level fails the level checks: " + problem;
  }
  return r;
}

}  // namespace wormgen
