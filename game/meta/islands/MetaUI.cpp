/*
 * Drives the island screen from events. Island focus, island completion and changes in the worm
 * counts each lead to a MetaUIState, mostly through MetaUIRules, and MetaUI::ChangeState passes it
 * on to the main button, the arrows and the camera zoom. Awake registers the screen and listens
 * for focus; Start looks up the other services, so they must be registered by then. Build creates
 * the widgets and binds their callbacks, and the handlers check for null the widgets and services
 * they use.
 */
#include "game/meta/islands/MetaUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/ILeagueScreen.h"
#include "game/core/MetaServices.h"
#include "game/core/StringUtils.h"
#include "game/core/Vibration.h"
#include "game/meta/islands/IslandExtras.h"
#include "game/meta/islands/MetaCameraController.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/WormShooter.h"
#include "game/ui/UIStyle.h"

namespace game {

// --- main button ---

void MetaMainButton::MetaButton::Toggle(bool on) const {
  // The three flags move together: a hidden face that still blocked raycasts would swallow presses
  // meant for another face on the same spot.
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(on ? 1.0f : 0.0f);
  canvasGroup->SetInteractable(on);
  canvasGroup->SetBlocksRaycasts(on);
}

bool MetaMainButton::MetaButton::Interactable() const {
  return canvasGroup && canvasGroup->interactable();
}

// Copies the three canvas group pointers once, so those fields must be filled before this runs. A
// group left null gives a face whose Toggle does nothing. All faces start hidden, and current_
// stays empty until the first ChangeState.
void MetaMainButton::Awake() {
  auto wrap = [](engine::ui::CanvasGroup* g) {
    return MetaButton{g, g ? &g->transform() : nullptr};
  };
  next_ = wrap(nextIslandBtnCanvasGroup);
  shoot_ = wrap(shootBtnCanvasGroup);
  play_ = wrap(playBtnCanvasGroup);
  next_.Toggle(false);
  shoot_.Toggle(false);
  play_.Toggle(false);
}

// Unlike MetaUI::ChangeState this has no check for an unchanged state, so a repeated call would
// replay the animation. Start has no branch of its own: it only stops the running sequence and is
// recorded.
void MetaMainButton::ChangeState(MetaUIState next) {
  // The old sequence has to stop first; otherwise its steps would go on scaling or showing faces
  // alongside the new one.
  sequence_.Kill();
  sequence_ = engine::Tweens::NewSequence(this);
  if (next == MetaUIState::BulletCompleted || next == MetaUIState::IslandCompleted) {
    const MetaButton face = next == MetaUIState::BulletCompleted ? play_ : next_;
    if (face.transform) {
      if (current_.canvasGroup) {
        // The outgoing face stops taking presses at once, while it is still shrinking. Its scale
        // is put back to 1 because the sequence just stopped may have left it part way.
        current_.canvasGroup->SetInteractable(false);
        current_.transform->SetLocalScale(glm::vec3(1.0f));
        sequence_.Append(engine::Tweens::Scale(*current_.transform, 0.0f, zoomAnimDuration));
        sequence_.AppendInterval(showDelay);
      }
      // The incoming face is scaled to 0 now but toggled on only after the shrink and the pause,
      // so the two faces don't overlap. With the default durations it starts to grow at 0.25 + 0.5
      // = 0.75 s and is full size at 1.0 s. With no current face it grows straight away.
      face.transform->SetLocalScale(glm::vec3(0.0f));
      // Captures the face by value, as the callback runs after this function has returned.
      sequence_.AppendCallback([face] { face.Toggle(true); });
      sequence_.Append(engine::Tweens::Scale(*face.transform, 1.0f, zoomAnimDuration));
      if (next == MetaUIState::BulletCompleted) {
        sequence_.AppendCallback([] { Vibration::Vibrate(Vib::Light); });
        sequence_.Append(
            engine::Tweens::PunchScale(*face.transform, glm::vec3(animPunch), animPunchDuration));
      }
      current_ = face;
    }
  } else if (next == MetaUIState::Shoot) {
    // Shoot swaps faces immediately, with no shrink or pause, so the player can fire at once.
    // Hiding comes before showing because current_ may already be the shoot face.
    if (current_.canvasGroup) current_.Toggle(false);
    shoot_.Toggle(true);
    if (shoot_.transform) {
      // An earlier transition may have shrunk this face to 0, so its scale must be restored or it
      // would stay invisible.
      shoot_.transform->SetLocalScale(glm::vec3(1.0f));
      sequence_.AppendCallback([] { Vibration::Vibrate(Vib::Light); });
      sequence_.Append(
          engine::Tweens::PunchScale(*shoot_.transform, glm::vec3(animPunch), animPunchDuration));
    }
    current_ = shoot_;
  }
  state_ = next;
}

// --- screen ---

void MetaUI::Awake() {
  if (auto* services = MetaServices::Instance()) {
    services->RegisterService(this);
    // A focus event that comes before Start finds the manager and the shooter still null: the
    // title is set, the arrows are left alone and the reserve counts as 0.
    focusSub_ = services->OnFocusedOnIsland.AddListener(
        [this](MetaIsland* i) { OnFocusedOnIsland(i); }, 0, this);
  }
}

void MetaUI::Start() {
  auto* services = MetaServices::Instance();
  if (!services) return;
  islandsManager_ = services->GetService<MetaIslandsManager>();
  wormShooter_ = services->GetService<WormShooter>();
  metaCamera_ = services->GetService<MetaCameraController>();
  completedSub_ = services->OnIslandCompleted.AddListener(
      [this](MetaIsland* i) { OnIslandCompleted(i); }, 0, this);
  if (wormShooter_) {
    reserveSub_ = wormShooter_->OnBulletReserveCountChanged.AddListener(
        [this](int c) { OnBulletReserveCountChanged(c); }, 0, this);
    countSub_ = wormShooter_->OnBulletCountChanged.AddListener(
        [this](int c) { OnBulletCountChanged(c); }, 0, this);
  }
  if (mainButton) progressImage_ = mainButton->progressImage;
  if (levelText)
    levelText->SetText(
        StringUtils::ReplaceDigits(levelText->text(), std::to_string(GameManager::PlayerLevel())));
  // The shooter's events report changes only, so the present values are pulled once here. The
  // bullet count goes first and settles the state; the reserve fills in the number and the bar.
  if (wormShooter_) {
    OnBulletCountChanged(wormShooter_->BulletCount());
    OnBulletReserveCountChanged(wormShooter_->BulletReserveCount());
  }
}

// The listeners capture this, so they must be removed before the screen goes away.
void MetaUI::OnDestroy() {
  focusSub_.Reset();
  completedSub_.Reset();
  reserveSub_.Reset();
  countSub_.Reset();
}

// With a reserve of 30 and a total of 40 the text reads 30 and the fill is 0.75.
void MetaUI::OnBulletReserveCountChanged(int count) {
  if (bulletCountText) bulletCountText->SetText(std::to_string(count));
  if (progressImage_ && wormShooter_)
    progressImage_->SetFillAmount(MetaUIRules::Fill(count, wormShooter_->TotalBulletCount()));
}

void MetaUI::OnBulletCountChanged(int count) {
  MetaIsland* island = islandsManager_ ? islandsManager_->CurrentIsland() : nullptr;
  if (!island) return;
  const bool completed = island->IsCompleted();
  // A completed island isn't asked for a target, and no target counts as 0 hit points. On the last
  // region with no worms left, that is what turns the state to IslandCompleted.
  IShootTarget* target = completed ? nullptr : island->CurrentShootTarget();
  const auto next = MetaUIRules::OnBulletCount(state_, count, completed, island->IsOnLastRegion(),
                                               target ? target->HitPoint() : 0);
  if (next) ChangeState(*next);
}

// Chooses the state from the reserve, not from the bullet count, and is the way out of
// IslandCompleted, which OnBulletCountChanged never leaves.
void MetaUI::OnFocusedOnIsland(MetaIsland* island) {
  if (!island) return;
  if (islandTitleText) islandTitleText->SetText(island->Name());
  if (islandsManager_) {
    const int index = islandsManager_->IndexOf(island);
    const int n = islandsManager_->IslandsCount();
    if (navigateLeftBtn) navigateLeftBtn->SetActive(MetaUIRules::ShowLeftArrow(index));
    if (navigateRightBtn) navigateRightBtn->SetActive(MetaUIRules::ShowRightArrow(index, n));
  }
  const int reserve = wormShooter_ ? wormShooter_->BulletReserveCount() : 0;
  ChangeState(MetaUIRules::OnFocus(island->IsCompleted(), reserve));
}

void MetaUI::OnIslandCompleted(MetaIsland* /*island*/) {
  ChangeState(MetaUIState::IslandCompleted);
}

void MetaUI::ChangeState(MetaUIState next) {
  // Repeated events stop here, so they neither restart the button's animation nor the delay before
  // the arrows.
  if (next == state_) return;
  // Cancels arrows still waiting to appear; leaving BulletCompleted within the delay must not
  // bring them up later.
  StopRoutine(stateChangeTween_);
  if (mainButton) mainButton->ChangeState(next);
  // With the default 1.0 s the arrows arrive just as the play face reaches full size. Every other
  // state hides them at once.
  if (next == MetaUIState::BulletCompleted)
    stateChangeTween_ = AfterReal(navigationsShowDelay, [this] { ToggleNavigateButtons(true); });
  else
    ToggleNavigateButtons(false);
  if (metaCamera_) metaCamera_->Zoom(next == MetaUIState::Shoot);
  // Set before the delayed callback runs, because ToggleNavigateButtons reads state_ to decide
  // whether the arrows may show.
  state_ = next;
}

// Hiding always works, while showing is a request: it is granted in BulletCompleted or once the
// whole chain is completed.
void MetaUI::ToggleNavigateButtons(bool shown) {
  if (!navigateButtons) return;
  if (!shown) {
    navigateButtons->SetActive(false);
    return;
  }
  const bool allDone = islandsManager_ && islandsManager_->IsIslandsCompleted();
  if (state_ == MetaUIState::BulletCompleted || allDone) navigateButtons->SetActive(true);
}

void MetaUI::OnPlayButton() {
  if (GameManager* gm = GameManager::Instance()) gm->LoadMainScene();
}

// Goes to the manager's current island rather than working out a next one, so the index must
// already have moved on for the press to lead anywhere new. OnFocusedOnIsland is called directly
// to update title, arrows and state without waiting for a focus event.
void MetaUI::OnNextButton() {
  if (!metaCamera_ || !islandsManager_) return;
  MetaIsland* island = islandsManager_->CurrentIsland();
  metaCamera_->FocusToIsland(island, false);
  OnFocusedOnIsland(island);
}

void MetaUI::OnNavigateButton(bool toRight) {
  // A press while the camera is still travelling is ignored, so moves don't pile up.
  if (!metaCamera_ || metaCamera_->IsInTransition() || !islandsManager_) return;
  const int n = islandsManager_->IslandsCount();
  const int idx = MetaUIRules::NavigateTo(islandsManager_->CurrentIslandIndex(), toRight, n);
  // The arrows are set for the destination at once; title and state change when OnFocusedOnIsland
  // is called. On the last of 3 islands, index 2, a right press stays at 2 and leaves the right
  // arrow hidden.
  if (navigateLeftBtn) navigateLeftBtn->SetActive(MetaUIRules::ShowLeftArrow(idx));
  if (navigateRightBtn) navigateRightBtn->SetActive(MetaUIRules::ShowRightArrow(idx, n));
  metaCamera_->FocusToIsland(islandsManager_->GetIslandAt(idx), false);
}

// The league screen is looked up on each press instead of being cached; when none is found the
// press does nothing.
void MetaUI::OnHomeButton() {
  if (auto* screen = engine::FindObjectOfType<ILeagueScreen>(true)) screen->Hide();
}

void MetaUI::OnLeaderboardButton() {
  if (auto* screen = engine::FindObjectOfType<ILeagueScreen>(true)) screen->Show();
}

MetaUI* MetaUI::Build(engine::ui::RectTransform* canvas) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  engine::GameObject* root = UIFactory::CreateUIObject("MetaUI", canvas);
  auto* rootRect = RectTransform::Of(*root);
  UIStyle::Stretch(rootRect);
  auto* ui = root->AddComponent<MetaUI>();
  engine::Ref<MetaUI> ref(ui);
  // Wraps a member function as a button callback. The callback holds the Ref and calls through it
  // only while it still yields the screen, so it never uses a bare pointer.
  auto bind = [ref](void (MetaUI::*fn)()) {
    return [ref, fn] {
      if (MetaUI* u = ref.get()) (u->*fn)();
    };
  };

  ui->islandTitleText = UIStyle::BoldText("IslandTitle", rootRect, {900.0f, 100.0f}, "", 72.0f);
  UIStyle::Place(RectTransform::Of(ui->islandTitleText->gameObject()), {0.5f, 1.0f},
                 {0.0f, -170.0f});
  ui->levelText = UIStyle::BoldText("LevelText", rootRect, {600.0f, 70.0f}, "Level 1", 48.0f);
  UIStyle::Place(RectTransform::Of(ui->levelText->gameObject()), {0.5f, 1.0f}, {0.0f, -260.0f});

  // The main button: three faces on one spot.
  engine::GameObject* mainObj = UIFactory::CreateUIObject("MainButton", rootRect);
  auto* mainRect = RectTransform::Of(*mainObj);
  mainRect->SetSizeDelta({460.0f, 170.0f});
  UIStyle::Place(mainRect, {0.5f, 0.0f}, {0.0f, 330.0f});
  auto* main = mainObj->AddComponent<MetaMainButton>();
  // The faces share one size and centre, so only one may be visible at a time; MetaMainButton sees
  // to that through the canvas group each face gets.
  auto face = [&](const char* name, const char* label, glm::vec4 color) {
    engine::ui::Button* b = UIStyle::Button(name, mainRect, {440.0f, 150.0f}, label, color);
    UIStyle::Place(RectTransform::Of(b->gameObject()), {0.5f, 0.5f}, {0.0f, 0.0f});
    return b;
  };
  engine::ui::Button* shoot = face("ShootButton", "Shoot", UIStyle::kGo);
  // Shooting needs the press and the release as separate signals, which a single click callback
  // can't give.
  auto* press = shoot->gameObject().AddComponent<ShootPressArea>();
  press->onDown = bind(&MetaUI::ShootButtonDown);
  press->onUp = bind(&MetaUI::ShootButtonUp);
  main->shootBtnCanvasGroup = shoot->gameObject().AddComponent<engine::ui::CanvasGroup>();
  // A child of the shoot button, so the fill hides and scales with that face.
  main->progressImage = UIFactory::CreateImage(
      "ReserveFill", RectTransform::Of(shoot->gameObject()), {400.0f, 18.0f}, "", UIStyle::kCoin);
  main->progressImage->SetType(engine::ui::Image::Type::Filled);
  main->progressImage->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  UIStyle::Place(RectTransform::Of(main->progressImage->gameObject()), {0.5f, 0.0f}, {0.0f, 20.0f});
  engine::ui::Button* next = face("NextIslandButton", "Next island", UIStyle::kOffer);
  next->onClick.AddListener(bind(&MetaUI::OnNextButton));
  main->nextIslandBtnCanvasGroup = next->gameObject().AddComponent<engine::ui::CanvasGroup>();
  engine::ui::Button* play = face("PlayButton", "Play", UIStyle::kGo);
  play->onClick.AddListener(bind(&MetaUI::OnPlayButton));
  main->playBtnCanvasGroup = play->gameObject().AddComponent<engine::ui::CanvasGroup>();
  ui->mainButton = main;
  // The faces' transitions for the scene's own bindings (the main button animates by itself).
  auto* transitions = mainObj->AddComponent<UIAnimation>();
  transitions->ShootButton = &shoot->gameObject();
  transitions->NextIslandButton = &next->gameObject();
  transitions->PlayButton = &play->gameObject();

  ui->bulletCountText = UIStyle::BoldText("BulletCount", rootRect, {400.0f, 80.0f}, "0", 60.0f);
  UIStyle::Place(RectTransform::Of(ui->bulletCountText->gameObject()), {0.5f, 0.0f},
                 {0.0f, 460.0f});

  // The arrows between islands.
  ui->navigateButtons = UIFactory::CreateUIObject("NavigateButtons", rootRect);
  UIStyle::Stretch(RectTransform::Of(*ui->navigateButtons));
  // x is both the horizontal anchor and the choice of side: 0.0 gives an offset of +110 and 1.0
  // gives -110, so both arrows sit inside the screen edge.
  auto arrow = [&](const char* name, const char* label, float x, bool toRight) {
    engine::ui::Button* b = UIStyle::Button(name, RectTransform::Of(*ui->navigateButtons),
                                            {130.0f, 130.0f}, label, UIStyle::kOffer);
    UIStyle::Place(RectTransform::Of(b->gameObject()), {x, 0.5f},
                   {x < 0.5f ? 110.0f : -110.0f, 0.0f});
    b->onClick.AddListener([ref, toRight] {
      if (MetaUI* u = ref.get()) u->OnNavigateButton(toRight);
    });
    return &b->gameObject();
  };
  ui->navigateLeftBtn = arrow("NavigateLeft", "<", 0.0f, false);
  ui->navigateRightBtn = arrow("NavigateRight", ">", 1.0f, true);
  // Hidden until ToggleNavigateButtons allows them; the two arrows inside keep their own active
  // flags.
  ui->navigateButtons->SetActive(false);

  // The footer: home and leaderboard, through the league screen.
  engine::ui::Button* home =
      UIStyle::Button("HomeButton", rootRect, {240.0f, 110.0f}, "Home", UIStyle::kOffer);
  UIStyle::Place(RectTransform::Of(home->gameObject()), {0.25f, 0.0f}, {0.0f, 90.0f});
  home->onClick.AddListener(bind(&MetaUI::OnHomeButton));
  engine::ui::Button* board =
      UIStyle::Button("LeaderboardButton", rootRect, {240.0f, 110.0f}, "Leaders", UIStyle::kOffer);
  UIStyle::Place(RectTransform::Of(board->gameObject()), {0.75f, 0.0f}, {0.0f, 90.0f});
  board->onClick.AddListener(bind(&MetaUI::OnLeaderboardButton));
  return ui;
}

}  // namespace game
