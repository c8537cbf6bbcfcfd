/*
 * Resolves the assets folder anew at each call, from the run's own setting down to a relative
 * fallback.
 */
#include "game/core/AssetsRoot.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "game/core/GameContext.h"

namespace game {
namespace {

// The root a run has set, if any; each run starts without one.
struct SetRootSlot {
  std::filesystem::path root;
};

// Returns a reference into the run's slot, so Set can assign through it.
std::filesystem::path& SetRoot() {
  return GameContext::Current().Slot<SetRootSlot>().root;
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path AssetsRoot::Get() {
  if (const std::filesystem::path& root = SetRoot(); !root.empty()) return root;
  // An empty variable counts as unset; a filled one is returned without checking that the folder
  // exists.
  if (const char* env = std::getenv("WORMGAME_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  if (!ec && IsDir(cwd / "assets")) return cwd / "assets";
  auto dir = ExecutableDir();
  // For an executable in /a/b/c/d this tries /a/b/c/d, /a/b/c, /a/b and /a, in that order.
  for (int up = 0; up <= 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (IsDir(dir / "assets")) return dir / "assets";
  }
  return "assets";
}

void AssetsRoot::Set(std::filesystem::path root) {
  SetRoot() = std::move(root);
}

}  // namespace game
