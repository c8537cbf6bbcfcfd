#pragma once
// The league's objects of the main scene, made only in the league variant and
// only when its assets load: the league manager and the league's
// level-complete screen. Bad assets are logged with file and field, and the
// plain screens serve.
#include "game/screens/LeagueLevelCompleteController.h"

namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class FooterController;
class LeagueEndScreenActivator;
class LeagueManager;
class LeagueScreen;
class PlayerProfileScreen;

class LeagueBuilder {
 public:
  struct League {
    LeagueManager* manager = nullptr;
    LeagueLevelCompleteController::Built levelComplete;
    LeagueScreen* tab = nullptr;
    LeagueEndScreenActivator* endScreens = nullptr;
    FooterController* footer = nullptr;
  };
  // The screens go on `canvas`, the end screens on `overlay`.
  // The player's profile button and pop-up, in every group (avatars.json).
  static PlayerProfileScreen* BuildProfile(engine::ui::RectTransform* overlay);
  static League Build(engine::Scene& scene, engine::ui::RectTransform* canvas,
                      engine::ui::RectTransform* overlay);
};

}  // namespace game
