#pragma once
// The reward kinds. A reward asset (assets/rewards/<name>.json, read by
// RewardLoader) knows its amount, how it shows itself (value text, title,
// icon) and how it grants itself through the owner of its resource. Coins and
// gems are mostly paid by the screens' blasts instead; gems and paint balls
// grant nothing themselves.
//
// A loaded asset is shared and read-only. A screen that doubles a reward
// takes its own use of it (Use(2)): the factor belongs to that use, so the
// asset and every other screen keep showing and granting the plain amount.
#include <functional>
#include <memory>
#include <string>

#include "game/core/ResourceItemType.h"

namespace game {

enum class RewardKind : int {
  Coins = 0,
  Gems = 1,
  ExtraMoves = 2,
  PowerUp = 3,
  Cosmetic = 4,
  UnlimitedLife = 5,
  LuckySpin = 6,
  Paintball = 7,
  WinStreakShield = 8,
};

// Owners of resources that are built elsewhere or later. An empty slot means
// the owner is not there: the grant is logged as an error naming the reward.
struct RewardOwners {
  std::function<void(const std::string& powerUpName, int charges)> addPowerUpCharge;
  std::function<void(int spins)> addLuckySpin;
  std::function<void()> addWinStreakShield;

  // This run's slots.
  static RewardOwners& Get();
};

class RewardData {
 public:
  virtual ~RewardData() = default;

  int count = 0;
  // The asset's name (its file name without ".json"), for logs.
  std::string assetName;
  // A sprite of the shared atlas.
  std::string icon;

  int CountMultipler() const { return countMultiplier_; }
  int Count() const { return count * countMultiplier_; }
  void SetCount(int c) { count = c; }
  void SetCountMultiplier(int m) { countMultiplier_ = m; }

  virtual RewardKind Kind() const = 0;
  virtual std::string DisplayValue() const;
  virtual std::string Title() const = 0;
  virtual std::string Icon() const { return icon; }
  virtual void GrantReward(ResourceItemType resourceItemType, const std::string& resourceId) = 0;

  // One use of this reward with its own factor; the asset is left as it is.
  std::shared_ptr<RewardData> Use(int multiplier = 1) const;

 protected:
  virtual std::shared_ptr<RewardData> Clone() const = 0;

 private:
  int countMultiplier_ = 1;
};

template <class Self, RewardKind K>
class RewardKindBase : public RewardData {
 public:
  RewardKind Kind() const override { return K; }

 protected:
  std::shared_ptr<RewardData> Clone() const override {
    return std::make_shared<Self>(static_cast<const Self&>(*this));
  }
};

class CoinRewardData : public RewardKindBase<CoinRewardData, RewardKind::Coins> {
 public:
  std::string Title() const override { return "Coins"; }
  // IAP: source IAP, id "iap_" + Count (three digits at least); LuckyWheel:
  // "wh_" + Count the same way; otherwise the given type and id.
  void GrantReward(ResourceItemType type, const std::string& id) override;
  static void SourceFor(ResourceItemType type, const std::string& id, int count,
                        ResourceItemType* outType, std::string* outId);
};

class GemRewardData : public RewardKindBase<GemRewardData, RewardKind::Gems> {
 public:
  std::string Title() const override { return "Gems"; }
  void GrantReward(ResourceItemType, const std::string&) override {}
};

class ExtraMovesRewardData : public RewardKindBase<ExtraMovesRewardData, RewardKind::ExtraMoves> {
 public:
  static constexpr const char* EXTRA_MOVE_REWARD_KEY = "extra_move_reward";
  std::string Title() const override { return "Extra Moves"; }
  void GrantReward(ResourceItemType, const std::string&) override;
};

class PowerUpRewardData : public RewardKindBase<PowerUpRewardData, RewardKind::PowerUp> {
 public:
  // The power-up's name.
  std::string powerUp;
  std::string Title() const override { return powerUp; }
  void GrantReward(ResourceItemType, const std::string&) override;
};

class CosmeticRewardData : public RewardKindBase<CosmeticRewardData, RewardKind::Cosmetic> {
 public:
  // The shop tab's title and the item's name there.
  std::string tab;
  std::string itemName;
  std::string Title() const override { return itemName; }
  std::string Icon() const override;
  // Marks the item owned (ShopItemData::Purchase).
  void GrantReward(ResourceItemType, const std::string&) override;
};

class UnlimitedLifeRewardData
    : public RewardKindBase<UnlimitedLifeRewardData, RewardKind::UnlimitedLife> {
 public:
  std::string Title() const override { return "Unlimted life"; }
  // Below 60: "30m"; else whole hours, truncated: "1h".
  std::string DisplayValue() const override;
  void GrantReward(ResourceItemType, const std::string&) override;
};

class LuckyWheelRewardData : public RewardKindBase<LuckyWheelRewardData, RewardKind::LuckySpin> {
 public:
  std::string Title() const override { return "Lucky spin"; }
  void GrantReward(ResourceItemType, const std::string&) override;
};

class PaintballRewardData : public RewardKindBase<PaintballRewardData, RewardKind::Paintball> {
 public:
  std::string Title() const override { return "Paintball"; }
  void GrantReward(ResourceItemType, const std::string&) override {}
};

class WinStreakShieldRewardData
    : public RewardKindBase<WinStreakShieldRewardData, RewardKind::WinStreakShield> {
 public:
  std::string Title() const override { return "Win Streak Shield"; }
  void GrantReward(ResourceItemType, const std::string&) override;
};

}  // namespace game
