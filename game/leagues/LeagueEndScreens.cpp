/*
 * Builds in code, and then drives, the league tab and the three panels that follow the end of a
 * league. Reaching the home screen with the stored end notice set starts a short wait, after which
 * the notice is cleared and a panel is filled from the league manager's previous and current tier.
 * A rise in tier pays the rewards and leads on through a second panel; other results show the
 * ended panel, and both paths finish at the league tab. In the tab, the tier trophies share one
 * list of rewards.
 */
#include "game/leagues/LeagueEndScreens.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/MainGameServices.h"
#include "game/economy/CoinManager.h"
#include "game/economy/RewardItem.h"
#include "game/leagues/FooterController.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/LeagueArt.h"
#include "game/leagues/LeagueManager.h"
#include "game/leagues/PlayerProfileScreen.h"
#include "game/puzzle/CameraController.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

glm::vec4 Color(const float c[3]) {
  return {c[0], c[1], c[2], 1.0f};
}

// Indexed by the 0-based place, so an index must be checked against 0..2 first.
constexpr glm::vec4 kMedals[3] = {
    {1.0f, 0.80f, 0.20f, 1}, {0.78f, 0.80f, 0.85f, 1}, {0.80f, 0.52f, 0.30f, 1}};

// Full screen: a dim backdrop and a window; `content` is switched on and off.
template <class Panel>
Panel* MakePanel(RectTransform* parent, const std::string& name, glm::vec2 size,
                 RectTransform** window) {
  // The root serves as the panel's own content: hiding the panel switches off the very object that
  // carries its component. It is handed back inactive, and `window` receives the parent for the
  // caller's widgets.
  engine::GameObject* root = UIFactory::CreateUIObject(name, parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  engine::ui::Image* dim =
      UIFactory::CreateImage("Dim", RectTransform::Of(*root), {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  *window = UIStyle::RoundedPanel("Window", RectTransform::Of(*root), size).root;
  auto* panel = root->AddComponent<Panel>();
  panel->content = root;
  panel->animator = PanelClips::AddTo(*root, name);
  root->SetActive(false);
  return panel;
}

engine::ui::Text* TextAt(RectTransform* parent, const std::string& name, const std::string& text,
                         float size, float y, glm::vec4 color = UIStyle::kInk) {
  // `y` counts from the parent's top edge, so -110 lies 110 units below it. The box is half as
  // tall again as the font: size 40 gets a height of 60.
  engine::ui::Text* t = UIStyle::BoldText(name, parent, {820, size * 1.5f}, text, size, color);
  UIStyle::Place(t->rectTransform(), {0.5f, 1.0f}, {0.0f, y});
  return t;
}

engine::ui::Button* ButtonAt(RectTransform* parent, const std::string& label) {
  engine::ui::Button* b =
      UIStyle::Button(label + "Button", parent, {520, 130}, label, UIStyle::kGo);
  UIStyle::Place(b->rectTransform(), {0.5f, 0.0f}, {0.0f, 120.0f});
  return b;
}

template <class T>
void OnClick(engine::ui::Button* button, T* target, void (T::*fn)()) {
  // The handler looks the target up through a Ref at click time, so a target destroyed before the
  // click is not called.
  engine::Ref<T> ref(target);
  button->onClick.AddListener(
      [ref, fn] {
        if (T* t = ref.get()) (t->*fn)();
      },
      target);
}

// A reward's icon with "x" and its count, at `x` along its row.
RewardItem* MakeRewardItem(RectTransform* parent, size_t i, const LeagueRewardData& reward, float x,
                           float scale = 1.0f) {
  // `scale` shrinks the box, icon, text and offsets together: at 0.75 the 200 by 220 box becomes
  // 150 by 165.
  engine::GameObject* go = UIFactory::CreateUIObject(fmt::format("Reward{}", i), parent);
  RectTransform* rt = RectTransform::Of(*go);
  rt->SetSizeDelta(glm::vec2(200, 220) * scale);
  rt->SetAnchoredPosition({x, 0});
  auto* item = go->AddComponent<RewardItem>();
  item->rewardIcon = UIStyle::Icon("Icon", rt, 130 * scale, reward.reward->Icon(), UIStyle::kCoin);
  item->rewardIcon->rectTransform()->SetAnchoredPosition(glm::vec2(0, 30) * scale);
  item->rewardCount = UIStyle::BoldText("Count", rt, glm::vec2(200, 70) * scale, "", 52 * scale);
  item->rewardCount->rectTransform()->SetAnchoredPosition(glm::vec2(0, -70) * scale);
  item->SetRewardItem(reward.reward->Icon(), std::to_string(reward.count), true);
  return item;
}

}  // namespace

void OpenLeagueTab() {
  // Through the footer when there is one, so its tabs show the league.
  FooterController* footer = nullptr;
  if (MainGameServices* services = MainGameServices::Instance())
    footer = services->GetService<FooterController>();
  // A footer that is not registered as a service is still looked for among the scene's objects
  // before the direct route is taken.
  if (!footer) footer = engine::FindObjectOfType<FooterController>(true);
  // With no footer, or one that still holds the league locked, the screen is opened directly and
  // the footer's tabs are left alone.
  if (footer && footer->IsLeagueUnlocked()) {
    footer->CheckUnlockLeague();
    footer->ToLeague();
  } else if (auto* screen = engine::FindObjectOfType<LeagueScreen>(true)) {
    screen->Show();
  }
}

// ---- LeagueScreen ----

LeagueScreen* LeagueScreen::Build(RectTransform* parent) {
  // The component sits on a root that Hide leaves active; only the child content is switched, so
  // the delayed switch-off does not depend on the content it turns off.
  engine::GameObject* root = UIFactory::CreateUIObject("LeagueScreen", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  auto* screen = root->AddComponent<LeagueScreen>();
  engine::GameObject* content =
      UIFactory::CreateUIObject("LeagueScreenContent", RectTransform::Of(*root));
  RectTransform::Of(*content)->SetStretch({20, 200}, {-20, -140});
  // Covers the home view between the top bar and the footer.
  engine::ui::Image* backdrop = UIFactory::CreateImage("TabBackdrop", RectTransform::Of(*content),
                                                       {0, 0}, "White", UIStyle::kBackdrop);
  // These offsets are relative to the content, which is already inset. The -20 and 20 cancel its
  // side margins to reach the full width, and -40 lowers the bottom edge from 200 to 160 above the
  // parent's.
  backdrop->rectTransform()->SetStretch({-20, -40}, {20, 0});
  screen->leaderboard = Leaderboard::Build(RectTransform::Of(*content));
  screen->content = content;
  screen->animation = PanelClips::AddTo(*content, "LeagueTab");
  content->SetActive(false);
  return screen;
}

void LeagueScreen::Awake() {
  if (MainGameServices* services = MainGameServices::Instance()) {
    // Registered under both the class and the interface, so a lookup by either type finds this
    // screen.
    services->RegisterService<LeagueScreen>(this);
    services->RegisterService<ILeagueScreen>(this);
  }
}

namespace {
// The profile button belongs to the home view; the open tab covers it.
void CoverProfileButton(bool covered) {
  if (auto* profile = engine::FindObjectOfType<PlayerProfileScreen>(true))
    profile->SetCoveredByLeagueTab(covered);
}
}  // namespace

void LeagueScreen::Show() {
  gameObject().SetActive(true);
  // Drops the switch-off that a recent Hide may have left waiting. Its callback also tests shown_,
  // so it would spare a reopened tab, but after a quick second Hide an old timer could cut the new
  // animation short.
  StopRoutine(off_);
  if (content) content->SetActive(true);
  if (animation) animation->Show();
  shown_ = true;
  CoverProfileButton(true);
  // Made on demand here because the row needs the league manager and its tiers, which Build does
  // not ask for.
  TrophyRow();
  if (leaderboard) leaderboard->LoadLeague();
}

void LeagueScreen::Hide() {
  // Read before the flag is cleared. A Hide without a Show before it, or a second one while the
  // first still animates, skips the animation and switches the content off at once.
  const bool wasShown = shown_;
  shown_ = false;
  if (animation && wasShown && content && content->activeInHierarchy()) {
    animation->Hide();
    StopRoutine(off_);
    // The content has to stay active until the animation has played. The callback checks shown_
    // again in case the tab was reopened during the wait.
    off_ = AfterReal(animation->HideDuration(), [this] {
      if (!shown_ && content) content->SetActive(false);
    });
  } else if (content) {
    content->SetActive(false);
  }
  CoverProfileButton(false);
}

// Builds the row once and returns the same one afterwards. Without a manager, content or tiers it
// returns null and stores nothing, so a later call can try again.
engine::GameObject* LeagueScreen::TrophyRow() {
  if (trophyRow_) return trophyRow_.get();
  LeagueManager* league = LeagueManager::Instance();
  if (!league || !content || league->TierCount() == 0) return nullptr;
  // Trophies at even places of the row, a link between two at odd ones; the
  // rewards' list comes last, over them.
  constexpr float kStep = 150.0f, kTrophy = 100.0f;
  engine::GameObject* row = UIFactory::CreateUIObject("TrophyRow", RectTransform::Of(*content));
  RectTransform* rowRt = RectTransform::Of(*row);
  // Anchored to both top corners, the row follows the content's width and keeps a height of 150.
  rowRt->SetAnchors({0, 1}, {1, 1});
  rowRt->SetPivot({0.5f, 1.0f});
  rowRt->SetOffsetMin({0, -150});
  rowRt->SetOffsetMax({0, 0});
  const int n = league->TierCount();
  // Centres the row on zero: with four tiers the trophies stand at -225, -75, 75 and 225. A half
  // index falls between two trophies, so the first link, at 0.5, lands on -150.
  auto xAt = [&](float i) { return (i - (n - 1) / 2.0f) * kStep; };
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      // The link is 50 wide, the step of 150 less a trophy's 100, and so just fills the gap.
      engine::ui::Image* link = UIFactory::CreateImage(
          fmt::format("Link{}", i), rowRt, {kStep - kTrophy, 12}, "White", UIStyle::kPanel);
      link->rectTransform()->SetAnchoredPosition({xAt(i - 0.5f), 0});
      link->SetRaycastTarget(false);
    }
    // The button itself is fully transparent; it supplies the click area, and the trophy drawn as
    // its child supplies the picture.
    engine::ui::Button* b = UIFactory::CreateButton(fmt::format("Tier{}", i), rowRt,
                                                    {kTrophy, kTrophy}, "", {1, 1, 1, 0});
    b->rectTransform()->SetAnchoredPosition({xAt(static_cast<float>(i)), 0});
    engine::ui::Image* art = league_art::MakeTrophy("Trophy", b->rectTransform(), kTrophy);
    league_art::ShowTrophy(art, league->GetLeagueConfig(i));
    auto* trophy = b->gameObject().AddComponent<TrophyReward>();
    trophy->leagueConfig = league->GetLeagueConfig(i);
    OnClick(b, trophy, &TrophyReward::ShowTrophyReward);
    trophies_.emplace_back(trophy);
  }
  engine::ui::Image* list =
      UIFactory::CreateImage("TrophyRewards", rowRt, {640, 220}, "RoundedRect", UIStyle::kPanel);
  list->SetRaycastTarget(false);
  // This must stay the list's first child, because ShowTrophyReward takes child 0 as the holder of
  // the reward items.
  UIFactory::CreateUIObject("Items", list->rectTransform());
  list->gameObject().SetActive(false);
  // All trophies point at the same list, so each showing replaces what the last one put there.
  for (auto& t : trophies_) t->rewardUI = &list->gameObject();
  trophyRow_ = row;
  // The board gives the row its place at the top.
  if (leaderboard) RectTransform::Of(leaderboard->gameObject())->SetOffsetMax({0, -160});
  return row;
}

void LeagueScreen::LoadLeaderboard() {
  // The row comes first and does not need the board; the board is initialized before it loads the
  // league.
  TrophyRow();
  if (!leaderboard) return;
  leaderboard->Initialize();
  leaderboard->LoadLeague();
}

// ---- the tier row ----

void TrophyReward::Start() {
  SetTrophyScale();
}

void TrophyReward::SetTrophyScale() {
  LeagueManager* league = LeagueManager::Instance();
  // Each trophy after the first has a link made just before it, so tier i is child 2i of the row:
  // tier 0 is child 0, link 1 is child 1, tier 1 is child 2. Adding another child among them would
  // break this match.
  const bool current = league && transform().GetSiblingIndex() == 2 * league->LeagueIndex();
  transform().SetLocalScale(glm::vec3(current ? CURRENT_SCALE : 1.0f));
}

void TrophyReward::ShowTrophyReward() {
  engine::GameObject* list = rewardUI.get();
  // Without its "Items" child the list has no place for rewards, so the click does nothing.
  if (!list || list->transform().childCount() == 0) return;
  RectTransform* items = RectTransform::Of(list->transform().GetChild(0)->gameObject());
  // The loop ends only because DestroyImmediate lowers the child count at once; a deferred destroy
  // would leave it spinning.
  while (items->transform().childCount() > 0)
    engine::DestroyImmediate(&items->transform().GetChild(0)->gameObject());
  // Beside the trophy, kept inside the row so the end trophies' lists stay on screen.
  glm::vec2 at = RectTransform::Of(gameObject())->anchoredPosition() + glm::vec2(55, -120);
  if (engine::Transform* row = transform().parent()) {
    // Half the width the list leaves free in the row. With a row 1000 wide and the list's 640 that
    // is 180, so a trophy at 225, which asks for 280, gets 180. The floor of 0 keeps std::clamp's
    // lower bound from passing its upper one when the row is narrower than the list.
    const float room = std::max(0.0f, (RectTransform::Of(row->gameObject())->rect().width -
                                       RectTransform::Of(*list)->sizeDelta().x) /
                                          2.0f);
    at.x = std::clamp(at.x, -room, room);
  }
  RectTransform::Of(*list)->SetAnchoredPosition(at);
  const auto& rewards = leagueConfig.GetRewards();
  // Items are centred 180 apart, so two rewards stand at -90 and 90, and a single one at 0.
  for (size_t i = 0; i < rewards.size(); ++i)
    MakeRewardItem(items, i, rewards[i],
                   (static_cast<float>(i) - (static_cast<float>(rewards.size()) - 1) / 2) * 180.0f,
                   0.75f);
  list->SetActive(true);
  // One list on display: the timer of whichever trophy showed it before stops.
  if (engine::Transform* row = transform().parent())
    for (size_t i = 0; i < row->childCount(); ++i)
      if (auto* other = row->GetChild(i)->gameObject().GetComponent<TrophyReward>())
        other->StopRoutine(other->timer_);
  // Started after the loop above, which also visits this trophy: a repeated click stops its own
  // old timer and gives the list a full new period.
  timer_ = StartRoutine(HideAfter());
}

engine::Routine TrophyReward::HideAfter() {
  co_await engine::Seconds{SHOW_SECONDS};
  // Tested after the wait, since the list may have been destroyed in the meantime.
  if (rewardUI) rewardUI->SetActive(false);
}

bool TrophyReward::IsShowingRewards() const {
  // The list is shared, so this holds for each trophy of the row while any one's rewards are
  // displayed.
  return rewardUI && rewardUI->activeSelf();
}

// ---- panels ----

void LeagueEndPanel::Show() {
  // Cancels the switch-off left by a Hide whose animation has not run out, as when the panel is
  // reopened straight away.
  StopRoutine(off_);
  shown_ = true;
  if (content) content->SetActive(true);
  if (animator) animator->Show();
}

void LeagueEndPanel::Hide() {
  // Only a panel that was shown and is active in the scene gets the closing animation. Otherwise
  // the content goes off at once, which is how the activator's Awake puts away panels that were
  // never shown.
  const bool wasShown = shown_;
  shown_ = false;
  if (animator && wasShown && content && content->activeInHierarchy()) {
    animator->Hide();
    StopRoutine(off_);
    off_ = AfterReal(HideDuration(), [this] {
      // shown_ is read when the timer fires, not when it starts, so a panel reopened during the
      // wait stays on.
      if (!shown_ && content) content->SetActive(false);
    });
  } else if (content) {
    content->SetActive(false);
  }
}

float LeagueEndPanel::ShowDuration() const {
  // With no animator the length is 0, as there is nothing to wait for.
  return animator ? animator->ShowDuration() : 0.0f;
}

float LeagueEndPanel::HideDuration() const {
  return animator ? animator->HideDuration() : 0.0f;
}

void LeagueEndScreen::InitializeLeague(const LeagueConfig& current, const LeagueConfig& next,
                                       int playerRank) {
  league_art::ShowTrophy(currentTrophyImage.get(), current);
  if (currentLeagueName) currentLeagueName->SetText(current.Name());
  // Places are 0-based inside the league code and 1-based on screen: 0 reads "1".
  if (rank_text) rank_text->SetText(std::to_string(playerRank + 1));
  league_art::ShowTrophy(nextLeagueTrophyImage.get(), next);
  if (nextLeagueName) nextLeagueName->SetText(next.Name());
  if (HeaderBg) HeaderBg->SetColor(Color(current.mainColor));
  if (HeaderBgShadow) HeaderBgShadow->SetEffectColor(Color(current.secondaryColor));
  if (titleText) titleText->SetText(current.Name());
}

// Fills the screen and also grants the tier's rewards, so each call pays again. ShowEndScreen
// clears the stored notice before calling it, which keeps one league end to one payment.
void LeagueRewardUI::InitLeagueReward(const LeagueConfig& left, int playerRank) {
  if (currenLeagueBg) currenLeagueBg->SetColor(Color(left.mainColor));
  if (currenLeagueOutline) currenLeagueOutline->SetEffectColor(Color(left.mainColor));
  league_art::ShowTrophy(leagueIcon.get(), left);
  if (leagueName) leagueName->SetText(left.Name());
  if (rankNumber) rankNumber->SetText(std::to_string(playerRank + 1));
  // The first three places show their medal; the screen goes on as for any place.
  if (rankIcon) {
    // The range test also guards the kMedals index: places 0 to 2 are coloured, while place 3 or a
    // negative one hides the icon.
    rankIcon->gameObject().SetActive(playerRank >= 0 && playerRank < 3);
    if (playerRank >= 0 && playerRank < 3) rankIcon->SetColor(kMedals[playerRank]);
  }
  // Items of an earlier showing are removed first; a Ref whose item is already gone is passed
  // over.
  for (auto& item : items_)
    if (item) engine::DestroyImmediate(&item->gameObject());
  items_.clear();
  const auto& rewards = left.GetRewards();
  // All items are made before any reward is granted. items_[i] belongs to rewards[i], a match the
  // coin branch below relies on. Three rewards stand at -230, 0 and 230.
  for (size_t i = 0; i < rewards.size(); ++i)
    items_.emplace_back(MakeRewardItem(
        rewardItemParent.get(), i, rewards[i],
        (static_cast<float>(i) - (static_cast<float>(rewards.size()) - 1) / 2) * 230.0f));
  for (size_t i = 0; i < rewards.size(); ++i) {
    LeagueReward* reward = rewards[i].reward.get();
    if (auto* coins = dynamic_cast<LeagueCoinReward*>(reward)) {
      engine::Ref<RewardItem> from = items_[i];
      // The payer keeps a Ref to the item where the coins start. If the blast or the item is gone
      // when it is called, the coins go straight to the wallet, so the amount is still credited.
      coins->payer = [from](int amount, const std::string& id) {
        UICoinBlast* blast = UICoinBlast::Instance();
        if (blast && from) {
          blast->DoBlast(ResourceItemType::Rank, id, UIWorldPosition::Of(from->transform()), amount,
                         UICoinBlast::BLAST_RADIUS);
        } else if (CoinManager* wallet = CoinManager::Instance()) {
          wallet->AddCoin(amount, ResourceItemType::Rank, id);
        }
      };
      coins->GrantReward(rewards[i].count);
      // The reward object is shared through a shared_ptr and outlives this call. Clearing the
      // payer lets a later grant from elsewhere use the wallet and not this screen's item.
      coins->payer = nullptr;
    } else {
      reward->GrantReward(rewards[i].count);
    }
  }
}

void LeagueRewardUI::OnEnable() {
  // The component sits on the object that the panel switches, so the confetti follows the panel's
  // visibility without a call from Show or Hide.
  if (CameraController* camera = CameraController::Instance()) camera->ShowLeagueConfetti();
}

void LeagueRewardUI::OnDisable() {
  if (CameraController* camera = CameraController::Instance()) camera->HideLeagueConfetti();
}

// Only fills the panel. ShowEndScreen calls it together with the promotion screen's setup, so the
// contents are ready when the player presses Continue there.
void NextLeagueUI::SetupNextLeague(const LeagueConfig& current, const LeagueConfig& next) {
  if (leagueBg) leagueBg->SetColor(Color(current.mainColor));
  if (shadow) shadow->SetColor(Color(current.secondaryColor));
  if (bgOutline) bgOutline->SetEffectColor(Color(current.mainColor));
  league_art::ShowTrophy(currentLeagueIcon.get(), current);
  if (currentLeagueName) currentLeagueName->SetText(current.Name());
  league_art::ShowTrophy(unlockLeagueIcon.get(), next);
  if (unlockLeagueName) unlockLeagueName->SetText(next.Name());
}

void NextLeagueUI::ToLeague() {
  // The panel starts closing first, then the tab opens, so its animation can run while the tab
  // appears.
  Hide();
  OpenLeagueTab();
}

// ---- activator ----

LeagueEndScreenActivator* LeagueEndScreenActivator::Build(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("LeagueEndScreens", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  // Switched off before the component is added and on again at the very end, because Awake reads
  // the three screens assigned just before that.
  root->SetActive(false);
  auto* activator = root->AddComponent<LeagueEndScreenActivator>();
  // Each MakePanel call points this at its new window, so a panel's widgets must all be made
  // before the next panel is.
  RectTransform* w = nullptr;

  auto* fail = MakePanel<LeagueEndScreen>(RectTransform::Of(*root), "LeagueEnded", {900, 1000}, &w);
  fail->HeaderBg = UIFactory::CreateImage("Header", w, {900, 150}, "RoundedRect", UIStyle::kCoin);
  UIStyle::Place(fail->HeaderBg->rectTransform(), {0.5f, 1.0f}, {0, -110});
  fail->HeaderBgShadow = fail->HeaderBg->gameObject().AddComponent<engine::ui::Shadow>();
  fail->HeaderBgShadow->SetEffectDistance({0, -12});
  fail->titleText = TextAt(w, "Title", "", 72, -110, UIStyle::kWhite);
  TextAt(w, "Ended", "League ended", 52, -200);
  fail->currentTrophyImage = league_art::MakeTrophy("Trophy", w, 200);
  UIStyle::Place(fail->currentTrophyImage->rectTransform(), {0.5f, 1.0f}, {0, -360});
  TextAt(w, "PlaceLabel", "Your place", 44, -500);
  fail->rank_text = TextAt(w, "Place", "", 90, -580);
  fail->currentLeagueName = TextAt(w, "LeagueName", "", 40, -660);
  TextAt(w, "NextLabel", "Next league", 40, -730);
  fail->nextLeagueName = TextAt(w, "NextLeagueName", "", 52, -790);
  fail->nextLeagueTrophyImage = league_art::MakeTrophy("NextTrophy", w, 80);
  // Set to the left of the next league's name, at the same height of -790.
  UIStyle::Place(fail->nextLeagueTrophyImage->rectTransform(), {0.5f, 1.0f}, {-300, -790});
  // Goes to the activator and not to the panel, since the activator also has to forget its current
  // panel and open the tab.
  OnClick(ButtonAt(w, "Continue"), activator, &LeagueEndScreenActivator::OnCloseButton);

  auto* promoted =
      MakePanel<LeagueRewardUI>(RectTransform::Of(*root), "LeaguePromotion", {900, 1100}, &w);
  promoted->currenLeagueBg =
      UIFactory::CreateImage("Header", w, {900, 160}, "RoundedRect", UIStyle::kCoin);
  UIStyle::Place(promoted->currenLeagueBg->rectTransform(), {0.5f, 1.0f}, {0, -80});
  promoted->currenLeagueOutline =
      promoted->currenLeagueBg->gameObject().AddComponent<engine::ui::Outline>();
  promoted->currenLeagueOutline->SetEffectDistance({4, 4});
  TextAt(w, "Title", "Promoted!", 72, -80, UIStyle::kWhite);
  promoted->leagueIcon = league_art::MakeTrophy("Trophy", w, 200);
  UIStyle::Place(promoted->leagueIcon->rectTransform(), {0.5f, 1.0f}, {0, -290});
  promoted->leagueName = TextAt(w, "LeagueName", "", 52, -420);
  // The colour is only a start; InitLeagueReward recolours the medal or hides it according to the
  // place.
  promoted->rankIcon = UIStyle::Icon("Medal", w, 110, "Circle", kMedals[0]);
  UIStyle::Place(promoted->rankIcon->rectTransform(), {0.5f, 1.0f}, {-200, -530});
  promoted->rankNumber = TextAt(w, "Place", "", 90, -530);
  // An empty holder: reward items are placed around its centre and replaced at each
  // InitLeagueReward.
  engine::GameObject* items = UIFactory::CreateUIObject("Rewards", w);
  UIStyle::Place(RectTransform::Of(*items), {0.5f, 1.0f}, {0, -750});
  promoted->rewardItemParent = RectTransform::Of(*items);
  OnClick(ButtonAt(w, "Continue"), activator, &LeagueEndScreenActivator::OnPromotionContinue);

  auto* next = MakePanel<NextLeagueUI>(RectTransform::Of(*root), "NextLeague", {900, 900}, &w);
  // Made before the header so that it is drawn behind it, and placed 12 units lower, at -92
  // against -80, so that its lower edge shows.
  next->shadow =
      UIFactory::CreateImage("HeaderShadow", w, {900, 160}, "RoundedRect", UIStyle::kInk);
  UIStyle::Place(next->shadow->rectTransform(), {0.5f, 1.0f}, {0, -92});
  next->leagueBg = UIFactory::CreateImage("Header", w, {900, 160}, "RoundedRect", UIStyle::kCoin);
  UIStyle::Place(next->leagueBg->rectTransform(), {0.5f, 1.0f}, {0, -80});
  next->bgOutline = next->leagueBg->gameObject().AddComponent<engine::ui::Outline>();
  next->bgOutline->SetEffectDistance({4, 4});
  TextAt(w, "Title", "New league unlocked", 60, -80, UIStyle::kWhite);
  next->currentLeagueIcon = league_art::MakeTrophy("From", w, 140);
  UIStyle::Place(next->currentLeagueIcon->rectTransform(), {0.5f, 1.0f}, {-220, -330});
  next->currentLeagueName = TextAt(w, "FromName", "", 40, -450);
  // TextAt centres a label across the window, so it is moved sideways here to stand under its
  // trophy; the height is repeated unchanged.
  next->currentLeagueName->rectTransform()->SetAnchoredPosition({-220, -450});
  next->unlockLeagueIcon = league_art::MakeTrophy("To", w, 200);
  UIStyle::Place(next->unlockLeagueIcon->rectTransform(), {0.5f, 1.0f}, {200, -330});
  next->unlockLeagueName = TextAt(w, "ToName", "", 52, -470);
  next->unlockLeagueName->rectTransform()->SetAnchoredPosition({200, -470});
  // This button calls its own panel, whose ToLeague both closes it and opens the tab.
  OnClick(ButtonAt(w, "Go"), next, &NextLeagueUI::ToLeague);

  activator->failScreen = fail;
  activator->promotedScreen = promoted;
  activator->nextLeague = next;
  root->SetActive(true);
  return activator;
}

void LeagueEndScreenActivator::Awake() {
  // The casts give the three different panel types one element type for the loop. Hiding them here
  // also sets their shown state, whatever it was before.
  for (LeagueEndPanel* p : {static_cast<LeagueEndPanel*>(failScreen.get()),
                            static_cast<LeagueEndPanel*>(promotedScreen.get()),
                            static_cast<LeagueEndPanel*>(nextLeague.get())})
    if (p) p->Hide();
  stateChange_ = GameManager::OnGameStateChange().Subscribe(
      [this](GameState s) {
        engine::KeyValueStore* store = engine::KeyValueStore::Instance();
        // A wait starts only on the home screen, with a notice stored and no other wait running.
        // Without the pending_ test, coming back home twice within the delay would start two.
        if (s != GameState::HomeScreen || pending_ || !store ||
            store->GetInt(LeagueManager::PrefKeys::NOTIFY_LEAGUE_ENDED, 0) == 0)
          return;
        pending_ = true;
        StartRoutine(ShowAfterDelay());
      },
      this);
}

void LeagueEndScreenActivator::OnDestroy() {
  // Ends the subscription, whose callback captures this object and must not run after it is gone.
  stateChange_.Reset();
}

engine::Routine LeagueEndScreenActivator::ShowAfterDelay() {
  co_await engine::RealSeconds{SHOW_DELAY};
  // Cleared before the screen is tried, so that if nothing can be shown yet, the next return to
  // the home screen may start a new wait.
  pending_ = false;
  ShowEndScreen();
}

void LeagueEndScreenActivator::ShowEndScreen() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  LeagueManager* league = LeagueManager::Instance();
  // The notice is read again because time has passed since the wait began, and it may have been
  // handled by then.
  if (!store || !league || store->GetInt(LeagueManager::PrefKeys::NOTIFY_LEAGUE_ENDED, 0) == 0)
    return;
  // Cleared first: a reward that fails cannot grant twice.
  store->SetInt(LeagueManager::PrefKeys::NOTIFY_LEAGUE_ENDED, 0);
  store->Commit();
  const int p = league->PreviousLeagueIndex();
  const int r = league->PreviousLeagueRank();
  const int c = league->LeagueIndex();
  const LeagueConfig& left = league->GetLeagueConfig(p);
  const LeagueConfig& next = league->GetLeagueConfig(c);
  // Tiers run from lowest to highest, so a larger index is a promotion: 1 to 2 takes this branch,
  // while 2 to 2 or 2 to 1 shows the ended panel. Without a promotion screen a rise falls through
  // to that panel too, and no rewards are granted.
  if (p < c && promotedScreen) {
    promotedScreen->InitLeagueReward(left, r);
    if (nextLeague) nextLeague->SetupNextLeague(left, next);
    currentPanel_ = promotedScreen.get();
  } else if (failScreen) {
    failScreen->InitializeLeague(left, next, r);
    currentPanel_ = failScreen.get();
  }
  LeagueManager::Log(fmt::format("end screen: tier {} -> {}, place {}", p, c, r));
  // Counted even when no panel was there to show.
  ++shown_;
  if (currentPanel_) currentPanel_->Show();
}

void LeagueEndScreenActivator::OnCloseButton() {
  // Closes whichever panel ShowEndScreen chose, then hands over to the league tab.
  if (currentPanel_) currentPanel_->Hide();
  currentPanel_ = nullptr;
  OpenLeagueTab();
}

// The rewards were granted when the promotion screen was filled, so pressing Continue only moves
// on to the next panel and pays nothing.
void LeagueEndScreenActivator::OnPromotionContinue() {
  if (promotedScreen) promotedScreen->Hide();
  currentPanel_ = nextLeague.get();
  if (nextLeague) nextLeague->Show();
}

}  // namespace game
