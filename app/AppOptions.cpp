#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <iostream>

namespace app {

ParseOutcome ParseOptions(int argc, const char* const* argv, AppOptions& out) {
  CLI::App cli{"wormgame: tap the worms out of the shape.", "wormgame"};
  cli.set_help_flag("-h,--help", "Show the flags and exit");
  cli.add_flag("--headless", out.headless, "Run without a window or sound");
  cli.add_option("--frames", out.frames, "Quit after N frames")->check(CLI::Range(1, 1000000000));
  cli.add_option("--fixed-dt", out.fixedDt, "Advance every frame by exactly S seconds")
      ->check(CLI::Range(1e-4, 1.0));
  std::string dataDir;
  auto* dd = cli.add_option("--data-dir", dataDir, "Keep saves and logs in DIR");
  uint64_t seed = 0;
  auto* sd = cli.add_option("--seed", seed, "Seed for the game's random numbers");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE");
  cli.add_flag("-v,--verbose", out.verbose, "Log debug messages");
  cli.add_flag("--engine-demo", out.engineDemo, "Show the engine's demo scene instead of the game");
  cli.add_option("--ads", out.ads, "Ads fill, fail to load, or never start")
      ->check(CLI::IsMember({"fill", "fail", "unready"}));
  cli.add_flag("--offline", out.offline, "Run as without a network connection");
  cli.add_flag("--services-never-ready", out.servicesNeverReady,
               "No outside service ever answers (the start goes on after 10 s)");
  cli.add_option("--country", out.country, "The device's country code, e.g. BR")
      ->check(CLI::Validator(
          [](std::string& cc) {
            bool ok = cc.size() == 2 && std::isalpha(static_cast<unsigned char>(cc[0])) &&
                      std::isalpha(static_cast<unsigned char>(cc[1]));
            return ok ? std::string() : "must be two letters";
          },
          "CC"));
  std::vector<std::string> remote;
  cli.add_option("--remote", remote, "A remote configuration value, e.g. challenge=variant")
      ->allow_extra_args(false)
      ->type_name("KEY=VALUE");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return {false, 0, ""};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    for (char& c : what)
      if (c == '\n') c = ' ';
    return {false, 2, "wormgame: " + what + " (see --help)"};
  }
  if (dd->count()) {
    if (dataDir.empty()) return {false, 2, "wormgame: --data-dir needs a directory (see --help)"};
    out.dataDir = dataDir;
  }
  if (sd->count()) out.seed = seed;
  for (const std::string& kv : remote) {
    size_t eq = kv.find('=');
    if (eq == 0 || eq == std::string::npos)
      return {false, 2, "wormgame: --remote needs KEY=VALUE, got \"" + kv + "\" (see --help)"};
    out.remote.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
  }
  return {true, 0, ""};
}

}  // namespace app
