#pragma once
// Runs the game: sets up the data directory, logging and the engine with its
// modules, boots the game's scenes and drives the frame loop (windowed or
// headless) until the player quits or --frames runs out.
#include <string>

#include "app/AppOptions.h"

namespace app {

struct RunResult {
  int exitCode = 0;
  std::string message;  // one line, when exitCode != 0
};

RunResult Run(const AppOptions& options);

}  // namespace app
