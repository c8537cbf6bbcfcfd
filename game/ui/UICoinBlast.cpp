#include "game/ui/UICoinBlast.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/economy/CoinManager.h"
#include "game/ui/FadeCoin.h"

namespace game {

UICoinBlast::UICoinBlast()
    : core_(*this, {"UICoinBlast", "coin",
                    [this] {
                      return CurrencyBlastCore::Parts{coinIconPf, coinsContainer, coinTargetTf,
                                                      fadeCoinPf, minDuration,    maxDuration,
                                                      moveCurve};
                    },
                    [this](int credit) { AddToCoinManager(credit); }}) {}

void UICoinBlast::Start() {
  core_.Start();
}

void UICoinBlast::OnDestroy() {
  core_.Clear();
}

size_t UICoinBlast::PooledIconCount() const {
  return core_.PooledIconCount();
}

void UICoinBlast::AddToCoinManager(int count) {
  if (CoinManager* coins = CoinManager::Instance()) {
    coins->AddCoinNoResourceEvent(count);
  } else {
    engine::log::Error("UICoinBlast: no coin wallet; {} coins not credited", count);
  }
}

void UICoinBlast::DoBlast(ResourceItemType sourceType, const std::string& sourceId,
                          glm::vec3 position, int count, float radius) {
  core_.Blast(sourceType, sourceId, position, count, radius);
}

engine::Routine UICoinBlast::BlastRoutine(glm::vec3 center, glm::vec3 target, int count,
                                          float radius,
                                          std::function<void(int)> onCoinReachedTarget) {
  return core_.Fly(center, target, count, radius, std::move(onCoinReachedTarget));
}

void UICoinBlast::DoFadeCoin(ResourceItemType sourceType, const std::string& sourceId,
                             glm::vec3 position, int count) {
  core_.Fade(sourceType, sourceId, position, count);
}

}  // namespace game
