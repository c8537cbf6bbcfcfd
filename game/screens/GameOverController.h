#pragma once
// Game-over screens for LevelFailed, alternatives to the level-fail screen
// (the scene lists one of them). GameOverController reveals three images one
// after another and offers a replay (no life taken) or 20 moves bought with
// coins through the ExtraMoveButton inside it. MisclickGameOverController,
// for the misclick variant, offers a retry for a life and a play-on priced
// 600 x 2^(extra-move grants in the level): it pays, adds 10 moves and plays on.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/GameStateController.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class GameOverController : public GameStateController {
 public:
  // The reveal uses the first three.
  std::vector<engine::Ref<engine::ui::Image>> sequenceItems;
  float showDuration = 0.35f;
  float showInterval = 1.0f;
  float punch = 0.15f;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  GameState State() const override { return GameState::LevelFailed; }
  void Enter() override;
  void Exit() override;
  void Disable() override { Exit(); }
  void OnEnable() override;

  void OnReplayButton();
  // The extra-move button paid and added its moves: back to play.
  void OnBoughtExtraMove();
  void ToggleCanvasGroup(bool isShown);
  bool IsRevealing() const { return onEnableSequence.IsActive(); }

  engine::Sequence onEnableSequence;

 protected:
  void InitializeSpecific() override;

 private:
  void Reveal(int index);
};

class MisclickGameOverController : public GameStateController {
 public:
  static constexpr int64_t PLAY_ON_BASE_PRICE = 600;
  static constexpr int PLAY_ON_MOVE_COUNT = 10;
  static constexpr const char* PLAY_ON_RESOURCE_ID = "extramove";

  engine::Ref<engine::ui::Text> playOnCoinText;
  engine::Ref<engine::ui::Button> playOnButton;
  engine::Ref<engine::ui::Button> playDisabledButton;

  GameState State() const override { return GameState::LevelFailed; }
  void Enter() override;
  void Exit() override;
  void Disable() override { Exit(); }

  void OnRetryButton();
  // Pays the price, adds 10 moves to the level and returns to play; a press
  // that the coins do not cover does nothing.
  void OnPlayOnButton();
  void UpdatePlayButton();
  void CheckButtonActive();
  int GetPlayOnPrice() const;
  // 600 x 2^boughtCount, held at the int range.
  static int64_t PlayOnPrice(int boughtCount);

 protected:
  void InitializeSpecific() override {}

 private:
  bool choiceTaken_ = false;
};

}  // namespace game
