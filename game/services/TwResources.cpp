/*
 * Builds game objects by name from a table of factory functions held in per-run state, and maps
 * resource names to JSON files under the assets root. Shared adds the kit's own templates on first
 * access, so a later Register under the same name replaces them.
 */
#include "game/services/TwResources.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameContext.h"
#include "game/services/TwInAppReviewObject.h"
#include "game/services/TwSocialObject.h"

namespace game::TidewellSDK {
namespace {

struct State {
  // The transparent std::less lets find take a string_view without building a string.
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
  s.templates[TwResources::kInAppReviewObject] = [] {
    engine::GameObject* go = engine::GameObject::Create(TwResources::kInAppReviewObject);
    go->AddComponent<TwInAppReviewObject>();
    return go;
  };
}

// Per run: each run starts with the kit's own templates and its own root.
State& Shared() {
  State& s = GameContext::Current().Slot<State>();
  if (!s.ownTemplatesAdded) {
    // Without this flag, each access would put the kit's own templates back over any replacements.
    s.ownTemplatesAdded = true;
    AddOwnTemplates(s);
  }
  return s;
}

}  // namespace

std::filesystem::path TwResources::AssetsRoot() {
  return game::AssetsRoot::Get();
}

void TwResources::SetAssetsRoot(std::filesystem::path root) {
  game::AssetsRoot::Set(std::move(root));
}

std::filesystem::path TwResources::PathOf(std::string_view resourcePath) {
  // "Tidewell/TidewellSettings" becomes "Tidewell/TidewellSettings.json" under the root.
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
  // An empty function is treated like an unknown name, since calling it would throw.
  if (it == s.templates.end() || !it->second) {
    // The insert succeeds only the first time, so a missing name is logged once until
    // ResetTemplates clears the set.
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
  // Added directly, because the flag is already set and Shared would not add them again.
  AddOwnTemplates(s);
}

}  // namespace game::TidewellSDK
