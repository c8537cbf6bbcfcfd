#pragma once
// The power-ups of the settings asset's "powerUpCollection", read at boot
// (docs/powerups.md). Each entry:
//   {"asset": "HintPowerUp", "powerUpName": "powerup_Hint", "analyticId": "hint",
//    "description": "...", "icon": "Hint", "cooldown": 60, "basePrice": 100,
//    "requiredLevel": 12}
// Every key is required. The boot refuses an unknown key, a missing field, a
// negative cooldown or price, a required level below 1, and an asset name,
// display name or analytics id used twice or holding ':' (they are key stems),
// with one line naming the file and the field.
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {

class PowerUpCollection {
 public:
  // `entries` is the asset's array, `file` the asset it came from (for messages).
  static engine::Result<std::shared_ptr<PowerUpCollection>> Load(const std::filesystem::path& file,
                                                                 const nlohmann::json& entries);

  std::span<const std::shared_ptr<PowerUp>> PowerUps() const { return powerUps_; }
  // By asset name or display name ("Hint" or "powerup_Hint"); null when unknown.
  PowerUp* Find(std::string_view name) const;
  // By analytics id; null when unknown.
  PowerUp* FindByAnalyticId(std::string_view id) const;

  void Add(std::shared_ptr<PowerUp> powerUp) { powerUps_.push_back(std::move(powerUp)); }

  // The run's collection (empty until the boot sets it).
  static PowerUpCollection& Shared();
  static void SetShared(std::shared_ptr<PowerUpCollection> collection);

 private:
  std::vector<std::shared_ptr<PowerUp>> powerUps_;
};

}  // namespace game
