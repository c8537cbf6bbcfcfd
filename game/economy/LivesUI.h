#pragma once
// The lives display of the play screen: the count on a heart, or the
// unlimited image while lives are paused, and a timer: the time to the next
// life ("mm:ss", "FULL" when full) or the unlimited time left ("2h", "29m").
// Refreshed every second and when a life is gained; the heart plays its
// "LoseLife" clip when a life is lost or gained.
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ClipPlayer;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Level;
class LivesManager;

class LivesUI : public engine::Component {
 public:
  static constexpr float UPDATE_INTERVAL = 1.0f;
  static constexpr const char* HEART_CLIP = "LoseLife";

  engine::Ref<engine::ui::Text> livesText;
  engine::Ref<engine::ui::Text> rechargeTimerText;
  // Shown in the timer's place in challenge levels; its text is the scene's.
  engine::Ref<engine::ui::Text> rechargeTimerText_challenge;
  engine::Ref<engine::GameObject> lifeTf;
  engine::Ref<engine::GameObject> unlimitImg;
  engine::Ref<engine::ClipPlayer> heartAnimator;

  // The first display created.
  static LivesUI* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnCloned(const engine::CloneMap& map) override;

  // Follows the loaded level to pick the timer text; called once by the play
  // screen when it is set up.
  void GetOnLeveLoaded();
  void Refresh();

  // "14:59" from the minutes and seconds of `t`; "00:00" for a negative span.
  static std::string FormatMinutesSeconds(std::chrono::milliseconds t);
  // "2h" with at least an hour left, else the minutes: "29m".
  static std::string FormatUnlimited(std::chrono::milliseconds t);

 private:
  void OnLevelLoaded(Level* level);
  void PlayHeart();
  engine::Routine RefreshRoutine();

  engine::Ref<LivesManager> livesManager_;
};

}  // namespace game
