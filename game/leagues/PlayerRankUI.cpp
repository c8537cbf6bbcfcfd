/*
 * Draws the rank bar and plays the rank-up pop-up on top of what PlayerRankHandler computes. Start
 * and each loaded level decide whether the bar is on, and Initialize wires it up once. A rank-up
 * runs as a chain of routines: WaitForBar fills the bar, PopUpRoutine runs as a pause task that
 * shows the pop-up through Appearance, waits for a button and pays, and FinishSequence closes the
 * pop-up and brings the bar back. The button handlers and the routine meet through
 * isContinueBtnPressed_, rewardMultiplier_ and coinBlastPosition_, while rankingUp_ keeps worm
 * releases from moving the bar in between. Routines hold a Ref to the bar and test it after a
 * wait, because the bar can be destroyed meanwhile.
 */
#include "game/leagues/PlayerRankUI.h"

#include <algorithm>
#include <cctype>
#include <glm/common.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/RefSetters.h"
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
// Distance the rank name's box moves down, once, from rank kRankNameDropFrom on, where the number
// has two digits.
constexpr float kRankNameDrop = 15.0f;
constexpr int kRankNameDropFrom = 10;

// The bar is used only when the player is in the control group of all three tests.
bool ControlGroups() {
  return ABTestManager::LeagueTest.IsControlGroup() &&
         ABTestManager::MisclickTest.IsControlGroup() &&
         ABTestManager::PaintIslandTest.IsControlGroup();
}

// The world origin stands in for a missing component, so callers can pass an unset reference.
glm::vec3 PositionOf(const engine::Component* c) {
  return c ? c->transform().position() : glm::vec3(0.0f);
}

// Works byte by byte. The cast to unsigned char is required because toupper is undefined for
// negative values, which bytes of 0x80 and up would be where char is signed.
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
    // A control-group player still at level 10 or below keeps this one listener, so that a later
    // level can switch the bar on through OnLevelLoaded. Outside the control groups nothing is
    // subscribed and the bar stays off.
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

// Runs from OnEnable and OnDisable, so the bar's parts follow this object's own state. A container
// that is this very object is skipped, since switching it here would re-enter the change in
// progress.
void PlayerRankUI::ShowBar(bool on) {
  if (progressBar) progressBar->gameObject().SetActive(on);
  if (rankPBContainer && rankPBContainer.get() != &gameObject()) rankPBContainer->SetActive(on);
}

// Can run again with each loaded level. The part above the isInitialized_ check repeats each time
// and brings back a bar that a challenge level hid; the part below it adds listeners and must run
// once, or each worm and click would be handled twice.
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
  // The 3 matches the multiplier OnCoinRewardedAd sets and the factor in SetPopUpTexts; change
  // them together.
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

// Worms of challenge levels are not counted by the handler, so the bar is hidden for them. The
// next ordinary level shows it again through Initialize.
void PlayerRankUI::OnLevelLoaded(Level* level) {
  if (level && level->IsChallengeLevel()) {
    gameObject().SetActive(false);
    if (rankPBContainer) rankPBContainer->SetActive(false);
    return;
  }
  if (GameManager::PlayerLevel() > PlayerRankHandler::LAST_UNCOUNTED_LEVEL) Initialize();
}

void PlayerRankUI::OnWormReleased(Worm*) {
  // The handler has already moved on to the new rank, whose progress starts at 0. Without this
  // check a release would pull the bar down while it is being held full for the pop-up.
  if (rankingUp_) return;
  if (const PlayerRankHandler* h = Handler())
    if (progressBar)
      progressBar->SetProgress(std::clamp(h->NormalizedPogress(), 0.0f, 1.0f), false);
}

// The bar shows the current rank on one side and the next on the other. In the badge variant the
// name and level texts carry the next rank here, while SetPopUpTexts puts the rank just reached
// into the same two texts; FinishSequence calls this again to restore them.
void PlayerRankUI::UpdateRankTexts() {
  const PlayerRankHandler* h = Handler();
  const int rank = h ? h->CurrentRank() : 0;
  SetText(currentRankText, std::to_string(rank));
  SetText(nextRankText, std::to_string(rank + 1));
  if (BadgeVariant())
    if (const Rank* ladder = Rank::Instance()) {
      SetText(rankNameText, Upper(ladder->GetNextRankData().Name()));
      SetText(rankLevelText, std::to_string(rank + 1));
      // The bar's two badges wear their ranks' tier pictures.
      auto wear = [](engine::ui::Image* img, const RankDataSO& tier) {
        // A tier without a picture leaves both the image and its tint as they were.
        if (!img || tier.Sprite().empty()) return;
        img->SetSprite(engine::ui::SpriteFactory::Default().Get(tier.Sprite()));
        img->SetColor(tier.color);
      };
      wear(currentRankImage.get(), ladder->GetCurrentRankData());
      wear(nextRankImage.get(), ladder->GetNextRankData());
    }
}

int PlayerRankUI::PopUpReward() const {
  const PlayerRankHandler* h = Handler();
  // RewardAtRank ignores its argument, so the fallback without a handler yields the same amount as
  // any rank.
  return h ? h->GetCurrentRankReward() : PlayerRankHandler::RewardAtRank(0);
}

// The amounts written here must follow the sums PopUpRoutine pays. A reward of 10 would read 10
// coins or 30 with the ad, and in the currency variant 15 gems or 45, because the 5 is added
// before the tripling.
void PlayerRankUI::SetPopUpTexts() {
  const PlayerRankHandler* h = Handler();
  const int rank = h ? h->CurrentRank() : 0;
  const int reward = PopUpReward();
  SetText(rankIconText, std::to_string(rank));
  // The pop-up's badge carries the rank just reached, with its tier's name.
  SetText(rankLevelText, std::to_string(rank));
  if (const Rank* ladder = Rank::Instance()) {
    SetText(rankNameText, Upper(ladder->GetCurrentRankData().Name()));
    if (BadgeVariant() && popUpRankBadge) {
      const RankDataSO& tier = ladder->GetCurrentRankData();
      if (!tier.Sprite().empty())
        popUpRankBadge->SetSprite(engine::ui::SpriteFactory::Default().Get(tier.Sprite()));
      popUpRankBadge->SetColor(tier.color);
    }
  }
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

// Only records the choice; PopUpRoutine polls the flag each frame and does the paying. The
// position is taken now, at the press, as the point the blast starts from.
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
  // Done for both kinds of rank-up: the new rank can change where the name sits and which shop
  // item is next to unlock.
  if (BadgeVariant()) {
    AddRankNameSpace();
    EnableWormSprite();
  }
}

engine::Routine PlayerRankUI::WaitForBar(engine::Ref<PlayerRankUI> self) {
  // Set before the first wait and cleared near the end of PopUpRoutine, so releases in between
  // leave the bar alone.
  self->rankingUp_ = true;
  if (self->progressBar) self->progressBar->SetProgress(1.0f, false);
  // Measured in real time, so a changed time scale cannot stretch it. The deadline also ends the
  // wait when the bar never reports 0.99, as happens when there is no progress bar at all.
  const double deadline = engine::Time::realtimeSinceStartup() + BAR_FILL_TIMEOUT;
  while (self && engine::Time::realtimeSinceStartup() < deadline &&
         !(self->progressBar && self->progressBar->Progress() >= 0.99f))
    co_await engine::NextFrame{};
  if (!self) co_return;
  if (self->progressBar) self->progressBar->SetProgress(1.0f, true);
  // The bar may have been switched off during the wait, for example by a challenge level, and this
  // object has to be active for the pop-up it is about to play.
  if (!self->gameObject().activeSelf()) self->gameObject().SetActive(true);
  if (IGameStateManager* loop = IGameStateManager::Find())
    loop->AddPauseTask(self->PopUpRoutine(), "RankUpPopUp");
}

engine::Routine PlayerRankUI::PopUpRoutine() {
  engine::Ref<PlayerRankUI> self(this);
  // Cleared before Appearance, not after it: Appearance enables the button and may then wait for
  // an unlocked item, and a press during that wait has to survive until the loop below sees it.
  isContinueBtnPressed_ = false;
  if (popUpContinueBtn) popUpContinueBtn->SetInteractable(true);
  co_await Appearance();
  while (self && !self->isContinueBtnPressed_) co_await engine::NextFrame{};
  if (!self) co_return;
  // Read after the press, because the button handler chooses the multiplier.
  const int reward = PopUpReward() * rewardMultiplier_;
  SetText(rewardAmountText, "+" + std::to_string(reward));
  if (UICoinBlast* coins = UICoinBlast::Instance())
    coins->DoBlast(ResourceItemType::Rank, GetCurrentRankResourceID(), coinBlastPosition_, reward,
                   kBlastRadius);
  if (CurrencyVariant())
    if (UIGemBlast* gems = UIGemBlast::Instance())
      gems->DoBlast(ResourceItemType::Rank, GetCurrentRankResourceID(), coinBlastPosition_,
                    (PopUpReward() + 5) * rewardMultiplier_, kBlastRadius);
  // Hosted by the handler: it plays on after the pause task ends.
  if (PlayerRankHandler* host = PlayerRankHandler::Instance())
    host->StartRoutine(FinishSequence(self));
  // The bar is set to the new rank's real progress before rankingUp_ is cleared, so the next
  // release continues from the right place.
  if (const PlayerRankHandler* h = Handler())
    if (progressBar) progressBar->SetProgress(h->NormalizedPogress(), true);
  rankingUp_ = false;
  // Holds the pause task open for most of the icon's move time; a duration of 0.5 gives 0.4
  // seconds. No member is touched after this wait, so self needs no further test.
  co_await engine::Seconds{rankIconMoveDuration * 0.8f};
}

namespace {

engine::ui::Image* IconImage(const engine::Ref<engine::ui::RectTransform>& icon) {
  return icon ? icon->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

// Gives zero size for a null component or one whose object has no RectTransform.
glm::vec2 SizeOf(const engine::Component* c) {
  const auto* rect = c ? engine::ui::RectTransform::Of(c->gameObject()) : nullptr;
  return rect ? rect->sizeDelta() : glm::vec2(0.0f);
}

// The lambdas keep a raw pointer, so the tween is tied to the rect's own object and must not
// outlive it. The rect must not be null.
engine::Tween SizeTo(engine::ui::RectTransform* rect, glm::vec2 to, float duration) {
  return engine::Tweens::To([rect] { return rect->sizeDelta(); },
                            [rect](const glm::vec2& v) { rect->SetSizeDelta(v); }, to, duration,
                            &rect->gameObject());
}

engine::Tween FadeTo(engine::ui::Image* img, float alpha, float duration) {
  return engine::Tweens::To([img] { return img->color().a; },
                            [img](float a) {
                              // The colour is read afresh at each step and only its alpha
                              // replaced, so a tint set while the fade runs is kept.
                              glm::vec4 c = img->color();
                              c.a = a;
                              img->SetColor(c);
                            },
                            alpha, duration, &img->gameObject());
}

void SetAlpha(engine::ui::Image* img, float alpha) {
  if (!img) return;
  glm::vec4 c = img->color();
  c.a = alpha;
  img->SetColor(c);
}

// Waits for a sequence to play out (or to be killed with its owner).
engine::Routine Played(engine::Sequence seq) {
  while (seq.IsActive() && !seq.IsComplete()) co_await engine::NextFrame{};
}

}  // namespace

// Builds the whole timeline first, then waits for it to play out. The continue button stays
// disabled until then, so the pop-up cannot be answered while it is still moving.
engine::Routine PlayerRankUI::Appearance() {
  engine::Ref<PlayerRankUI> self(this);
  SetPopUpTexts();
  if (popUp) popUp->SetActive(false);
  if (popUpContinueBtn) popUpContinueBtn->SetEnabled(false);
  const PlayerRankHandler* h = Handler();
  const int rank = h ? h->CurrentRank() : 0;
  engine::ui::Image* iconImage = IconImage(rankIcon);
  // The icon starts on the bar's next rank, the size of its number.
  if (rankIcon) {
    if (nextRankText) {
      rankIcon->transform().SetPosition(PositionOf(nextRankText.get()));
      rankIcon->SetSizeDelta(SizeOf(nextRankText.get()));
    }
    // An earlier badge animation left the icon at alpha 0, so scale and alpha are reset before it
    // is shown again.
    rankIcon->transform().SetLocalScale(glm::vec3(1.0f));
    SetAlpha(iconImage, 1.0f);
    // The tier's picture and stars ride on the icon in the badge variant only.
    if (rankIcon1) rankIcon1->gameObject().SetActive(BadgeVariant());
    if (rankStar) rankStar->gameObject().SetActive(BadgeVariant());
    SetText(rankIconText, std::to_string(rank));
    rankIcon->gameObject().SetActive(true);
  }

  engine::Sequence seq = engine::Tweens::NewSequence(&gameObject());
  if (rankIcon) {
    seq.Append(engine::Tweens::PunchScale(rankIcon->transform(), glm::vec3(rankIconPunchScale),
                                          rankIconPunchDuration, 1, 0.0f));
    if (popUpRankIconPos) {
      seq.Append(engine::Tweens::Move(rankIcon->transform(), PositionOf(popUpRankIconPos.get()),
                                      rankIconMoveDuration));
      // Joined to the move, so the icon reaches its place and the size of its slot together.
      seq.Join(SizeTo(rankIcon.get(), popUpRankIconPos->sizeDelta(), rankIconMoveDuration));
    }
  }
  if (nextLevelChestImage) nextLevelChestImage->SetActive(false);
  // Must be set before the pop-up is shown, or it would appear at full size for a moment and then
  // grow.
  if (popUp) popUp->transform().SetLocalScale(popUpScaleStartSize);
  auto showPopUp = [self] {
    if (self && self->popUp) self->popUp->SetActive(true);
  };
  // Captures by reference and dereferences popUp at once, so it is called only before the first
  // wait and behind a popUp check.
  auto growPopUp = [&] {
    return engine::Tweens::Scale(popUp->transform(), 1.0f, popUpScaleDuration)
        .SetEase(engine::Ease::OutBack);
  };
  if (BadgeVariant())
    if (const Rank* ladder = Rank::Instance()) {
      const engine::ui::SpriteFactory& sprites = engine::ui::SpriteFactory::Default();
      if (rankIcon1) {
        rankIcon1->SetSprite(sprites.Get(ladder->GetCurrentRankSprite()));
        rankIcon1->SetColor(ladder->GetCurrentRankData().color);
      }
      if (rankStar) rankStar->SetSprite(sprites.Get(ladder->GetCurrentRankStar()));
    }
  bool handOver = false;
  if (!BadgeVariant()) {
    seq.AppendCallback([self, rank] {
      if (!self) return;
      // Changed in a callback after the icon has flown off, since the icon starts on top of this
      // number.
      SetText(self->nextRankText, std::to_string(rank + 1));
      if (self->popUp) self->popUp->SetActive(true);
    });
    if (popUp) seq.Append(growPopUp());
  } else if (isAbtest) {
    // The badge animation: the icon fades out over the pop-up's badge as the pop-up grows, and the
    // badge takes over with its own clip.
    const float base = rankIconMoveDuration;
    // Inserted times count from the start of the sequence, not from its end. With a move duration
    // of 0.5 the fade runs from 0.8 to 1.0 and the pop-up starts growing at 0.95, so the two
    // overlap by 0.05 seconds.
    seq.InsertCallback(base + 0.45f, showPopUp);
    if (iconImage) seq.Insert(base + 0.3f, FadeTo(iconImage, 0.0f, 0.2f));
    if (popUp) seq.Insert(base + 0.45f, growPopUp());
    handOver = true;
  } else {
    // Without the badge animation the pop-up still shows, or play would wait
    // for a button nobody can see.
    seq.AppendCallback(showPopUp);
    if (popUp) seq.Append(growPopUp());
  }
  // What follows the timeline runs here, once it has played out: a callback
  // at the very end of a sequence is not fired when it completes.
  co_await Played(seq);
  if (!self) co_return;
  if (handOver) {
    // Icon off and badge clip on belong together: the icon has faded out over the badge, which now
    // takes its place.
    if (rankIcon) rankIcon->gameObject().SetActive(false);
    if (rankAnimation) rankAnimation->SetTrigger(ACTIVATE_TRIGGER);
  }
  if (popUpContinueBtn) popUpContinueBtn->SetEnabled(true);
  // The item is copied to a local because the member must not be read after the wait until self is
  // tested again.
  if (ShopItemData* item = unlockedItemData_) {
    co_await engine::Seconds{coinBlastDelay};
    if (self && showUnlockedItem) showUnlockedItem(item);
  }
}

// The caller has just tested self, so it is used directly up to the wait. The reward has already
// been handed to the blasts by then; this part is only the closing animation.
engine::Routine PlayerRankUI::FinishSequence(engine::Ref<PlayerRankUI> self) {
  // Pop-up out, then the icon flies back onto the bar's current rank.
  engine::Sequence seq = engine::Tweens::NewSequence(&self->gameObject());
  // Leaves the coins time to fly before the pop-up shrinks.
  seq.AppendInterval(self->coinBlastDelay);
  if (self->popUp)
    seq.Append(engine::Tweens::Scale(self->popUp->transform(), self->popUpScaleStartSize,
                                     self->popUpScaleDuration)
                   .SetEase(engine::Ease::InBack));
  seq.AppendCallback([self] {
    if (self && self->popUp) self->popUp->SetActive(false);
  });
  if (self->rankIcon && self->currentRankText) {
    // The target position and size are read while the sequence is built, so the icon heads for
    // where the rank text is now.
    seq.Append(engine::Tweens::Move(self->rankIcon->transform(),
                                    PositionOf(self->currentRankText.get()),
                                    self->rankIconMoveDuration));
    seq.Join(SizeTo(self->rankIcon.get(), SizeOf(self->currentRankText.get()),
                    self->rankIconMoveDuration));
  }
  co_await Played(seq);
  if (!self) co_return;
  if (self->rankIcon) self->rankIcon->gameObject().SetActive(false);
  // Run after the icon is hidden, so the new number replaces the icon in the same step.
  self->UpdateRankTexts();
  if (self->nextLevelChestImage) self->nextLevelChestImage->SetActive(false);
}

void PlayerRankUI::EnableWormSprite() {
  if (!Rank::Instance()) return;
  // Cleared first, so that without a shop or an unlockable item the reward's holder is hidden and
  // Appearance skips its last step. Otherwise the first tab that offers an item wins.
  unlockedItemData_ = nullptr;
  if (SkinShop* shop = SkinShop::Instance())
    for (const auto& tabRef : shop->tabs)
      if (SkinShopTab* tab = tabRef.get())
        if ((unlockedItemData_ = tab->GetUnlockableItem())) break;
  // The parent is switched rather than the image, so whatever else sits beside the picture goes
  // with it.
  engine::GameObject* holder = shop_reward && shop_reward->transform().parent()
                                   ? &shop_reward->transform().parent()->gameObject()
                                   : nullptr;
  if (holder) holder->SetActive(unlockedItemData_ != nullptr);
  if (unlockedItemData_ && shop_reward) {
    shop_reward->SetSprite(engine::ui::SpriteFactory::Default().Get(unlockedItemData_->Icon()));
    shop_reward->SetColor(unlockedItemData_->IconColor());
  }
}

// Runs again with levels and rank-ups, so the drop is guarded by rankNameMoved_: a box at y 40
// goes to 25 and stays there. Without the flag it would sink by another 15 on each call. The width
// is fitted to the text on every call.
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
  box->SetSizeDelta({GetStringSize(rankNameText->text()).x, box->sizeDelta().y});
}

// Adds up the glyph advances for the width and takes ascent minus descent as the height of a
// single line. Glyphs the font lacks add nothing, so a text without known glyphs measures zero.
glm::vec2 PlayerRankUI::GetStringSize(const std::string& text) const {
  engine::ui::Font* font = rankNameText ? rankNameText->font() : nullptr;
  if (!font || !font->ok()) {
    engine::log::Warn("Font Asset not assigned!");
    return {0.0f, 0.0f};
  }
  const float size = rankNameText->fontSize();
  glm::vec2 out(0.0f);
  for (size_t i = 0; i < text.size();) {
    // One UTF-8 sequence; a broken one is taken byte by byte.
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the sequence; a stray continuation byte falls through to
    // 1.
    const size_t n = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 1;
    // The mask strips the length bits from the lead byte. For the bytes C3 A9, n is 2 and the mask
    // 0x1F, leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    // A sequence cut off by the end of the text fails here, which keeps the loop from reading past
    // it.
    bool ok = i + n <= text.size();
    for (size_t k = 1; ok && k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    // A broken sequence is measured as its first byte and advances by one, so the bytes after it
    // get their own chance to start a character.
    if (!ok) cp = b;
    i += ok ? n : 1;
    if (!font->HasGlyph(cp)) continue;
    out.x += font->Advance(cp, size);
    out.y = std::max(out.y, font->Ascent(size) - font->Descent(size));
  }
  return out;
}

}  // namespace game
