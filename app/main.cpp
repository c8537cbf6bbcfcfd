/*
 * Parses the command line, runs the game and turns either outcome into the exit code and at most
 * one line on stderr.
 */
#include <cstdio>

#include "app/AppOptions.h"
#include "app/Application.h"

int main(int argc, char** argv) {
  app::AppOptions options;
  app::ParseOutcome parsed = app::ParseOptions(argc, argv, options);
  if (!parsed.run) {
    if (!parsed.message.empty()) std::fprintf(stderr, "%s\n", parsed.message.c_str());
    return parsed.exitCode;
  }
  app::RunResult result = app::Run(options);
  if (result.exitCode != 0 && !result.message.empty())
    std::fprintf(stderr, "wormgame: %s\n", result.message.c_str());
  return result.exitCode;
}
