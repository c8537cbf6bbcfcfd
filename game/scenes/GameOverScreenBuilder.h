#pragma once
// Builds the game-over screens that can stand in for the level-fail screen:
// the three-image reveal with a replay and 20 moves for coins, and the
// misclick variant's retry and priced play-on. Each is a stretched screen
// root carrying its controller, inactive until its state is entered.
namespace engine::ui {
class RectTransform;
}

namespace game {

class GameOverController;
class MisclickGameOverController;
class AppReviewHandler;
class StarLevelCompleteController;
class StarLevelFailController;

class GameOverScreenBuilder {
 public:
  static GameOverController* BuildGameOver(engine::ui::RectTransform* parent);
  static MisclickGameOverController* BuildMisclickGameOver(engine::ui::RectTransform* parent);
  // The star variant's screens: the points bar filling with the moves left,
  // and the give-up, play-on and out-of-lives panel.
  static StarLevelCompleteController* BuildStarComplete(engine::ui::RectTransform* parent);
  static StarLevelFailController* BuildStarFail(engine::ui::RectTransform* parent);
  // The review prompt's two panels on the overlay and its handler, with the
  // store's review flow beside it.
  static AppReviewHandler* BuildReviewPrompt(engine::ui::RectTransform* overlay);
  // The cross-promotion menu on the overlay, and its open button on `homeRoot`.
  static void BuildCrossPromo(engine::ui::RectTransform* overlay,
                              engine::ui::RectTransform* homeRoot);
};

}  // namespace game
