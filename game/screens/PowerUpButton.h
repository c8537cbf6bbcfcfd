#pragma once
// One power-up's button on the play screen's bottom row. A press, while
// playing and neither locked nor cooling down, uses a charge; without one it
// pays the current price in coins; without the coins it asks for a rewarded
// ad, whose success gives two charges. It shows the lock and unlock level,
// the charges, the price or the ad badge, and the cooldown as a fill.
//
// Charges are read from the store whenever they are shown or used, so those
// that rewards write directly under the key count. A power-up that would do
// nothing now (a hint with no worm to show) is not paid for.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/TideRVResult.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameStateController;
class PowerUp;

// Told of the gameplay controller by its manager (not a listener itself, so
// that the controller does not tell it twice).
class PowerUpButton : public engine::Component {
 public:
  static constexpr const char* AD_PLACEMENT_SUFFIX = "_POWERUP_RV";
  static constexpr int AD_CHARGES = 2;

  // ---- set by the scene ----
  PowerUp* powerUp = nullptr;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> iconImage;
  engine::Ref<engine::ui::Image> cooldownImg;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::ui::Text> unlockLevelText;
  engine::Ref<engine::GameObject> counterObj;
  engine::Ref<engine::ui::Text> counterText;
  engine::Ref<engine::GameObject> priceObj;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::GameObject> adIcon;
  engine::Ref<engine::GameObject> clickTutorial;

  PowerUp* GetPowerUp() const { return powerUp; }

  void Initialize();
  void UpdateUI();
  void OnButtonClick();

  void OnGameStateInitialize(GameStateController* controller);
  void OnEnterGameState(GameStateController* controller);
  void OnExitGameState(GameStateController*) {}

  void OnEnable() override;
  void OnDestroy() override;

  bool IsInCooldown() const { return isInCooldown_; }
  bool IsInitialized() const { return initialized_; }
  float CooldownFill() const;
  bool IsUnlocked() const;
  bool CanAfford() const;
  int64_t GetCurrentPrice() const;
  int CurrentLevelBoughtCount() const { return currentLevelBoughtCount_; }
  void SetCurrentLevelBoughtCount(int count);
  // An ad asked for and not yet answered.
  bool IsWaitingForAd() const { return waitingForAd_; }

 private:
  void StartCooldown();
  void ResetCooldown();
  void ShowIntroduction();
  void OnRewardedAd(TideRVResult result);
  void OnRestartLevel();
  engine::Routine CooldownRoutine();

  bool initialized_ = false;
  bool isInCooldown_ = false;
  bool waitingForAd_ = false;
  int currentLevelBoughtCount_ = 0;
  engine::RoutineId cooldown_;
  engine::Subscription coinSub_;
  engine::Subscription chargeSub_;
  engine::Subscription restartSub_;
};

}  // namespace game
