#pragma once
// The small slide animators of the home and play screens.
//
// HomeScreenItem: an element that slides in from its edge on Show and back
// out on Hide, counted: it hides only after as many hides as shows.
// SideButtonAnimator: one button slid in or out by a tween.
// SideButtonController: slides three groups of buttons out and back.
// HomeScreenAnimator: three prepared slide-out tweens, played forwards to
// hide and backwards to show.
// HomeFeaturesABTestAdapter: its object shows only in the home-screen test's
// variant.
#include <array>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/IGameStateControllerListener.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

enum class HomeScreenItemPosition { Left = 0, Right = 1, Bottom = 2 };

class HomeScreenItem : public engine::Component {
 public:
  static constexpr float ANIMATE_DURATION = 0.3f;

  HomeScreenItemPosition itemPosition = HomeScreenItemPosition::Left;
  engine::Ease ease = engine::Ease::OutQuad;
  engine::Ref<engine::ui::RectTransform> rectTransform;

  void Awake() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

  void Show();
  void Hide();
  HomeScreenItemPosition ItemPosition() const { return itemPosition; }
  int ShowCount() const { return showCount_; }
  float LerpValue() const { return lerpValue_; }

 private:
  void Initialize();
  bool isInitialized_ = false;
  glm::vec2 showAnchorPos_{0.0f};
  glm::vec2 hideAnchorPos_{0.0f};
  float lerpValue_ = 1.0f;
  float lerpTarget_ = 1.0f;
  bool moving_ = false;
  int showCount_ = 0;
};

class SideButtonAnimator : public engine::Component {
 public:
  static constexpr float ANIMATE_DURATION = 0.3f;
  enum class ItemPosition { Left = 0, Right = 1, Bottom = 2, Top = 3 };

  ItemPosition itemPosition = ItemPosition::Left;
  engine::Ease ease = engine::Ease::OutQuad;
  // Its size gives the slide distance.
  engine::Ref<engine::ui::RectTransform> sizeRectTf;
  engine::Ref<engine::ui::RectTransform> contentRectTf;

  void OnCloned(const engine::CloneMap& map) override;
  void Show();
  void Hide();
  glm::vec2 ShowAnchorPos() const { return showAnchorPos_; }
  glm::vec2 HideAnchorPos() const { return hideAnchorPos_; }

 private:
  void Initialize();
  void SlideTo(glm::vec2 to);
  bool isInitialized_ = false;
  glm::vec2 showAnchorPos_{0.0f};
  glm::vec2 hideAnchorPos_{0.0f};
  engine::Tween tween_;
};

class SideButtonController : public engine::Component, public IGameStateControllerListener {
 public:
  engine::Ref<engine::ui::RectTransform> rightSideButtonsParent;
  engine::Ref<engine::ui::RectTransform> leftSideButtonsParent;
  engine::Ref<engine::ui::RectTransform> bottomButtonsParent;
  float animationDuration = 0.5f;
  float offsetDistance = 500.0f;

  void OnCloned(const engine::CloneMap& map) override;
  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController*) override {}
  void OnExitGameState(GameStateController*) override {}
  void HideButtons();
  void ShowButtons();
  bool IsShown() const { return isShown_; }

 private:
  float rightSideStart_ = 0.0f;
  float leftSideStart_ = 0.0f;
  float bottomStart_ = 0.0f;
  bool isShown_ = true;
};

class HomeScreenAnimator : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> sideButtonsLeft;
  engine::Ref<engine::ui::RectTransform> sideButtonsRight;
  engine::Ref<engine::ui::RectTransform> playBtnTf;
  float sideButtonsDuration = 0.5f;
  engine::Ease sideButtonsEase = engine::Ease::OutQuad;
  float playBtnDuration = 0.5f;
  engine::Ease playBtnEase = engine::Ease::OutBack;

  void OnCloned(const engine::CloneMap& map) override;
  void Initialize();
  void Show();
  void Hide();

 private:
  std::array<engine::Tween, 3> hideTweens_;
  // Where the tweens start: playing them backwards goes back here.
  std::array<glm::vec2, 3> shown_{};
  bool initialized_ = false;
};

class HomeFeaturesABTestAdapter : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
