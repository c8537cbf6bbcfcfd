#include "game/ui/UIGemBlast.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ABTestManager.h"
#include "game/economy/GemManager.h"
#include "game/ui/FadeGem.h"

namespace game {

UIGemBlast::UIGemBlast()
    : core_(*this, {"UIGemBlast", "gem",
                    [this] {
                      return CurrencyBlastCore::Parts{gemIconPf, gemContainer, gemTargetTf,
                                                      fadeGemPf, minDuration,  maxDuration,
                                                      moveCurve};
                    },
                    [this](int credit) { AddToGemManager(credit); }}) {}

void UIGemBlast::Start() {
  if (ABTestManager::CurrencyTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  core_.Start();
}

void UIGemBlast::OnDestroy() {
  core_.Clear();
}

size_t UIGemBlast::PooledIconCount() const {
  return core_.PooledIconCount();
}

void UIGemBlast::AddToGemManager(int count) {
  if (GemManager* gems = GemManager::Instance()) {
    gems->AddGemNoResourceEvent(count);
  } else {
    engine::log::Error("UIGemBlast: no gem wallet; {} gems not credited", count);
  }
}

bool UIGemBlast::PaysGems(int count) {
  if (!ABTestManager::CurrencyTest.IsControlGroup()) return true;
  engine::log::Warn("UIGemBlast: gems are not paid in the currency test's control group ({} asked)",
                    count);
  return false;
}

void UIGemBlast::DoBlast(ResourceItemType sourceType, const std::string& sourceId,
                         glm::vec3 position, int count, float radius) {
  if (PaysGems(count)) core_.Blast(sourceType, sourceId, position, count, radius);
}

engine::Routine UIGemBlast::BlastGemRoutine(glm::vec3 center, glm::vec3 target, int count,
                                            float radius,
                                            std::function<void(int)> onGemReachedTarget) {
  return core_.Fly(center, target, count, radius, std::move(onGemReachedTarget));
}

void UIGemBlast::DoFadeGem(ResourceItemType sourceType, const std::string& sourceId,
                           glm::vec3 position, int count) {
  if (PaysGems(count)) core_.Fade(sourceType, sourceId, position, count);
}

}  // namespace game
