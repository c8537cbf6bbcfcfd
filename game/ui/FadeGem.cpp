#include "game/ui/FadeGem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"

namespace game {

void FadeGem::OnCloned(const engine::CloneMap& map) {
  FadeLabel::OnCloned(map);
  map.Remap(gemCountText);
}

void FadeGem::Credit(int count) {
  if (GemManager* gems = GemManager::Instance()) {
    gems->AddGemNoResourceEvent(count);
  } else {
    engine::log::Error("FadeGem: no gem wallet; {} gems not credited", count);
  }
}

}  // namespace game
