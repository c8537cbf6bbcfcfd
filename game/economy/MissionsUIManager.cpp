/*
 * Shows the active missions as a column of rows and pays a finished one from its row.
 * ActivateRoutine builds the rows or shows them again; Show takes a row's bar from the last stored
 * progress to the present one and, at the target, starts RewardRoutine, which waits for the bar,
 * pays and reports to MissionsUIManager::MissionCompleted. That call brings in the next mission
 * and closes the gap. In a row, rewardStarted_, isObtain_ and isCompleted_ guard the start, the
 * payment and the report, since a second showing can overtake the routine.
 */
#include "game/economy/MissionsUIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/RefSetters.h"
#include "game/economy/Mission.h"
#include "game/economy/MissionKinds.h"
#include "game/economy/MissionManager.h"
#include "game/puzzle/Level.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIStyle.h"

namespace game {
namespace {

// Share of the bar at which the payment is made; below 1, so the fill need not land on it exactly.
constexpr float kPaidAt = 0.99f;
constexpr float kLeaveAfterPay = 0.65f;

std::string ProgressLine(const Mission& m) {
  // Capped for display: a progress of 7 with a target of 5 reads "5/5".
  return std::to_string(std::min(m.Progress(), m.completionTarget)) + "/" +
         std::to_string(m.completionTarget);
}

}  // namespace

// ---- MissionUI ----

void MissionUI::SetMission(std::shared_ptr<Mission> m, MissionsUIManager* owner) {
  mission_ = std::move(m);
  manager_ = owner;
  if (!mission_) return;
  SetText(titleText, mission_->title);
  SetText(rewardText, std::to_string(mission_->rewardAmount));
  SetText(progressText, ProgressLine(*mission_));
  rewardStarted_ = false;
  if (gemIconImg) gemIconImg->gameObject().SetActive(mission_->IsCurrencyABTest());
}

void MissionUI::OnEnable() {
  // Covers a row whose mission reached its target while the screen was closed: UpdateProgress
  // leaves the payment to this point.
  if (!mission_ || rewardStarted_ || isObtain_) return;
  if (mission_->Progress() < mission_->completionTarget) return;
  rewardStarted_ = true;
  rewardCor_ = StartRoutine(RewardRoutine());
}

void MissionUI::Show() {
  if (!mission_) return;
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // Must be read before UpdateProgress overwrites it. With 2 stored, 4 now and a target of 5, the
  // bar is set to 0.4 here and to 0.8 there.
  const int prev = store ? store->GetInt(mission_->Key(Mission::PrefKeys::PREV_PROGRESS), 0) : 0;
  const float target = static_cast<float>(std::max(1, mission_->completionTarget));
  if (progressBar) progressBar->SetProgress(static_cast<float>(std::max(0, prev)) / target, true);
  SetText(progressText, ProgressLine(*mission_));
  UpdateProgress();
}

void MissionUI::UpdateProgress() {
  const int p = mission_->Progress();
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(mission_->Key(Mission::PrefKeys::PREV_PROGRESS), p);
  const float target = static_cast<float>(std::max(1, mission_->completionTarget));
  if (progressBar) progressBar->SetProgress(static_cast<float>(p) / target, false);
  if (p < mission_->completionTarget) return;
  if (!rewardStarted_) {
    // A closed screen runs no routine: the payment starts at the next showing.
    if (!gameObject().activeInHierarchy()) return;
    rewardStarted_ = true;
    rewardCor_ = StartRoutine(RewardRoutine());
    return;
  }
  // Shown again while the payment waits for the bar: pay now, then leave.
  StopRoutine(rewardCor_);
  // Pay does nothing if the routine had already paid and was in its closing wait; the row then
  // just leaves.
  Pay();
  if (!isCompleted_) {
    isCompleted_ = true;
    if (MissionsUIManager* m = manager_.get()) m->MissionCompleted(this);
  }
  gameObject().SetActive(false);
}

void MissionUI::Pay() {
  if (isObtain_) return;
  // Set before the reward is given, so a repeated call cannot pay twice.
  isObtain_ = true;
  mission_->ObtainReward();
  const MissionManager* manager = MissionManager::Instance();
  char id[32];
  // Index 7 gives "mission_007"; the longest int still fits the 32 bytes.
  std::snprintf(id, sizeof id, "mission_%03d", manager ? manager->IndexOf(mission_.get()) : 0);
  const glm::vec3 at = rewardText ? rewardText->transform().position() : transform().position();
  if (mission_->IsCurrencyABTest()) {
    if (UIGemBlast* gems = UIGemBlast::Instance())
      gems->DoFadeGem(ResourceItemType::Mission, id, at, mission_->rewardAmount);
  } else if (UICoinBlast* coins = UICoinBlast::Instance()) {
    coins->DoFadeCoin(ResourceItemType::Mission, id, at, mission_->rewardAmount);
  }
}

// Without a bar the first wait is skipped and the payment comes at once. UpdateProgress may stop
// this routine in either wait and do the rest itself.
engine::Routine MissionUI::RewardRoutine() {
  while (progressBar && progressBar->Progress() < kPaidAt) co_await engine::NextFrame{};
  Pay();
  co_await engine::Seconds{kLeaveAfterPay};
  if (!isCompleted_) {
    isCompleted_ = true;
    if (MissionsUIManager* m = manager_.get()) m->MissionCompleted(this);
  }
}

void MissionUI::ScaleOut() {
  if (gameObject().activeInHierarchy()) StartRoutine(ScaleOutRoutine());
}

engine::Routine MissionUI::ScaleOutRoutine() {
  const glm::vec3 from = transform().localScale();
  float t = 0.0f;
  while (t < scaleOutDuration) {
    co_await engine::NextFrame{};
    // Time is counted as 1/60 s per frame, so a duration of 0.5 takes about 30 frames at whatever
    // rate they come. The max below keeps the last step from a negative scale.
    t += 1.0f / 60.0f;
    transform().SetLocalScale(from * std::max(0.0f, 1.0f - t / scaleOutDuration));
  }
  gameObject().SetActive(false);
}

// ---- MissionsUIManager ----

void MissionsUIManager::UpdateHeight(int rowCount) {
  auto* rect = engine::ui::RectTransform::Of(gameObject());
  if (!rect) return;
  const int n = std::max(0, rowCount);
  // n rows have n - 1 gaps: 3 rows of 100 with a spacing of 10 give 320.
  const float h =
      rowHeight * static_cast<float>(n) + spacing * static_cast<float>(std::max(0, n - 1));
  rect->SetSizeDelta({rect->sizeDelta().x, h});
}

MissionUI* MissionsUIManager::MakeRow(std::shared_ptr<Mission> m) {
  auto* parent = engine::ui::RectTransform::Of(gameObject());
  engine::GameObject* row = engine::ui::UIFactory::CreateUIObject("MissionUI", parent);
  auto* rect = engine::ui::RectTransform::Of(*row);
  // Stretched across the parent and hung from its top edge, so rows further down get a more
  // negative y.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, rowHeight});
  auto* ui = row->AddComponent<MissionUI>();
  UIStyle::Panel back = UIStyle::RoundedPanel("Back", rect, {780.0f, rowHeight - 8.0f});
  // The entry's own icon comes first, then the kind's, and "WormIcon" for a row without a mission.
  ui->iconImg = UIStyle::Icon(
      "Icon", back.root, 70.0f,
      m && !m->icon.empty() ? m->icon : std::string(m ? KindIcon(m->Kind()) : "WormIcon"),
      UIStyle::kGo);
  ui->iconImg->rectTransform()->SetAnchoredPosition({-330.0f, 0.0f});
  ui->titleText = UIStyle::BoldText("Title", back.root, {420.0f, 50.0f}, "", 36);
  ui->titleText->rectTransform()->SetAnchoredPosition({-60.0f, 22.0f});
  auto* barBack = engine::ui::UIFactory::CreateImage("Bar", back.root, {420.0f, 26.0f},
                                                     "RoundedRect", UIStyle::kBackdrop);
  barBack->rectTransform()->SetAnchoredPosition({-60.0f, -25.0f});
  auto* fill = engine::ui::UIFactory::CreateImage("Fill", barBack->rectTransform(), {420.0f, 26.0f},
                                                  "", UIStyle::kGo);
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  ui->progressBar = barBack->gameObject().AddComponent<UIProgressBar>();
  ui->progressBar->fillerImg = fill;
  ui->progressText =
      UIStyle::BoldText("Progress", barBack->rectTransform(), {420.0f, 26.0f}, "", 22);
  auto* coin = UIStyle::Icon("Coin", back.root, 50.0f, "Coin", UIStyle::kCoin);
  coin->rectTransform()->SetAnchoredPosition({240.0f, 0.0f});
  ui->gemIconImg = UIStyle::Icon("Gem", back.root, 50.0f, "Gem", UIStyle::kGem);
  ui->gemIconImg->rectTransform()->SetAnchoredPosition({240.0f, 0.0f});
  ui->rewardText = UIStyle::BoldText("Reward", back.root, {120.0f, 60.0f}, "", 38);
  ui->rewardText->rectTransform()->SetAnchoredPosition({320.0f, 0.0f});
  // Must come last: it writes into the texts and the gem icon made above.
  ui->SetMission(std::move(m), this);
  return ui;
}

engine::Routine MissionsUIManager::ActivateRoutine(float delay) {
  // Tested after each wait, because the manager can be destroyed while the routine sleeps and its
  // members must not be touched then.
  engine::Ref<MissionsUIManager> self(this);
  if (delay > 0.0f) co_await engine::Seconds{delay};
  if (!self) co_return;
  if (missionUIs_.empty()) {
    const MissionManager* manager = MissionManager::Instance();
    if (!manager) co_return;
    const auto active = manager->ActiveMissions();
    for (size_t i = 0; i < active.size(); ++i) {
      MissionUI* row = MakeRow(active[i]);
      missionUIs_.emplace_back(row);
      engine::ui::RectTransform::Of(row->gameObject())
          ->SetAnchoredPosition({0.0f, -RowStep() * static_cast<float>(i)});
      row->Show();
      co_await engine::Seconds{row->fadeDuration * 0.9f};
      if (!self) co_return;
    }
    co_return;
  }
  // Copied because Show can end in MissionCompleted, which erases from and appends to missionUIs_
  // and would break the loop.
  const auto rows = missionUIs_;
  for (const auto& ref : rows)
    if (MissionUI* row = ref.get()) {
      row->Show();
      co_await engine::Seconds{row->fadeDuration};
      if (!self) co_return;
    }
}

void MissionsUIManager::AddLevelCompletedCoin() {
  const GameManager* gm = GameManager::Instance();
  const Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  const int perCoin = GameSettings::LEVEL_COMPLETE_WORM_COUNT_PER_COIN;
  const int quotient = level ? level->TotalWormCount() / perCoin : 0;
  // At least one coin: with 10 worms per coin, 25 worms give 2 and 9 give 1, as does no level at
  // all.
  const int levelCoins = quotient < 2 ? 1 : quotient;
  const auto rows = missionUIs_;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (MissionUI* row = it->get()) {
      // Counted before Show, so the bar and a possible payment include the level's coins. The cast
      // gives null for another kind or no mission.
      if (auto* coins = dynamic_cast<CollectCoinMission*>(row->GetMission().get()))
        coins->AddLevelCompletedCoin(levelCoins);
      if (row->gameObject().activeSelf()) row->Show();
    }
}

// The finished mission leaves the manager's list before the next is asked for, so the number of
// active ones does not grow.
void MissionsUIManager::MissionCompleted(MissionUI* row) {
  missionUIs_.erase(std::remove_if(missionUIs_.begin(), missionUIs_.end(),
                                   [row](const auto& r) { return r.get() == row; }),
                    missionUIs_.end());
  MissionManager* manager = MissionManager::Instance();
  if (manager && row) manager->MissionCompleted(row->GetMission().get());
  if (row) row->ScaleOut();
  if (manager)
    if (std::shared_ptr<Mission> next = manager->GetNextMission()) {
      MissionUI* fresh = MakeRow(next);
      missionUIs_.emplace_back(fresh);
      // The size already counts the new row: as the third it is put at 3 steps, one below its
      // place, and the last loop moves it to 2.
      engine::ui::RectTransform::Of(fresh->gameObject())
          ->SetAnchoredPosition({0.0f, -RowStep() * static_cast<float>(missionUIs_.size())});
      fresh->Show();
    }
  // The index sets the place, so rows after the removed one move up a step.
  for (size_t i = 0; i < missionUIs_.size(); ++i)
    if (MissionUI* r = missionUIs_[i].get())
      engine::ui::RectTransform::Of(r->gameObject())
          ->SetAnchoredPosition({0.0f, -RowStep() * static_cast<float>(i)});
}

}  // namespace game
