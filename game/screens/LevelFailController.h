#pragma once
// The level-fail screen, the controller of LevelFailed: ten more moves, taken
// first from the stored extra-move rewards, else for a rewarded video or, in
// the coin variant, for coins (600, doubling with every grant in the level);
// giving up costs a life, and with no life left the buy-a-life pop-up opens.
//
// The first press of any choice turns the screen's input off, so a double tap
// never spends two rewards or pays twice; input comes back only when a video
// did not pay. Closing the buy-a-life pop-up without a life bought while a
// life has come back meanwhile returns to the out-of-moves panel.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/screens/ResultScreenController.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
class UIInputBlocker;
}  // namespace ui
}  // namespace engine

namespace game {

class UIPanelAnimation;

class LevelFailController : public ResultScreenController {
 public:
  static constexpr const char* EXTRA_MOVE_RV_PLACEMENT = "LEVEL_FAIL_EXTRA_MOVE";
  static constexpr const char* EXTRA_MOVE_RESOURCE_ID = "extramove";
  static constexpr std::string_view EXTRA_MOVE_REWARD_KEY = "extra_move_reward";
  static constexpr int EXTRA_MOVE_COUNT = 10;
  static constexpr int EXTRA_MOVE_BASE_PRICE = 600;
  // Real seconds from a life bought to the restart.
  static constexpr float LIFE_RESTART_DELAY = 0.3f;
  // Above this player level, no life and no purchase sends the player home.
  static constexpr int HOME_SCREEN_AFTER_LEVEL = 10;

  // ---- set by the scene ----
  engine::Ref<UIPanelAnimation> outOfMovesAnimation;
  engine::Ref<engine::ui::Button> giveUpPlayButton;
  engine::Ref<engine::ui::Button> restartButton;
  engine::Ref<engine::ui::Text> extraMoveCountText;
  engine::Ref<engine::GameObject> extraMoveAdIcon;
  engine::Ref<engine::GameObject> extraMoveCoinGo;
  engine::Ref<engine::ui::Text> extraMoveCoinCountText;
  engine::Ref<engine::GameObject> extraMoveInstanceCountObj;
  engine::Ref<engine::ui::Text> extraInstanceCountText;
  // The extra-move button's body: orange while it offers a video, green otherwise.
  engine::Ref<engine::ui::Image> extraMoveButtonImage;

  GameState State() const override { return GameState::LevelFailed; }
  void Enter() override;
  // Leaves at once: the panel is marked closed without waiting for it.
  void Exit() override;

  // ---- buttons ----
  void OnAdExtraMoveButton();
  void OnKeepPlayButton();
  void OnGiveUpButton();
  void OnCloseButton();
  void OnRestartButton();
  void OnRewardedAd(TideRVResult result) override;
  // The buy-a-life pop-up's callbacks.
  void OnLifeBought();
  void OnRefillLivesScreenClosed();

  void ShowOutOfMovesPanel();
  void ShowLivesPanel();
  void ToggleInteractable(bool interactable) override;
  bool IsInteractable() const { return interactable_; }

  // 600 x 2^(grants in the current level); never overflows.
  int GetExtraMovePrice() const;
  static int ExtraMovePrice(int boughtCount);
  // 10 moves to the current level, when there is one.
  void AddExtraMove();
  // Stored extra-move rewards.
  static int StoredRewardCount();

  engine::Routine GiveUpRoutine();

 protected:
  void InitializeSpecific() override;
  UIPanelAnimation* Panel() const override;

 private:
  bool TakeChoice();
  void Grant();
  void GiveUp();
  void Close();
  bool CoinVariant() const;
  // Raises the restart event and asks for LevelLoading.
  void RestartLevel();

  engine::Ref<engine::ui::UIInputBlocker> graphicRaycaster_;
  bool interactable_ = false;
  bool lifeBought_ = false;
};

}  // namespace game
