#pragma once
// The game-over screen's button that buys 20 more moves with coins. The price
// doubles with every extra-move grant in the level: 600, 1200, 2400, ... It
// is worked out in 64 bits and stops at the largest value instead of
// wrapping, so a long run of purchases never makes it negative or cheap.
// The level is looked up before anything is paid: without a level to give
// the moves to, nothing is charged.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class Level;

class ExtraMoveButton : public engine::Component {
 public:
  static constexpr int CurrentMoveCount = 20;
  static constexpr int64_t BasePrice = 600;
  static constexpr const char* EXTRA_MOVE_RESOURCE_ID = "extramove";

  engine::Ref<engine::ui::Text> moveCountText;
  engine::Ref<engine::ui::Text> costText;
  engine::Ref<engine::ui::Button> button;
  // The game-over screen holding the button binds its return to play here.
  engine::ui::UIEvent<> onBoughtExtraMove;

  void Awake() override;
  void OnEnable() override;
  void OnCloned(const engine::CloneMap& map) override;

  void OnButton();
  // The price after `boughtCount` grants in the level.
  static int64_t PriceFor(int boughtCount);
  int64_t CurrentPrice() const;

 private:
  static Level* CurrentLevel();
};

}  // namespace game
