/*
 * Plays the chest overlay and hands out the rewards in it. The two public calls prepare a list and
 * pass it to Enqueue, which starts RunQueue unless it is already running; RunQueue then plays one
 * ChestSequence at a time and calls the action that came with it. The sequence starts a Rise for
 * each reward, and Rise does the granting, so payment follows the animation. Since routines pause
 * between frames, they fetch their objects again through Refs after a wait instead of keeping raw
 * pointers.
 */
#include "game/economy/RewardScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/RewardData.h"
#include "game/economy/WinStreakChestRewardItem.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {
namespace {

// Adds the group on first use, so callers can fade a view that was built without one.
engine::ui::CanvasGroup* Group(engine::GameObject& g) {
  auto* group = g.GetComponent<engine::ui::CanvasGroup>();
  return group ? group : g.AddComponent<engine::ui::CanvasGroup>();
}

void SetAlpha(engine::ui::Image* img, float a) {
  if (!img) return;
  glm::vec4 c = img->color();
  c.a = a;
  img->SetColor(c);
}

}  // namespace

RewardScreen* RewardScreen::Build(engine::ui::RectTransform* parent) {
  using engine::ui::UIFactory;
  engine::GameObject* holder = UIFactory::CreateUIObject("RewardScreen", parent);
  UIStyle::Stretch(engine::ui::RectTransform::Of(*holder));
  auto* screen = holder->AddComponent<RewardScreen>();
  engine::GameObject* main = UIFactory::CreateUIObject("RewardScreenMain", &holder->transform());
  engine::ui::RectTransform* mainRt = engine::ui::RectTransform::Of(*main);
  UIStyle::Stretch(mainRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Background", mainRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  SetAlpha(dim, 0.0f);
  // Invisible at first, the background must not catch touches; FadeBackground switches this on
  // while it darkens.
  dim->SetRaycastTarget(false);
  engine::GameObject* target = UIFactory::CreateUIObject("ChestTarget", mainRt);
  engine::ui::RectTransform::Of(*target)->SetAnchoredPosition({0.0f, -150.0f});
  engine::GameObject* chest = UIFactory::CreateUIObject("Chest", mainRt);
  engine::ui::RectTransform::Of(*chest)->SetSizeDelta({320.0f, 320.0f});
  // Closed and open chest share one sprite and differ in tint and size, 320 against 340. They sit
  // in one container, so moving or scaling that moves both.
  engine::ui::Image* closed = UIStyle::Icon("ChestClosed", engine::ui::RectTransform::Of(*chest),
                                            320.0f, "ChestIcon", UIStyle::kCoin);
  engine::ui::Image* open = UIStyle::Icon("ChestOpen", engine::ui::RectTransform::Of(*chest),
                                          340.0f, "ChestIcon", UIStyle::kOffer);
  open->gameObject().SetActive(false);
  engine::GameObject* views = UIFactory::CreateUIObject("Rewards", mainRt);
  engine::ui::RectTransform::Of(*views)->SetAnchoredPosition({0.0f, 120.0f});
  engine::GameObject* view = UIFactory::CreateUIObject("RewardItem", &views->transform());
  auto* item = view->AddComponent<WinStreakChestRewardItem>();
  item->rewardIcon =
      UIStyle::Icon("Icon", engine::ui::RectTransform::Of(*view), 140.0f, "Coin", UIStyle::kWhite);
  item->rewardCount = UIStyle::BoldText("Count", engine::ui::RectTransform::Of(*view),
                                        {300.0f, 90.0f}, "", 64, UIStyle::kWhite);
  item->rewardCount->rectTransform()->SetAnchoredPosition({0.0f, -110.0f});
  Group(*view)->SetAlpha(0.0f);

  screen->backgroundImg = dim;
  screen->chestContainer = chest;
  screen->chestTarget = target;
  screen->chestClosed = &closed->gameObject();
  screen->chestOpen = &open->gameObject();
  screen->mainContainer = main;
  screen->rewardItems.emplace_back(item);
  // Hides just the inner container. The component sits on the holder, which stays active, and
  // Enqueue shows the container again.
  main->SetActive(false);
  return screen;
}

WinStreakChestRewardItem* RewardScreen::View(size_t i) {
  // New views go under the main container, or under the screen's own object if that is gone.
  engine::GameObject* parent = mainContainer.get() ? mainContainer.get() : &gameObject();
  return RewardViewAt(rewardItems, i, *parent, "RewardItem");
}

void RewardScreen::DoChestReward(ResourceItemType sourceItemType, const std::string& sourceId,
                                 Rewards rewards, glm::vec3 chestStartPos, bool isChestOnly) {
  // An empty list counts as all coins too: without isChestOnly it goes to the blast with a sum of
  // 0 and no chest is played.
  const bool allCoins = std::all_of(rewards.begin(), rewards.end(), [](const auto& r) {
    return r && r->Kind() == RewardKind::Coins;
  });
  if (!isChestOnly && allCoins) {
    int sum = 0;
    // Count() includes each reward's factor: 25 plain and 10 doubled make 45. GrantReward is not
    // called on this path; the blast gets the whole sum.
    for (const auto& r : rewards) sum += r->Count();
    if (UICoinBlast* blast = UICoinBlast::Instance())
      blast->DoBlast(sourceItemType, sourceId, chestStartPos, sum, UICoinBlast::BLAST_RADIUS);
    return;
  }
  Enqueue({sourceItemType, sourceId, std::move(rewards), chestStartPos, true, nullptr});
}

void RewardScreen::DoChestRewardSequence(ResourceItemType sourceItemType,
                                         const std::string& sourceId, Rewards rewards,
                                         glm::vec3 chestStartPos, std::function<void()> action) {
  // Coins and gems are dropped from this copy of the list, so a caller has to pay them by other
  // means. If nothing is left, the chest still plays and the action still runs.
  std::erase_if(rewards, [](const auto& r) {
    return !r || r->Kind() == RewardKind::Coins || r->Kind() == RewardKind::Gems;
  });
  Enqueue({sourceItemType, sourceId, std::move(rewards), chestStartPos, false, std::move(action)});
}

void RewardScreen::Enqueue(Sequence s) {
  if (engine::GameObject* main = mainContainer.get()) main->SetActive(true);
  queue_.push_back(std::move(s));
  if (!running_) {
    // Set before the routine starts, so a call made from inside it, for instance by an action,
    // joins the queue instead of starting a second runner.
    running_ = true;
    StartRoutine(RunQueue());
  }
}

engine::Routine RewardScreen::RunQueue() {
  while (!queue_.empty()) {
    // Taken out of the queue before the wait, because new entries may arrive meanwhile; it also
    // keeps the running sequence out of Queued().
    Sequence s = std::move(queue_.front());
    queue_.pop_front();
    co_await ChestSequence(s);
    // Runs while running_ is still true. A sequence queued by the action is picked up by the next
    // turn of this loop.
    if (s.action) s.action();
  }
  running_ = false;
}

engine::Routine RewardScreen::FadeBackground(float from, float to) {
  engine::ui::Image* bg = backgroundImg.get();
  // Darkening blocks touches from its first frame, and brightening releases them at once, before
  // the fade is over.
  if (bg) bg->SetRaycastTarget(to > from);
  for (float t = 0.0f; t < backgroundFadeDuration; t += engine::Time::deltaTime()) {
    SetAlpha(backgroundImg.get(), from + (to - from) * (t / backgroundFadeDuration));
    co_await engine::NextFrame{};
  }
  // The loop stops short of the full duration, so the end value is set exactly here.
  SetAlpha(backgroundImg.get(), to);
}

engine::Routine RewardScreen::ShrinkChest() {
  engine::GameObject* chest = chestContainer.get();
  for (float t = 0.0f; chest && t < chestHideDuration; t += engine::Time::deltaTime()) {
    // InBack first dips below zero, so the chest swells a little above full size before it
    // shrinks.
    const float s = 1.0f - engine::Evaluate(engine::Ease::InBack, t / chestHideDuration, 3.0f);
    if ((chest = chestContainer.get())) chest->transform().SetLocalScale(glm::vec3(s));
    co_await engine::NextFrame{};
  }
  if ((chest = chestContainer.get())) chest->transform().SetLocalScale(glm::vec3(0.0f));
}

engine::Routine RewardScreen::Rise(WinStreakChestRewardItem* view,
                                   std::shared_ptr<RewardData> reward, ResourceItemType type,
                                   std::string id, bool payGems) {
  // This routine is started without being waited for, so it holds a Ref to the view and its own
  // copies of the reward pointer and id.
  engine::Ref<WinStreakChestRewardItem> ref(view);
  const float d = rewardsMoveDuration;
  for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
    if (WinStreakChestRewardItem* v = ref.get()) {
      v->transform().SetLocalPosition({0.0f, rewardsMoveDistance * (t / d), 0.0f});
      // In over half the rise, out from 0.8 of it over another half.
      float a = std::min(t / (0.5f * d), 1.0f);
      // With d at 0.4 the fade in ends at 0.2 s and the fade out starts at 0.32 s, leaving an
      // alpha of 1 - 0.08 / 0.2 = 0.6 when the rise ends.
      if (t > 0.8f * d) a = std::max(0.0f, 1.0f - (t - 0.8f * d) / (0.5f * d));
      Group(v->gameObject())->SetAlpha(a);
    }
    co_await engine::NextFrame{};
  }
  if (WinStreakChestRewardItem* v = ref.get())
    v->transform().SetLocalPosition({0.0f, rewardsMoveDistance, 0.0f});
  // Outside the view check on purpose of order: the reward is granted at the end of the rise even
  // if its view is gone by then.
  reward->GrantReward(type, id);
  if (payGems && reward->Kind() == RewardKind::Gems)
    if (UIGemBlast* blast = UIGemBlast::Instance()) {
      const glm::vec3 from = ref ? UIWorldPosition::Of(ref->transform()) : glm::vec3(0.0f);
      // A gem reward's own GrantReward does nothing, so this blast is its payment and gems are not
      // paid twice.
      blast->DoBlast(type, id, from, reward->Count(), UIGemBlast::BLAST_RADIUS);
    }
  // The view finishes its fade out.
  for (float t = 0.8f * d + 0.5f * d - d; t > 0.0f; t -= engine::Time::deltaTime()) {
    // The rest of the fade lasts 0.3 of d, 0.12 s at the default, and carries on from the alpha of
    // 0.6 reached above.
    co_await engine::NextFrame{};
    if (WinStreakChestRewardItem* v = ref.get())
      Group(v->gameObject())->SetAlpha(std::max(0.0f, t / (0.5f * d)));
  }
  if (WinStreakChestRewardItem* v = ref.get()) Group(v->gameObject())->SetAlpha(0.0f);
}

engine::Routine RewardScreen::ChestSequence(Sequence s) {
  // 1. Every view hidden at its place.
  for (size_t i = 0; i < s.rewards.size(); ++i) View(i);
  // Goes through all views, not just those this list needs, as a longer list before it may have
  // added more.
  for (auto& ref : rewardItems)
    if (WinStreakChestRewardItem* v = ref.get()) {
      Group(v->gameObject())->SetAlpha(0.0f);
      v->transform().SetLocalPosition(glm::vec3(0.0f));
    }
  // 2. The background darkens (not waited for).
  StartRoutine(FadeBackground(0.0f, backgroundAlpha));
  // 3. The closed chest jumps to its place.
  if (engine::GameObject* g = chestClosed.get()) g->SetActive(true);
  if (engine::GameObject* g = chestOpen.get()) g->SetActive(false);
  // Without a target the chest stays where it starts.
  const glm::vec3 target = chestTarget ? UIWorldPosition::Of(chestTarget->transform()) : s.start;
  if (engine::GameObject* chest = chestContainer.get()) {
    // An earlier ShrinkChest leaves the scale at 0, so it has to be restored before the chest can
    // be seen again.
    chest->transform().SetLocalScale(glm::vec3(1.0f));
    UIWorldPosition::Place(chest->transform(), s.start);
  }
  for (float t = 0.0f; t < chestJumpDuration; t += engine::Time::deltaTime()) {
    // OutBack passes 1 before it settles, which carries the chest slightly beyond the target and
    // back.
    const float k = engine::Evaluate(engine::Ease::OutBack, t / chestJumpDuration, 2.5f);
    if (engine::GameObject* chest = chestContainer.get())
      UIWorldPosition::Place(chest->transform(), s.start + (target - s.start) * k);
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* chest = chestContainer.get())
    UIWorldPosition::Place(chest->transform(), target);
  // 4.
  co_await engine::Seconds{0.1f};
  // 5. The burst: a punch of the scale, the chest opening a little past half of it.
  bool opened = false;
  for (float t = 0.0f; t < chestPunchDuration; t += engine::Time::deltaTime()) {
    if (!opened && t >= chestPunchDuration * 0.55f) {
      opened = true;
      if (engine::GameObject* g = chestClosed.get()) g->SetActive(false);
      if (engine::GameObject* g = chestOpen.get()) g->SetActive(true);
    }
    const float k = t / chestPunchDuration;
    // Starts and ends at zero: halfway, k = 0.5 gives 0.2 * 1 * 0.5 = 0.1, a scale of 1.1.
    const float punch = 0.2f * std::sin(k * 3.14159265f) * (1.0f - k);
    if (engine::GameObject* chest = chestContainer.get())
      chest->transform().SetLocalScale(glm::vec3(1.0f + punch));
    co_await engine::NextFrame{};
  }
  // Repeated after the loop because a long frame can jump past the 0.55 mark and end the loop with
  // the chest still closed.
  if (engine::GameObject* g = chestClosed.get()) g->SetActive(false);
  if (engine::GameObject* g = chestOpen.get()) g->SetActive(true);
  if (engine::GameObject* chest = chestContainer.get())
    chest->transform().SetLocalScale(glm::vec3(1.0f));
  // 6. The rewards rise one after another, each granted as its rise ends.
  for (size_t i = 0; i < s.rewards.size(); ++i) {
    WinStreakChestRewardItem* view = View(i);
    view->SetReward(s.rewards[i]);
    StartRoutine(Rise(view, s.rewards[i], s.type, s.id, s.payGems));
    // Shorter than a rise, so neighbouring rises overlap; that is why each reward needs a view of
    // its own. The last rise is covered by this wait plus finishDelay, 1.2 s against about 0.52 s,
    // so keep that margin when changing the durations or the action may run before the last grant.
    co_await engine::Seconds{rewardsDelay};
  }
  // 7.
  co_await engine::Seconds{finishDelay};
  // 8. Not waited for.
  StartRoutine(ShrinkChest());
  StartRoutine(FadeBackground(backgroundAlpha, 0.0f));
}

}  // namespace game
