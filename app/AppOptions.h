#pragma once
// Command line of the wormgame executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WallClock.h"

namespace app {

struct AppOptions {
  bool headless = false;
  int frames = -1;       // quit after this many frames; -1 = until closed
  double fixedDt = 0.0;  // > 0: every frame advances exactly this much
  std::optional<std::string> dataDir;
  std::optional<uint64_t> seed;
  std::string screenshot;  // PNG of the last frame
  bool verbose = false;
  bool engineDemo = false;          // show the engine's demo scene instead of the game
  std::string screens = "default";  // the result screens "Main" lists (developer flag)

  // The local stand-ins of the outside services (docs/services.md); each flag
  // overrides services.json in the data directory.
  std::string ads;                  // "fill", "fail" or "unready"; empty: as configured
  std::string review;               // "fill", "fail" or "unready"; empty: as configured
  bool offline = false;             // no network: ads fail, remote configuration never ready
  bool servicesNeverReady = false;  // no service ever answers
  std::string country;              // the device's country (two letters); empty: as configured
  std::vector<std::pair<std::string, std::string>> remote;  // remote configuration values
  std::vector<std::pair<std::string, std::string>> ab;      // A/B test values held for the run
  std::optional<engine::SystemTime> now;  // --now: the wall clock starts here and runs on
};

struct ParseOutcome {
  bool run = false;  // false: exit with `exitCode` (help printed, or an error)
  int exitCode = 0;
  std::string message;  // one line for stderr when exitCode != 0
};

ParseOutcome ParseOptions(int argc, const char* const* argv, AppOptions& out);

}  // namespace app
