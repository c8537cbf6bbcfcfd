/*
 * Splits the screen in two: MetaUI decides which state applies, and MetaMainButton turns that
 * state into face animations. Each keeps its own copy of the state, so changes should go through
 * MetaUI::ChangeState, which updates both along with the arrows and the camera. ShootPressArea
 * feeds presses to MetaUI, which passes them on as events.
 */
#pragma once
// The island screen: the focused island's title, the player level, the worm reserve as a number
// and a fill, the main button (in turn shoot, next island and play), the arrows between islands
// and a footer whose buttons show and hide the league screen.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/GameEvent.h"
#include "game/meta/islands/MetaUIRules.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class MetaIsland;
class MetaIslandsManager;
class MetaCameraController;
class WormShooter;

class MetaMainButton : public engine::Component {
 public:
  // A face's canvas group and the transform to scale, both null or both set when built by Awake.
  // It owns neither, so copies refer to the same face.
  struct MetaButton {
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::Transform* transform = nullptr;
    void Toggle(bool on) const;
    bool Interactable() const;
  };

  MetaMainButton() = default;
  MetaMainButton(const MetaMainButton&) = delete;

  engine::ui::CanvasGroup* shootBtnCanvasGroup = nullptr;
  engine::ui::CanvasGroup* nextIslandBtnCanvasGroup = nullptr;
  engine::ui::CanvasGroup* playBtnCanvasGroup = nullptr;
  engine::ui::Image* progressImage = nullptr;
  float animPunch = 0.2f, animPunchDuration = 0.2f;
  // Used for both the shrink of the old face and the growth of the new one.
  float zoomAnimDuration = 0.25f;
  // Seconds between the two, skipped when no face is current.
  float showDelay = 0.5f;

  void Awake() override;
  void ChangeState(MetaUIState next);
  MetaUIState CurrentState() const { return state_; }
  // The face shown now, or null.
  engine::ui::CanvasGroup* CurrentFace() const { return current_.canvasGroup; }

 private:
  // current_ is a copy of one of the other three, or empty before the first face is shown.
  MetaButton shoot_, next_, play_, current_;
  engine::Sequence sequence_;
  MetaUIState state_ = MetaUIState::Start;
};

// Pressing and releasing the shoot face.
class ShootPressArea : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
 public:
  // Either may be left empty; that half of the press is then ignored.
  std::function<void()> onDown, onUp;
  void OnPointerDown(engine::ui::PointerEventData&) override {
    if (onDown) onDown();
  }
  void OnPointerUp(engine::ui::PointerEventData&) override {
    if (onUp) onUp();
  }
};

class MetaUI : public engine::Component {
 public:
  MetaUI() = default;
  MetaUI(const MetaUI&) = delete;

  MetaMainButton* mainButton = nullptr;
  engine::ui::Text* islandTitleText = nullptr;
  // Shows the reserve, not the count that OnBulletCountChanged receives.
  engine::ui::Text* bulletCountText = nullptr;
  engine::ui::Text* levelText = nullptr;
  // Parent of both arrows: this switches them as a pair, while the two buttons below are switched
  // by the island's place in the chain.
  engine::GameObject* navigateButtons = nullptr;
  engine::GameObject* navigateLeftBtn = nullptr;
  engine::GameObject* navigateRightBtn = nullptr;
  // Seconds between entering BulletCompleted and showing the arrows.
  float navigationsShowDelay = 1.0f;

  // Raised on press and release of the shoot face, for listeners that do the shooting.
  GameEvent<> OnShootButtonDown;
  GameEvent<> OnShootButtonUp;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  MetaUIState CurrentState() const { return state_; }
  void ChangeState(MetaUIState next);
  void OnBulletReserveCountChanged(int count);
  void OnBulletCountChanged(int count);
  void OnFocusedOnIsland(MetaIsland* island);
  void OnIslandCompleted(MetaIsland* island);
  void ToggleNavigateButtons(bool shown);
  void ShootButtonDown() { OnShootButtonDown.InvokeEvent(); }
  void ShootButtonUp() { OnShootButtonUp.InvokeEvent(); }
  void OnPlayButton();
  void OnNextButton();
  void OnNavigateButton(bool toRight);
  void OnHomeButton();
  void OnLeaderboardButton();

  // Builds the screen under `canvas`.
  static MetaUI* Build(engine::ui::RectTransform* canvas);

 private:
  // Looked up in Start and not owned; null until then, and still null if a service isn't found.
  MetaIslandsManager* islandsManager_ = nullptr;
  WormShooter* wormShooter_ = nullptr;
  MetaCameraController* metaCamera_ = nullptr;
  engine::ui::Image* progressImage_ = nullptr;
  MetaUIState state_ = MetaUIState::Start;
  // The pending delayed show of the arrows, stopped at each change of state.
  engine::RoutineId stateChangeTween_;
  engine::Subscription focusSub_, completedSub_, reserveSub_, countSub_;
};

}  // namespace game
