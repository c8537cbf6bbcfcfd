/*
 * Sets up the gem wallet and loads its balance on Awake.
 */
#include "game/economy/GemManager.h"

namespace game {

GemManager::GemManager()
    : WalletContract({std::string(GEM_KEY), DEFAULT_GEMS, "gem", "GemManager"}) {}

void GemManager::Awake() {
  wallet_.Load();
}

}  // namespace game
