/*
 * Start hands Show the gem change event and a reader that looks the manager up anew on each call.
 */
#include "game/economy/GemText.h"

#include "game/economy/GemManager.h"

namespace game {

void GemText::Start() {
  GemManager* gems = GemManager::Instance();
  Show(
      gems ? &gems->OnGemCountChange() : nullptr,
      []() -> std::optional<int64_t> {
        if (GemManager* wallet = GemManager::Instance()) return wallet->GemCount();
        return std::nullopt;
      },
      "GemText", "gem");
}

}  // namespace game
