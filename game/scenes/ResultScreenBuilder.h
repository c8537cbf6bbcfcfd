#pragma once
// Builds the two result screens of the main road for a portrait canvas (the
// 1080x1920 reference): the level-complete screen and the level-fail screen.
// Each is a stretched screen root carrying its controller and an input
// blocker, with a content object below it (the panel the canvas controller
// shows for the screen's state) that holds the dimmed backdrop and the
// rounded window, opened and closed by the standard panel animation.
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace engine {
class GameObject;
}

namespace game {

class LevelCompleteController;
class LevelFailController;

class ResultScreenBuilder {
 public:
  static constexpr float WINDOW_WIDTH = 920.0f;
  static constexpr float COMPLETE_BASE_HEIGHT = 1000.0f;
  // The rows of the mission list add this much once the list is in the panel.
  static constexpr float MISSION_LIST_HEIGHT = 420.0f;
  static constexpr float FAIL_HEIGHT = 1080.0f;

  struct Complete {
    LevelCompleteController* controller = nullptr;
    engine::GameObject* content = nullptr;
    engine::ui::Button* nextButton = nullptr;
    engine::ui::Button* doubleButton = nullptr;
  };
  // `withMissionList`: the window makes room for the mission list from player level 6.
  static Complete BuildLevelComplete(engine::ui::RectTransform* parent,
                                     bool withMissionList = false);

  struct Fail {
    LevelFailController* controller = nullptr;
    engine::GameObject* content = nullptr;
    engine::ui::Button* extraMoveButton = nullptr;
    engine::ui::Button* giveUpButton = nullptr;
    engine::ui::Button* restartButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
  };
  static Fail BuildLevelFail(engine::ui::RectTransform* parent);
};

}  // namespace game
