#pragma once
// The progression layout of the level-complete screen: the same reward,
// double-for-a-video offer, mission list and level index as
// LevelCompleteController, with the meta game's coin progression bar in the
// panel. Taps are gated by the panel's canvas group. The piggy-bank footer is
// never shown: the footer without it is used.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/screens/ResultScreenController.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameSettings;
class IMissionsPanel;
class IProgressionScreen;
class UIPanelAnimation;

class LevelCompleteControllerAd : public ResultScreenController {
 public:
  static constexpr float CONTINUE_DELAY = 1.5f;

  // ---- set by the scene ----
  // The progression bar (it implements IProgressionScreen); may be unset.
  engine::Ref<engine::Component> progressionScreen;
  // The mission list (it implements IMissionsPanel); when unset, the first under the screen.
  engine::Ref<engine::Component> missionsUIManager;
  engine::Ref<UIPanelAnimation> panelAnimation;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Text> nextBtnCoinText;
  engine::Ref<engine::ui::Text> doubleBtnCoinText;
  engine::Ref<engine::ui::RectTransform> mainRect;
  float mainRectBaseHeight = 1000.0f;
  float mainRectMissionHeight = 1400.0f;
  engine::Ref<engine::GameObject> piggyVariantFooterContainer;
  engine::Ref<engine::GameObject> noPiggyVariantFooterContainer;
  engine::Ref<engine::ui::Text> piggyBankCoinText;
  engine::Ref<engine::ui::Text> noPiggyCoinText;
  engine::Ref<engine::GameObject> noPiggyCoinPos;

  GameState State() const override { return GameState::LevelCompleted; }
  void Enter() override;

  int GetCurrentLevelWormCoinCount() const;
  // 1 while the coin reward is below 2, else half of it.
  int GetCurrentLevelPiggyBankCoinCount() const;
  static int PiggyBankCoinCount(int coinReward);

  void OnNextButton();
  void OnDoubleButton();
  void OnRewardedAd(TideRVResult result) override;
  // Sets the canvas group's ray blocking.
  void ToggleInteractable(bool interactable) override;

  // The coin text and position in use (those of the footer without the piggy bank).
  engine::ui::Text* RegularCoinText() const { return regularCoinText_.get(); }
  engine::GameObject* RegularCoinPosition() const { return regularCoinPosition_.get(); }

 protected:
  void InitializeSpecific() override;
  UIPanelAnimation* Panel() const override;

 private:
  engine::Routine EnterRoutine();
  IMissionsPanel* Missions() const;
  IProgressionScreen* Progression() const;
  void Blast(int count);
  bool TakeChoice();

  engine::Ref<engine::ui::Text> regularCoinText_;
  engine::Ref<engine::GameObject> regularCoinPosition_;
  const GameSettings* gameSettings_ = nullptr;
  engine::RoutineId enterRoutine_;
};

}  // namespace game
