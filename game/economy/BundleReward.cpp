/*
 * Builds the bundle screen, fills it from a list of rewards and pays them out with animations.
 * ShowBundle sorts the rewards into a coin total, a list of lives and a list for the row, and
 * opens the screen. The Continue button then starts HandOver, a routine that works through lives,
 * coins and row in that order, with waits between. Fly moves one view along a curve and grants its
 * reward on landing. The flag handingOver_ keeps a second press from starting another payout.
 */
#include "game/economy/BundleReward.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/RewardData.h"
#include "game/economy/Shop.h"
#include "game/economy/WinStreakChestRewardItem.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

BundleReward* BundleReward::Build(engine::ui::RectTransform* parent) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  engine::GameObject* holder = UIFactory::CreateUIObject("BundleReward", parent);
  UIStyle::Stretch(RectTransform::Of(*holder));
  // The component sits on the holder while the child below is what gets hidden, so closing the
  // screen leaves the component's own object active.
  auto* bundle = holder->AddComponent<BundleReward>();
  engine::GameObject* main = UIFactory::CreateUIObject("BundleRewardMain", &holder->transform());
  RectTransform* mainRt = RectTransform::Of(*main);
  UIStyle::Stretch(mainRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", mainRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());

  engine::GameObject* coinGroup = UIFactory::CreateUIObject("BundleCoin", mainRt);
  UIStyle::Icon("CoinImage", RectTransform::Of(*coinGroup), 220.0f, "Coin", UIStyle::kCoin);
  engine::ui::Text* coinText = UIStyle::BoldText("CoinText", RectTransform::Of(*coinGroup),
                                                 {400.0f, 100.0f}, "", 72, UIStyle::kWhite);
  coinText->rectTransform()->SetAnchoredPosition({0.0f, -160.0f});

  engine::GameObject* row = UIFactory::CreateUIObject("BundleRow", mainRt);
  engine::GameObject* life = UIFactory::CreateUIObject("BundleLife", RectTransform::Of(*row));
  RectTransform::Of(*life)->SetAnchoredPosition({220.0f, 0.0f});
  UIStyle::Icon("Heart", RectTransform::Of(*life), 160.0f, "Heart", UIStyle::kHeart);
  engine::ui::Text* lifeText = UIStyle::BoldText("LifeText", RectTransform::Of(*life),
                                                 {200.0f, 80.0f}, "", 52, UIStyle::kWhite);
  lifeText->rectTransform()->SetAnchoredPosition({0.0f, -120.0f});
  engine::GameObject* view = UIFactory::CreateUIObject("BundleItem", RectTransform::Of(*row));
  auto* item = view->AddComponent<WinStreakChestRewardItem>();
  item->rewardIcon =
      UIStyle::Icon("Icon", RectTransform::Of(*view), 140.0f, "Coin", UIStyle::kWhite);
  item->rewardCount = UIStyle::BoldText("Count", RectTransform::Of(*view), {200.0f, 80.0f}, "", 52,
                                        UIStyle::kWhite);
  item->rewardCount->rectTransform()->SetAnchoredPosition({0.0f, -110.0f});
  // Hidden until ShowBundle needs a view for the first row reward.
  view->SetActive(false);

  engine::ui::Button* next =
      UIStyle::Button("BundleContinueButton", mainRt, {420.0f, 130.0f}, "Continue", UIStyle::kGo);
  next->rectTransform()->SetAnchoredPosition({0.0f, -520.0f});
  // The listener holds a Ref and tests it at the click, so a click after the bundle is gone does
  // nothing.
  engine::Ref<BundleReward> ref(bundle);
  next->onClick.AddListener(
      [ref] {
        if (ref) ref->OnContinueButton();
      },
      bundle);

  bundle->mainContainer = main;
  bundle->coin = coinGroup;
  bundle->coinText = coinText;
  bundle->extraLife = life;
  bundle->lifeText = lifeText;
  bundle->rewardContainer = row;
  bundle->continueButton = next;
  bundle->rewardItems.emplace_back(item);
  main->SetActive(false);
  return bundle;
}

// Passes the screen's references through the clone's map. A Ref field added to the class needs its
// own line here.
void BundleReward::OnCloned(const engine::CloneMap& map) {
  map.Remap(mainContainer);
  map.Remap(lifeTarget);
  map.Remap(coin);
  map.Remap(coinText);
  map.Remap(extraLife);
  map.Remap(lifeText);
  map.Remap(rewardContainer);
  map.Remap(continueButton);
  for (auto& v : rewardItems) map.Remap(v);
}

std::string BundleReward::LifeText(int minutes) {
  // Whole hours alone are shown from 60 minutes on: 59 gives "59m", 60 gives "1h" and 120 gives
  // "2h".
  return minutes < 60 ? fmt::format("{}m", minutes) : fmt::format("{}h", minutes / 60);
}

WinStreakChestRewardItem* BundleReward::View(size_t i) {
  // Without a row container the views go under the bundle's own object.
  engine::GameObject* parent = rewardContainer.get() ? rewardContainer.get() : &gameObject();
  return RewardViewAt(rewardItems, i, *parent, "BundleItem");
}

bool BundleReward::IsShown() const {
  const engine::GameObject* main = mainContainer.get();
  // Reads the container's own flag, so an inactive parent does not count as closed.
  return main && main->activeSelf();
}

// Clears what the last bundle left before sorting the new one, so totals and views do not add up
// across calls. Null rewards are dropped here, which lets HandOver use the stored ones without a
// test.
void BundleReward::ShowBundle(ResourceItemType itemType, const std::string& id, Rewards rewards) {
  currentResourceItemType_ = itemType;
  productID_ = id;
  coinTotal_ = 0;
  rewardDatas_.clear();
  specialRewardDatas_.clear();
  handingOver_ = false;
  for (auto& v : rewardItems)
    if (v) v->gameObject().SetActive(false);
  int lifeMinutes = 0;
  for (auto& r : rewards) {
    if (!r) continue;
    switch (r->Kind()) {
      case RewardKind::Coins:
        // Coin rewards are summed and not kept, since HandOver pays the total in one blast.
        coinTotal_ += r->Count();
        break;
      case RewardKind::UnlimitedLife:
        specialRewardDatas_.push_back(r);
        lifeMinutes += r->Count();
        break;
      default: {
        // The count so far is the index of the view, so view i belongs to rewardDatas_[i].
        // HandOver relies on this pairing.
        WinStreakChestRewardItem* view = View(rewardDatas_.size());
        const float w = 220.0f;
        view->gameObject().SetActive(true);
        // The row grows to the left from the middle: the first views lie at x -110, -330 and -550.
        // The lives that Build places at 220 keep the right side.
        engine::ui::RectTransform::Of(view->gameObject())
            ->SetAnchoredPosition({-w * 0.5f - w * static_cast<float>(rewardDatas_.size()), 10.0f});
        view->SetReward(r);
        rewardDatas_.push_back(r);
      }
    }
  }
  if (coin) coin->SetActive(HasCoin());
  if (coinText) coinText->SetText(std::to_string(coinTotal_));
  if (extraLife) extraLife->SetActive(!specialRewardDatas_.empty());
  if (lifeText) lifeText->SetText(LifeText(lifeMinutes));
  const bool rowShown = !rewardDatas_.empty() || !specialRewardDatas_.empty();
  if (rewardContainer) rewardContainer->SetActive(rowShown);
  // The coins move up to make room for the row, or take the middle when they are alone.
  if (coin)
    engine::ui::RectTransform::Of(*coin)->SetAnchoredPosition({0.0f, rowShown ? 350.0f : 0.0f});
  // Needed for a second bundle, because OnContinueButton switched the button off.
  if (continueButton) continueButton->SetInteractable(true);
  if (mainContainer) mainContainer->SetActive(true);
}

void BundleReward::OnContinueButton() {
  if (handingOver_ || !IsShown()) return;
  // Set before the routine starts, so a further press finds it and returns.
  handingOver_ = true;
  if (continueButton) continueButton->SetInteractable(false);
  StartRoutine(HandOver());
}

// Follows a quadratic curve by mixing twice: a runs from start to control, b from control to end,
// and the view lies between them. With x values 0, 150 and 100, t = 0.5 gives a = 75, b = 125 and
// a place of 100. The arguments are taken by value because the routine outlives the call that
// starts it.
engine::Routine BundleReward::Fly(engine::Ref<engine::GameObject> view,
                                  std::shared_ptr<RewardData> reward, glm::vec3 start,
                                  glm::vec3 control, glm::vec3 end) {
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / moveDuration) {
    // The view is looked up again each frame, as it may go during the flight; the reward is still
    // granted at the end.
    if (engine::GameObject* v = view.get()) {
      const glm::vec3 a = start + (control - start) * t;
      const glm::vec3 b = control + (end - control) * t;
      UIWorldPosition::Place(v->transform(), a + (b - a) * t);
    }
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* v = view.get()) v->SetActive(false);
  if (reward) reward->GrantReward(currentResourceItemType_, productID_);
}

void BundleReward::SetLifeTarget(engine::GameObject* target) {
  lifeTarget = target;
  // With a null target the last known place stays in lifePos.
  if (target) lifePos = UIWorldPosition::Of(target->transform());
}

// The first life flight is awaited, so the coins start after it has landed; the row flights are
// started without waiting and overlap.
engine::Routine BundleReward::HandOver() {
  if (engine::GameObject* target = lifeTarget.get())
    lifePos = UIWorldPosition::Of(target->transform());
  if (!specialRewardDatas_.empty() && extraLife) {
    const glm::vec3 from = UIWorldPosition::Of(extraLife->transform());
    // The control point is the midpoint moved 300 to the right, which bends the path.
    const glm::vec3 mid = (from + lifePos) * 0.5f + glm::vec3(300.0f, 0.0f, 0.0f);
    // The first reward flies; every one of them is granted when it lands.
    Rewards lives = specialRewardDatas_;
    // Flies from the copy, so the loop below keeps its list even if ShowBundle refills the member
    // during the wait.
    co_await Fly(extraLife, lives.front(), from, mid, lifePos);
    for (size_t i = 1; i < lives.size(); ++i)
      lives[i]->GrantReward(currentResourceItemType_, productID_);
    co_await engine::Seconds{rewardDelay};
  }
  if (HasCoin()) {
    if (UICoinBlast* blast = UICoinBlast::Instance()) {
      // The blast starts at the coin group, or at the origin if that is gone.
      const glm::vec3 from = coin ? UIWorldPosition::Of(coin->transform()) : glm::vec3(0.0f);
      blast->DoBlast(currentResourceItemType_, productID_, from, coinTotal_,
                     UICoinBlast::BLAST_RADIUS);
    } else {
      engine::log::Error("BundleReward: no coin blast in the scenes; {} coins not paid",
                         coinTotal_);
    }
    co_await engine::Seconds{rewardDelay};
  }
  const glm::vec3 end =
      continueButton ? UIWorldPosition::Of(continueButton->transform()) : glm::vec3(0.0f);
  for (size_t i = 0; i < rewardDatas_.size(); ++i) {
    WinStreakChestRewardItem* view = rewardItems[i].get();
    if (!view) continue;
    const glm::vec3 from = UIWorldPosition::Of(view->transform());
    // Bent the other way, 150 to the left.
    const glm::vec3 mid = (from + end) * 0.5f - glm::vec3(150.0f, 0.0f, 0.0f);
    // Not awaited: with the default values a new flight starts every 0.2 seconds while each lasts
    // about 1 second, so several are in the air together.
    StartRoutine(
        Fly(engine::Ref<engine::GameObject>(&view->gameObject()), rewardDatas_[i], from, mid, end));
    co_await engine::Seconds{waitPowerupDelay};
  }
  // The last flight began one waitPowerupDelay earlier. Waiting a whole moveDuration more lets it
  // land and grant before the screen closes.
  if (!rewardDatas_.empty()) co_await engine::Seconds{moveDuration};
  co_await engine::Seconds{rewardDelay};
  if (mainContainer) mainContainer->SetActive(false);
  // Cleared after the screen is hidden; from then on the IsShown test turns presses away.
  handingOver_ = false;
  // The shop's cards show their bonus rewards afresh.
  if (Shop* shop = Shop::Instance()) shop->RefreshAllBonusUI();
}

}  // namespace game
