/*
 * Builds the win-streak ladder and the chest presentation in code and fills them from the tracker.
 * Entering a game state closes the panel, sets the buttons and, if a chest is waiting, claims it
 * and starts its animation. The side button opens the panel and refreshes the steps, the scroll
 * target and the shield; LateUpdate applies the scroll a little later. UpdateStepsData sets
 * currentStreakStepIdx, which ActivateShield needs to place the shield, so it has to run first.
 */
#include "game/economy/WinStreakUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "game/core/ABTestManager.h"
#include "game/core/IHomeFeatures.h"
#include "game/economy/RewardData.h"
#include "game/economy/WinStreakChestRewardItem.h"
#include "game/economy/WinStreakTracker.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// ---- one step ----

void WinStreakUIStep::OnCloned(const engine::CloneMap& map) {
  // These refs point at parts of the step's own hierarchy, so a copy has to be pointed at its own
  // parts. A new ref of this kind needs a line here too.
  map.Remap(stepIndexText);
  map.Remap(chestContainer);
  map.Remap(stepIconGray);
  map.Remap(stepIconGreen);
  map.Remap(chestClosed);
  map.Remap(chestOpen);
  map.Remap(rewardPositionTf);
  for (auto& i : rewardImages) map.Remap(i);
}

// Each pair of icons shows exactly one of its two. With a streak of 4, step 3 is green and its
// chest, if it has one, is open; step 5 is gray and closed. The unnamed flag has no effect.
void WinStreakUIStep::SetStep(int index, bool, bool showChest, bool openChest, bool isStreak) {
  stepIndex_ = index;
  if (engine::ui::Text* t = stepIndexText.get()) t->SetText(std::to_string(index));
  if (engine::GameObject* c = chestContainer.get()) c->SetActive(showChest);
  if (engine::GameObject* c = chestClosed.get()) c->SetActive(!openChest);
  if (engine::GameObject* c = chestOpen.get()) c->SetActive(openChest);
  if (engine::GameObject* g = stepIconGreen.get()) g->SetActive(isStreak);
  if (engine::GameObject* g = stepIconGray.get()) g->SetActive(!isStreak);
}

void WinStreakUIStep::ResetRewardImages() {
  for (auto& ref : rewardImages)
    if (engine::ui::Image* img = ref.get()) {
      // Zero alpha hides the image without deactivating it, and the position undoes the rise of an
      // earlier run.
      img->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
      img->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    }
}

engine::Routine WinStreakUIStep::OpenChestAnimation(WinStreakRewards rewards) {
  // The two waits add up to one chestPunchDuration. If that is 1 s, the chest opens at 0.55 s and
  // the rewards start at 1 s, while the punch, begun at the opening, runs on to 1.55 s.
  co_await engine::RealSeconds{chestPunchDuration * 0.55f};
  if (engine::GameObject* c = chestClosed.get()) c->SetActive(false);
  if (engine::GameObject* c = chestOpen.get()) {
    c->SetActive(true);
    engine::Tweens::PunchScale(c->transform(), glm::vec3(0.2f), chestPunchDuration, 1, 1.0f);
  }
  co_await engine::RealSeconds{chestPunchDuration * 0.45f};
  ResetRewardImages();
  doReset = true;
  // Bounded by both lists: with three images, a fourth reward is not drawn.
  for (size_t i = 0; i < rewards.size() && i < rewardImages.size(); ++i) {
    engine::ui::Image* img = rewardImages[i].get();
    if (!img) continue;
    img->SetSprite(engine::ui::SpriteFactory::Default().Get(rewards[i]->Icon()));
    img->SetColor(rewardsFadeGradient.Evaluate(0.0f));
    engine::ui::UITweens::AnchorMoveY(*img->rectTransform(), rewardsMoveDistance, rewardsDuration);
    engine::ui::UITweens::Color(*img, rewardsFadeGradient.Evaluate(1.0f), rewardsDuration);
    // Waits for the delay, not for the tweens, so the rewards overlap when rewardsDuration is the
    // longer of the two.
    co_await engine::RealSeconds{rewardsDelay};
  }
}

// ---- the chest presentation ----

void WinStreakRewardChest::OnCloned(const engine::CloneMap& map) {
  map.Remap(chestContainer);
  map.Remap(chestOpen);
  map.Remap(chestClosed);
  map.Remap(chestStartPos);
  map.Remap(chestTargetPos);
  map.Remap(backgroundImg);
  for (auto& i : rewardItems) map.Remap(i);
}

void WinStreakRewardChest::Initialize() {
  // Keeps the background's own alpha as the target of later fades. Must run before the first fade:
  // read after a fade-out, it would be 0 and the background would stay invisible.
  if (engine::ui::Image* bg = backgroundImg.get()) backgroundAlpha = bg->color().a;
}

void WinStreakRewardChest::ResetRewardItems() {
  for (auto& ref : rewardItems)
    if (WinStreakChestRewardItem* item = ref.get()) {
      item->gameObject().SetActive(false);
      // The items sit inside slots, so zero is the slot's own place and the rise starts from there
      // again.
      RectTransform::Of(item->gameObject())->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void WinStreakRewardChest::FadeBackground(bool fadeIn) {
  engine::ui::Image* bg = backgroundImg.get();
  if (!bg) return;
  // While shown, the background takes the touches meant for the screen behind it. It lets go as
  // the fade-out begins, not when it ends.
  bg->SetRaycastTarget(fadeIn);
  glm::vec4 c = bg->color();
  // The starting alpha is set outright, so a fade that was cut off midway does not affect this
  // one.
  c.a = fadeIn ? 0.0f : backgroundAlpha;
  bg->SetColor(c);
  engine::ui::UITweens::Fade(*bg, fadeIn ? backgroundAlpha : 0.0f, backgroundFadeDuration);
}

// Plays the whole show in order: background in, chest jumps up, opens, rewards rise one by one,
// chest shrinks away. The caller must activate the object first; the routine deactivates it at the
// end. Everything a former run changed is put back at the start, so it can be played again.
engine::Routine WinStreakRewardChest::DoRewardAnimation(WinStreakRewards rewards) {
  playing_ = true;
  ResetRewardItems();
  FadeBackground(true);
  if (engine::GameObject* c = chestClosed.get()) c->SetActive(true);
  if (engine::GameObject* c = chestOpen.get()) c->SetActive(false);
  RectTransform* box = chestContainer.get();
  if (box) {
    box->gameObject().SetActive(true);
    box->SetAnchoredPosition(chestStartPos ? chestStartPos->anchoredPosition() : glm::vec2(0.0f));
    // The last run ended by shrinking the box to 0; without this the chest would not be seen
    // again.
    box->transform().SetLocalScale(glm::vec3(1.0f));
    const glm::vec2 target = chestTargetPos ? chestTargetPos->anchoredPosition() : glm::vec2(0.0f);
    engine::ui::UITweens::AnchorMove(*box, target, chestJumpDuration)
        .SetEase(engine::Ease::OutBack, 2.5f);
  }
  // The extra half second lets the chest rest at its target before it opens.
  co_await engine::RealSeconds{chestJumpDuration + 0.5f};
  co_await engine::RealSeconds{chestPunchDuration * 0.55f};
  if (engine::GameObject* c = chestClosed.get()) c->SetActive(false);
  if (engine::GameObject* c = chestOpen.get()) c->SetActive(true);
  if (box)
    engine::Tweens::PunchScale(box->transform(), glm::vec3(0.2f), chestPunchDuration, 1, 1.0f);
  co_await engine::RealSeconds{chestPunchDuration};
  // Rewards beyond the number of views are not shown, though ClaimChest has already handled them.
  for (size_t i = 0; i < rewards.size() && i < rewardItems.size(); ++i) {
    WinStreakChestRewardItem* item = rewardItems[i].get();
    if (!item) continue;
    item->SetReward(rewards[i]->Use());
    item->gameObject().SetActive(true);
    engine::ui::UITweens::AnchorMoveY(*RectTransform::Of(item->gameObject()), rewardsMoveDistance,
                                      rewardsMoveDuration);
    co_await engine::RealSeconds{rewardsDelay};
  }
  co_await engine::RealSeconds{finishDelay};
  FadeBackground(false);
  if (box)
    engine::Tweens::Scale(box->transform(), 0.0f, chestHideDuration)
        .SetEase(engine::Ease::InBack, 3.0f);
  // Covers the chest's shrinking. A background fade longer than this is cut short by the
  // deactivation below.
  co_await engine::RealSeconds{chestHideDuration};
  gameObject().SetActive(false);
  playing_ = false;
}

// ---- the screen ----

WinStreakUI* WinStreakUI::Build(RectTransform* parent, engine::GameObject* sideButton) {
  // The holder carries two siblings, the panel and the chest screen. They are kept apart because
  // OnEnterGameState hides the panel in the same call that may start the chest.
  engine::GameObject* holder = UIFactory::CreateUIObject("WinStreakUI", parent);
  UIStyle::Stretch(RectTransform::Of(*holder));
  auto* ui = holder->AddComponent<WinStreakUI>();
  ui->sideButton = sideButton;
  engine::GameObject* screen = UIFactory::CreateUIObject("WinStreakPanel", &holder->transform());
  RectTransform* screenRt = RectTransform::Of(*screen);
  UIStyle::Stretch(screenRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", screenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel panel = UIStyle::RoundedPanel("Window", screenRt, {900.0f, 1500.0f});
  UIStyle::BoldText("Title", panel.root, {760.0f, 110.0f}, "Win Streak", 72)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 660.0f});
  ui->streakText = UIStyle::BoldText("StreakText", panel.root, {600.0f, 70.0f}, "", 44);
  ui->streakText->rectTransform()->SetAnchoredPosition({0.0f, 580.0f});

  // The ladder: step 1 at the bottom, climbing.
  engine::GameObject* viewport = UIFactory::CreateUIObject("LadderViewport", panel.root);
  RectTransform* viewportRt = RectTransform::Of(*viewport);
  viewportRt->SetSizeDelta({820.0f, 1050.0f});
  viewportRt->SetAnchoredPosition({0.0f, -10.0f});
  viewport->AddComponent<engine::ui::RectMask2D>();
  engine::GameObject* content = UIFactory::CreateUIObject("LadderContent", viewportRt);
  RectTransform* contentRt = RectTransform::Of(*content);
  // Anchored and pivoted at the bottom, so the content's height extends upwards and a scroll
  // position of 0 shows the start of the ladder. UpdateStepsData counts on this.
  contentRt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  contentRt->SetPivot({0.5f, 0.0f});
  const float padding = ui->layoutBottomPadding;
  // Room above the top step, so a streak of 100 scrolls as far as any other.
  contentRt->SetSizeDelta({820.0f, padding + STEP_HEIGHT * STEP_COUNT + 400.0f});
  engine::GameObject* stepsObject = UIFactory::CreateUIObject("Steps", contentRt);
  RectTransform* stepsRt = RectTransform::Of(*stepsObject);
  stepsRt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  stepsRt->SetPivot({0.5f, 0.0f});
  stepsRt->SetSizeDelta({820.0f, STEP_HEIGHT * STEP_COUNT});
  stepsRt->SetAnchoredPosition({0.0f, padding});
  // Creation order is ladder order: CollectSteps reads the children in turn and UpdateStepsData
  // numbers them by position. Another child with a WinStreakUIStep among them would shift the
  // numbers after it.
  for (int i = 0; i < STEP_COUNT; ++i) {
    engine::GameObject* stepObject =
        UIFactory::CreateUIObject(fmt::format("Step{}", i + 1), stepsRt);
    RectTransform* row = RectTransform::Of(*stepObject);
    row->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    row->SetSizeDelta({620.0f, STEP_HEIGHT});
    // The half step places the row by its middle: step 1 is centred at 0.5 STEP_HEIGHT and step 2
    // at 1.5, so step n ends at n times STEP_HEIGHT.
    row->SetAnchoredPosition({-60.0f, STEP_HEIGHT * (static_cast<float>(i) + 0.5f)});
    auto* step = stepObject->AddComponent<WinStreakUIStep>();
    step->stepIconGray =
        &UIFactory::CreateImage("Gray", row, {560.0f, 120.0f}, "RoundedRect", UIStyle::kDisabled)
             ->gameObject();
    step->stepIconGreen =
        &UIFactory::CreateImage("Green", row, {560.0f, 120.0f}, "RoundedRect", UIStyle::kGo)
             ->gameObject();
    step->stepIndexText = UIStyle::BoldText("Index", row, {200.0f, 90.0f}, "", 56, UIStyle::kWhite);
    step->stepIndexText->rectTransform()->SetAnchoredPosition({-160.0f, 0.0f});
    engine::GameObject* chest = UIFactory::CreateUIObject("Chest", row);
    RectTransform* chestRt = RectTransform::Of(*chest);
    chestRt->SetSizeDelta({120.0f, 120.0f});
    chestRt->SetAnchoredPosition({170.0f, 0.0f});
    step->chestContainer = chest;
    step->chestClosed =
        &UIStyle::Icon("Closed", chestRt, 110.0f, "ChestIcon", UIStyle::kCoin)->gameObject();
    step->chestOpen =
        &UIStyle::Icon("Open", chestRt, 110.0f, "ChestIcon", UIStyle::kPanel)->gameObject();
    step->rewardPositionTf = chestRt;
    for (int k = 0; k < 3; ++k) {
      // Created with zero alpha, so nothing shows until OpenChestAnimation colours it.
      engine::ui::Image* img =
          UIStyle::Icon(fmt::format("Reward{}", k), chestRt, 50.0f, "Coin", {0, 0, 0, 0});
      img->SetRaycastTarget(false);
      step->rewardImages.emplace_back(img);
    }
    chest->SetActive(false);
  }
  engine::ui::Image* shield = UIStyle::Icon("ShieldIcon", contentRt, 100.0f, "Ring", UIStyle::kGem);
  shield->rectTransform()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  // Hung by its top edge, which ActivateShield lines up with the top of the current step. As a
  // child of the content and not of the steps, it scrolls with the ladder but has to add the
  // bottom padding itself.
  shield->rectTransform()->SetPivot({0.5f, 1.0f});
  shield->rectTransform()->SetAnchoredPosition({330.0f, padding});
  shield->gameObject().SetActive(false);
  auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
  scroll->SetContent(contentRt);
  scroll->SetHorizontal(false);
  ui->stepsContainer = stepsRt;
  ui->scrollTf = contentRt;
  ui->shieldIcon = shield->rectTransform();

  engine::ui::Button* save = UIStyle::Button("SaveStreakButton", panel.root, {460.0f, 130.0f},
                                             "Save Streak", UIStyle::kOffer);
  save->rectTransform()->SetAnchoredPosition({0.0f, -640.0f});
  auto* rv = save->gameObject().AddComponent<RewardedAdButton>();
  rv->placementID = RewardedAdPlacementID::WINSTREAK_SHIELD_RV;
  // The listeners below hold this ref and test it, so a call that comes after the screen is
  // destroyed does nothing.
  engine::Ref<WinStreakUI> ref(ui);
  rv->onSuccess.AddListener(
      [ref] {
        if (ref) ref->OnRewardedAdClaimed();
      },
      ui);
  ui->saveStreakBtn = &save->gameObject();

  engine::ui::Button* close =
      UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
  UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->OnPanelCloseButton();
      },
      ui);
  ui->mainPanel = PanelClips::AddTo(*screen, "WinStreak");

  // The chest that pays a reached step, over everything.
  engine::GameObject* chestScreen =
      UIFactory::CreateUIObject("WinStreakRewardChest", &holder->transform());
  RectTransform* chestScreenRt = RectTransform::Of(*chestScreen);
  UIStyle::Stretch(chestScreenRt);
  auto* chest = chestScreen->AddComponent<WinStreakRewardChest>();
  chest->backgroundImg =
      UIFactory::CreateImage("Background", chestScreenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(chest->backgroundImg->rectTransform());
  auto point = [&](const char* name, glm::vec2 at) {
    RectTransform* p = RectTransform::Of(*UIFactory::CreateUIObject(name, chestScreenRt));
    p->SetAnchoredPosition(at);
    return p;
  };
  // The chest starts low, at -1200, and jumps up to 100, slightly above the middle.
  chest->chestStartPos = point("ChestStart", {0.0f, -1200.0f});
  chest->chestTargetPos = point("ChestTarget", {0.0f, 100.0f});
  engine::GameObject* box = UIFactory::CreateUIObject("ChestContainer", chestScreenRt);
  RectTransform* boxRt = RectTransform::Of(*box);
  boxRt->SetSizeDelta({400.0f, 400.0f});
  chest->chestContainer = boxRt;
  chest->chestClosed =
      &UIStyle::Icon("ChestClosed", boxRt, 360.0f, "ChestIcon", UIStyle::kCoin)->gameObject();
  chest->chestOpen =
      &UIStyle::Icon("ChestOpen", boxRt, 360.0f, "ChestIcon", UIStyle::kPanel)->gameObject();
  for (int k = 0; k < 4; ++k) {
    engine::GameObject* slot =
        UIFactory::CreateUIObject(fmt::format("RewardSlot{}", k), chestScreenRt);
    RectTransform* slotRt = RectTransform::Of(*slot);
    // Four slots, 220 apart and centred: x is -330, -110, 110 and 330.
    slotRt->SetAnchoredPosition({-330.0f + 220.0f * static_cast<float>(k), -250.0f});
    // The slot keeps the place and the view moves inside it, so the animation can reset a view
    // without knowing which slot it is in.
    engine::GameObject* view = UIFactory::CreateUIObject("Reward", slotRt);
    RectTransform::Of(*view)->SetSizeDelta({200.0f, 200.0f});
    auto* item = view->AddComponent<WinStreakChestRewardItem>();
    item->rewardIcon =
        UIStyle::Icon("Icon", RectTransform::Of(*view), 120.0f, "Coin", UIStyle::kWhite);
    item->rewardCount = UIStyle::BoldText("Count", RectTransform::Of(*view), {200.0f, 70.0f}, "",
                                          48, UIStyle::kWhite);
    item->rewardCount->rectTransform()->SetAnchoredPosition({0.0f, -100.0f});
    view->SetActive(false);
    chest->rewardItems.emplace_back(item);
  }
  // Must be set before the OnGameStateInitialize call below, which reaches the chest through it to
  // record the background alpha and hide it.
  ui->rewardChest = chest;
  screen->SetActive(false);
  // Ready before its first state: a screen told only of entries works too.
  ui->OnGameStateInitialize(nullptr);
  return ui;
}

void WinStreakUI::OnCloned(const engine::CloneMap& map) {
  map.Remap(mainPanel);
  map.Remap(stepsContainer);
  map.Remap(scrollTf);
  map.Remap(shieldIcon);
  map.Remap(rewardChest);
  map.Remap(saveStreakBtn);
  map.Remap(sideButton);
  map.Remap(streakText);
  for (auto& s : steps) map.Remap(s);
}

void WinStreakUI::CollectSteps() {
  // Emptied first, so collecting again gives no duplicates.
  steps.clear();
  if (RectTransform* c = stepsContainer.get())
    for (engine::Transform* child : c->transform().children())
      if (auto* step = child->gameObject().GetComponent<WinStreakUIStep>())
        steps.emplace_back(step);
}

void WinStreakUI::OnGameStateInitialize(GameStateController*) {
  CollectSteps();
  // Logged and no more: UpdateStepsData works with however many steps were found.
  if (steps.size() < STEP_COUNT)
    engine::log::Error("WinStreak: the ladder has {} steps of {}", steps.size(), STEP_COUNT);
  if (WinStreakRewardChest* chest = rewardChest.get()) {
    chest->Initialize();
    chest->gameObject().SetActive(false);
  }
}

void WinStreakUI::OnEnterGameState(GameStateController*) {
  // Any state entry closes the panel, without the hide animation.
  if (UIPanelAnimation* panel = mainPanel.get()) panel->gameObject().SetActive(false);
  WinStreakTracker* tracker = WinStreakTracker::Instance();
  const IWinStreak* streak = engine::FindObjectOfType<IWinStreak>();
  const bool initialized =
      streak && streak->IsInitialized() && !ABTestManager::HomeScreenTest.IsControlGroup();
  if (engine::GameObject* b = sideButton.get()) b->SetActive(initialized);
  // One shield is the most a player can hold, so the offer goes away while there is one.
  if (engine::GameObject* b = saveStreakBtn.get()) b->SetActive(!(tracker && tracker->HasShield()));
  if (!tracker || !tracker->IsChestAvailable()) return;
  // Paid and cleared now, in this frame; the chest only shows what was paid.
  WinStreakRewards paid;
  if (!tracker->ClaimChest(&paid) || paid.empty()) return;
  // Copied here because `paid` is moved into the routine below.
  lastChestRewards_ = paid;
  // Two runs would move the same chest at once. The new one can start from wherever the old one
  // stopped, since DoRewardAnimation resets what it uses.
  if (chestRoutine_) StopRoutine(chestRoutine_);
  chestRoutine_ = StartRoutine(ChestClaim(std::move(paid)));
}

// The rewards are taken by value so that they live in the routine's own frame; a reference to the
// caller's local list would dangle after the first wait.
engine::Routine WinStreakUI::ChestClaim(WinStreakRewards rewards) {
  co_await engine::RealSeconds{chestOpenDelay};
  // Looked up after the wait, as the chest may be destroyed during it.
  WinStreakRewardChest* chest = rewardChest.get();
  if (!chest) co_return;
  chest->gameObject().SetActive(true);
  co_await chest->DoRewardAnimation(std::move(rewards));
}

void WinStreakUI::OnSideButton() {
  if (UIPanelAnimation* panel = mainPanel.get()) panel->Show();
  // Refreshed at each opening, since the streak and the shield can change while the panel is
  // closed.
  UpdateStepsData();
}

void WinStreakUI::OnPanelCloseButton() {
  if (UIPanelAnimation* panel = mainPanel.get()) panel->Hide();
}

bool WinStreakUI::IsOpen() const {
  const UIPanelAnimation* panel = mainPanel.get();
  return panel && panel->IsShown();
}

void WinStreakUI::OnRewardedAdClaimed() {
  if (WinStreakTracker* tracker = WinStreakTracker::Instance()) tracker->AddShield();
  // Uses the step index from the last UpdateStepsData, which ran when the side button opened the
  // panel.
  ActivateShield(true);
  if (engine::GameObject* b = saveStreakBtn.get()) b->SetActive(false);
}

const std::vector<WinStreakChestData>* WinStreakUI::ChestDatas() const {
  const WinStreakTracker* tracker = WinStreakTracker::Instance();
  return tracker ? &tracker->chestDatas : nullptr;
}

bool WinStreakUI::HasChest(int stepIdx) const {
  const auto* chests = ChestDatas();
  if (!chests) return false;
  return std::any_of(chests->begin(), chests->end(),
                     [stepIdx](const WinStreakChestData& c) { return c.stepIdx == stepIdx; });
}

void WinStreakUI::UpdateStepsData() {
  if (steps.empty()) CollectSteps();
  const WinStreakTracker* tracker = WinStreakTracker::Instance();
  const int streak = tracker ? tracker->CurrentStreak() : 0;
  // The ladder ends at 100: a longer streak stands on its top step.
  const int shown = std::min(streak, STEP_COUNT);
  // A streak of 5 gives index 4. A streak of 0 gives -1, which ActivateShield turns into the foot
  // of the ladder.
  currentStreakStepIdx = shown - 1;
  for (size_t i = 0; i < steps.size() && i < STEP_COUNT; ++i) {
    const int index = static_cast<int>(i);
    if (WinStreakUIStep* step = steps[i].get())
      step->SetStep(index + 1, false, HasChest(index + 1), index < streak, index < streak);
  }
  // Negative y moves the ladder down. If offsetStepCount were 3, a streak of 10 would give -7
  // steps, while a streak of 2 would stay at 0, as there is nothing below step 1 to scroll to.
  _scrollPos.y =
      offsetStepCount > shown ? 0.0f : static_cast<float>(offsetStepCount - shown) * STEP_HEIGHT;
  scrollPosUpdateDelayFrames = 2;
  if (engine::ui::Text* t = streakText.get())
    t->SetText(streak == 1 ? std::string("1 win in a row")
                           : fmt::format("{} wins in a row", streak));
  // Comes after currentStreakStepIdx is set, because the shield is placed from it.
  if (tracker && tracker->HasShield())
    ActivateShield(false);
  else if (RectTransform* s = shieldIcon.get())
    s->gameObject().SetActive(false);
}

void WinStreakUI::LateUpdate() {
  if (scrollPosUpdateDelayFrames <= 0) return;
  // From 2, the first call counts down to 1 and the second applies the position. After that the
  // counter is -1 and the player scrolls freely until the next UpdateStepsData.
  if (--scrollPosUpdateDelayFrames > 0) return;
  if (RectTransform* s = scrollTf.get()) s->SetAnchoredPosition(_scrollPos);
  scrollPosUpdateDelayFrames = -1;
}

void WinStreakUI::ActivateShield(bool animate) {
  RectTransform* shield = shieldIcon.get();
  if (!shield) return;
  shield->gameObject().SetActive(true);
  // With a streak of 4 the index is 3, so y is 4 steps plus the padding: the top edge of step 4.
  const float y = STEP_HEIGHT * static_cast<float>(currentStreakStepIdx + 1) + layoutBottomPadding;
  // Only y follows the streak; x stays where Build put it, beside the rows.
  shield->SetAnchoredPosition({shield->anchoredPosition().x, y});
  if (!animate) {
    shield->transform().SetLocalScale(glm::vec3(1.0f));
    return;
  }
  // Set at once because the tween waits 0.25 s before it starts; otherwise the shield would stand
  // at its old size during the delay and then vanish and grow.
  shield->transform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(shield->transform(), 1.0f, shieldScaleDuration)
      .SetDelay(0.25f)
      .SetEase(engine::Ease::OutBack, 3.5f);
}

}  // namespace game
