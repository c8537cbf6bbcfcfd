#pragma once
// The row of character profiles the Playmate intro offers: one per
// character, pulsing one after another until the player picks one. A pick is
// taken once: the other profiles stop taking taps, the picked one grows to
// 1.2, and `onPick` gets the character's index (the intro hands it to
// FriendshipParty::AssignPowerUps).
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

struct FriendshipCharacters;

class PlaymateProfilesView : public engine::Component {
 public:
  static constexpr float PULSE_SCALE = 1.1f;
  static constexpr float PULSE_HALF = 0.6f;  // up, then down; the next starts after it
  static constexpr float PICKED_SCALE = 1.2f;
  static constexpr float PICK_GROW = 0.25f;

  std::function<void(int index)> onPick;

  static PlaymateProfilesView* Build(engine::ui::RectTransform* parent,
                                     const FriendshipCharacters& characters);

  // Profiles take taps and pulse (the intro has shown).
  void StartPulse();
  void StopPulse() { pulsing_ = false; }
  // The tap on profile `index`; ignored before the pulse starts and after a pick.
  void Pick(int index);
  void Update() override;

  float ScaleOf(int index) const;
  int Picked() const { return picked_; }
  const std::vector<engine::ui::Button*>& Buttons() const { return buttons_; }

 private:
  std::vector<engine::ui::Button*> buttons_;
  bool touchable_ = false;
  bool pulsing_ = false;
  float pulseAge_ = 0.0f;
  float pickAge_ = 0.0f;
  int picked_ = -1;
};

}  // namespace game
