#pragma once
// One power-up's asset: its tuning (names, price, unlock level, cooldown), its
// charges in the key-value store and the activation event its controller
// listens to. The HUD button, the rewards and the challenges share it.
//
// Keys (integers): `powerUpName` holds the charges (absent: one free charge);
// asset name + "_" + player level the coin purchases at that level;
// `powerUpName` + "_click" is 1 once the introduction was shown.
//
// Charges are read from the store each time they are asked for or changed:
// league rewards write the key directly, so a cached count would write over
// them.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace game {

class PowerUp {
 public:
  // The fields as the settings asset gives them.
  struct Tuning {
    std::string assetName;  // the asset's own name, stem of the bought-count keys
    std::string powerUpName;
    std::string analyticId;
    std::string description;
    std::string icon;
    float cooldown = 0.0f;
    int32_t basePrice = 0;
    int32_t requiredLevel = 1;
  };

  PowerUp() = default;
  explicit PowerUp(Tuning tuning) : tuning_(std::move(tuning)) {}
  PowerUp(const PowerUp&) = delete;
  PowerUp& operator=(const PowerUp&) = delete;

  const std::string& Name() const { return tuning_.assetName; }
  const std::string& PowerUpName() const { return tuning_.powerUpName; }
  const std::string& AnalyticID() const { return tuning_.analyticId; }
  const std::string& Description() const { return tuning_.description; }
  const std::string& Icon() const { return tuning_.icon; }
  float Cooldown() const { return tuning_.cooldown; }
  int32_t BasePrice() const { return tuning_.basePrice; }
  int32_t RequiredLevel() const { return tuning_.requiredLevel; }
  // The name shown by the introduction: the display name without "powerup_".
  std::string Title() const;

  std::string PrefKeyChargeCount() const { return tuning_.powerUpName; }
  std::string PrefKeyLevelBoughtCount() const;
  std::string PrefKeyIntroShown() const { return tuning_.powerUpName + "_click"; }

  // Raises OnActivate, then reports the use (PuzzleSeams::notifyPowerUpUse).
  void Activate();

  int GetChargeCount() const;
  // Re-reads the store and tells the listeners.
  void UpdateChargeCount();
  void AddCharge(int count);
  // One charge whatever `count` says, as long as there is one.
  void RemoveCharge(int count);

  int GetCurrentLevelBoughtCount() const;
  void SetCurrentLevelBoughtCount(int count);
  // basePrice doubled per purchase at this level, saturating at the largest value.
  int64_t GetCurrentPrice() const;
  static int64_t PriceFor(int64_t basePrice, int boughtCount);

  bool IntroShown() const;
  void MarkIntroShown();

  engine::Event<> OnActivate;
  engine::Event<> OnChargeCountChanged;
  // Whether using it now would do anything, asked by the button before it
  // spends a charge or coins (empty: always). The hint's controller answers
  // whether a worm can be released.
  std::function<bool()> canActivate;
  bool CanActivate() const { return !canActivate || canActivate(); }
  // Set by a controller while it carries the power-up out; never saved.
  bool IsBeingUsed = false;

 private:
  Tuning tuning_;
  mutable int chargeCount_ = 1;  // last count read from the store
};

}  // namespace game
