/*
 * Shows one of two paired sets of objects when the pop-up wakes, by test group, and fills in the
 * texts of both presentations whichever is visible.
 */
#include "game/economy/CurrencyAbtest.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"

namespace game {

void CurrencyAbtest::OnCloned(const engine::CloneMap& map) {
  map.Remap(rankContainerPos);
  for (auto& o : defaultCurrencyObj) map.Remap(o);
  for (auto& o : testCurrencyObj) map.Remap(o);
  map.Remap(coinRewardText);
  map.Remap(gemRewardText);
  map.Remap(rv_coinRewardText);
  map.Remap(rv_gemRewardText);
}

void CurrencyAbtest::Awake() {
  const bool coins = ABTestManager::CurrencyTest.IsControlGroup();
  // Pairs up to the shorter list; objects beyond it keep the active state they had.
  const size_t n = std::min(defaultCurrencyObj.size(), testCurrencyObj.size());
  for (size_t i = 0; i < n; ++i) {
    if (engine::GameObject* o = defaultCurrencyObj[i].get()) o->SetActive(coins);
    if (engine::GameObject* o = testCurrencyObj[i].get()) o->SetActive(!coins);
  }
}

void CurrencyAbtest::SetText(int32_t reward) {
  // Widened to 64 bits before adding and tripling, so a large reward cannot overflow. A reward of
  // 10 writes 10 and 15, and 30 and 45 for the video.
  const int64_t gems = static_cast<int64_t>(reward) + 5;
  if (coinRewardText) coinRewardText->SetText(std::to_string(reward));
  if (gemRewardText) gemRewardText->SetText(std::to_string(gems));
  if (rv_coinRewardText && rv_gemRewardText) {
    rv_coinRewardText->SetText(std::to_string(static_cast<int64_t>(reward) * 3));
    rv_gemRewardText->SetText(std::to_string(gems * 3));
  }
}

engine::Transform* CurrencyAbtest::RankPos() const {
  engine::GameObject* o = rankContainerPos.get();
  return o ? &o->transform() : nullptr;
}

}  // namespace game
