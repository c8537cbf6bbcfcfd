#include "game/leagues/LeagueEndScreens.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/RewardItem.h"
#include "game/leagues/FooterController.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/LeagueManager.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

glm::vec4 Color(const float c[3]) {
  return {c[0], c[1], c[2], 1.0f};
}

constexpr glm::vec4 kMedals[3] = {
    {1.0f, 0.80f, 0.20f, 1}, {0.78f, 0.80f, 0.85f, 1}, {0.80f, 0.52f, 0.30f, 1}};

// Full screen: a dim backdrop and a window; `content` is switched on and off.
template <class Panel>
Panel* MakePanel(RectTransform* parent, const std::string& name, glm::vec2 size,
                 RectTransform** window) {
  engine::GameObject* root = UIFactory::CreateUIObject(name, parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  engine::ui::Image* dim =
      UIFactory::CreateImage("Dim", RectTransform::Of(*root), {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  *window = UIStyle::RoundedPanel("Window", RectTransform::Of(*root), size).root;
  auto* panel = root->AddComponent<Panel>();
  panel->content = root;
  root->SetActive(false);
  return panel;
}

engine::ui::Text* TextAt(RectTransform* parent, const std::string& name, const std::string& text,
                         float size, float y, glm::vec4 color = UIStyle::kInk) {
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
  engine::Ref<T> ref(target);
  button->onClick.AddListener(
      [ref, fn] {
        if (T* t = ref.get()) (t->*fn)();
      },
      target);
}

}  // namespace

void OpenLeagueTab() {
  // Through the footer when there is one, so its tabs show the league.
  if (auto* footer = engine::FindObjectOfType<FooterController>(true);
      footer && footer->IsLeagueUnlocked()) {
    footer->CheckUnlockLeague();
    footer->ToLeague();
  } else if (auto* screen = engine::FindObjectOfType<LeagueScreen>(true)) {
    screen->Show();
  }
}

// ---- LeagueScreen ----

LeagueScreen* LeagueScreen::Build(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("LeagueScreen", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  auto* screen = root->AddComponent<LeagueScreen>();
  engine::GameObject* content =
      UIFactory::CreateUIObject("LeagueScreenContent", RectTransform::Of(*root));
  RectTransform::Of(*content)->SetStretch({20, 200}, {-20, -140});
  screen->leaderboard = Leaderboard::Build(RectTransform::Of(*content));
  screen->content = content;
  content->SetActive(false);
  return screen;
}

void LeagueScreen::Show() {
  gameObject().SetActive(true);
  if (content) content->SetActive(true);
  shown_ = true;
  if (leaderboard) leaderboard->LoadLeague();
}

void LeagueScreen::Hide() {
  if (content) content->SetActive(false);
  shown_ = false;
}

void LeagueScreen::LoadLeaderboard() {
  if (!leaderboard) return;
  leaderboard->Initialize();
  leaderboard->LoadLeague();
}

// ---- panels ----

void LeagueEndPanel::Show() {
  if (content) content->SetActive(true);
}
void LeagueEndPanel::Hide() {
  if (content) content->SetActive(false);
}
bool LeagueEndPanel::IsShown() const {
  return content && content->activeSelf();
}

void LeagueEndScreen::InitializeLeague(const LeagueConfig& current, const LeagueConfig& next,
                                       int playerRank) {
  if (currentTrophyImage) currentTrophyImage->SetColor(Color(current.mainColor));
  if (currentLeagueName) currentLeagueName->SetText(current.Name());
  if (rank_text) rank_text->SetText(std::to_string(playerRank + 1));
  if (nextLeagueTrophyImage) nextLeagueTrophyImage->SetColor(Color(next.mainColor));
  if (nextLeagueName) nextLeagueName->SetText(next.Name());
  if (HeaderBg) HeaderBg->SetColor(Color(current.mainColor));
  if (titleText) titleText->SetText(current.Name());
}

void LeagueRewardUI::InitLeagueReward(const LeagueConfig& left, int playerRank) {
  if (currenLeagueBg) currenLeagueBg->SetColor(Color(left.mainColor));
  if (leagueIcon) leagueIcon->SetColor(Color(left.mainColor));
  if (leagueName) leagueName->SetText(left.Name());
  if (rankNumber) rankNumber->SetText(std::to_string(playerRank + 1));
  // The first three places show their medal; the screen goes on as for any place.
  if (rankIcon) {
    rankIcon->gameObject().SetActive(playerRank >= 0 && playerRank < 3);
    if (playerRank >= 0 && playerRank < 3) rankIcon->SetColor(kMedals[playerRank]);
  }
  for (auto& item : items_)
    if (item) engine::DestroyImmediate(&item->gameObject());
  items_.clear();
  const auto& rewards = left.GetRewards();
  for (size_t i = 0; i < rewards.size(); ++i) {
    engine::GameObject* go =
        UIFactory::CreateUIObject(fmt::format("Reward{}", i), rewardItemParent.get());
    RectTransform* rt = RectTransform::Of(*go);
    rt->SetSizeDelta({200, 220});
    rt->SetAnchoredPosition(
        {(static_cast<float>(i) - (static_cast<float>(rewards.size()) - 1) / 2) * 230.0f, 0});
    auto* item = go->AddComponent<RewardItem>();
    item->rewardIcon = UIStyle::Icon("Icon", rt, 130, rewards[i].reward->Icon(), UIStyle::kCoin);
    item->rewardIcon->rectTransform()->SetAnchoredPosition({0, 30});
    item->rewardCount = UIStyle::BoldText("Count", rt, {200, 70}, "", 52);
    item->rewardCount->rectTransform()->SetAnchoredPosition({0, -70});
    item->SetRewardItem(rewards[i].reward->Icon(), std::to_string(rewards[i].count), true);
    items_.emplace_back(item);
  }
  for (size_t i = 0; i < rewards.size(); ++i) {
    LeagueReward* reward = rewards[i].reward.get();
    if (auto* coins = dynamic_cast<LeagueCoinReward*>(reward)) {
      engine::Ref<RewardItem> from = items_[i];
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
      coins->payer = nullptr;
    } else {
      reward->GrantReward(rewards[i].count);
    }
  }
}

void NextLeagueUI::SetupNextLeague(const LeagueConfig& current, const LeagueConfig& next) {
  if (leagueBg) leagueBg->SetColor(Color(current.mainColor));
  if (currentLeagueIcon) currentLeagueIcon->SetColor(Color(current.mainColor));
  if (currentLeagueName) currentLeagueName->SetText(current.Name());
  if (unlockLeagueIcon) unlockLeagueIcon->SetColor(Color(next.mainColor));
  if (unlockLeagueName) unlockLeagueName->SetText(next.Name());
}

void NextLeagueUI::ToLeague() {
  Hide();
  OpenLeagueTab();
}

// ---- activator ----

LeagueEndScreenActivator* LeagueEndScreenActivator::Build(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("LeagueEndScreens", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  root->SetActive(false);
  auto* activator = root->AddComponent<LeagueEndScreenActivator>();
  RectTransform* w = nullptr;

  auto* fail = MakePanel<LeagueEndScreen>(RectTransform::Of(*root), "LeagueEnded", {900, 1000}, &w);
  fail->titleText = TextAt(w, "Title", "", 72, -110);
  TextAt(w, "Ended", "League ended", 52, -200);
  fail->currentTrophyImage = UIStyle::Icon("Trophy", w, 200, "Star", UIStyle::kCoin);
  UIStyle::Place(fail->currentTrophyImage->rectTransform(), {0.5f, 1.0f}, {0, -360});
  TextAt(w, "PlaceLabel", "Your place", 44, -500);
  fail->rank_text = TextAt(w, "Place", "", 90, -580);
  fail->currentLeagueName = TextAt(w, "LeagueName", "", 40, -660);
  TextAt(w, "NextLabel", "Next league", 40, -730);
  fail->nextLeagueName = TextAt(w, "NextLeagueName", "", 52, -790);
  fail->nextLeagueTrophyImage = UIStyle::Icon("NextTrophy", w, 80, "Star", UIStyle::kCoin);
  UIStyle::Place(fail->nextLeagueTrophyImage->rectTransform(), {0.5f, 1.0f}, {-300, -790});
  OnClick(ButtonAt(w, "Continue"), activator, &LeagueEndScreenActivator::OnCloseButton);

  auto* promoted =
      MakePanel<LeagueRewardUI>(RectTransform::Of(*root), "LeaguePromotion", {900, 1100}, &w);
  promoted->currenLeagueBg =
      UIFactory::CreateImage("Header", w, {900, 160}, "RoundedRect", UIStyle::kCoin);
  UIStyle::Place(promoted->currenLeagueBg->rectTransform(), {0.5f, 1.0f}, {0, -80});
  TextAt(w, "Title", "Promoted!", 72, -80, UIStyle::kWhite);
  promoted->leagueIcon = UIStyle::Icon("Trophy", w, 200, "Star", UIStyle::kCoin);
  UIStyle::Place(promoted->leagueIcon->rectTransform(), {0.5f, 1.0f}, {0, -290});
  promoted->leagueName = TextAt(w, "LeagueName", "", 52, -420);
  promoted->rankIcon = UIStyle::Icon("Medal", w, 110, "Circle", kMedals[0]);
  UIStyle::Place(promoted->rankIcon->rectTransform(), {0.5f, 1.0f}, {-200, -530});
  promoted->rankNumber = TextAt(w, "Place", "", 90, -530);
  engine::GameObject* items = UIFactory::CreateUIObject("Rewards", w);
  UIStyle::Place(RectTransform::Of(*items), {0.5f, 1.0f}, {0, -750});
  promoted->rewardItemParent = RectTransform::Of(*items);
  OnClick(ButtonAt(w, "Continue"), activator, &LeagueEndScreenActivator::OnPromotionContinue);

  auto* next = MakePanel<NextLeagueUI>(RectTransform::Of(*root), "NextLeague", {900, 900}, &w);
  next->leagueBg = UIFactory::CreateImage("Header", w, {900, 160}, "RoundedRect", UIStyle::kCoin);
  UIStyle::Place(next->leagueBg->rectTransform(), {0.5f, 1.0f}, {0, -80});
  TextAt(w, "Title", "New league unlocked", 60, -80, UIStyle::kWhite);
  next->currentLeagueIcon = UIStyle::Icon("From", w, 140, "Star", UIStyle::kCoin);
  UIStyle::Place(next->currentLeagueIcon->rectTransform(), {0.5f, 1.0f}, {-220, -330});
  next->currentLeagueName = TextAt(w, "FromName", "", 40, -450);
  next->currentLeagueName->rectTransform()->SetAnchoredPosition({-220, -450});
  next->unlockLeagueIcon = UIStyle::Icon("To", w, 200, "Star", UIStyle::kCoin);
  UIStyle::Place(next->unlockLeagueIcon->rectTransform(), {0.5f, 1.0f}, {200, -330});
  next->unlockLeagueName = TextAt(w, "ToName", "", 52, -470);
  next->unlockLeagueName->rectTransform()->SetAnchoredPosition({200, -470});
  OnClick(ButtonAt(w, "Go"), next, &NextLeagueUI::ToLeague);

  activator->failScreen = fail;
  activator->promotedScreen = promoted;
  activator->nextLeague = next;
  root->SetActive(true);
  return activator;
}

void LeagueEndScreenActivator::Awake() {
  for (LeagueEndPanel* p : {static_cast<LeagueEndPanel*>(failScreen.get()),
                            static_cast<LeagueEndPanel*>(promotedScreen.get()),
                            static_cast<LeagueEndPanel*>(nextLeague.get())})
    if (p) p->Hide();
  stateChange_ = GameManager::OnGameStateChange().Subscribe(
      [this](GameState s) {
        engine::KeyValueStore* store = engine::KeyValueStore::Instance();
        if (s != GameState::HomeScreen || pending_ || !store ||
            store->GetInt(LeagueManager::PrefKeys::NOTIFY_LEAGUE_ENDED, 0) == 0)
          return;
        pending_ = true;
        StartRoutine(ShowAfterDelay());
      },
      this);
}

void LeagueEndScreenActivator::OnDestroy() {
  stateChange_.Reset();
}

engine::Routine LeagueEndScreenActivator::ShowAfterDelay() {
  co_await engine::RealSeconds{SHOW_DELAY};
  pending_ = false;
  ShowEndScreen();
}

void LeagueEndScreenActivator::ShowEndScreen() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  LeagueManager* league = LeagueManager::Instance();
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
  if (p < c && promotedScreen) {
    promotedScreen->InitLeagueReward(left, r);
    if (nextLeague) nextLeague->SetupNextLeague(left, next);
    currentPanel_ = promotedScreen.get();
  } else if (failScreen) {
    failScreen->InitializeLeague(left, next, r);
    currentPanel_ = failScreen.get();
  }
  LeagueManager::Log(fmt::format("end screen: tier {} -> {}, place {}", p, c, r));
  ++shown_;
  if (currentPanel_) currentPanel_->Show();
}

void LeagueEndScreenActivator::OnCloseButton() {
  if (currentPanel_) currentPanel_->Hide();
  currentPanel_ = nullptr;
  OpenLeagueTab();
}

void LeagueEndScreenActivator::OnPromotionContinue() {
  if (promotedScreen) promotedScreen->Hide();
  currentPanel_ = nextLeague.get();
  if (nextLeague) nextLeague->Show();
}

}  // namespace game
