#pragma once
// The buy-a-life pop-up: one life for 100 coins or for a rewarded video.
// Each opener passes its own callbacks: one for a life added, one for the
// pop-up closed; a life bought calls both, in that order, and closing
// without buying only the second. Each opening's callbacks run once.
//
// With lives already full nothing is charged: the pop-up goes on as if the
// life had been bought, since the player has one to play with.
#include <functional>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class RewardedAdButton;
class UIPanelAnimation;

class RefillLives : public Singleton<RefillLives> {
 public:
  static constexpr const char* EXTRA_LIFE_RESOURCE_ID = "extralife";

  // The coin button shown when the coins do not cover the price, and when they do.
  engine::Ref<engine::GameObject> coinGrayButton;
  engine::Ref<engine::ui::Text> coinGrayText;
  engine::Ref<engine::GameObject> coinGreenButton;
  engine::Ref<engine::ui::Text> coinGreenText;
  // Its success adds the life.
  engine::Ref<RewardedAdButton> adButton;
  engine::Ref<UIPanelAnimation> panelAnimation;

  // Binds the ad button's success to OnRVSuccess.
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  void Show(std::function<void()> lifeAddedCallback, std::function<void()> onClose);
  // The green coin button.
  void OnBuyLifeButton();
  // A rewarded video for a life was watched.
  void OnRVSuccess();
  // Also the pop-up's close control.
  void Close();

  bool IsOpen() const { return isOpen_; }
  int ExtraLifePrice() const { return 100; }

 private:
  void AddLife();
  // Lives are full: nothing to buy.
  bool LivesAreFull() const;

  std::function<void()> onLifeAdded_;
  std::function<void()> onClose_;
  bool isOpen_ = false;
};

}  // namespace game
