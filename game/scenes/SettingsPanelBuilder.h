#pragma once
// Builds the settings panel (with its leave confirmation) and the settings
// buttons of the play and home screens.
#include <glm/vec2.hpp>

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

class SettingsButton;
class SettingsUI;
class SettingToggle;

class SettingsPanelBuilder {
 public:
  struct Panel {
    SettingsUI* settings = nullptr;
    // The title: five quick taps open the cheat menu.
    engine::ui::Button* title = nullptr;
  };
  // Into the overlay canvas, above the screens.
  static Panel Build(engine::ui::RectTransform* overlay);
  // A round gear button at `offset` from the top-right corner of `parent`,
  // named `name`.
  static engine::ui::Button* BuildButton(engine::ui::RectTransform* parent, const char* name,
                                         glm::vec2 offset);
  // A sliding switch: a track, a handle and the on and off looks.
  static SettingToggle* BuildToggle(engine::ui::RectTransform* parent, const char* name);
};

}  // namespace game
