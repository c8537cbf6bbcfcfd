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

class LeagueManager;

class LeagueBuilder {
 public:
  struct League {
    LeagueManager* manager = nullptr;
    LeagueLevelCompleteController::Built levelComplete;
  };
  static League Build(engine::Scene& scene, engine::ui::RectTransform* canvas);
};

}  // namespace game
