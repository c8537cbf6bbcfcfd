/*
 * Drives the settings panel and the confirmation for leaving a level. Switches are filled from the
 * stored settings and write changes straight back through SoundManager and GameManager. Leaving
 * runs from OnHomeButton, which arms the confirmation, to OnLeaveButton, which takes the life and
 * schedules the change of state; a challenge level skips the confirmation. isOpen_ and leaveArmed_
 * record what is on show, and HidePanels clears both.
 */
#include "game/screens/SettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/IChallengeMenu.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/ResultScreenSeams.h"
#include "game/screens/ResultScreenUtils.h"
#include "game/screens/SoundManager.h"
#include "game/ui/SettingToggle.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {
namespace {

void Show(const engine::Ref<UIPanelAnimation>& panel) {
  if (UIPanelAnimation* p = panel.get()) {
    // Activated first, because Start leaves both panels' objects inactive.
    p->gameObject().SetActive(true);
    p->Show();
  }
}

void Hide(const engine::Ref<UIPanelAnimation>& panel) {
  // A panel that is not shown is left alone, so HidePanels can be called with either, both or
  // neither on screen.
  if (UIPanelAnimation* p = panel.get(); p && p->IsShown()) p->Hide();
}

void ChangeStateLater(const engine::Object* owner) {
  // The loop is looked up when the delay ends, not now, because it may be gone by then.
  ResultScreenUtils::AfterRealTime(owner, SettingsUI::LEAVE_DELAY, [] {
    if (MainGameLoop* loop = MainGameLoop::Instance())
      loop->ChangeState(ResultScreenUtils::HomeScreenOrNextLevel());
  });
}

}  // namespace

void SettingsUI::Start() {
  // In the rank test's control group IsSoundOn is false whatever the switch says, so the switch is
  // not offered there.
  if (engine::GameObject* sound = soundToggleObj.get())
    sound->SetActive(!ABTestManager::RankTest.IsControlGroup());
  if (SettingToggle* t = vibrationToggle.get()) {
    // The value is set before the listener is added, so filling in the switch does not reach the
    // handler and store the setting again.
    t->SetValue(GameManager::IsVibrationOn());
    t->onValueChanged.AddListener([this](bool on) { OnVibrationToggle(on); }, this);
  }
  if (SettingToggle* t = soundToggle.get()) {
    t->SetValue(SoundManager::IsSoundOn());
    t->onValueChanged.AddListener([this](bool on) { OnSoundToggleChanged(on); }, this);
  }
  if (SettingToggle* t = musicToggle.get()) {
    t->SetValue(SoundManager::IsMusicOn());
    t->onValueChanged.AddListener([this](bool on) { OnMusicToggleChanged(on); }, this);
  }
  // Open may run before Start does. The flags keep Start from switching off a panel that was
  // opened, or a confirmation that was armed, in the meantime.
  if (!isOpen_)
    if (UIPanelAnimation* p = panelAnimation.get()) p->gameObject().SetActive(false);
  if (!leaveArmed_)
    if (UIPanelAnimation* p = leavePopUp.get()) p->gameObject().SetActive(false);
}

void SettingsUI::OnCloned(const engine::CloneMap& map) {
  map.Remap(panelAnimation);
  map.Remap(soundToggle);
  map.Remap(musicToggle);
  map.Remap(vibrationToggle);
  map.Remap(leavePopUp);
  map.Remap(leaveButton);
  map.Remap(soundToggleObj);
}

void SettingsUI::Open() {
  const GameState state = GameManager::State();
  // Decided once per opening: at player level 10 the button is hidden, at 11 it shows, except on
  // the home and level-completed screens.
  if (engine::GameObject* leave = leaveButton.get())
    leave->SetActive(GameManager::PlayerLevel() >= LEAVE_BUTTON_START_LEVEL &&
                     state != GameState::HomeScreen && state != GameState::LevelCompleted);
  isOpen_ = true;
  Show(panelAnimation);
  // Read again on every opening, since the settings can be changed elsewhere through the static
  // toggles.
  if (SettingToggle* t = soundToggle.get()) t->SetValue(SoundManager::IsSoundOn());
  if (SettingToggle* t = musicToggle.get()) t->SetValue(SoundManager::IsMusicOn());
  if (SettingToggle* t = vibrationToggle.get()) t->SetValue(GameManager::IsVibrationOn());
}

void SettingsUI::Close() {
  HidePanels();
}

void SettingsUI::HidePanels() {
  isOpen_ = false;
  leaveArmed_ = false;
  Hide(panelAnimation);
  Hide(leavePopUp);
}

void SettingsUI::OnSoundToggleChanged(bool on) {
  SoundManager::ToggleSound(on);
}

void SettingsUI::OnMusicToggleChanged(bool on) {
  SoundManager::ToggleMusic(on);
}

void SettingsUI::OnVibrationToggle(bool on) {
  GameManager::ToggleVibration(on);
}

void SettingsUI::OnHomeButton() {
  GameManager* gm = GameManager::Instance();
  Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  // The direct way out needs the main loop as well as a challenge level; otherwise the
  // confirmation below is shown.
  if (level && level->IsChallengeLevel() && MainGameLoop::Instance()) {
    IChallengeMenu* challenges = engine::FindObjectOfType<IChallengeMenu>();
    if (challenges)
      challenges->FailCurrentChallenge();
    else
      engine::log::Error(
          "SETTINGS::: No challenge menu in the scenes; the challenge is left "
          "without failing it");
    HidePanels();
    // The state changes first and the challenge menu opens after it, on top of the new state. Both
    // objects are found again here, as the pointers from before the delay may no longer be valid.
    ResultScreenUtils::AfterRealTime(this, LEAVE_DELAY, [] {
      if (MainGameLoop* loop = MainGameLoop::Instance())
        loop->ChangeState(ResultScreenUtils::HomeScreenOrNextLevel());
      if (IChallengeMenu* menu = engine::FindObjectOfType<IChallengeMenu>())
        menu->OpenChallengeMenu();
    });
    return;
  }
  leaveArmed_ = true;
  Show(leavePopUp);
}

void SettingsUI::OnLeaveButton() {
  // A second tap while the confirmation fades out would cost a second life.
  if (!leaveArmed_) return;
  // Clears leaveArmed_ at once, which is what makes the next tap return above.
  HidePanels();
  // Checked before the life is taken: with no loop to change the state, leaving costs nothing.
  if (!MainGameLoop::Instance()) return;
  if (LivesManager* lives = LivesManager::Instance()) lives->LoseLife();
  if (auto& notify = ResultScreenSeams::Get().notifyLoseLifeLeave) notify(true);
  ChangeStateLater(this);
}

void SettingsUI::OnLeavePopUpClose() {
  // Disarmed before the fade, so a tap on yes while the confirmation closes does nothing. The
  // settings panel itself stays open.
  leaveArmed_ = false;
  Hide(leavePopUp);
}

}  // namespace game
