#include "game/economy/CoinText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"

namespace game {

void CoinText::OnCloned(const engine::CloneMap& map) {
  map.Remap(textComp_);
}

void CoinText::Start() {
  textComp_ = GetComponent<engine::ui::Text>();
  CoinManager* coins = CoinManager::Instance();
  if (!coins) {
    engine::log::Error("CoinText: no coin wallet in the loaded scenes; \"{}\" shows nothing",
                       gameObject().name());
    return;
  }
  Own(coins->OnCoinCountChange().Subscribe([this](int64_t change) { OnCoinCountChange(change); },
                                           this));
  OnCoinCountChange(0);
}

void CoinText::OnCoinCountChange(int64_t) {
  CoinManager* coins = CoinManager::Instance();
  if (engine::ui::Text* text = textComp_.get(); text && coins)
    text->SetText(std::to_string(coins->CoinCount()));
}

}  // namespace game
