#pragma once
// A/B values held for a whole run (the executable's --ab KEY=VALUE): applied
// at once and again after every update of the values, so nothing sets them
// back.
#include <string>

namespace game {

// False for a key no test has.
bool ForceABTestValue(const std::string& key, const std::string& value);
// Called at the end of ABTestManager::UpdateValues.
void ApplyForcedABTestValues();

}  // namespace game
