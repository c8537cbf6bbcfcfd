#pragma once
// The settings panel: sound, music and vibration switches, and, from player
// level 11 during a level, a button that leaves it for the home screen at the
// cost of a life (a challenge level is failed instead and the challenge menu
// opens). The panel's title is the cheat menu's hidden tap spot.
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class SettingToggle;
class UIPanelAnimation;

class SettingsUI : public Singleton<SettingsUI> {
 public:
  // Real seconds from leaving to the change of state.
  static constexpr float LEAVE_DELAY = 0.5f;
  static constexpr int LEAVE_BUTTON_START_LEVEL = 11;

  engine::Ref<UIPanelAnimation> panelAnimation;
  engine::Ref<SettingToggle> soundToggle;
  engine::Ref<SettingToggle> musicToggle;
  engine::Ref<SettingToggle> vibrationToggle;
  // The leave confirmation.
  engine::Ref<UIPanelAnimation> leavePopUp;
  engine::Ref<engine::GameObject> leaveButton;
  engine::Ref<engine::GameObject> soundToggleObj;

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  void Open();
  void Close();
  void OnSoundToggleChanged(bool on);
  void OnMusicToggleChanged(bool on);
  void OnVibrationToggle(bool on);
  // The panel's home button: the leave confirmation (or, in a challenge
  // level, straight out).
  void OnHomeButton();
  // The confirmation's yes: acts once per showing of the confirmation.
  void OnLeaveButton();
  void OnLeavePopUpClose();

  bool IsOpen() const { return isOpen_; }

 private:
  void HidePanels();
  bool isOpen_ = false;
  // The confirmation shown and not yet answered.
  bool leaveArmed_ = false;
};

}  // namespace game
