#include "game/leagues/PlayerRankUI.h"

#include <algorithm>
#include <cctype>
#include <glm/common.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/StringUtils.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinShopTab.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/leagues/Rank.h"
#include "game/puzzle/Level.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIProgressBar.h"

namespace game {
namespace {

constexpr float kBlastRadius = 250.0f;
constexpr float kRankNameDrop = 15.0f;
constexpr int kRankNameDropFrom = 10;

bool ControlGroups() {
  return ABTestManager::LeagueTest.IsControlGroup() &&
         ABTestManager::MisclickTest.IsControlGroup() &&
         ABTestManager::PaintIslandTest.IsControlGroup();
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& s) {
  if (engine::ui::Text* t = text.get()) t->SetText(s);
}

glm::vec3 PositionOf(const engine::Component* c) {
  return c ? c->transform().position() : glm::vec3(0.0f);
}

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

PlayerRankHandler* PlayerRankUI::Handler() const {
  return PlayerRankHandler::Instance();
}

bool PlayerRankUI::BadgeVariant() const {
  return !ABTestManager::RankTest.IsControlGroup();
}
bool PlayerRankUI::CurrencyVariant() const {
  return !ABTestManager::CurrencyTest.IsControlGroup();
}

void PlayerRankUI::Start() {
  if (!ControlGroups() || GameManager::PlayerLevel() <= PlayerRankHandler::LAST_UNCOUNTED_LEVEL) {
    if (ControlGroups())
      if (EventHub* hub = EventHub::Instance())
        loadedListener_ =
            hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this);
    gameObject().SetActive(false);
    return;
  }
  if (BadgeVariant()) {
    if (rankNameText) rankNameText->gameObject().SetActive(true);
    EnableWormSprite();
  } else {
    const glm::vec4 white(1.0f);
    if (currentRankText) currentRankText->SetColor(white);
    if (nextRankText) nextRankText->SetColor(white);
  }
  if (EventHub* hub = EventHub::Instance())
    loadedListener_ =
        hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this);
  Initialize();
}

void PlayerRankUI::OnEnable() {
  ShowBar(true);
}
void PlayerRankUI::OnDisable() {
  ShowBar(false);
}

void PlayerRankUI::OnDestroy() {
  loadedListener_.Reset();
  releasedListener_.Reset();
  rankUpListener_.Reset();
}

void PlayerRankUI::ShowBar(bool on) {
  if (progressBar) progressBar->gameObject().SetActive(on);
  if (rankPBContainer && rankPBContainer.get() != &gameObject()) rankPBContainer->SetActive(on);
}

void PlayerRankUI::Initialize() {
  if (!ABTestManager::LeagueTest.IsControlGroup()) {
    gameObject().SetActive(false);
    if (rankPBContainer) rankPBContainer->SetActive(false);
    return;
  }
  if (CurrencyVariant())
    if (progressBar)
      if (auto* rect = engine::ui::RectTransform::Of(progressBar->gameObject()))
        rect->SetSizeDelta({350.0f, rect->sizeDelta().y});
  gameObject().SetActive(true);
  if (BadgeVariant()) {
    AddRankNameSpace();
    if (popUpContinueBtn) popUpContinueBtn->SetInteractable(true);
  }
  if (isInitialized_) return;
  if (rvButtonText) rvButtonText->SetText(StringUtils::ReplaceDigits(rvButtonText->text(), "3"));
  ShowBar(true);
  if (EventHub* hub = EventHub::Instance()) {
    releasedListener_ =
        hub->OnWormReleased.AddListener([this](Worm* w) { OnWormReleased(w); }, 0, this);
    rankUpListener_ = hub->OnRankUp.AddListener([this](int r) { OnRankUp(r); }, 0, this);
  }
  if (popUpContinueBtn) popUpContinueBtn->onClick.AddListener([this] { OnContinueButton(); }, this);
  if (rankIcon) rankIcon->gameObject().SetActive(false);
  if (popUp) popUp->SetActive(false);
  UpdateRankTexts();
  if (const PlayerRankHandler* h = Handler())
    if (progressBar) progressBar->SetProgress(h->NormalizedPogress(), true);
  isInitialized_ = true;
}

void PlayerRankUI::OnLevelLoaded(Level* level) {
  if (level && level->IsChallengeLevel()) {
    gameObject().SetActive(false);
    if (rankPBContainer) rankPBContainer->SetActive(false);
    return;
  }
  if (GameManager::PlayerLevel() > PlayerRankHandler::LAST_UNCOUNTED_LEVEL) Initialize();
}

void PlayerRankUI::OnWormReleased(Worm*) {
  if (rankingUp_) return;
  if (const PlayerRankHandler* h = Handler())
    if (progressBar)
      progressBar->SetProgress(std::clamp(h->NormalizedPogress(), 0.0f, 1.0f), false);
}

void PlayerRankUI::UpdateRankTexts() {
  const PlayerRankHandler* h = Handler();
  const int rank = h ? h->CurrentRank() : 0;
  SetText(currentRankText, std::to_string(rank));
  SetText(nextRankText, std::to_string(rank + 1));
  if (BadgeVariant())
    if (const Rank* ladder = Rank::Instance()) {
      SetText(rankNameText, Upper(ladder->GetNextRankData().Name()));
      SetText(rankLevelText, std::to_string(rank + 1));
    }
}

int PlayerRankUI::PopUpReward() const {
  const PlayerRankHandler* h = Handler();
  return h ? h->GetCurrentRankReward() : PlayerRankHandler::RewardAtRank(0);
}

void PlayerRankUI::SetPopUpTexts() {
  const PlayerRankHandler* h = Handler();
  const int rank = h ? h->CurrentRank() : 0;
  const int reward = PopUpReward();
  SetText(rankIconText, std::to_string(rank));
  // The pop-up's badge carries the rank just reached, with its tier's name.
  SetText(rankLevelText, std::to_string(rank));
  if (const Rank* ladder = Rank::Instance())
    SetText(rankNameText, Upper(ladder->GetCurrentRankData().Name()));
  if (rankReachText)
    rankReachText->SetText(StringUtils::ReplaceDigits(rankReachText->text(), std::to_string(rank)));
  SetText(rewardAmountText, "+" + std::to_string(reward));
  SetText(coinBtnRewardText, std::to_string(reward));
  SetText(rvBtnRewardText, std::to_string(reward * 3));
  const bool gems = CurrencyVariant();
  if (gemBtnRewardText) {
    gemBtnRewardText->gameObject().SetActive(gems);
    gemBtnRewardText->SetText(std::to_string(reward + 5));
  }
  if (gemRvBtnRewardText) {
    gemRvBtnRewardText->gameObject().SetActive(gems);
    gemRvBtnRewardText->SetText(std::to_string((reward + 5) * 3));
  }
}

std::string PlayerRankUI::GetCurrentRankResourceID() const {
  const PlayerRankHandler* h = Handler();
  return PlayerRankHandler::RankResourceId(h ? h->CurrentRank() : 0);
}

void PlayerRankUI::OnContinueButton() {
  rewardMultiplier_ = 1;
  coinBlastPosition_ = PositionOf(popUpContinueBtn.get());
  isContinueBtnPressed_ = true;
}

void PlayerRankUI::OnCoinRewardedAd() {
  rewardMultiplier_ = 3;
  coinBlastPosition_ = PositionOf(rvBtnRewardText.get());
  isContinueBtnPressed_ = true;
}

bool PlayerRankUI::IsPopUpShown() const {
  return popUp && popUp->activeInHierarchy();
}

void PlayerRankUI::OnRankUp(int) {
  const PlayerRankHandler* h = Handler();
  // The ladder's rank-up by ad pays on its own screen: texts only.
  if (h && h->RankUpByAd()) {
    UpdateRankTexts();
  } else if (PlayerRankHandler* host = PlayerRankHandler::Instance()) {
    // Hosted by the handler, which stays on while this bar is switched off.
    host->StartRoutine(WaitForBar(engine::Ref<PlayerRankUI>(this)));
  }
  if (BadgeVariant()) {
    AddRankNameSpace();
    EnableWormSprite();
  }
}

engine::Routine PlayerRankUI::WaitForBar(engine::Ref<PlayerRankUI> self) {
  self->rankingUp_ = true;
  if (self->progressBar) self->progressBar->SetProgress(1.0f, false);
  const double deadline = engine::Time::realtimeSinceStartup() + BAR_FILL_TIMEOUT;
  while (self && engine::Time::realtimeSinceStartup() < deadline &&
         !(self->progressBar && self->progressBar->Progress() >= 0.99f))
    co_await engine::NextFrame{};
  if (!self) co_return;
  if (self->progressBar) self->progressBar->SetProgress(1.0f, true);
  if (!self->gameObject().activeSelf()) self->gameObject().SetActive(true);
  if (IGameStateManager* loop = IGameStateManager::Find())
    loop->AddPauseTask(self->PopUpRoutine(), "RankUpPopUp");
}

engine::Routine PlayerRankUI::PopUpRoutine() {
  engine::Ref<PlayerRankUI> self(this);
  isContinueBtnPressed_ = false;
  if (popUpContinueBtn) popUpContinueBtn->SetInteractable(true);
  co_await Appearance();
  while (self && !self->isContinueBtnPressed_) co_await engine::NextFrame{};
  if (!self) co_return;
  const int reward = PopUpReward() * rewardMultiplier_;
  SetText(rewardAmountText, "+" + std::to_string(reward));
  if (UICoinBlast* coins = UICoinBlast::Instance())
    coins->DoBlast(ResourceItemType::Rank, GetCurrentRankResourceID(), coinBlastPosition_, reward,
                   kBlastRadius);
  if (CurrencyVariant())
    if (UIGemBlast* gems = UIGemBlast::Instance())
      gems->DoBlast(ResourceItemType::Rank, GetCurrentRankResourceID(), coinBlastPosition_,
                    (PopUpReward() + 5) * rewardMultiplier_, kBlastRadius);
  if (PlayerRankHandler* host = PlayerRankHandler::Instance())
    host->StartRoutine(FinishSequence(self));
  if (const PlayerRankHandler* h = Handler())
    if (progressBar) progressBar->SetProgress(h->NormalizedPogress(), true);
  rankingUp_ = false;
  co_await engine::Seconds{rankIconMoveDuration * 0.8f};
}

engine::Routine PlayerRankUI::Appearance() {
  SetPopUpTexts();
  if (popUp) popUp->SetActive(false);
  if (popUpContinueBtn) popUpContinueBtn->SetEnabled(false);
  if (rankIcon) {
    if (nextRankText) rankIcon->transform().SetPosition(PositionOf(nextRankText.get()));
    rankIcon->gameObject().SetActive(true);
  }
  if (nextLevelChestImage) nextLevelChestImage->SetActive(false);
  co_await engine::Seconds{rankIconMoveDuration};
  if (rankIcon) rankIcon->gameObject().SetActive(false);
  // Shown in both variants: the badge's own animation is only decoration.
  if (popUp) {
    popUp->transform().SetLocalScale(popUpScaleStartSize);
    popUp->SetActive(true);
  }
  const float steps = std::max(1.0f, popUpScaleDuration * 60.0f);
  for (int i = 1; i <= static_cast<int>(steps); ++i) {
    const float t = static_cast<float>(i) / steps;
    if (popUp) popUp->transform().SetLocalScale(glm::mix(popUpScaleStartSize, glm::vec3(1.0f), t));
    co_await engine::NextFrame{};
  }
  if (popUpContinueBtn) popUpContinueBtn->SetEnabled(true);
  if (unlockedItemData_) {
    co_await engine::Seconds{coinBlastDelay};
    if (showUnlockedItem) showUnlockedItem(unlockedItemData_);
  }
}

engine::Routine PlayerRankUI::FinishSequence(engine::Ref<PlayerRankUI> self) {
  co_await engine::Seconds{self->coinBlastDelay};
  if (!self) co_return;
  if (self->popUp) self->popUp->SetActive(false);
  self->UpdateRankTexts();
  if (self->nextLevelChestImage) self->nextLevelChestImage->SetActive(false);
}

void PlayerRankUI::EnableWormSprite() {
  if (!Rank::Instance()) return;
  unlockedItemData_ = nullptr;
  if (SkinShop* shop = SkinShop::Instance())
    for (const auto& tabRef : shop->tabs)
      if (SkinShopTab* tab = tabRef.get())
        if ((unlockedItemData_ = tab->GetUnlockableItem())) break;
  engine::GameObject* holder = shop_reward && shop_reward->transform().parent()
                                   ? &shop_reward->transform().parent()->gameObject()
                                   : nullptr;
  if (holder) holder->SetActive(unlockedItemData_ != nullptr);
}

void PlayerRankUI::AddRankNameSpace() {
  if (!rankNameText) return;
  engine::Transform* parent = rankNameText->transform().parent();
  auto* box = parent ? engine::ui::RectTransform::Of(parent->gameObject()) : nullptr;
  if (!box) return;
  const PlayerRankHandler* h = Handler();
  const int rank = h ? h->CurrentRank() : 0;
  if (!rankNameMoved_ && rank < kRankNameDropFrom) initialRankNamePos_ = box->anchoredPosition();
  if (rank >= kRankNameDropFrom && !rankNameMoved_) {
    initialRankNamePos_ = box->anchoredPosition();
    box->SetAnchoredPosition(initialRankNamePos_ - glm::vec2(0.0f, kRankNameDrop));
    rankNameMoved_ = true;
  }
  box->SetSizeDelta({rankNameText->preferredWidth(), box->sizeDelta().y});
}

}  // namespace game
