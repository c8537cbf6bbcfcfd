#pragma once
// A second buy-a-life pop-up (100 coins or a rewarded video) that holds the
// game paused while it is open: Activate queues a pause task that lasts until
// a life is added. Nothing in the game opens it yet; a scene may bind it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/TideRVResult.h"

namespace engine {
class GameObject;
}

namespace game {

class UIPanelAnimation;

class RefillLivesScreen : public engine::Component {
 public:
  static constexpr const char* RV_PLACEMENT = "REFILL_EXTRA_LIFE_RV";
  static constexpr int PRICE = 100;

  engine::Ref<engine::GameObject> coinBuyButton;
  engine::Ref<engine::GameObject> RVButton;
  engine::Ref<UIPanelAnimation> uIPanelAnimation;

  void OnCloned(const engine::CloneMap& map) override;

  void Activate();
  void OnCoinButton();
  void OnRVButton();

  bool IsActivated() const { return isActivated_; }

 private:
  void OnRewardedAd(TideRVResult result);
  void LifeAdded();
  static engine::Routine HoldWhileOpen(engine::Ref<RefillLivesScreen> screen);

  bool isActivated_ = false;
};

}  // namespace game
