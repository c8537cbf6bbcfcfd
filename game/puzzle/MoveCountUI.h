#pragma once
// The in-level move counter and the pop-up that introduces it.
//
// MoveCountUI shows the current level's moves left: every number in its text
// is replaced by the count (words kept, a negative count keeps its minus),
// the counter punches at each refresh, and a warning image pulses once a
// challenge mode has asked for it (cleared at every level load). It fills
// PuzzleSeams::updateMoveCounter while it lives, so grants and removals of
// moves refresh it.
//
// MoveCountIntroPopUp explains the limit each time play begins at player
// level 6 (the first level that can be lost on moves), then shrinks and flies
// into the counter.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/IGameStateControllerListener.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class InfoPopUp;
class Level;

class MoveCountUI : public engine::Component, public IGameStateControllerListener {
 public:
  static constexpr float WARNING_PULSE_SCALE = 1.2f;
  static constexpr float WARNING_PULSE_DURATION = 0.45f;

  // ---- set by the scene ----
  engine::Ref<engine::ui::Text> textObj;
  engine::Ref<engine::ui::RectTransform> warning_img;
  float punchScale = 0.3f;
  float punchScaleDuration = 0.4f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnCloned(const engine::CloneMap& map) override;

  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController*) override {}
  void OnExitGameState(GameStateController*) override {}

  // Refresh with the punch and the warning.
  void UpdateText();
  // The number alone.
  void UpdateTextNoScale();
  // Takes effect at the next refresh.
  void EnableWarning() { warningEnabled_ = true; }
  void ShowMoveText();
  void HideMoveText();

  int MoveCount() const { return moveCount_; }
  bool IsInitialized() const { return isInitialized_; }
  bool IsWarningEnabled() const { return warningEnabled_; }
  bool IsWarningPulsing() const;
  bool IsPunching() const;
  Level* CurrentLevel() const { return level_.get(); }

 private:
  void Initialize();
  void OnLevelLoaded(Level* level);
  void ShowWarning();
  void HideWarning();
  void WriteCount();

  int moveCount_ = 0;
  glm::vec3 baseScale_{1.0f};
  bool isInitialized_ = false;
  bool warningEnabled_ = false;
  engine::Tween punchTween_;
  engine::Tween warningTween_;
  engine::Ref<Level> level_;
  engine::Subscription levelLoaded_;
  engine::Subscription wormClicked_;
};

class MoveCountIntroPopUp : public engine::Component, public IGameStateControllerListener {
 public:
  static constexpr int SHOW_LEVEL = 6;

  // ---- set by the scene ----
  // The counter's object.
  engine::Ref<engine::GameObject> moveCountTf;
  engine::Ref<InfoPopUp> popUp;
  engine::Ref<engine::ui::RectTransform> moveTarget;
  float animDuration = 0.5f;

  void OnCloned(const engine::CloneMap& map) override;

  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController*) override {}

  // Times the pop-up was activated (each entry of play at level 6).
  int ShownCount() const { return shownCount_; }

 private:
  void OnClosed();

  int shownCount_ = 0;
  glm::vec2 home_{0.0f};
};

}  // namespace game
