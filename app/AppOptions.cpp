/*
 * Turns the command line into an `AppOptions`, or into a `ParseOutcome` that says why the run must
 * not start. Switches and plain texts are written straight into `out` while the library parses.
 * Numbers, the data directory, the start moment and the KEY=VALUE pairs land in local strings
 * first and are checked one after another once the parse has succeeded. The first bad value ends
 * the work through `Refuse`, so `out` can be half filled and is meant for use only when `run` is
 * true.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/WallClock.h"

namespace app {
namespace {

// Number flags are read here rather than by the command-line library, so that a bad value is
// named for what is wrong with it (no number, not a whole one, out of range) and every number
// flag reads alike: plain decimal, the whole text.
std::optional<double> ReadReal(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // `from_chars` stops at the first character it cannot use and also reads "inf" and "nan". Hence
  // the two further tests: "1.5x" stops at the x and is refused, and so is "nan". Empty text fails
  // through `ec`.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Empty when `text` is a whole number in [lo, hi] (then in `out`); else the reason.
template <class T>
std::string ReadWhole(const char* flag, const std::string& text, T lo, T hi, T& out) {
  const std::string outOfRange =
      fmt::format("{}: {} is out of range ({} to {})", flag, text, lo, hi);
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc() && ptr == end) {
    if (value < lo || value > hi) return outOfRange;
    out = value;
    return {};
  }
  // Too many digits for the type: "99999999999" for an int is consumed to the end but does not
  // fit.
  if (ec == std::errc::result_out_of_range && ptr == end) return outOfRange;
  // Not an integer of this type: a negative one for an unsigned flag, a fraction, or no number.
  if (std::optional<double> real = ReadReal(text)) {
    // "-1" for an unsigned flag arrives here: `from_chars` takes no minus sign for unsigned types,
    // yet the text reads as the whole real -1, so the range is what is wrong with it. "1.5" goes
    // on to the next message.
    if (std::floor(*real) == *real) return outOfRange;
    return fmt::format("{}: \"{}\" is not a whole number", flag, text);
  }
  return fmt::format("{}: \"{}\" is not a number", flag, text);
}

// Both bounds are allowed values. `out` is written only on success, so a refused flag leaves the
// default in place.
std::string ReadRealIn(const char* flag, const std::string& text, double lo, double hi,
                       double& out) {
  std::optional<double> value = ReadReal(text);
  if (!value) return fmt::format("{}: \"{}\" is not a number", flag, text);
  if (*value < lo || *value > hi)
    return fmt::format("{}: {} is out of range ({} to {})", flag, text, lo, hi);
  out = *value;
  return {};
}

// Exit code 2 marks a bad command line. The message carries the program's name already, because
// `main` prints it unchanged.
ParseOutcome Refuse(const std::string& why) {
  return {false, 2, "wormgame: " + why + " (see --help)"};
}

}  // namespace

ParseOutcome ParseOptions(int argc, const char* const* argv, AppOptions& out) {
  CLI::App cli{"wormgame: tap the worms out of the shape.", "wormgame"};
  cli.set_help_flag("-h,--help", "Show the flags and exit");
  cli.add_flag("--headless", out.headless, "Run without a window or sound");
  // The number flags are bound to strings so that the library does no conversion of its own. It
  // keeps references to these locals, so they must live until `parse` has returned.
  std::string frames, fixedDt, seed;
  auto* fr =
      cli.add_option("--frames", frames, "Quit after N frames (1 to 1000000000)")->type_name("N");
  auto* fd = cli.add_option("--fixed-dt", fixedDt,
                            "Advance every frame by exactly S seconds (0.0001 to 1)")
                 ->type_name("S");
  std::string dataDir;
  auto* dd = cli.add_option("--data-dir", dataDir, "Keep saves and logs in DIR")->type_name("DIR");
  auto* sd = cli.add_option("--seed", seed, "Seed for the game's random numbers")->type_name("N");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE")
      ->type_name("FILE");
  cli.add_flag("-v,--verbose", out.verbose, "Log debug messages");
  cli.add_flag("--engine-demo", out.engineDemo, "Show the engine's demo scene instead of the game");
  cli.add_option("--screens", out.screens,
                 "The result screens: default, gameover, misclick or the star variant's")
      ->check(CLI::IsMember({"default", "gameover", "misclick", "star"}));
  cli.add_option("--ads", out.ads, "Ads fill, fail to load, or never start")
      ->check(CLI::IsMember({"fill", "fail", "unready"}));
  cli.add_option("--review", out.review, "The store's review flow answers, fails or never answers")
      ->check(CLI::IsMember({"fill", "fail", "unready"}));
  cli.add_flag("--offline", out.offline, "Run as without a network connection");
  cli.add_flag("--services-never-ready", out.servicesNeverReady,
               "No outside service ever answers (the start goes on after 10 s)");
  cli.add_option("--country", out.country, "The device's country code, e.g. BR")
      ->check(CLI::Validator(
          [](std::string& cc) {
            // A validator accepts by returning an empty string. The casts matter because `isalpha`
            // is undefined for a negative `char`, which a non-ASCII byte can be.
            bool ok = cc.size() == 2 && std::isalpha(static_cast<unsigned char>(cc[0])) &&
                      std::isalpha(static_cast<unsigned char>(cc[1]));
            return ok ? std::string() : "must be two letters";
          },
          "CC"));
  std::string now;
  auto* nowOpt =
      cli.add_option("--now", now, "Start the wall clock at a moment, e.g. 2026-03-02T09:00:00Z")
          ->type_name("ISO");
  // One value per flag: a vector option would otherwise also swallow the arguments that follow it.
  // Several values are given by repeating the flag, as in `--remote a=1 --remote b=2`.
  std::vector<std::string> remote;
  cli.add_option("--remote", remote, "A remote configuration value, e.g. challenge=variant")
      ->allow_extra_args(false)
      ->type_name("KEY=VALUE");
  std::vector<std::string> abValues;
  cli.add_option("--ab", abValues, "Hold an A/B test at a value, e.g. league=01")
      ->allow_extra_args(false)
      ->type_name("KEY=VALUE");

  // `CallForHelp` is itself a `ParseError`, so it has to be caught first; otherwise --help would
  // end as an error with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return {false, 0, ""};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // `ParseOutcome::message` is promised to be one line.
    for (char& c : what)
      if (c == '\n') c = ' ';
    return Refuse(what);
  }
  // `count()` tells a flag that was given from one that was not, so an absent flag keeps its
  // default and an empty value is still checked.
  if (fr->count()) {
    std::string why = ReadWhole("--frames", frames, 1, 1000000000, out.frames);
    if (!why.empty()) return Refuse(why);
  }
  if (fd->count()) {
    std::string why = ReadRealIn("--fixed-dt", fixedDt, 1e-4, 1.0, out.fixedDt);
    if (!why.empty()) return Refuse(why);
  }
  if (sd->count()) {
    uint64_t value = 0;
    // The type is spelled out because the literal 0 is an int and would clash with the `uint64_t`
    // arguments in deduction.
    std::string why =
        ReadWhole<uint64_t>("--seed", seed, 0, std::numeric_limits<uint64_t>::max(), value);
    if (!why.empty()) return Refuse(why);
    out.seed = value;
  }
  if (dd->count()) {
    if (dataDir.empty()) return Refuse("--data-dir needs a directory");
    out.dataDir = dataDir;
  }
  if (nowOpt->count()) {
    // Text that cannot be read leaves `out.now` empty, which the next line takes as the failure.
    out.now = engine::ParseIso8601(now);
    if (!out.now)
      return Refuse("--now needs an ISO 8601 date-time such as 2026-03-02T09:00:00Z, got \"" + now +
                    "\"");
  }
  for (const std::string& kv : remote) {
    // The first '=' splits the pair: "a=b=c" gives the key "a" and the value "b=c", and "a=" gives
    // an empty value. "=b" has no key and "a" has no '=', so both are refused.
    size_t eq = kv.find('=');
    if (eq == 0 || eq == std::string::npos)
      return Refuse("--remote needs KEY=VALUE, got \"" + kv + "\"");
    out.remote.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
  }
  for (const std::string& kv : abValues) {
    size_t eq = kv.find('=');
    if (eq == 0 || eq == std::string::npos)
      return Refuse("--ab needs KEY=VALUE, got \"" + kv + "\"");
    out.ab.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
  }
  return {true, 0, ""};
}

}  // namespace app
