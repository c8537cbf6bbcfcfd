/*
 * Runs the in-level screen and turns level events into state changes. InitializeSpecific
 * subscribes to the event hub; from then on a loaded level sets the title and the counter's place,
 * and a won or lost level passes through AfterRealTimeForLevel before the next state is requested.
 * Enter and Exit bracket play: Enter re-arms the fail and start-button flags and shows the
 * controls, Exit hides the buttons and stops raycasts. Side buttons follow one counter, except
 * that the first touch in LateUpdate switches the start buttons off directly.
 */
#include "game/screens/GameplayStateController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/MainGameServices.h"
#include "game/core/RefSetters.h"
#include "game/core/Utils.h"
#include "game/economy/LivesUI.h"
#include "game/meta/paintings/PaintingGallery.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/SettingsUI.h"

namespace game {
namespace {

// Overload for text refs, which name a component and not its object. An empty ref is skipped, so
// callers need no check of their own.
void SetActive(const engine::Ref<engine::ui::Text>& text, bool on) {
  if (engine::ui::Text* t = text.get()) t->gameObject().SetActive(on);
}

// The shown name of a challenge's kind.
const char* ChallengeKindName(const ChallengeLevelData& data) {
  switch (data.Kind()) {
    case ChallengeLevelType::Time:
      return "Time Rush";
    case ChallengeLevelType::ColorBox:
      return "Color Box";
    case ChallengeLevelType::Friend:
      return "Playmate";
    // Kinds without a case of their own also read as Treasure Hunt, so a new kind needs a case
    // here.
    default:
      return "Treasure Hunt";
  }
}

}  // namespace

void GameplayStateController::InitializeSpecific() {
  if (EventHub* hub = EventHub::Instance()) {
    Own(hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); },
                                          LEVEL_COMPLETED_PRIORITY, this));
    Own(hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
    Own(hub->OnLevelFailed.AddListener([this](Level* l) { OnLevelFailed(l); }, 0, this));
    Own(hub->BackgroundChanged.AddListener([this](bool white) { OnBackgroundChanged(white); }, 0,
                                           this));
  }
  if (LivesUI* lives = LivesUI::Instance()) lives->GetOnLeveLoaded();
  graphicRaycaster_ = gameObject().GetComponent<engine::ui::CanvasGroup>();
  // Outside the currency test's control group the replay button moves to the place of a marker
  // object. If either of the two lacks a rect, the world position is copied instead of the
  // anchored one.
  if (!ABTestManager::CurrencyTest.IsControlGroup()) {
    engine::GameObject* replay = replayBtnLifeVariant.get();
    engine::GameObject* place = replayButtonPos.get();
    if (replay && place) {
      auto* from = engine::ui::RectTransform::Of(*replay);
      auto* to = engine::ui::RectTransform::Of(*place);
      if (from && to)
        from->SetAnchoredPosition(to->anchoredPosition());
      else
        replay->transform().SetPosition(place->transform().position());
    }
    if (engine::ui::VerticalLayoutGroup* layout = sideItemsLayoutLeft.get()) {
      // The top is changed on a copy that is then set back whole, so the other three sides keep
      // their values.
      engine::ui::RectOffset padding = layout->padding();
      padding.top = 100.0f;
      layout->SetPadding(padding);
    }
  }
  ShowReplayButtonOfLifeGroup();
  // The count goes from 0 to -1 and is held at 0, so both button lists go down without a debt that
  // the first show would have to pay off.
  ToggleSideButtons(false, false);
  if (MainGameServices* services = MainGameServices::Instance())
    services->RegisterService<GameplayStateController>(this);
}

// Leaves exactly one of the two replay buttons active. Enter hides both for a challenge level, so
// it has to call this again for a normal one.
void GameplayStateController::ShowReplayButtonOfLifeGroup() {
  const bool lifeVariant = ABTestManager::LifeTest.IsControlGroup();
  SetActive(replayBtnLifeVariant, lifeVariant);
  SetActive(replayBtnNoLifeVariant, !lifeVariant);
}

void GameplayStateController::ToggleSideButtons(bool show, bool gameplayOnly) {
  // Show, show, hide counts 1, 2, 1 and the buttons stay up; one more hide gives 0 and takes them
  // down. Further hides stay at 0, so Exit may follow the hide in OnLevelFailed or OnReplayButton.
  // With `gameplayOnly` the count still moves, though the start buttons keep their state.
  sideButtonsShowCount_ += show ? 1 : -1;
  if (sideButtonsShowCount_ < 0) sideButtonsShowCount_ = 0;
  // The buttons come and go with their objects.
  const bool up = sideButtonsShowCount_ > 0;
  for (auto& b : gameplayButtons) SetActive(b, up);
  if (!gameplayOnly)
    for (auto& b : startButtons) SetActive(b, up);
}

void GameplayStateController::SetRaycasterEnabled(bool on) {
  if (engine::ui::CanvasGroup* group = graphicRaycaster_.get()) group->SetBlocksRaycasts(on);
}

void GameplayStateController::ToggleCanvasGroup(bool shown) {
  SetRaycasterEnabled(shown);
}

void GameplayStateController::ShowChallengeTitle(const Level& level) {
  if (engine::ui::Text* text = challengeLevelText.get()) {
    const ChallengeLevelData* data = level.ChallengeData();
    // A Time challenge numbered 4 reads "Time Rush 4". Without challenge data the text is shown
    // empty.
    text->SetText(data ? fmt::format("{} {}", ChallengeKindName(*data), data->challengeNumber)
                       : std::string());
    text->gameObject().SetActive(true);
  }
  SetActive(levelText, false);
}

void GameplayStateController::Enter() {
  // Until play is entered again the flag stays set after a loss, and further fail events are
  // ignored.
  isLevelFailed_ = false;
  hideStartButtons_ = true;
  gameObject().SetActive(true);
  SetRaycasterEnabled(true);
  // Shows only from zero: entering again with the buttons up would otherwise raise the count to 2,
  // which a single Exit could not bring down.
  if (sideButtonsShowCount_ == 0) ToggleSideButtons(true, false);

  GameManager* gm = GameManager::Instance();
  Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  const ChallengeLevelData* challenge = level ? level->ChallengeData() : nullptr;
  const int playerLevel = GameManager::PlayerLevel();
  if (level && level->IsChallengeLevel()) {
    if (challenge && challenge->IsPlaymate()) {
      SetActive(challengeLevelText, false);
      // Takes back the show made above: if that was the only one, the count returns from 1 to 0
      // and a Playmate level has no side buttons.
      ToggleSideButtons(false, false);
    } else {
      ShowChallengeTitle(*level);
    }
    SetActive(replayBtnLifeVariant, false);
    SetActive(replayBtnNoLifeVariant, false);
  } else {
    ShowReplayButtonOfLifeGroup();
    if (engine::ui::Text* text = levelText.get()) {
      text->SetText(fmt::format("Level {}", playerLevel));
      text->gameObject().SetActive(true);
    }
    SetActive(challengeLevelText, false);
  }

  // Normal levels show the counter from player level 7 on. A challenge with data ignores that rule
  // and goes by its kind; one without data falls back to the player level.
  bool showMoves = playerLevel > MOVE_COUNTER_START_LEVEL;
  if (level && level->IsChallengeLevel() && challenge)
    showMoves = challenge->IsTreasureHunt() || challenge->IsPlaymate();
  SetActive(moveCount, showMoves);

  // Raised last, so listeners find the texts and buttons already set for this level.
  if (EventHub* hub = EventHub::Instance()) hub->OnEnterGameplayState.InvokeEvent(this);
}

void GameplayStateController::Exit() {
  ToggleSideButtons(false, false);
  SetRaycasterEnabled(false);
}

void GameplayStateController::OnLevelLoaded(Level* level) {
  if (!level) return;
  engine::ui::RectTransform* counter =
      moveCount ? engine::ui::RectTransform::Of(*moveCount.get()) : nullptr;
  if (level->IsChallengeLevel()) {
    const ChallengeLevelData* challenge = level->ChallengeData();
    if (challenge && challenge->IsPlaymate()) {
      SetActive(challengeLevelText, false);
      SetActive(levelText, false);
    } else {
      ShowChallengeTitle(*level);
    }
    if (counter) counter->SetAnchoredPosition({0.0f, 0.0f});
    return;
  }
  const int playerLevel = GameManager::PlayerLevel();
  if (engine::ui::Text* text = levelText.get()) {
    text->SetText(fmt::format("Level {}", playerLevel));
    text->gameObject().SetActive(true);
  }
  SetActive(challengeLevelText, false);
  // Player level 10 still has the counter at the origin; 11 is the first with y = -118. Challenge
  // levels returned above with it at the origin, whatever the player level.
  if (counter)
    counter->SetAnchoredPosition(playerLevel > MOVE_COUNTER_LOW_LEVEL ? MOVE_COUNTER_LOW_POSITION
                                                                      : glm::vec2(0.0f));
}

// Only the pointer `what` is captured, so the string must outlive the delay; the callers pass
// literals. Its first letter picks the wording of the log line.
void GameplayStateController::AfterRealTimeForLevel(float seconds, Level* level, const char* what,
                                                    std::function<void()> action) {
  engine::Ref<Level> target(level);
  engine::Tweens::NewSequence(this)
      .AppendInterval(seconds)
      .AppendCallback([target, what, action = std::move(action)] {
        GameManager* gm = GameManager::Instance();
        Level* now = gm ? gm->CurrentLevel().get() : nullptr;
        // The test for an empty target matters when no level is current: both sides would then be
        // null and compare equal, and the action would run for a level that is gone.
        if (!target || now != target.get()) {
          engine::log::Info("GAMEPLAY::: The {} level is no longer played; its {} is dropped", what,
                            what[0] == 'w' ? "complete screen" : "fail screen");
          return;
        }
        action();
      })
      .SetUpdate(true);
}

void GameplayStateController::OnLevelCompleted(Level* level) {
  if (!level) return;
  const bool challenge = level->IsChallengeLevel();
  // Done at once and not after the delay, so a replay within that second loses the complete screen
  // but keeps the win. A challenge leaves the player level alone.
  if (!challenge)
    if (GameManager* gm = GameManager::Instance()) gm->LevelCompleted();
  // The kind is captured as a bool, so the callback need not read the level again.
  AfterRealTimeForLevel(LEVEL_COMPLETE_DELAY, level, "won", [this, challenge] {
    if (IGameStateManager* manager = StateManager())
      manager->ChangeState(challenge ? GameState::ChallengeLevelCompleted
                                     : GameState::LevelCompleted);
  });
}

void GameplayStateController::OnLevelFailed(Level* level) {
  // A second fail event inside the delay would queue a second screen change; the flag stops it.
  if (!level || isLevelFailed_) return;
  isLevelFailed_ = true;
  const bool challenge = level->IsChallengeLevel();
  AfterRealTimeForLevel(LEVEL_FAIL_DELAY, level, "lost", [this, challenge] {
    // The controls go off only now, so they still work during the 0.35 s after the loss, and a
    // replay pressed then drops this callback.
    ToggleSideButtons(false, false);
    SetRaycasterEnabled(false);
    GameManager::ChangeState(GameState::LevelFailed);
    if (IGameStateManager* manager = StateManager())
      manager->ChangeState(challenge ? GameState::ChallengeLevelFailed : GameState::LevelFailed);
  });
}

void GameplayStateController::OnBackgroundChanged(bool isWhite) {
  const glm::vec4 color = isWhite ? lightColor : darkColor;
  if (engine::ui::Text* t = levelText.get()) t->SetColor(color);
  if (engine::ui::Text* t = challengeLevelText.get()) t->SetColor(color);
  if (engine::GameObject* replay = replayBtnLifeVariant.get())
    if (auto* image = replay->GetComponent<engine::ui::Image>()) image->SetColor(color);
}

void GameplayStateController::LateUpdate() {
  if (!GameManager::IsInPlayingState()) return;
  if (engine::Input::GetKeyDown(engine::Key::L)) {
    // Debug skip: the level counts as won.
    if (GameManager* gm = GameManager::Instance()) gm->LevelCompleted();
    // Goes straight to loading, past the one-second delay and the complete screen of a normal win.
    if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::LevelLoading);
    return;
  }
  // A press on the UI leaves the flag set, so the start buttons wait for the first press outside
  // it. The count is not touched, and a later show with `gameplayOnly` false brings them back.
  if (hideStartButtons_ && engine::Input::GetMouseButtonDown(0) && !Utils::IsPointerOverUI()) {
    for (auto& b : startButtons) SetActive(b, false);
    hideStartButtons_ = false;
  }
}

void GameplayStateController::OnReplayButton() {
  MainGameLoop* loop = MainGameLoop::Instance();
  // Once the state has left Playing, a repeated press does nothing.
  if (!loop || loop->CurrentState() != GameState::Playing) return;
  ToggleSideButtons(false, false);
  // Listeners hear of the restart before the change to loading is requested.
  if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
  loop->ChangeState(GameState::LevelLoading);
}

void GameplayStateController::OnHomeScreenButton() {
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::HomeScreen);
}

void GameplayStateController::OnShopButton() {
  if (IShop* shop = engine::FindObjectOfType<IShop>())
    shop->Open();
  else
    engine::log::Error("shop instance baihgui bn!!!");
}

void GameplayStateController::OnSettingsButton() {
  if (SettingsUI* settings = SettingsUI::Instance())
    settings->Open();
  else
    engine::log::Error("Settings instance baihgui bn!!!");
}

void GameplayStateController::OnGalleryButton() {
  if (ArtworkCanvas* art = ArtworkCanvas::Instance()) art->OpenGallery();
}

void GameplayStateController::OnEnterIslandButton() {
  if (GameManager* gm = GameManager::Instance()) gm->LoadMetaScene();
}

}  // namespace game
