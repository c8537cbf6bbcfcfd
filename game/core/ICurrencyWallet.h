#pragma once
// The wallet of one currency as the layers below the economy see it: the
// blasts and "+N" labels credit it, the balance texts show it. CoinManager and
// GemManager implement it; a caller finds the scene's wallet of a currency by
// its interface (ICoinWallet, IGemWallet).
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "game/core/ResourceItemType.h"

namespace game {

// Extra fields of a resource event.
using ResourceCustomData = std::map<std::string, std::string>;

class ICurrencyWallet {
 public:
  virtual ~ICurrencyWallet() = default;
  virtual int64_t Count() const = 0;
  virtual bool CanPay(int64_t price) const = 0;
  // Pays when the balance covers the price, then reports a spend.
  virtual bool TryPay(int64_t price, ResourceItemType itemType, const std::string& itemId,
                      const ResourceCustomData& customData = {}) = 0;
  // Adds, saves, then reports a gain.
  virtual void Add(int64_t count, ResourceItemType sourceType, const std::string& sourceId,
                   const ResourceCustomData& customData = {}) = 0;
  // For effects that have reported the gain themselves (ReportGain).
  virtual void AddNoResourceEvent(int64_t count) = 0;
  // Reports a gain that is credited later, piece by piece, without crediting it.
  virtual void ReportGain(int64_t count, ResourceItemType sourceType,
                          const std::string& sourceId) = 0;
  // Raised with the signed change after each change of the balance.
  virtual engine::Event<int64_t>& OnCountChange() = 0;
};

class ICoinWallet : public ICurrencyWallet {};
class IGemWallet : public ICurrencyWallet {};

}  // namespace game
