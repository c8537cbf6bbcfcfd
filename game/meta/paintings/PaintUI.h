#pragma once
// The painting screen: one painting full-screen over the game. After a completed level the jar
// loads the current painting for painting ("Color balls found!"), the player shoots, a bar
// counts the painted elements, and a finished painting fades in its background, raises
// EventHub::OnPaintingCompleted and pays coins (and gems in the currency variant). From the
// gallery it shows any painting for viewing.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PaintingObject;

class PaintProgressbar : public Singleton<PaintProgressbar> {
 public:
  engine::Ref<engine::GameObject> progressbar;
  engine::Ref<engine::GameObject> progressbar_completed_text;
  engine::Ref<engine::ui::Image> progressbarFillImg;
  engine::Ref<engine::ui::Text> currentPaintText;
  engine::Ref<engine::ui::Text> totalPaintText;
  float animationDuration = 0.3f;
  float barWidth = 600.0f;

  void UpdateProgressbarText(int value, int total);
  void UpdateProgessbarAnimation();
  float current() const { return current_; }
  float total() const { return total_; }

 private:
  void ShowNumbers();
  float current_ = 0.0f;
  float total_ = 0.0f;
};

class PaintUI : public Singleton<PaintUI> {
 public:
  static constexpr float COIN_BLAST_RADIUS = 300.0f;
  static constexpr const char* BALL_FOUND_TEXT = "Color balls found!";
  static constexpr const char* SUBTITLE_COMPLETED_TEXT = "Completed";
  static constexpr const char* SUBTITLE_INCOMPLETED_TEXT = "Reward for completing";
  static constexpr const char* PAINTING_IDX_KEY = "painting_idx";

  enum class UIState { None = 0, Shooting = 1, Continue = 2, PaintingCompleted = 3 };

  // Scene data (Create fills them).
  engine::Ref<PaintProgressbar> progressbar;
  engine::Ref<engine::ui::Text> titleText, subtitleText, holdText, rewardAmountText, rewardGemText;
  engine::Ref<engine::GameObject> rewardObj, gemObj;
  engine::Ref<engine::GameObject> coinBlastPos, gemBlastPos;
  engine::Ref<engine::ui::RectTransform> paintingContainer;
  // The overlay camera's picture (the jar and its balls) over the screen.
  engine::Ref<engine::ui::Image> overlayImage;
  engine::Ref<engine::GameObject> closeButton, backButton, paintContinueButtons;
  engine::Ref<engine::GameObject> statePanels[4];
  float backgroundFadeDuration = 0.3f;
  float paintCompleteCoinDelay = 0.5f;

  // The screen under a canvas root, inactive until loaded.
  static PaintUI* Create(engine::ui::RectTransform* canvas);
  // The screen, also while it is hidden (inactive).
  static PaintUI* Find();

  PaintingObject* LoadForPainting(PaintingObject* templ);
  PaintingObject* ShowPainting(PaintingObject* templ);
  PaintingObject* LoadPainting(PaintingObject* templ);
  void CheckPaintedItems(PaintingObject* painting);
  void ToggleItems(bool isPainting);
  void ToggleOverlayImage(bool isShown);
  void SwitchUI(UIState next);
  void ShowShootUI() { SwitchUI(UIState::Shooting); }
  void ShowContinueButtons();
  void CompleteCurrentPainting();
  void OnContinueButton();
  void Hide();

  bool IsContinueButtonClicked() const { return continueClicked_; }
  void SetContinueButtonClicked(bool v) { continueClicked_ = v; }
  PaintingObject* CurrentPaint() const { return currentPainting_.get(); }
  UIState CurrentState() const { return currentState_; }
  // The gems a reward pays in the currency variant: 10 × round(reward × 0.6 / 10), ties to even.
  static int GemReward(int reward);
  // "painting_" and the index as at least three digits.
  static std::string ResourceId(int paintingIndex);

 private:
  std::vector<engine::Ref<PaintingObject>> loadedPaintings_;
  engine::Ref<PaintingObject> currentPainting_;
  UIState currentState_ = UIState::None;
  bool continueClicked_ = false;
};

}  // namespace game
