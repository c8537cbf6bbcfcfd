#include "game/services/TwResources.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameContext.h"
#include "game/services/TwSocialObject.h"

namespace game::TidewellSDK {
namespace {

struct State {
  std::filesystem::path root;
  std::map<std::string, TwResources::Template, std::less<>> templates;
  std::set<std::string, std::less<>> reportedMissing;
  bool ownTemplatesAdded = false;
};

void AddOwnTemplates(State& s) {
  s.templates[TwResources::kSocialObject] = [] {
    engine::GameObject* go = engine::GameObject::Create(TwResources::kSocialObject);
    go->AddComponent<TwSocialObject>();
    return go;
  };
}

// Per run: each run starts with the kit's own templates and its own root.
State& Shared() {
  State& s = GameContext::Current().Slot<State>();
  if (!s.ownTemplatesAdded) {
    s.ownTemplatesAdded = true;
    AddOwnTemplates(s);
  }
  return s;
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

std::filesystem::path TwResources::AssetsRoot() {
  State& s = Shared();
  if (!s.root.empty()) return s.root;
  if (const char* env = std::getenv("WORMGAME_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  if (!ec && IsDir(cwd / "assets")) return cwd / "assets";
  auto dir = ExecutableDir();
  for (int up = 0; up <= 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (IsDir(dir / "assets")) return dir / "assets";
  }
  return "assets";
}

void TwResources::SetAssetsRoot(std::filesystem::path root) {
  Shared().root = std::move(root);
}

std::filesystem::path TwResources::PathOf(std::string_view resourcePath) {
  return AssetsRoot() / (std::string(resourcePath) + ".json");
}

void TwResources::Register(std::string name, Template make) {
  Shared().templates[std::move(name)] = std::move(make);
}

bool TwResources::Has(std::string_view name) {
  const State& s = Shared();
  return s.templates.find(name) != s.templates.end();
}

engine::GameObject* TwResources::Instantiate(std::string_view name) {
  State& s = Shared();
  auto it = s.templates.find(name);
  if (it == s.templates.end() || !it->second) {
    if (s.reportedMissing.insert(std::string(name)).second)
      engine::log::Error("TW-> No template \"{}\" in the kit's resources", name);
    return nullptr;
  }
  return it->second();
}

void TwResources::ResetTemplates() {
  State& s = Shared();
  s.templates.clear();
  s.reportedMissing.clear();
  AddOwnTemplates(s);
}

}  // namespace game::TidewellSDK
