#pragma once
// Command line of the wormgame executable.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  int frames = -1;        // quit after this many frames; -1 = until closed
  double fixedDt = 0.0;   // > 0: every frame advances exactly this much
  std::optional<std::string> dataDir;
  std::optional<uint64_t> seed;
  std::string screenshot;  // PNG of the last frame
  bool verbose = false;
};

struct ParseOutcome {
  bool run = false;      // false: exit with `exitCode` (help printed, or an error)
  int exitCode = 0;
  std::string message;   // one line for stderr when exitCode != 0
};

ParseOutcome ParseOptions(int argc, const char* const* argv, AppOptions& out);

}  // namespace app
