#pragma once
// Builds the hidden cheat menu over everything else; `hiddenSpot` (the
// settings panel's title) opens it after five quick taps.
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

class CheatMenu;

class CheatMenuBuilder {
 public:
  static CheatMenu* Build(engine::ui::RectTransform* overlay, engine::ui::Button* hiddenSpot);
};

}  // namespace game
