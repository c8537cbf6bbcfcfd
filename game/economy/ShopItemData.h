#pragma once
// A cosmetic item of the shop: a worm skin, a trail or a background. It knows
// how it is obtained, whether it is owned and unlocked (int flags in the
// key-value store under PurchaseID/UnlockID + its name, never cleared) and how
// it is equipped (the equip keys "worm_skin_", "trail_skin",
// "background_skin"). Made from a tab file's record (CosmeticTabFile).
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/core/CosmeticTabFile.h"

namespace game {

class ShopItemData {
 public:
  enum class UnlockType : int { Coin = 0, Rank = 1, RewardedAd = 2, LuckyWheel = 3 };

  virtual ~ShopItemData() = default;

  std::string itemName;
  int price = 0;
  UnlockType unlockType = UnlockType::Coin;
  int unlockRank = 0;
  // A sprite of the shared atlas; empty: the kind's own.
  std::string icon;

  // Raised every time Purchase / Unlock runs.
  engine::Event<> PurchaseEvent;
  engine::Event<> UnlockEvent;

  virtual CosmeticKind Kind() const = 0;
  virtual std::string AnalyticID() const = 0;
  virtual std::string UnlockID() const = 0;
  virtual std::string PurchaseID() const = 0;
  virtual std::string Icon() const = 0;
  // The tint the icon is shown with (the icons are white shapes).
  virtual glm::vec4 IconColor() const { return glm::vec4(1.0f); }
  virtual void EquipSkin() = 0;

  int Price() const { return price; }
  const std::string& Name() const { return itemName; }
  int UnlockRank() const { return unlockRank; }
  UnlockType UnlockMethod() const { return unlockType; }
  bool IsRankUnlock() const { return unlockType == UnlockType::Rank; }
  bool IsLocked() const {
    return unlockType == UnlockType::Rank || unlockType == UnlockType::LuckyWheel;
  }
  bool IsAd() const { return unlockType == UnlockType::RewardedAd; }
  // The coin wallet can pay the price (coins whatever the currency test).
  bool CanUnlock() const;

  bool IsPurchased() const;
  bool IsUnlocked() const;
  void Purchase();
  void Unlock();
  void Equip() { EquipSkin(); }
  void PurchaseSkin();
  void UnlockSkin();

  // An item of the tab's kind from its record.
  static std::shared_ptr<ShopItemData> FromRecord(CosmeticKind kind,
                                                  const CosmeticItemRecord& record);
};

class SkinShopItem : public ShopItemData {
 public:
  static constexpr const char* SKIN_KEY = "worm_skin_";
  CosmeticKind Kind() const override { return CosmeticKind::Skin; }
  std::string AnalyticID() const override { return "wormskin"; }
  std::string UnlockID() const override { return "skin_unlock_"; }
  std::string PurchaseID() const override { return "skin_purchase_"; }
  std::string Icon() const override { return icon.empty() ? "WormIcon" : icon; }
  // The first colour of the skin's palette.
  glm::vec4 IconColor() const override;
  // Stores the name under "worm_skin_".
  void EquipSkin() override;
};

class ParticleSkinItem : public ShopItemData {
 public:
  // None: the item that switches trails off.
  std::optional<TrailLook> trail;
  CosmeticKind Kind() const override { return CosmeticKind::Trail; }
  std::string AnalyticID() const override { return "trail"; }
  std::string UnlockID() const override { return "trail_unlock_"; }
  std::string PurchaseID() const override { return "trail_purchase_"; }
  std::string Icon() const override { return icon.empty() ? "TrailIcon" : icon; }
  glm::vec4 IconColor() const override;
  // TrailController::EquipItem (the key alone when there is no controller).
  void EquipSkin() override;
};

class BackgroundShopItem : public ShopItemData {
 public:
  bool isTextWhite = false;
  BackgroundLook picture;
  bool IsTextWhite() const { return isTextWhite; }
  CosmeticKind Kind() const override { return CosmeticKind::Background; }
  std::string AnalyticID() const override { return "background"; }
  std::string UnlockID() const override { return "background_unlock_"; }
  std::string PurchaseID() const override { return "background_purchase_"; }
  std::string Icon() const override { return icon.empty() ? "BackgroundIcon" : icon; }
  glm::vec4 IconColor() const override;
  // BackgroundSetter::SetBackground (the key alone when there is no setter).
  void EquipSkin() override;
};

}  // namespace game
