/*
 * Reads the command line into one Args, picks a mode from it and returns the process exit code.
 * RunWormgen declares the flags, parses them and settles conflicts between modes before any work
 * starts. It then calls Check for existing levels, RunBatch for a manifest, or Generate for a
 * single shape. Results go to `out` and problems to `err`, both supplied by the caller. The
 * helpers rely on the checks made before them: Generate, for one, takes the first input without
 * looking whether there is one.
 */
#include "tools/wormgen/WormgenCli.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "tools/wormgen/BatchGenerator.h"
#include "tools/wormgen/ChallengeMode.h"
#include "tools/wormgen/LevelChecks.h"
#include "tools/wormgen/LevelJob.h"
#include "tools/wormgen/LevelManifest.h"

namespace wormgen {
namespace {

// The codes rise with severity, and Check relies on that when it keeps the worst one with
// std::max.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

constexpr uint64_t kIntMax = std::numeric_limits<int>::max();

// A whole-number flag from `lo` to `hi`. The message says what is wrong and
// the range, with the value as given (never a wrapped or rounded one), and the
// value goes on in plain decimal.
CLI::Validator WholeNumberIn(uint64_t lo, uint64_t hi) {
  // Captured by value below, because the validator is still used after this function has returned.
  const std::string range = fmt::format("({} to {})", lo, hi);
  return CLI::Validator(
      [lo, hi, range](std::string& input) -> std::string {
        const char* p = input.data();
        const char* end = p + input.size();
        const bool negative = p != end && *p == '-';
        // The sign is skipped by hand, as from_chars accepts none for an unsigned type. A second
        // sign, as in "+-5", therefore stops it and is reported as no whole number.
        if (p != end && (*p == '-' || *p == '+')) ++p;
        uint64_t value = 0;
        const auto [rest, ec] = std::from_chars(p, end, value);
        // On overflow from_chars still moves past all the digits, so a number of thirty digits
        // gets the range message below, while "12x" or a lone "-" is refused here.
        if (p == end || rest != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
          return fmt::format("'{}' is not a whole number {}", input, range);
        // "-0" passes as 0, but "-5" is out of range even though its digits alone might fit. The
        // overflow test is needed because from_chars then leaves `value` at 0, which can lie
        // inside the range.
        if (ec != std::errc() || (negative && value != 0) || value < lo || value > hi)
          return fmt::format("{} is out of range {}", input, range);
        // CLI11 converts the text after validation, so "+007" reaches the bound variable as "7".
        input = std::to_string(value);
        return {};
      },
      "INT in " + range);
}

// The options are bound to these fields, so a flag that is not given leaves the default written
// here.
struct Args {
  std::vector<std::string> inputs;
  bool check = false;
  std::string batch;
  // 0 means not given: the flag itself accepts nothing below 1, and RunWormgen refuses to generate
  // with 0.
  int worms = 0;
  uint64_t seed = 1;
  bool dotFilter = false;
  std::string out;
  std::string name;
  int maxPoints = game::LevelFile::MAX_WORM_POINTS;
  std::string settings;
  int misclickCount = 5;
  bool hard = false;
  int jobs = 0;
  // The empty paths here stand for "not given"; RunWormgen then derives them from the manifest's
  // folder.
  std::string shapesDir;
  std::string levelsDir;
  std::string index;
  bool noIndex = false;
  bool verbose = false;
};

// The level manifest lies among the levels it lists, so `--check` over the
// levels folder meets it: a file that is no level but an object with
// "levels" (a key no level has) and no "worms" is checked as the manifest.
// Read with no tree built, and given up at a "worms" key, so that a huge
// level file costs nothing more here.
class ManifestKeys final : public nlohmann::json::json_sax_t {
 public:
  bool object = false;  // the text is an object
  bool levels = false;  // with a "levels" key
  bool worms = false;   // with a "worms" key (where reading stops)
  bool broken = false;  // not JSON

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(size_t) override {
    // Only a root object opens at depth 0. In a file that starts with an array the depth is
    // already 1 when the first object opens, so `object` stays false.
    if (depth_++ == 0) object = true;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(size_t) override {
    // Arrays count as well, so that depth 1 in key() means the root object's own keys and nothing
    // nested.
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ != 1) return true;
    if (k == "levels") levels = true;
    if (k == "worms") worms = true;
    // Returning false ends the parse at once without a call to parse_error, so `broken` stays
    // false and `worms` alone has to rule the file out.
    return !worms;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override {
    broken = true;
    return false;
  }

 private:
  // Containers open at this point of the parse; 0 before the root and again after it.
  int depth_ = 0;
};

bool IsManifest(const std::filesystem::path& file) {
  std::string text, error;
  // An unreadable file counts as no manifest, so Check goes on to report the error from loading it
  // as a level.
  if (!engine::ReadFile(file, &text, &error)) return false;
  ManifestKeys keys;
  // The returned bool is not needed: the flags tell a stop at "worms" from broken text.
  nlohmann::json::sax_parse(text, &keys);
  return !keys.broken && keys.object && keys.levels && !keys.worms;
}

int Check(const Args& a, std::ostream& out, std::ostream& err) {
  // Holds the worst result so far. Every input is still handled after a failure, and a failed
  // check after an unreadable file leaves the code at 2.
  int code = kOk;
  const std::vector<LevelCheck> checks = DefaultLevelChecks();
  for (const std::string& file : a.inputs) {
    engine::Result<game::LevelFile> level = game::LoadLevelFile(file);
    // Asked only when loading as a level has failed, so a good level is not read a second time.
    if (!level && IsManifest(file)) {
      const engine::Result<LevelManifest> manifest = LevelManifest::Load(file);
      if (!manifest) {
        err << "wormgen: " << manifest.error << "\n";
        code = std::max(code, kBadInput);
        continue;
      }
      out << file << ": manifest: ok";
      if (a.verbose) out << " (" << manifest.value.levels.size() << " levels)";
      out << "\n";
      continue;
    }
    if (!level) {
      err << "wormgen: " << level.error << "\n";
      code = std::max(code, kBadInput);
      continue;
    }
    for (const LevelCheck& c : checks) {
      const LevelCheckOutcome o = c.run(level.value);
      out << file << ": " << c.name << ": " << o.message;
      if (a.verbose && !o.details.empty()) out << " (" << o.details << ")";
      out << "\n";
      if (!o.ok) code = std::max(code, kFailed);
    }
    // A challenge stage also answers for its mode.
    if (level.value.isChallengeLevel) {
      const LevelCheckOutcome o = CheckChallengeMode(level.value);
      out << file << ": mode: " << o.message;
      if (a.verbose && !o.details.empty()) out << " (" << o.details << ")";
      out << "\n";
      if (!o.ok) code = std::max(code, kFailed);
    }
  }
  return code;
}

int Generate(const Args& a, std::ostream& out, std::ostream& err) {
  LevelJob job;
  job.shapeFile = a.inputs.front();
  job.generator.wormCount = a.worms;
  job.generator.doDotFilter = a.dotFilter;
  job.generator.seed = a.seed;
  job.generator.maxPoints = a.maxPoints;
  // An explicit name wins, then the output file's stem: `-o out/Level_12.json` gives "Level_12".
  // With neither, it is "Level".
  job.name = !a.name.empty()  ? a.name
             : !a.out.empty() ? std::filesystem::path(a.out).stem().string()
                              : std::string("Level");
  job.misclickCount = a.misclickCount;
  job.isHardLevel = a.hard;
  if (!a.settings.empty()) {
    engine::Result<game::LevelSettings> s = game::LevelSettings::Load(a.settings);
    if (!s) {
      err << "wormgen: " << s.error << "\n";
      return kBadInput;
    }
    job.settings = s.value;
  }
  const LevelJobResult r = RunLevelJob(job);
  if (r.status == LevelJobResult::Status::BadInput) {
    err << "wormgen: " << r.error << "\n";
    return kBadInput;
  }
  // Printed whatever the status, and without the "wormgen: " prefix. The failure branch below
  // prints `error` only when this text is empty, so one failure is not reported twice.
  if (!r.generatorError.empty()) err << r.generatorError << "\n";
  // Printed before the status is tested, so a failed generation still shows its figures.
  out << r.stats.Lines();
  if (r.status == LevelJobResult::Status::Failed) {
    if (r.generatorError.empty()) err << "wormgen: " << r.error << "\n";
    return kFailed;
  }
  // A warning leaves the exit code alone, and the level is still written.
  if (!r.warning.empty()) err << "wormgen: warning: " << r.warning << "\n";
  // Without --out the run only prints its figures and writes no level.
  if (!a.out.empty()) {
    std::string error;
    if (!game::WriteLevelFile(a.out, r.level, &error)) {
      err << "wormgen: " << error << "\n";
      return kFailed;
    }
  }
  return kOk;
}

}  // namespace

int RunWormgen(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool tty) {
  // Declared before the app, which keeps references to these fields and fills them during parse().
  Args a;
  CLI::App app{"Fills a voxel shape with worms that can all be released, and writes the level."};
  app.name("wormgen");
  app.add_option("inputs", a.inputs, "SHAPE (to generate) or LEVEL... (with --check)");
  app.add_flag("--check", a.check, "Load each LEVEL and report whether every worm can be released");
  app.add_option("--batch", a.batch,
                 "Regenerate every level of a manifest (assets/levels/manifest.json)");
  app.add_option("-w,--worms", a.worms, "Number of worms to place")
      ->check(WholeNumberIn(1, game::LevelFile::MAX_WORMS));
  app.add_option("-s,--seed", a.seed, "Random seed; the same seed gives the same level")
      ->check(WholeNumberIn(0, std::numeric_limits<uint64_t>::max()))
      ->capture_default_str();
  app.add_flag("--dot-filter", a.dotFilter, "Heads never point towards the centre");
  app.add_option("-o,--out", a.out, "Write the level to FILE");
  app.add_option("--name", a.name, "The level's name (default: the output file's name)");
  app.add_option("--max-points", a.maxPoints, "Longest worm, in cells")
      ->check(WholeNumberIn(2, game::LevelFile::MAX_WORM_POINTS))
      ->capture_default_str();
  app.add_option("--settings", a.settings, "The level's settings from a JSON file");
  app.add_option("--misclick-count", a.misclickCount, "Misclicks allowed (misclick variant)")
      ->check(WholeNumberIn(0, kIntMax))
      ->capture_default_str();
  app.add_flag("--hard", a.hard, "Mark the level as hard");
  app.add_option("-j,--jobs", a.jobs, "Batch: worker threads (default: one per core)")
      ->check(WholeNumberIn(1, kIntMax));
  app.add_option("--shapes", a.shapesDir, "Batch: the shapes folder (default: ../shapes)");
  app.add_option("--levels", a.levelsDir, "Batch: where levels go (default: the manifest's)");
  app.add_option("--index", a.index,
                 "Batch: the index to write (default: ../../docs/levels-index.md)");
  app.add_flag("--no-index", a.noIndex, "Batch: do not write the index");
  app.add_flag("-v,--verbose", a.verbose, "Print each level's figures (batch, --check)");
  app.footer(
      "Modes:\n"
      "  wormgen SHAPE -w N [-s SEED] [--dot-filter] [-o LEVEL]\n"
      "  wormgen --check LEVEL...\n"
      "  wormgen --batch MANIFEST [-j N]\n"
      "Exit codes: 0 ok, 1 generation or check failed, 2 bad usage or input.");

  try {
    // CLI11 reports a help request by throwing, and both help types derive from ParseError. They
    // must be caught first, or --help would end as bad usage with code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kOk;
  } catch (const CLI::ParseError& e) {
    err << "wormgen: " << e.what() << "\nRun with --help for usage.\n";
    return kBadInput;
  }

  auto usage = [&](const std::string& problem) {
    err << "wormgen: " << problem << "\nRun with --help for usage.\n";
    return kBadInput;
  };
  if (a.check && !a.batch.empty()) return usage("--check and --batch do not go together");
  if (a.check) {
    if (a.inputs.empty()) return usage("--check needs at least one level file");
    return Check(a, out, err);
  }
  if (!a.batch.empty()) {
    if (!a.inputs.empty()) return usage("--batch takes no other files");
    BatchOptions b;
    b.manifest = a.batch;
    const std::filesystem::path dir = b.manifest.parent_path();
    // For assets/levels/manifest.json this gives assets/shapes, and the index below becomes
    // docs/levels-index.md. The path is shortened as text, without looking at the disk.
    b.shapesDir = !a.shapesDir.empty() ? std::filesystem::path(a.shapesDir)
                                       : (dir / ".." / "shapes").lexically_normal();
    b.levelsDir = !a.levelsDir.empty() ? std::filesystem::path(a.levelsDir) : dir;
    // --no-index wins over --index; `indexFile` then keeps its default.
    if (!a.noIndex)
      b.indexFile = !a.index.empty()
                        ? std::filesystem::path(a.index)
                        : (dir / ".." / ".." / "docs" / "levels-index.md").lexically_normal();
    b.jobs = a.jobs;
    b.verbose = a.verbose;
    return RunBatch(b, out, err, tty);
  }
  // Both modes that take other inputs have returned by now, so exactly one shape must remain, as
  // Generate expects.
  if (a.inputs.size() != 1) return usage("give one voxel shape file (or --check / --batch)");
  if (a.worms <= 0) return usage("--worms is required");
  return Generate(a, out, err);
}

}  // namespace wormgen
