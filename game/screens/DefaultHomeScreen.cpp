/*
 * Runs the home screen from entry to exit as engine routines. EnterRoutine compares the stored
 * level with the player's, builds the path of items, fades in and, if the two differed, starts the
 * flying item and a timed sequence before the registered routines. The sequence's callbacks set
 * flags and trigger items, while Update does the scrolling frame by frame from those flags. Exit
 * cancels the entry, clears the built path through Disable and starts LeaveRoutine, which fades
 * out, restores the resting position and deactivates the object.
 */
#include "game/screens/DefaultHomeScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetEvent.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IBackgroundSetter.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/MainGameServices.h"
#include "game/core/MoveObjectCurve.h"
#include "game/core/RefSetters.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/screens/HomeScreenPathItems.h"
#include "game/screens/HomeScreenSlides.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/LevelProgressionBar.h"
#include "game/screens/MainGameLoop.h"

namespace game {

using engine::ui::RectTransform;

namespace {

constexpr const char* kShopMissing = "shop instance baihgui bn!!!";

float Height(const engine::Component* c) {
  RectTransform* rect = c ? RectTransform::Of(c->gameObject()) : nullptr;
  return rect ? rect->rect().height : 0.0f;
}

}  // namespace

void DefaultHomeScreen::OnCloned(const engine::CloneMap& map) {
  map.Remap(levelsParent);
  map.Remap(levelTemplate);
  map.Remap(lineTemplate);
  map.Remap(level_text);
  map.Remap(playButton_green);
  map.Remap(playButton_gray);
  for (auto& b : startButtons) map.Remap(b);
  map.Remap(levelProgressionBar);
}

int DefaultHomeScreen::StoredRankLevel() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const int v = store ? store->GetInt(RANK_LEVEL_KEY, 1) : 1;
  if (v < 1) {
    engine::log::Error("HOME_SCREEN::: \"{}\" is {}, below 1; read as 1", RANK_LEVEL_KEY, v);
    return 1;
  }
  return v;
}

int DefaultHomeScreen::LevelNumber() const {
  return StoredRankLevel();
}

void DefaultHomeScreen::AddOnEnterSequenceItem(RoutineFactory factory) {
  routines_.push_back(std::move(factory));
}

void DefaultHomeScreen::InitializeSpecific() {
  if (RectTransform* parent = levelsParent.get()) initialScrollPos_ = parent->anchoredPosition();
  // Despite its name this holds a CanvasGroup: FadeScreen changes its alpha, and Enter and
  // LeaveRoutine switch its raycasts.
  graphicRaycaster_ = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (LevelProgressionBar* bar = levelProgressionBar.get()) {
    const glm::vec3 p = bar->transform().localPosition();
    // This position is local to the bar's parent but is applied to a child of this screen, so the
    // two spaces must match for the item to land under the bar. A bar at y 500 gives 500 - 80 =
    // 420.
    levelProgressLocalPos_ = {p.x, p.y - LEVEL_LANDING_DROP};
  }
  ToggleSideButtons(false);
  gameObject().SetActive(false);
}

void DefaultHomeScreen::ChallengeClearAdWatched() {
  // Quiet when the challenge modes are not in the game.
  if (auto* failed = engine::FindObjectOfType<IChallengeFailedScreen>())
    failed->SetAdWatched(false);
}

void DefaultHomeScreen::Enter() {
  // Back before the last leave's fade-out ended: that leave must not hide
  // this entry when it ends.
  for (engine::RoutineId& id : leaveRoutines_) StopRoutine(id);
  leaveRoutines_.clear();
  gameObject().SetActive(true);
  if (engine::ui::CanvasGroup* group = graphicRaycaster_.get()) group->SetBlocksRaycasts(true);
  if (showedEvent) showedEvent->Raise();
  ChallengeClearAdWatched();
  if (EventHub* hub = EventHub::Instance()) hub->BackgroundChanged.InvokeEvent(false);
  enterRoutine_ = StartRoutine(EnterRoutine());
}

void DefaultHomeScreen::FadeScreen(bool in) {
  if (engine::ui::CanvasGroup* group = graphicRaycaster_.get()) {
    // A fade out starts from the present alpha, so leaving halfway through the fade in does not
    // jump to full opacity first.
    group->SetAlpha(in ? 0.0f : group->alpha());
    engine::ui::UITweens::Fade(*group, in ? 1.0f : 0.0f, fadeInDuration);
  }
}

// Any difference counts as an update, a lower player level too. The new level is stored before the
// animation plays, so an entry cut short does not replay the advance next time.
bool DefaultHomeScreen::CheckLevelUpdated() {
  const int shown = LevelNumber();
  const int player = GameManager::PlayerLevel();
  if (shown == player) {
    isVariant_ = true;
    return false;
  }
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(RANK_LEVEL_KEY, player);
  return true;
}

void DefaultHomeScreen::SetLevelNumber() {
  if (engine::ui::Text* t = level_text.get()) t->SetText(fmt::format("Level {}", LevelNumber()));
}

// Measures from the parent's present position, so it must run before the scroll starts. From y 0,
// with template heights of 100 and 60, the target is 0 - (100 + 60 + 50) = -210.
void DefaultHomeScreen::CalculateScrollPos() {
  RectTransform* parent = levelsParent.get();
  if (!parent) return;
  const float h1 = Height(levelTemplate.get());
  const float h2 = Height(lineTemplate.get());
  scrollReachY_ = {0.0f, parent->anchoredPosition().y - (h1 + h2 + 50.0f)};
}

// Sorting brings equal unlock levels together, so comparing neighbours finds the repeats: 20, 12,
// 20 becomes 12, 20. Walking from the back keeps the indexes still to visit valid after an erase.
std::vector<ChallengeMark> DefaultHomeScreen::SortByUnlockLevel(std::vector<ChallengeMark> list) {
  std::sort(list.begin(), list.end(), [](const ChallengeMark& a, const ChallengeMark& b) {
    return a.unlockLevel < b.unlockLevel;
  });
  for (size_t i = list.size(); i-- > 1;)
    if (list[i].unlockLevel == list[i - 1].unlockLevel) list.erase(list.begin() + i);
  return list;
}

void DefaultHomeScreen::InitializeLevelData() {
  // After an advance the path starts one level back, to have an old level to scroll away from.
  // Going from 11 to 12, the store already holds 12, base becomes 11 and six items show 11 to 16.
  // With no change at 12 they show 12 to 17.
  int base = LevelNumber();
  // The flag is used up here, ahead of the early return, because CheckLevelUpdated sets it but
  // does not clear it. Left true, it would make the next advance start at the new level.
  if (isVariant_)
    isVariant_ = false;
  else
    base -= 1;
  std::vector<ChallengeMark> challenges;
  if (const auto* menu = engine::FindObjectOfType<IChallengeMenu>())
    challenges = SortByUnlockLevel(menu->Challenges());

  builtItems_.clear();
  RectTransform* parent = levelsParent.get();
  HomeScreenLevelItem* templ = levelTemplate.get();
  if (!parent || !templ) return;
  for (int i = 0; i < generateLevelNumber; ++i) {
    engine::GameObject* copy =
        engine::Instantiate(templ->gameObject(), &parent->gameObject().transform());
    copy->SetActive(true);
    auto* item = copy->GetComponent<HomeScreenLevelItem>();
    if (RectTransform* rect = RectTransform::Of(*copy))
      rect->SetAnchoredPosition({0.0f, 2.0f * static_cast<float>(i) * rect->rect().height});
    builtItems_.emplace_back(item);
    if (i == 0) {
      currentLevelItem_ = engine::Ref(item);
      // This is the template itself, not a copy, so LeaveRoutine has to empty its fill again for
      // the next entry.
      currentLineItem_ = lineTemplate;
    } else if (i == 1) {
      // The advance needs generateLevelNumber to be at least 2, or no item is set here to become
      // the current one.
      nextLevelItem_ = engine::Ref(item);
    }
    item->SetLevelData(base + i, base, challenges);
  }
}

std::vector<HomeScreenLevelItem*> DefaultHomeScreen::LevelItems() const {
  std::vector<HomeScreenLevelItem*> out;
  for (const auto& r : builtItems_)
    if (r) out.push_back(r.get());
  return out;
}

void DefaultHomeScreen::StartMoveLevelItem() {
  HomeScreenLevelItem* current = currentLevelItem_.get();
  HomeScreenLevelItem* templ = levelTemplate.get();
  if (!current || !templ) return;
  // The copy hangs under the screen, not under levelsParent, so the scroll does not carry it
  // along. The sweep in Disable misses it for the same reason and destroys it through
  // levelAnimationItem_ instead.
  engine::GameObject* copy = engine::Instantiate(templ->gameObject(), &transform());
  copy->SetActive(true);
  auto* item = copy->GetComponent<HomeScreenLevelItem>();
  levelAnimationItem_ = engine::Ref(item);
  item->Active();
  item->HideText();
  copy->transform().SetPosition(current->transform().position());
  if (RectTransform* rect = RectTransform::Of(*copy)) rect->SetSizeDelta(rect->sizeDelta() * 0.5f);
  engine::Ref<HomeScreenLevelItem> flying = levelAnimationItem_;
  MoveObjectCurve::LocalMoveSceneObject(copy->transform(),
                                        {levelProgressLocalPos_.x, levelProgressLocalPos_.y, 0.0f},
                                        350.0f, levelMoveDuration, moveCurve, [flying] {
                                          if (flying) engine::Destroy(&flying->gameObject());
                                        });
}

// With the default values the scroll starts at 0 s, the line fills from 0.2 to 0.7 s and the next
// item turns current from 0.7 to 1.1 s. The callbacks hold Refs and check them, because the
// objects can be gone by the time they fire.
void DefaultHomeScreen::StartLevelAnimation() {
  isAnimationStarted_ = true;
  engine::Ref<DefaultHomeScreen> self(this);
  animationSequence_ = engine::Tweens::NewSequence(this);
  animationSequence_.InsertCallback(0.0f, [self] {
    if (!self) return;
    self->isScrolling_ = true;
    self->timeStartLerping_ = static_cast<float>(engine::Time::time());
  });
  engine::Ref<HomeScreenLineItem> line = currentLineItem_;
  const float fill = fillDuration;
  animationSequence_.InsertCallback(waitFillDelay, [line, fill] {
    if (line) line->ToFill(fill);
  });
  engine::Ref<HomeScreenLevelItem> next = nextLevelItem_;
  const float nextDuration = nextLevelDuration;
  animationSequence_.InsertCallback(waitNextLevelDelay, [next, nextDuration] {
    if (!next) return;
    next->ToCurrent(nextDuration);
    if (next->HasChallengeLevel) next->UnlockChallengeLevelAnimation();
  });
  animationSequence_.OnComplete([self] {
    if (self) self->isAnimationStarted_ = false;
  });
}

void DefaultHomeScreen::Scroll() {
  RectTransform* parent = levelsParent.get();
  if (!parent) {
    isScrolling_ = false;
    return;
  }
  const float elapsed = static_cast<float>(engine::Time::time()) - timeStartLerping_;
  // A duration of 0 reads the curve at its end, which avoids dividing by zero.
  const float p = scrollCurve.Evaluate(scrollDuration > 0.0f ? elapsed / scrollDuration : 1.0f);
  // A curve may overshoot, so its value is clamped to keep the path between the two positions. At
  // 0.5 s of the default 1 s the curve gives 0.5 and the path is halfway.
  parent->SetAnchoredPosition(initialScrollPos_ +
                              (scrollReachY_ - initialScrollPos_) * std::clamp(p, 0.0f, 1.0f));
  if (p >= 1.0f || elapsed >= scrollDuration) {
    if (HomeScreenLevelItem* current = currentLevelItem_.get()) current->DisableChallengeLevel();
    isScrolling_ = false;
  }
}

void DefaultHomeScreen::Update() {
  if (isAnimationStarted_)
    if (RectTransform* parent = levelsParent.get())
      engine::ui::LayoutRebuilder::MarkLayoutForRebuild(parent);
  if (isScrolling_) Scroll();
}

engine::Routine DefaultHomeScreen::ExecuteRoutines() {
  // An index, unlike an iterator, stays valid when a running routine registers another, and the
  // newcomer runs in the same pass. The factories stay in the list, so a later advance calls them
  // again for fresh routines.
  for (size_t i = 0; i < routines_.size(); ++i) {
    engine::Routine r = routines_[i] ? routines_[i]() : engine::Routine();
    co_await std::move(r);
  }
}

engine::Routine DefaultHomeScreen::EnterRoutine() {
  // The check comes first because it writes the stored level that the label and the path read, and
  // sets the flag that InitializeLevelData uses up.
  const bool updated = CheckLevelUpdated();
  SetLevelNumber();
  CalculateScrollPos();
  InitializeLevelData();
  ToggleSideButtons(true);
  FadeScreen(true);
  co_await engine::Seconds{fadeInDuration + waitLevelMoveDelay};
  if (updated) {
    StartMoveLevelItem();
    StartLevelAnimation();
    co_await engine::Seconds{levelMoveDuration};
    co_await ExecuteRoutines();
  }
  TogglePlayButton(true);
  enterRoutine_ = {};
}

void DefaultHomeScreen::Exit() {
  // A screen on its way out runs no more of its entry (no advance, no bar
  // step, no green button under the fade-out).
  StopRoutine(enterRoutine_);
  enterRoutine_ = {};
  Disable();
  leaveRoutines_.push_back(StartRoutine(LeaveRoutine()));
}

engine::Routine DefaultHomeScreen::LeaveRoutine() {
  if (engine::ui::CanvasGroup* group = graphicRaycaster_.get()) group->SetBlocksRaycasts(false);
  if (EventHub* hub = EventHub::Instance()) {
    const auto* background = engine::FindObjectOfType<IBackgroundSetter>();
    hub->BackgroundChanged.InvokeEvent(background ? background->IsWhite() : false);
  }
  FadeScreen(false);
  co_await engine::Seconds{fadeInDuration};
  // CalculateScrollPos measures from wherever the parent stands, so without this reset the next
  // target would lie a step further down.
  if (RectTransform* parent = levelsParent.get()) parent->SetAnchoredPosition(initialScrollPos_);
  isScrolling_ = false;
  if (HomeScreenLineItem* line = currentLineItem_.get()) line->UnFill();
  TogglePlayButton(false);
  ToggleSideButtons(false);
  gameObject().SetActive(false);
}

void DefaultHomeScreen::Disable() {
  animationSequence_.Kill();
  isAnimationStarted_ = false;
  if (RectTransform* parent = levelsParent.get()) {
    engine::Transform& t = parent->gameObject().transform();
    // The first two children are kept, so a template placed under this parent must be one of them.
    // With 8 children, 7 down to 2 are destroyed.
    for (size_t i = t.childCount(); i-- > 2;)
      if (engine::Transform* child = t.GetChild(i)) engine::Destroy(&child->gameObject());
  }
  builtItems_.clear();
  if (HomeScreenLevelItem* flying = levelAnimationItem_.get())
    engine::Destroy(&flying->gameObject());
  levelAnimationItem_.reset();
}

void DefaultHomeScreen::ToggleSideButtons(bool show) {
  for (auto& b : startButtons)
    if (SideButtonAnimator* a = b.get()) show ? a->Show() : a->Hide();
}

void DefaultHomeScreen::TogglePlayButton(bool enable) {
  SetActive(playButton_green, enable);
  SetActive(playButton_gray, !enable);
}

bool DefaultHomeScreen::IsPlayButtonGreen() const {
  return playButton_green && playButton_green->activeSelf();
}

void DefaultHomeScreen::OnPlayButtonClick() {
  // Lives are checked for this test group alone, and a missing LivesManager lets play go on.
  if (ABTestManager::LifeTest.IsControlGroup()) {
    LivesManager* lives = LivesManager::Instance();
    if (lives && lives->CurrentLives() < 1) {
      engine::Ref<DefaultHomeScreen> self(this);
      if (RefillLives* refill = RefillLives::Instance())
        refill->Show(nullptr, [self] {
          if (self) self->OnRefillLivesScreenClosed();
        });
      else
        engine::log::Error("HOME_SCREEN::: No life to play and no buy-a-life pop-up");
      return;
    }
  }
  if (MainGameServices* services = MainGameServices::Instance())
    if (auto* load = services->GetService<LevelLoadStateController>()) {
      load->LoadCustomLevel(nullptr);
      if (MainGameLoop* loop = MainGameLoop::Instance()) loop->RestartLevel();
    }
  // The leave starts here only if the state is still HomeScreen after the restart call; otherwise
  // it is left to Exit. Both keep their routine in leaveRoutines_, so that Enter can stop them.
  if (gameObject().activeInHierarchy() && GameManager::State() == GameState::HomeScreen)
    leaveRoutines_.push_back(StartRoutine(LeaveRoutine()));
}

// Closing the pop-up with a life in hand repeats the click, which then passes the check. With
// none, the player stays on this screen.
void DefaultHomeScreen::OnRefillLivesScreenClosed() {
  LivesManager* lives = LivesManager::Instance();
  if (lives && lives->CurrentLives() > 0) OnPlayButtonClick();
}

void DefaultHomeScreen::OnDailyRewardButton() {
  if (auto* daily = engine::FindObjectOfType<IDailyReward>()) daily->Open();
}

void DefaultHomeScreen::OnShopButton() {
  if (auto* shop = engine::FindObjectOfType<IShop>())
    shop->Open();
  else
    engine::log::Error(kShopMissing);
}

void DefaultHomeScreen::OnSpecialOfferButton() {
  if (auto* offer = engine::FindObjectOfType<ISpecialOffer>())
    offer->Open();
  else
    engine::log::Error(kShopMissing);
}

}  // namespace game
