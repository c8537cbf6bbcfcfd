#pragma once
// Cheat-menu switches for the league manager's test flags: "the league ends"
// (noticed when the manager is made, so at the next start) and "promote
// whatever the place". Kept in the key-value store so they outlast a restart;
// the manager reads them when it is made and a switch also sets the live one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Toggle;
}

namespace game {

class LeagueCheatToggle : public engine::Component {
 public:
  enum class Flag { Ending, Promotion };
  static constexpr const char* ENDING_KEY = "cheat_league_ending";
  static constexpr const char* PROMOTION_KEY = "cheat_league_promotion";

  engine::Ref<engine::ui::Toggle> toggle;
  Flag flag = Flag::Ending;

  static const char* KeyOf(Flag f) { return f == Flag::Ending ? ENDING_KEY : PROMOTION_KEY; }
  static bool IsOn(Flag f);

  // Sets the toggle and shows the stored value on it.
  void Bind(engine::ui::Toggle* t);
  void OnEnable() override;
  void OnToggleValueChanged(bool isOn);

 private:
  bool listening_ = false;
};

}  // namespace game
