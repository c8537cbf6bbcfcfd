#include "game/ui/FadeCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"

namespace game {

void FadeCoin::OnCloned(const engine::CloneMap& map) {
  FadeLabel::OnCloned(map);
  map.Remap(coinCountText);
}

void FadeCoin::Credit(int count) {
  if (CoinManager* coins = CoinManager::Instance()) {
    coins->AddCoinNoResourceEvent(count);
  } else {
    engine::log::Error("FadeCoin: no coin wallet; {} coins not credited", count);
  }
}

}  // namespace game
