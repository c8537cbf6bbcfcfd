#pragma once
// The play aids of the in-level screen, built in code: the move counter in the
// gameplay controller's slot with its level-6 pop-up, the misclick counter and
// pop-up and the star bar (hidden in the control groups in force), and the
// tutorials of the first levels with their manager.
namespace engine::ui {
class RectTransform;
}

namespace game {
class GameplayStateController;
class MoveCountUI;
class TutorialsManager;
}  // namespace game

namespace game::scenes {

struct PlayAids {
  MoveCountUI* moveCount = nullptr;
  TutorialsManager* tutorials = nullptr;
};

// `overlay` holds the pop-ups, above every screen.
PlayAids BuildPlayAids(GameplayStateController& gameplay, engine::ui::RectTransform* overlay);

}  // namespace game::scenes
