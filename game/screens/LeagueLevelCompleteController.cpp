/*
 * Runs the screen after a won level, with one controller for two panels: a plain window while
 * leagues are locked and the leaderboard panel once they are open. Build lays out both and leaves
 * the screen inactive. Enter updates the level index, picks the panel, adds the trophy and starts
 * EnterRoutine, which shows the one-time introduction, plays the animation, has the coins paid and
 * moves the player on the board. A continue button hides the current panel and then changes the
 * game state.
 */
#include "game/screens/LeagueLevelCompleteController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIInputBlocker.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/IGameStateManager.h"
#include "game/core/StringUtils.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/LeaderboardLevelCompleteAnimation.h"
#include "game/leagues/LeagueArt.h"
#include "game/leagues/LeagueManager.h"
#include "game/screens/LevelCompleteController.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

engine::ui::Button* ContinueButton(RectTransform* parent, float fromBottom) {
  engine::ui::Button* b =
      UIStyle::Button("ContinueButton", parent, {560, 130}, "Continue", UIStyle::kGo);
  UIStyle::Place(b->rectTransform(), {0.5f, 0.0f}, {0.0f, fromBottom});
  return b;
}

// The coin row: the icon the blast starts from and the number.
void CoinRow(LeagueLevelCompletePanel* panel, RectTransform* parent, glm::vec2 at) {
  engine::GameObject* row = UIFactory::CreateUIObject("Coins", parent);
  RectTransform* rt = RectTransform::Of(*row);
  rt->SetSizeDelta({400, 130});
  UIStyle::Place(rt, {0.5f, 0.0f}, at);
  engine::ui::Image* coin = UIStyle::Icon("CoinIcon", rt, 110, "Coin", UIStyle::kCoin);
  coin->rectTransform()->SetAnchoredPosition({-70, 0});
  // Each panel gets its own row: UpdateTexts writes the number and PayCoins hands on this icon's
  // transform.
  panel->coinIcon = coin->rectTransform();
  panel->coinText = UIStyle::BoldText("CoinText", rt, {200, 120}, "0", 90);
  panel->coinText->rectTransform()->SetAnchoredPosition({70, 0});
}

}  // namespace

// ---- panel ----

float LeagueLevelCompletePanel::HideDelay() const {
  return animation ? animation->HideDuration() : 0.0f;
}

void LeagueLevelCompletePanel::UpdateTexts(int rewardCount, int trophyCount) {
  if (coinText) coinText->SetText(std::to_string(rewardCount));
  // Enter has called UpdateLevelIndex by now, and the finished level is taken as one below the
  // player's: player level 8 prints 7. The number replaces digits in the current text, so the
  // label must already hold some, as the "Level 0 completed!" set in Build does.
  if (levelText)
    levelText->SetText(StringUtils::ReplaceDigits(levelText->text(),
                                                  std::to_string(GameManager::PlayerLevel() - 1)));
  if (trophyText) trophyText->SetText("+" + std::to_string(trophyCount));
}

void LeagueLevelCompletePanel::Show() {
  if (animation) animation->Show();
}
void LeagueLevelCompletePanel::Hide() {
  if (animation) animation->Hide();
}

// ---- controller ----

LeagueLevelCompleteController::Built LeagueLevelCompleteController::Build(RectTransform* parent) {
  Built out;
  engine::GameObject* root = UIFactory::CreateUIObject("LeagueLevelCompleteState", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  root->AddComponent<engine::ui::UIInputBlocker>()->SetBlocked(false);
  engine::GameObject* content =
      UIFactory::CreateUIObject("LeagueLevelCompleteContent", RectTransform::Of(*root));
  UIStyle::Stretch(RectTransform::Of(*content));
  auto* screen = root->AddComponent<LeagueLevelCompleteController>();

  // The leaderboard panel: the board over most of the screen, the level's
  // reward and the continue button below it.
  engine::GameObject* boardPanel =
      UIFactory::CreateUIObject("LeaderboardPanel", RectTransform::Of(*content));
  RectTransform* boardRt = RectTransform::Of(*boardPanel);
  UIStyle::Stretch(boardRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", boardRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  engine::GameObject* boardArea = UIFactory::CreateUIObject("Board", boardRt);
  // The 470 left free at the bottom holds the level text at 410, the reward row at 290 and the
  // button at 140. Moving one of these means checking the rest.
  RectTransform::Of(*boardArea)->SetStretch({30, 470}, {-30, -150});
  Leaderboard* board = Leaderboard::Build(RectTransform::Of(*boardArea));
  auto* leaguePanel = boardPanel->AddComponent<LeagueLevelCompletePanel>();
  leaguePanel->animation = PanelClips::AddTo(*boardPanel, "LeagueLevelComplete");
  leaguePanel->levelText =
      UIStyle::BoldText("LevelText", boardRt, {800, 90}, "Level 0 completed!", 60, UIStyle::kWhite);
  UIStyle::Place(leaguePanel->levelText->rectTransform(), {0.5f, 0.0f}, {0.0f, 410.0f});
  CoinRow(leaguePanel, boardRt, {-120.0f, 290.0f});
  engine::ui::Image* trophy = league_art::MakeTrophy("TrophyIcon", boardRt, 100);
  UIStyle::Place(trophy->rectTransform(), {0.5f, 0.0f}, {170.0f, 290.0f});
  leaguePanel->trophyText =
      UIStyle::BoldText("TrophyText", boardRt, {160, 110}, "+1", 80, UIStyle::kWhite);
  UIStyle::Place(leaguePanel->trophyText->rectTransform(), {0.5f, 0.0f}, {290.0f, 290.0f});
  out.leaderboardContinue = ContinueButton(boardRt, 140.0f);

  auto* anim = boardPanel->AddComponent<LeaderboardLevelCompleteAnimation>();
  engine::ui::Image* flying = league_art::MakeTrophy("MovingTrophy", boardRt, 100);
  leaguePanel->trophyIcon = trophy;
  leaguePanel->movingTrophyIcon = flying;
  flying->gameObject().SetActive(false);
  anim->moveTrophyTf = flying->rectTransform();
  anim->trophyStartTf = trophy->rectTransform();
  // The target is the trophy on the player's own card, so the board and its playerCard must exist
  // before this line.
  anim->trophyTargetTf = board->playerCard->trophyIcon->rectTransform();
  anim->coinTf = leaguePanel->coinIcon;

  // Below level 6: a plain window.
  UIStyle::Panel window =
      UIStyle::RoundedPanel("RegularPanel", RectTransform::Of(*content), {920, 900});
  engine::GameObject& regularObject = window.root->gameObject();
  auto* regular = regularObject.AddComponent<LeagueLevelCompletePanel>();
  regular->animation = PanelClips::AddTo(regularObject, "LeagueRegularComplete");
  regular->levelText =
      UIStyle::BoldText("LevelText", window.root, {820, 120}, "Level 0 completed!", 70);
  UIStyle::Place(regular->levelText->rectTransform(), {0.5f, 1.0f}, {0.0f, -130.0f});
  CoinRow(regular, window.root, {0.0f, 450.0f});
  out.regularContinue = ContinueButton(window.root, 130.0f);

  // The introduction, once: tap anywhere to go on.
  UIStyle::Panel intro =
      UIStyle::RoundedPanel("LeagueIntroduction", RectTransform::Of(*content), {900, 700});
  engine::ui::Text* title =
      UIStyle::BoldText("Title", intro.root, {800, 110}, "Leagues are open!", 72);
  UIStyle::Place(title->rectTransform(), {0.5f, 1.0f}, {0.0f, -110.0f});
  engine::ui::Text* body = UIStyle::BoldText(
      "Body", intro.root, {780, 360},
      "Every level you win earns a trophy. Climb the board: the top 61 go up a league each week.",
      46);
  body->rectTransform()->SetAnchoredPosition({0, -30});
  engine::ui::Text* tap =
      UIStyle::BoldText("Tap", intro.root, {700, 80}, "Tap to continue", 40, UIStyle::kGo);
  UIStyle::Place(tap->rectTransform(), {0.5f, 0.0f}, {0.0f, 80.0f});
  screen->leagueIntroductionPanel =
      PanelClips::AddTo(intro.root->gameObject(), "LeagueIntroduction");

  screen->regularPanel = regular;
  screen->leaderboardPanel = leaguePanel;
  screen->levelCompleteAnimation = anim;
  screen->leaderboard = board;
  for (auto [button, panel] :
       {std::pair{out.leaderboardContinue, leaguePanel}, std::pair{out.regularContinue, regular}}) {
    (void)panel;
    // The handler reaches the screen through a Ref, so a press after the screen is destroyed does
    // nothing. Both buttons share OnContinueButton, which works on whichever panel Enter made
    // current.
    engine::Ref<LeagueLevelCompleteController> ref(screen);
    button->onClick.AddListener(
        [ref] {
          if (auto* s = ref.get()) s->OnContinueButton();
        },
        screen);
  }
  out.controller = screen;
  out.content = content;
  // Comes last, once the parts are added and wired; Enter switches the screen on.
  root->SetActive(false);
  return out;
}

bool LeagueLevelCompleteController::IsLeagueUnlocked() {
  return GameManager::PlayerLevel() >= LEAGUE_UNLOCK_PLAYER_LEVEL;
}

void LeagueLevelCompleteController::InitializeSpecific() {
  // The board is initialized when a level loads, not when this screen opens, so Enter only has to
  // load the league into it.
  if (EventHub* hub = EventHub::Instance())
    levelLoaded_ = hub->OnLevelLoaded.AddListener(
        [this](Level*) {
          if (leaderboard) leaderboard->Initialize();
        },
        0, this);
  if (leagueIntroductionPanel) leagueIntroductionPanel->gameObject().SetActive(false);
}

void LeagueLevelCompleteController::OnDestroy() {
  levelLoaded_.Reset();
}

void LeagueLevelCompleteController::Enter() {
  GameManager* gm = GameManager::Instance();
  const GameSettings* settings = gm ? gm->GetGameSettings() : nullptr;
  // Comes first because the unlock test and the level text below both read PlayerLevel. Without
  // settings the level count passed is 0.
  LevelCompleteController::UpdateLevelIndex(
      settings ? static_cast<int>(settings->LevelDatas().size()) : 0);
  isInTransition = false;
  if (leagueIntroductionPanel) leagueIntroductionPanel->gameObject().SetActive(false);
  gameObject().SetActive(true);
  LeagueManager* league = LeagueManager::Instance();
  // The manager and the board must exist as well as the level being reached; otherwise the plain
  // window is used. The code under this flag can therefore use both without further null checks.
  const bool unlocked = IsLeagueUnlocked() && league && leaderboard;
  currentPanel = unlocked ? leaderboardPanel : regularPanel;
  if (leaderboardPanel) leaderboardPanel->gameObject().SetActive(unlocked);
  if (regularPanel) regularPanel->gameObject().SetActive(!unlocked);
  if (currentPanel) {
    currentPanel->UpdateTexts(LEVEL_COINS, 1);
    currentPanel->Show();
  }
  if (unlocked) {
    if (leaderboardPanel)
      for (auto* t : {leaderboardPanel->trophyIcon.get(), leaderboardPanel->movingTrophyIcon.get()})
        league_art::ShowTrophy(t, league->GetCurrentLeagueConfig());
    leaderboard->LoadLeague();  // the standing before this level
    // Follows LoadLeague so that the board still shows the old place, which MovePlayer updates at
    // the end of EnterRoutine. It does not wait for the animation, so leaving early does not lose
    // the trophy.
    league->AddTrophyToPlayer(1);
  }
  // A run left over from an earlier Enter could otherwise go on and pay its coins as well.
  StopRoutine(enterRoutine_);
  enterRoutine_ = StartRoutine(EnterRoutine(unlocked));
}

// Without an icon the screen's own transform is the starting point, so a missing icon does not
// cost the player the coins.
void LeagueLevelCompleteController::PayCoins(const LeagueLevelCompletePanel& panel) {
  if (panel.coinIcon)
    LevelCompleteController::PayLevelCoins(panel.coinIcon->transform(), LEVEL_COINS);
  else
    LevelCompleteController::PayLevelCoins(transform(), LEVEL_COINS);
}

engine::Routine LeagueLevelCompleteController::EnterRoutine(bool unlocked) {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // The flag is set before the introduction opens, so an interrupted introduction is not shown
  // again. With no store it is skipped, and the plain 0.5 s wait is used.
  if (unlocked && store && store->GetInt(LeagueManager::PrefKeys::SHOW_LEAGUE_INTRO, 0) == 0) {
    store->SetInt(LeagueManager::PrefKeys::SHOW_LEAGUE_INTRO, 1);
    co_await ShowIntroductionScreen();
  } else {
    co_await engine::Seconds{0.5f};
  }
  if (unlocked) {
    if (levelCompleteAnimation) {
      engine::Ref<LeagueLevelCompletePanel> panel = leaderboardPanel;
      // The animation gets the payment as a callback, which must be in place before
      // AnimationRoutine starts. Without an animation the coins are paid directly.
      levelCompleteAnimation->payCoins = [this, panel] {
        if (panel) PayCoins(*panel);
      };
      co_await levelCompleteAnimation->AnimationRoutine();
    } else if (leaderboardPanel) {
      PayCoins(*leaderboardPanel);
    }
    if (leaderboard) leaderboard->MovePlayer();
  } else {
    // Together with the 0.5 s above, the plain window pays its coins 0.8 s after the routine
    // starts.
    co_await engine::Seconds{0.3f};
    if (regularPanel) PayCoins(*regularPanel);
  }
}

engine::Routine LeagueLevelCompleteController::ShowIntroductionScreen() {
  UIPanelAnimation* intro = leagueIntroductionPanel.get();
  if (!intro) co_return;
  showingIntro_ = true;
  intro->gameObject().SetActive(true);
  intro->Show();
  // Input is not read for the first 0.2 s, then polled once a frame. A new mouse press or a finger
  // on the screen ends the wait, and a finger already down when polling starts counts too.
  co_await engine::Seconds{0.2f};
  while (!engine::Input::GetMouseButtonDown(0) && engine::Input::touchCount() == 0)
    co_await engine::NextFrame{};
  // The panel may have been destroyed during the wait, so the Ref is tested before the raw pointer
  // is used again. The same test follows the hide wait.
  if (!leagueIntroductionPanel) co_return;
  intro->Hide();
  co_await engine::Seconds{intro->HideDuration()};
  if (leagueIntroductionPanel) intro->gameObject().SetActive(false);
  showingIntro_ = false;
}

void LeagueLevelCompleteController::OnContinueButton() {
  // Presses are dropped while the screen is already leaving or the game is in another state.
  // ContinueRoutine sets the flag and the next Enter clears it.
  if (isInTransition) return;
  if (!StateManager() || StateManager()->CurrentState() != GameState::LevelCompleted) return;
  StartRoutine(ContinueRoutine());
}

engine::Routine LeagueLevelCompleteController::ContinueRoutine() {
  isInTransition = true;
  float delay = 0.0f;
  if (currentPanel) {
    currentPanel->Hide();
    delay = currentPanel->HideDelay();
  }
  // The state change waits for the hide animation, because Exit switches the whole screen off and
  // would cut it short. With no panel the delay stays 0.
  co_await engine::Seconds{delay};
  // HomeScreen needs both conditions: in the island test's control group and outside the league
  // test's. The other three combinations go straight to LevelLoading.
  const bool home =
      ABTestManager::IslandMetaTest.IsControlGroup() && !ABTestManager::LeagueTest.IsControlGroup();
  if (IGameStateManager* m = StateManager())
    m->ChangeState(home ? GameState::HomeScreen : GameState::LevelLoading);
}

void LeagueLevelCompleteController::Exit() {
  gameObject().SetActive(false);
}
void LeagueLevelCompleteController::Disable() {
  gameObject().SetActive(false);
}

}  // namespace game
