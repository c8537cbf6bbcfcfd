/*
 * Fills the side buttons from their features and opens the daily reward or piggy bank on a press.
 * Features are looked up with FindObjectOfType at each use and not kept, so a null result is
 * handled wherever one is needed. On entering the home screen, the daily reward and win streak
 * buttons decide whether they show, then start a Countdown routine that GameManager runs; leaving
 * the state or destroying the button stops it. The piggy bank button has no timer and redraws when
 * its bank reports a new coin count.
 */
#include "game/screens/HomeSideButtons.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/MainGameServices.h"
#include "game/ui/UIWorldPosition.h"

namespace game {
namespace {

// Calls `tick` now and then every `interval` seconds, while `owner` lives.
engine::Routine Countdown(engine::Ref<engine::Component> owner, std::function<void()> tick,
                          float interval) {
  // Ticks before the first wait, so the text is right as soon as the routine starts and not one
  // interval later. A dead owner is noticed only once the current wait is over.
  while (owner) {
    tick();
    co_await engine::Seconds{interval};
  }
}

// Clears the id even when GameManager is gone, so the owner does not take an ended routine for a
// running one.
void StopOnGameManager(engine::RoutineId& id) {
  if (GameManager* gm = GameManager::Instance()) gm->StopRoutine(id);
  id = {};
}

}  // namespace

// ---- daily reward ----

std::string DailyRewardSideButton::CountdownText(std::chrono::seconds timeLeft) {
  // With a full day left, 86400 s becomes 86399 and reads 23H 59M; without the second taken off, %
  // 24 would turn it into 0H 0M. 18421 s gives 5H 7M, 18420 s already 5H 6M. Zero or negative time
  // is held at 0H 0M.
  const auto t = timeLeft - std::chrono::seconds(1);
  const long long total = std::max<long long>(t.count(), 0);
  return fmt::format("{}H {}M", total / 3600 % 24, total / 60 % 60);
}

void DailyRewardSideButton::OnCloned(const engine::CloneMap& map) {
  HomeScreenItem::OnCloned(map);
  map.Remap(timerText);
}

void DailyRewardSideButton::OnGameStateInitialize(GameStateController*) {
  if (IDailyReward* daily = engine::FindObjectOfType<IDailyReward>())
    rewardClaimed_ = daily->OnRewardClaimed().Subscribe([this] { UpdateTimer(); }, this);
}

void DailyRewardSideButton::OnEnterGameState(GameStateController*) {
  IDailyReward* daily = engine::FindObjectOfType<IDailyReward>();
  // The daily reward is a feature of the home-screen variant.
  const bool shown = daily && !ABTestManager::HomeScreenTest.IsControlGroup();
  gameObject().SetActive(shown);
  if (!shown) return;
  // Subscribes here if the daily reward was not found at OnGameStateInitialize. The Active check
  // keeps one claim from updating the text twice.
  if (!rewardClaimed_.Active())
    rewardClaimed_ = daily->OnRewardClaimed().Subscribe([this] { UpdateTimer(); }, this);
  // Only the latest id is kept, so an older countdown has to be stopped before a new one starts.
  StopTimer();
  if (GameManager* gm = GameManager::Instance()) {
    // GameManager runs the routine, which can outlast this button, so the lambda tests a Ref
    // instead of capturing this.
    engine::Ref<DailyRewardSideButton> self(this);
    timerRoutine_ = gm->StartRoutine(Countdown(
        engine::Ref<engine::Component>(this),
        [self] {
          if (self) self->UpdateTimer();
        },
        TIMER_INTERVAL));
  }
}

void DailyRewardSideButton::OnExitGameState(GameStateController*) {
  StopTimer();
}

void DailyRewardSideButton::OnDestroy() {
  StopTimer();
  rewardClaimed_.Reset();
}

void DailyRewardSideButton::StopTimer() {
  if (timerRoutine_) StopOnGameManager(timerRoutine_);
}

void DailyRewardSideButton::UpdateTimer() {
  IDailyReward* daily = engine::FindObjectOfType<IDailyReward>();
  engine::ui::Text* text = timerText.get();
  if (!daily || !text) return;
  text->SetText(daily->IsRewardAvailable() ? std::string(CLAIM_TEXT)
                                           : CountdownText(daily->TimeLeft()));
}

void DailyRewardSideButton::OnButton() {
  if (IDailyReward* daily = engine::FindObjectOfType<IDailyReward>()) daily->Open();
}

// ---- piggy bank ----

void PiggyBankSideButton::OnCloned(const engine::CloneMap& map) {
  HomeScreenItem::OnCloned(map);
  map.Remap(progressImg);
  map.Remap(progressText);
  map.Remap(coinPos);
}

void PiggyBankSideButton::Start() {
  IPiggyBank* bank = engine::FindObjectOfType<IPiggyBank>();
  if (!bank) {
    gameObject().SetActive(false);
    return;
  }
  coinsUpdated_ =
      bank->OnCoinCountUpdated().Subscribe([this](int c) { OnPiggyCoinUpdated(c); }, this);
  // The handler ignores its argument and reads the counts from the bank, so 0 will do for the
  // first drawing.
  OnPiggyCoinUpdated(0);
  if (MainGameServices* services = MainGameServices::Instance())
    services->RegisterService<PiggyBankSideButton>(this);
}

void PiggyBankSideButton::OnPiggyCoinUpdated(int) {
  IPiggyBank* bank = engine::FindObjectOfType<IPiggyBank>();
  if (!bank) return;
  if (engine::ui::Text* t = progressText.get())
    t->SetText(fmt::format("{}/{}", bank->CurrentCoins(), bank->CurrentGoal()));
  if (engine::ui::Image* img = progressImg.get()) img->SetFillAmount(bank->CurrentProgress());
}

void PiggyBankSideButton::OnButton() {
  if (IPiggyBank* bank = engine::FindObjectOfType<IPiggyBank>()) bank->ShowFullPanelAnim();
}

glm::vec3 PiggyBankSideButton::CoinPosition() const {
  return UIWorldPosition::Of(coinPos ? coinPos->transform() : transform());
}

// ---- win streak ----

std::string WinStreakSideButton::CountdownText(std::chrono::seconds timeLeft) {
  // Days have no upper limit and minutes are dropped: 190800 s gives 2D 5H, 3599 s gives 0D 0H. No
  // second is taken off here, unlike in the daily reward's text.
  const long long total = std::max<long long>(timeLeft.count(), 0);
  return fmt::format("{}D {}H", total / 86400, total / 3600 % 24);
}

void WinStreakSideButton::OnCloned(const engine::CloneMap& map) {
  map.Remap(streakCountText);
  map.Remap(timerText);
  map.Remap(shieldIcon);
}

void WinStreakSideButton::OnEnterGameState(GameStateController*) {
  IWinStreak* streak = engine::FindObjectOfType<IWinStreak>();
  const bool shown =
      streak && streak->IsInitialized() && !ABTestManager::HomeScreenTest.IsControlGroup();
  gameObject().SetActive(shown);
  if (!shown) return;
  if (engine::ui::Text* t = streakCountText.get())
    t->SetText(std::to_string(streak->CurrentStreak()));
  StopTimer();
  if (GameManager* gm = GameManager::Instance()) {
    engine::Ref<WinStreakSideButton> self(this);
    timerRoutine_ = gm->StartRoutine(Countdown(
        engine::Ref<engine::Component>(this),
        [self] {
          if (self) self->UpdateTimeText();
        },
        TIMER_UPDATER_INTERVAL));
  }
  if (engine::GameObject* shield = shieldIcon.get()) shield->SetActive(streak->HasShield());
}

void WinStreakSideButton::OnExitGameState(GameStateController*) {
  StopTimer();
}

void WinStreakSideButton::OnDestroy() {
  StopTimer();
}

void WinStreakSideButton::StopTimer() {
  if (timerRoutine_) StopOnGameManager(timerRoutine_);
}

void WinStreakSideButton::UpdateTimeText() {
  IWinStreak* streak = engine::FindObjectOfType<IWinStreak>();
  if (engine::ui::Text* t = timerText.get(); t && streak)
    t->SetText(CountdownText(streak->TimeLeft()));
}

}  // namespace game
