/*
 * Remembers forced values in the run's context and writes them again on request.
 */
#include "game/core/ABTestOverrides.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

struct ForcedValues {
  std::vector<std::pair<ABTestString*, std::string>> values;
};

}  // namespace

bool ForceABTestValue(const std::string& key, const std::string& value) {
  for (ABTestString* test : ABTestManager::All())
    if (test->Key == key) {
      // Forcing a key twice keeps both entries; they are applied in order, so the later one wins.
      // An unknown key records nothing.
      GameContext::Current().Slot<ForcedValues>().values.emplace_back(test, value);
      test->SetValue(value);
      engine::log::Info("AB test {} held at {}", key, value);
      return true;
    }
  return false;
}

void ApplyForcedABTestValues() {
  for (auto& [test, value] : GameContext::Current().Slot<ForcedValues>().values)
    test->SetValue(value);
}

}  // namespace game
