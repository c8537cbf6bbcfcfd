/*
 * Builds and runs the bar with the home and league tabs, shown while the game is in the home
 * screen state. A tap goes to ToHome or ToLeague, which moves the selection through Select and
 * then hides or shows the league screen. Select either starts Slide or, on an inactive bar, jumps
 * to the end; both draw through Place. The league tab is built locked and opened by
 * CheckUnlockLeague, whose stored result also guards later taps.
 */
#include "game/leagues/FooterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/MainGameServices.h"
#include "game/leagues/LeagueEndScreens.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// The parts are assigned after AddComponent, so Awake must not rely on them; Start and the later
// methods can.
FooterController* FooterController::Build(RectTransform* parent, LeagueScreen* screen) {
  engine::ui::Image* bar =
      UIFactory::CreateImage("Footer", parent, {0, 170}, "RoundedRect", UIStyle::kPanel);
  RectTransform* rt = bar->rectTransform();
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0.0f});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 170});
  // Made awake (registered), then off until the home screen.
  auto* footer = bar->gameObject().AddComponent<FooterController>();
  bar->gameObject().SetActive(false);
  engine::ui::Image* marker =
      UIFactory::CreateImage("Selected", rt, {0, 0}, "RoundedRect", UIStyle::kCoin);
  // The marker covers the left half, which is the home tab. The anchor of -0.2 on a bar 170 high
  // reaches 34 below it, and the inset of 10 leaves 24.
  marker->rectTransform()->SetAnchors({0, -0.2f}, {0.5f, 1});
  marker->rectTransform()->SetOffsetMin({10, 10});
  marker->rectTransform()->SetOffsetMax({-10, -10});
  footer->selected_img_rect = marker->rectTransform();
  // Each tab takes half of the width from x0: 0 gives 0 to 0.5, and 0.5 gives 0.5 to 1.
  auto tab = [&](const char* name, float x0, const char* sprite) {
    engine::ui::Button* b = UIStyle::Button(name, rt, {0, 0}, "", UIStyle::kPanel);
    b->rectTransform()->SetAnchors({x0, 0}, {x0 + 0.5f, 1});
    b->rectTransform()->SetOffsetMin({20, 20});
    b->rectTransform()->SetOffsetMax({-20, -20});
    engine::ui::Image* icon = UIStyle::Icon("Icon", b->rectTransform(), 100, sprite, UIStyle::kInk);
    return std::pair{b, icon};
  };
  auto [home, homeIcon] = tab("FooterHomeButton", 0.0f, "Home");
  auto [league, leagueIcon] = tab("FooterLeagueButton", 0.5f, "Star");
  footer->home_button = home;
  footer->home_icon = homeIcon;
  footer->league_button = league;
  footer->league_icon = leagueIcon;
  // The league tab starts in its locked look: grey icon, lock shown, no taps. CheckUnlockLeague
  // undoes exactly these three things.
  leagueIcon->SetColor(UIStyle::kDisabled);
  footer->league_lock_icon =
      UIStyle::Icon("Lock", league->rectTransform(), 60, "Lock", UIStyle::kInk);
  footer->league_lock_icon->rectTransform()->SetAnchoredPosition({60, -30});
  league->SetInteractable(false);
  footer->leagueScreen = screen;
  engine::Ref<FooterController> ref(footer);
  home->onClick.AddListener(
      [ref] {
        if (auto* f = ref.get()) f->ToHome();
      },
      footer);
  league->onClick.AddListener(
      [ref] {
        if (auto* f = ref.get()) f->ToLeague();
      },
      footer);
  // Shown with the home screen; the league tab closes when it goes.
  footer->stateChange_ = GameManager::OnGameStateChange().Subscribe(
      [ref](GameState s) {
        FooterController* f = ref.get();
        if (!f) return;
        // Goes home before the bar is switched off. The slide this may start is then cut short,
        // and OnDisable puts the marker at its end.
        if (s != GameState::HomeScreen && f->IsOnLeague()) f->ToHome();
        f->gameObject().SetActive(s == GameState::HomeScreen);
      },
      footer);
  return footer;
}

void FooterController::Awake() {
  if (MainGameServices* services = MainGameServices::Instance())
    services->RegisterService<FooterController>(this);
}

void FooterController::OnDestroy() {
  stateChange_.Reset();
}

bool FooterController::IsLeagueUnlocked() {
  return GameManager::PlayerLevel() >= GameSettings::LEAGUE_UNLOCK_LEVEL;
}

void FooterController::Start() {
  CheckUnlockLeague();
}

// Leaves the locked look alone while the level is below LEAGUE_UNLOCK_LEVEL; reaching that level
// exactly is enough. It can be called again after a level gain, and each call that finds the
// league unlocked also loads the leaderboard.
void FooterController::CheckUnlockLeague() {
  unlocked_ = IsLeagueUnlocked();
  if (!unlocked_) return;
  if (league_button) league_button->SetInteractable(true);
  if (league_lock_icon) league_lock_icon->gameObject().SetActive(false);
  if (league_icon) league_icon->SetColor(UIStyle::kWhite);
  if (leagueScreen) leagueScreen->LoadLeaderboard();
}

// The chosen tab stops taking taps and the other one starts, but the league tab stays closed while
// it is locked.
void FooterController::Select(bool league) {
  onLeague_ = league;
  if (home_button) home_button->SetInteractable(league);
  if (league_button) league_button->SetInteractable(!league && unlocked_);
  // An earlier slide must end first, or two routines would move the marker against each other.
  StopRoutine(slide_);
  if (gameObject().activeInHierarchy())
    slide_ = StartRoutine(Slide(league));
  else
    Place(league, 1.0f);
}

void FooterController::Place(bool league, float k) {
  auto mix = [k](float a, float b) { return a + (b - a) * k; };
  // From the other tab's look to this one's.
  const float x0 = league ? 0.0f : 0.5f, x1 = league ? 0.5f : 0.0f;
  if (selected_img_rect)
    selected_img_rect->SetAnchors({mix(x0, x1), -0.2f}, {mix(x0, x1) + 0.5f, 1.0f});
  const float on = mix(1.0f, 1.1f), off = mix(1.1f, 1.0f);
  if (home_icon) home_icon->transform().SetLocalScale(glm::vec3(league ? off : on));
  if (league_icon) league_icon->transform().SetLocalScale(glm::vec3(league ? on : off));
}

engine::Routine FooterController::Slide(bool league) {
  // From where the marker is, so a tap mid-slide turns it round.
  const float from = selected_img_rect ? selected_img_rect->anchorMin().x : (league ? 0.0f : 0.5f);
  // Turns the marker's position into progress already made. At 0.25 it is 0.5 in either direction,
  // so half of TAB_TWEEN_SECONDS remains; a marker already in place gives 1 and skips the loop.
  const float start = league ? from / 0.5f : 1.0f - from / 0.5f;
  for (float t = start * TAB_TWEEN_SECONDS; t < TAB_TWEEN_SECONDS;
       t += engine::Time::unscaledDeltaTime()) {
    Place(league, t / TAB_TWEEN_SECONDS);
    co_await engine::NextFrame{};
  }
  // The loop ends before k reaches 1, so this call sets the exact final look.
  Place(league, 1.0f);
}

void FooterController::OnDisable() {
  // Switched off mid-slide: the tab's look at once.
  Place(onLeague_, 1.0f);
}

void FooterController::ToHome() {
  Select(false);
  if (leagueScreen) leagueScreen->Hide();
}

void FooterController::ToLeague() {
  // The tap is refused here as well as by the button's state, since this method can be called by
  // other means.
  if (!unlocked_) return;
  Select(true);
  if (leagueScreen) leagueScreen->Show();
}

}  // namespace game
