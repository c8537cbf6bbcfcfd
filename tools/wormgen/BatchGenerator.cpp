/*
 * Generates the levels of a manifest on several threads and reports progress from the calling
 * thread. Workers draw positions from an atomic counter, run MakeLevel, and store each Outcome
 * under its manifest index; a mutex guards the list that passes finished indexes to the reporting
 * loop. After the threads are joined, the outcomes are read again in manifest order for errors,
 * the exit code and the index rows. Level files are written as soon as each level is ready, but
 * the index only when no level failed.
 */
#include "tools/wormgen/BatchGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "tools/wormgen/ChallengeMode.h"
#include "tools/wormgen/GridReleaseCheck.h"
#include "tools/wormgen/LevelJob.h"
#include "tools/wormgen/LevelManifest.h"
#include "tools/wormgen/LevelsIndex.h"

namespace wormgen {
namespace {

using Clock = std::chrono::steady_clock;

// job.status carries the verdict of the whole chain in MakeLevel, not just of the level job.
// `release` keeps its defaults when an earlier step failed.
struct Outcome {
  LevelJobResult job;
  GridReleaseReport release;
  double seconds = 0.0;
};

// Each step runs only while the status is still Ok, so the first failure keeps its message and no
// later step, including the file write, takes place.
Outcome MakeLevel(const ManifestLevel& entry, const BatchOptions& options) {
  const auto start = Clock::now();
  LevelJob job;
  job.shapeFile = options.shapesDir / entry.shape;
  job.generator.wormCount = entry.worms;
  job.generator.doDotFilter = entry.dotFilter;
  job.generator.seed = entry.seed;
  job.generator.maxPoints = entry.maxPoints;
  // The name is the file name without folder or extension: "a/b12.json" gives "b12".
  job.name = std::filesystem::path(entry.file).stem().string();
  job.settings = entry.settings;
  job.misclickCount = entry.misclickCount;
  job.isHardLevel = entry.isHardLevel;

  Outcome o;
  o.job = RunLevelJob(job);
  using S = LevelJobResult::Status;
  if (o.job.status == S::Ok && !o.job.warning.empty()) {
    // A shipped level has exactly the worms its manifest promises.
    o.job.status = S::Failed;
    o.job.error = o.job.warning;
  }
  if (o.job.status == S::Ok) {
    // The release check sees the level before a challenge is applied, and its figures later go
    // into the index row.
    o.release = CheckGridRelease(o.job.level);
    if (!o.release.Ok()) {
      o.job.status = S::Failed;
      o.job.error = fmt::format("{} worms cannot be released in the grid model",
                                o.release.unreleasable.size());
    }
  }
  if (o.job.status == S::Ok && !entry.challenge.empty()) {
    std::string error;
    if (!ApplyChallenge(o.job.level, ChallengeKindFromName(entry.challenge), entry.moveMargin,
                        &error)) {
      o.job.status = S::Failed;
      o.job.error = error;
    } else if (const LevelCheckOutcome mode = CheckChallengeMode(o.job.level); !mode.ok) {
      o.job.status = S::Failed;
      o.job.error = "mode check: " + mode.message;
    }
  }
  // The file is written last, so a level that failed a check above does not reach the disk.
  if (o.job.status == S::Ok) {
    std::string error;
    if (!game::WriteLevelFile(options.levelsDir / entry.file, o.job.level, &error)) {
      o.job.status = S::Failed;
      o.job.error = error;
    }
  }
  o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return o;
}

std::string ProgressBar(size_t done, size_t total, double seconds) {
  constexpr int kWidth = 40;
  // Integer division rounds down: 5 of 12 levels gives 200 / 12 = 16 filled places and 24 dots.
  // `done` must not exceed `total`, or the count of dots would turn negative.
  const int filled = static_cast<int>(kWidth * done / std::max<size_t>(total, 1));
  return fmt::format("\r[{}{}] {}/{} levels, {:.1f} s", std::string(filled, '#'),
                     std::string(kWidth - filled, '.'), done, total, seconds);
}

}  // namespace

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err, bool tty) {
  engine::Result<LevelManifest> manifest = LevelManifest::Load(options.manifest);
  if (!manifest) {
    err << "wormgen: " << manifest.error << "\n";
    return 2;
  }
  const std::vector<ManifestLevel>& levels = manifest.value.levels;
  const size_t n = levels.size();
  unsigned jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs)
                                   : std::max(1u, std::thread::hardware_concurrency());
  // More threads than levels would have nothing to do: 16 threads for 5 levels become 5.
  jobs = static_cast<unsigned>(std::min<size_t>(jobs, n));

  // Biggest levels first, so that no core is left with a large one at the end.
  std::vector<size_t> order(n);
  // `order` holds indexes into `levels`, so sorting leaves the manifest order untouched. The
  // stable sort keeps that order among levels with equal worm counts.
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return levels[a].worms > levels[b].worms; });

  std::vector<Outcome> outcomes(n);
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<size_t> finished;
  const auto start = Clock::now();

  std::vector<std::thread> workers;
  for (unsigned t = 0; t < jobs; ++t) {
    workers.emplace_back([&] {
      // The atomic increment gives each position to one worker only; a worker ends when it draws a
      // position past the last level.
      for (size_t k; (k = next++) < n;) {
        const size_t i = order[k];
        Outcome o;
        // An exception leaving a thread function would end the whole process. The failed level
        // must also still be added to `finished`, or the loop below would wait for it without end.
        try {
          o = MakeLevel(levels[i], options);
        } catch (const std::exception& e) {
          // Out of memory on a huge shape, say: that level fails, the rest go on.
          o.job.status = LevelJobResult::Status::Failed;
          o.job.error = e.what();
        }
        // The lock is taken after the slow work, so levels are made in parallel. The outcome is
        // stored before its index is published, so the reader never meets an unfilled slot.
        std::lock_guard lock(mutex);
        outcomes[i] = std::move(o);
        finished.push_back(i);
        changed.notify_one();
      }
    });
  }

  size_t done = 0;
  while (done < n) {
    std::vector<size_t> batch;
    {
      std::unique_lock lock(mutex);
      // The condition is tested before waiting and after each wake-up, so a notification sent
      // early is not lost and a spurious one does no harm.
      changed.wait(lock, [&] { return !finished.empty(); });
      // Swapping empties the shared list under the lock; printing then happens without it and does
      // not hold up the workers.
      batch.swap(finished);
    }
    for (size_t i : batch) {
      ++done;
      // Read without the lock: a slot is written once, before its index appears in the batch, and
      // not touched by a worker again.
      const Outcome& o = outcomes[i];
      const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
      if (tty) {
        if (o.job.status != LevelJobResult::Status::Ok)
          out << "\r" << std::string(70, ' ') << "\r" << levels[i].file << ": " << o.job.error
              << "\n";
        out << ProgressBar(done, n, elapsed) << std::flush;
      } else if (o.job.status == LevelJobResult::Status::Ok) {
        out << fmt::format("[{}/{}] {}: {} worms, {} voxels, {:.2f} s\n", done, n, levels[i].file,
                           o.job.stats.wormCount, o.job.voxelCount, o.seconds);
      } else {
        out << fmt::format("[{}/{}] {}: FAILED\n", done, n, levels[i].file);
      }
      if (options.verbose && o.job.status == LevelJobResult::Status::Ok && !tty)
        out << o.job.stats.Lines();
    }
  }
  // All outcomes have arrived by now, but the threads must still be joined, since destroying a
  // joinable std::thread ends the process.
  for (std::thread& w : workers) w.join();
  if (tty) out << "\n";
  const double total = std::chrono::duration<double>(Clock::now() - start).count();

  int code = 0;
  std::vector<LevelsIndexRow> rows;
  size_t slowest = 0;
  // Going by manifest index makes the order of errors and index rows independent of which thread
  // finished first.
  for (size_t i = 0; i < n; ++i) {
    const Outcome& o = outcomes[i];
    if (o.seconds > outcomes[slowest].seconds) slowest = i;
    if (o.job.status != LevelJobResult::Status::Ok) {
      err << "wormgen: " << levels[i].file << ": " << o.job.error << "\n";
      // The highest code wins: one failed level and one with bad input give 2.
      code = std::max(code, o.job.status == LevelJobResult::Status::BadInput ? 2 : 1);
      continue;
    }
    rows.push_back({static_cast<int>(i + 1), levels[i].file, levels[i].shape, o.job.voxelCount,
                    o.job.stats.wormCount, o.release.freeAtStart, o.release.rounds,
                    levels[i].isHardLevel});
  }
  if (code != 0) {
    err << "wormgen: the index was not written; the levels above keep their previous files\n";
    return code;
  }
  // An empty path means that no index is wanted.
  if (!options.indexFile.empty()) {
    std::string error;
    // A relative manifest path reads as the command to run from the same place.
    const std::filesystem::path shown = options.manifest.is_relative()
                                            ? options.manifest.lexically_normal()
                                            : options.manifest.filename();
    const std::string text = LevelsIndexText(rows, shown.generic_string());
    if (!engine::WriteFileAtomic(options.indexFile, text, &error)) {
      err << "wormgen: " << error << "\n";
      return 1;
    }
  }
  out << fmt::format("regenerated {} levels in {:.1f} s on {} thread{} (slowest: {}, {:.2f} s)\n",
                     n, total, jobs, jobs == 1 ? "" : "s", levels[slowest].file,
                     outcomes[slowest].seconds);
  return 0;
}

}  // namespace wormgen
