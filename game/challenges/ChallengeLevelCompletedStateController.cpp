/*
 * Shows the result of a won challenge and pays its reward. Enter picks up the current challenge
 * and fills the screen; the next button pays once, the ad button twice after a watched ad. What is
 * shown and what is paid both come from ShownReward, so the two agree. Both buttons share
 * interactable_, which closes on the first press so that one win is not paid twice. The way out
 * leads to the home screen with the challenge menu open.
 */
#include "game/challenges/ChallengeLevelCompletedStateController.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ChallengeRun.h"
#include "game/challenges/TimeRushClock.h"
#include "game/core/IGameStateManager.h"
#include "game/core/RefSetters.h"
#include "game/core/ResourceItemType.h"
#include "game/economy/RewardData.h"
#include "game/services/TideRVResult.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIWorldPosition.h"

namespace game {
namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values. It
  // works byte by byte, so it suits plain ASCII names.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

constexpr float kBlastRadius = 250.0f;
// Treasure Hunt's chest flies to the reward before the screen leaves.
constexpr float kTreasureLeaveDelay = 1.0f;

}  // namespace

// The coin reward steps in only when all four conditions hold: a Time Rush, a complete painting
// collection, a paintball reward and a coin reward to replace it. Otherwise the challenge's own
// reward is returned, which may be null.
std::shared_ptr<const RewardData> ChallengeLevelCompletedStateController::ShownReward(
    const ChallengeAsset& challenge, bool painted) {
  const auto* rush = dynamic_cast<const TimeRushData*>(&challenge);
  if (rush && painted && challenge.reward && challenge.reward->Kind() == RewardKind::Paintball &&
      rush->coinReward)
    return rush->coinReward;
  return challenge.reward;
}

// Works out what is owed without paying it. A repeat win or a missing reward returns the untouched
// Payment, which GiveReward treats as nothing to pay. A first win worth 100 coins gives 100 with
// multiplier 1 and 200 with multiplier 2.
ChallengeLevelCompletedStateController::Payment ChallengeLevelCompletedStateController::PaymentFor(
    const ChallengeAsset& challenge, int multiplier, bool painted) {
  Payment pay;
  // The win counter already counts this win: above 1 it is a repeat win.
  if (challenge.CompletedCount() >= 2) return pay;
  const std::shared_ptr<const RewardData> reward = ShownReward(challenge, painted);
  if (!reward) return pay;
  pay.count = reward->count * multiplier;
  switch (reward->Kind()) {
    case RewardKind::Coins:
      pay.kind = Payment::Kind::Coins;
      break;
    case RewardKind::Gems:
      pay.kind = Payment::Kind::Gems;
      break;
    case RewardKind::Paintball:
      pay.kind = Payment::Kind::Paintballs;
      break;
    case RewardKind::LuckySpin:
      pay.kind = Payment::Kind::LuckySpins;
      break;
    default:
      pay.kind = Payment::Kind::Other;
      break;
  }
  return pay;
}

// The result is a position in challengeTexts and challengeSprites, so the scene must fill both
// lists in this order: Color Box, Time Rush, Treasure Hunt, Playmate. Null falls back to 0.
int ChallengeLevelCompletedStateController::GetChallengeIndex(const ChallengeAsset* challenge) {
  if (!challenge) return 0;
  switch (challenge->Kind()) {
    case ChallengeLevelType::ColorBox:
      return 0;
    case ChallengeLevelType::Time:
      return 1;
    case ChallengeLevelType::KingWorm:
      return 2;
    case ChallengeLevelType::Friend:
      return 3;
  }
  return 0;
}

void ChallengeLevelCompletedStateController::InitializeSpecific() {
  gameObject().SetActive(false);
}

// Uses the same limit as PaymentFor; change them together, or the screen would offer a reward that
// is not paid.
bool ChallengeLevelCompletedStateController::IsFirstWin() const {
  return challenge_ && challenge_->CompletedCount() < 2;
}

void ChallengeLevelCompletedStateController::Enter() {
  gameObject().SetActive(true);
  SetActive(panel, true);
  // Set before the challenge check, so that without a challenge the next button still works and
  // leads home.
  interactable_ = true;
  challenge_ = CurrentChallenge();
  if (!challenge_) {
    engine::log::Error("CHALLENGE::: The completed screen opened without a challenge level");
    return;
  }
  UpdateReward();
}

// Needs challenge_ to be set. A first win shows the reward and its two buttons; a repeat win shows
// the no-reward button and the text of the challenge's kind instead.
void ChallengeLevelCompletedStateController::UpdateReward() {
  ChallengeAsset& c = *challenge_;
  SetText(challengeLevelName_text, Upper(c.Name()));
  SetText(challengeLevelNumber_text, std::to_string(ChallengeAsset::ActiveCardNumber()));
  currentChallengeIdx_ = GetChallengeIndex(&c);
  const bool first = IsFirstWin();
  SetActive(adButton, first);
  SetActive(nextButton, first);
  SetActive(rewardParent, first);
  SetActive(noRewardButton, !first);
  for (size_t i = 0; i < challengeTexts.size(); ++i)
    SetActive(challengeTexts[i], !first && static_cast<int>(i) == currentChallengeIdx_);
  for (size_t i = 0; i < challengeSprites.size(); ++i)
    SetActive(challengeSprites[i], static_cast<int>(i) == currentChallengeIdx_);
  // The casts drop the fraction before formatting, so 90.5 seconds is shown as 90.
  if (const auto* rush = dynamic_cast<const TimeRushData*>(&c))
    SetText(noRewardTime_text,
            TimeRushClock::Format(static_cast<float>(static_cast<int>(rush->Time()))));
  const std::shared_ptr<const RewardData> r = ShownReward(c, Painted());
  if (!r) return;
  SetText(rewardCount_text, std::to_string(r->count));
  SetText(reward_text, r->Title());
  SetText(nextButton_reward_text, std::to_string(r->count));
  // The factor must match the multiplier RewardAd passes to GiveReward: a reward of 100 reads 100
  // on the next button and 200 here.
  SetText(adButton_reward_text, std::to_string(2 * r->count));
}

void ChallengeLevelCompletedStateController::Exit() {
  SetActive(panel, false);
  gameObject().SetActive(false);
}

void ChallengeLevelCompletedStateController::OnNextButton() {
  if (!interactable_) return;
  interactable_ = false;
  if (!challenge_) {
    ToHomeWithMenu();
    return;
  }
  GiveReward(1, nextButton ? &nextButton->transform() : &transform());
}

void ChallengeLevelCompletedStateController::OnAdButton() {
  if (!interactable_ || !challenge_) return;
  const std::shared_ptr<const RewardData> r = ShownReward(*challenge_, Painted());
  // Closed while the ad runs, so neither button can pay in the meantime; RewardAd opens it again
  // if the ad brings nothing.
  interactable_ = false;
  // The result may arrive after this screen is destroyed, so the callback holds a Ref and tests it
  // instead of capturing this.
  engine::Ref<ChallengeLevelCompletedStateController> self(this);
  TideWrapper::ShowRewardedVideo(
      std::string(CHALLENGE_COMPLETE_RV_PLACEMENT) + (r ? r->Title() : std::string()),
      [self](TideRVResult result) {
        if (self) self->RewardAd(result);
      });
}

void ChallengeLevelCompletedStateController::RewardAd(TideRVResult result) {
  if (result == TideRVResult::Success && challenge_) {
    interactable_ = false;
    GiveReward(2, adButton ? &adButton->transform() : &transform());
    return;
  }
  if (result == TideRVResult::NoInternet)
    if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
  // The screen stays, its buttons usable again.
  interactable_ = true;
}

// Pays by the kind of reward, then leaves the screen. Needs challenge_ to be set; both callers
// check it. Any payment other than Nothing implies that r is not null, so the branches below use
// it without a test.
void ChallengeLevelCompletedStateController::GiveReward(int multiplier,
                                                        const engine::Transform* from) {
  const glm::vec3 at = from ? UIWorldPosition::Of(*from) : glm::vec3(0.0f);
  const std::shared_ptr<const RewardData> r = ShownReward(*challenge_, Painted());
  const Payment pay = PaymentFor(*challenge_, multiplier, Painted());
  const std::string title = r ? r->Title() : std::string();
  switch (pay.kind) {
    case Payment::Kind::Nothing:
      break;
    case Payment::Kind::Coins:
      if (UICoinBlast* blast = UICoinBlast::Instance())
        blast->DoBlast(ResourceItemType::Challenge, title, at, pay.count, kBlastRadius);
      break;
    case Payment::Kind::Gems:
      if (UIGemBlast* blast = UIGemBlast::Instance())
        blast->DoBlast(ResourceItemType::Challenge, title, at, pay.count, kBlastRadius);
      break;
    case Payment::Kind::Paintballs:
      // The paints jar is not in this build: the balls are logged, not lost silently.
      engine::log::Error("CHALLENGE::: No paints jar to take {} paint balls", pay.count);
      break;
    case Payment::Kind::LuckySpins:
    case Payment::Kind::Other: {
      ChallengeRun& run = ChallengeRun::Get();
      // Spins fill the wheel; any other reward grants itself and adds no
      // progress (never the count of an earlier spin reward).
      const int spins = pay.kind == Payment::Kind::LuckySpins ? pay.count : 0;
      if (pay.kind == Payment::Kind::Other)
        r->Use(multiplier)->GrantReward(ResourceItemType::LuckyWheel, title);
      if (run.wheelChallengeReward) {
        // With a wheel attached, it takes over from here: three spins at multiplier 2 arrive as 6,
        // any other reward as 0. The return skips the way home below.
        run.wheelChallengeReward(at, spins);
        return;
      }
      // Without a wheel, the spins are granted directly so that they are not lost. Other rewards
      // were already granted above and have 0 spins, so they are not granted twice.
      if (spins > 0) r->Use(multiplier)->GrantReward(ResourceItemType::LuckyWheel, title);
      break;
    }
  }
  // Only a paid Treasure Hunt win waits; a repeat win has nothing to fly and goes home at once.
  // The Ref guards against the screen being destroyed during the delay.
  if (pay.kind != Payment::Kind::Nothing && challenge_->IsTreasureHunt()) {
    engine::Ref<ChallengeLevelCompletedStateController> self(this);
    engine::Tweens::NewSequence(this)
        .AppendInterval(kTreasureLeaveDelay)
        .AppendCallback([self] {
          if (self) self->ToHomeWithMenu();
        })
        .SetUpdate(true);
    return;
  }
  ToHomeWithMenu();
}

// Opening the menu after the state change also runs its reset check and redraws the cards, so the
// challenge just won appears in its new state.
void ChallengeLevelCompletedStateController::ToHomeWithMenu() {
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::HomeScreen);
  if (ChallengeLevel* menu = ChallengeLevel::Instance()) menu->Open();
}

}  // namespace game
