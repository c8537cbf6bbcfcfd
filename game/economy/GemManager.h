#pragma once
// The gem wallet, the scene's one instance: balance under "gems_" (decimal
// text, default 300), payments, gains and the change event with the signed
// change. Loaded when the component is created, before anything starts;
// every change is saved at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/economy/WalletContract.h"

namespace game {

class GemManager : public Singleton<GemManager>, public WalletContract<IGemWallet> {
 public:
  static constexpr std::string_view GEM_KEY = "gems_";
  static constexpr int64_t DEFAULT_GEMS = 300;

  GemManager();
  GemManager(const GemManager&) = delete;

  void Awake() override;

  int64_t GemCount() const { return wallet_.Count(); }
  // Raises the event; does not save.
  void SetGemCountProperty(int64_t value) { wallet_.SetCountProperty(value); }
  int64_t LastChange() const { return wallet_.LastChange(); }

  void RemoveGem(int64_t count) { wallet_.Remove(count); }
  void AddGem(int64_t count, ResourceItemType sourceType, const std::string& sourceId,
              const ResourceCustomData& customData = {}) {
    wallet_.Add(count, sourceType, sourceId, customData);
  }
  // For effects that have reported the gain themselves.
  void AddGemNoResourceEvent(int64_t count) { wallet_.AddNoResourceEvent(count); }
  // No caller in the game yet.
  void SetGemCount(int32_t count) { wallet_.SetCount(count); }

  engine::Event<int64_t>& OnGemCountChange() { return wallet_.onChange; }
};

}  // namespace game
