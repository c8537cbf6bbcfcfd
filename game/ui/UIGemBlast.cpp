#include "game/ui/UIGemBlast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ABTestManager.h"
#include "game/ui/FadeGem.h"

namespace game {

// The values fill Parts by position, so their order must stay the same as in UICoinBlast.
CurrencyBlastCore::Parts UIGemBlast::BlastParts() const {
  return {gemIconPf, gemContainer, gemTargetTf, fadeGemPf, minDuration, maxDuration, moveCurve};
}

void UIGemBlast::Start() {
  if (ABTestManager::CurrencyTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  // Reached only outside the control group; there the base's start-up work is skipped.
  CurrencyBlast::Start();
}

// Asks the test again, since an inactive object's methods can still be called.
bool UIGemBlast::Pays(int count) const {
  if (!ABTestManager::CurrencyTest.IsControlGroup()) return true;
  engine::log::Warn("UIGemBlast: gems are not paid in the currency test's control group ({} asked)",
                    count);
  return false;
}

}  // namespace game
