#pragma once
// The home screen's footer: the home tab and the league tab. The league tab
// is usable from player level LEAGUE_UNLOCK_LEVEL (decided when the footer
// starts); below that it keeps its locked look and ignores taps.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class LeagueScreen;

class FooterController : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> selected_img_rect;
  engine::Ref<engine::ui::Button> home_button, league_button;
  engine::Ref<engine::ui::Image> home_icon, league_icon, league_lock_icon;
  engine::Ref<LeagueScreen> leagueScreen;

  // A bar along the bottom of `parent`, shown on the home screen only.
  static FooterController* Build(engine::ui::RectTransform* parent, LeagueScreen* screen);

  // Registered with the main scene's services when made.
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  static bool IsLeagueUnlocked();
  void CheckUnlockLeague();
  void ToHome();
  void ToLeague();
  bool IsOnLeague() const { return onLeague_; }

  static constexpr float TAB_TWEEN_SECONDS = 0.3f;

 private:
  void Select(bool league);
  // The marker and the icons' scales at `k` (0 to 1) of the way to the tab.
  void Place(bool league, float k);
  engine::Routine Slide(bool league);

  engine::RoutineId slide_{};

  bool onLeague_ = false;
  bool unlocked_ = false;
  engine::Subscription stateChange_;
};

}  // namespace game
