#include "game/economy/Shop.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/services/RewardedAdPlacementID.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

// ---- ShopCoinReward ----

void ShopCoinReward::OnCloned(const engine::CloneMap& map) {
  map.Remap(freeButton);
  map.Remap(watchAdButton);
  map.Remap(coinCountText);
  map.Remap(priceText);
  map.Remap(coinImage);
}

std::string ShopCoinReward::Today() {
  const engine::LocalDateTime d = engine::WallClock::LocalNow();
  return fmt::format("{:04d}-{:02d}-{:02d}", d.year, d.month, d.day);
}

bool ShopCoinReward::ClaimedToday(std::string_view key) const {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return false;
  const std::string day = store->GetString(key);
  if (day.empty()) return false;
  const bool wellFormed = day.size() == 10 && day[4] == '-' && day[7] == '-';
  if (!wellFormed) {
    engine::log::Error("Shop: stored \"{}\" is not a day (\"{}\"); read as no claim", key, day);
    return false;
  }
  // Same-length YYYY-MM-DD texts order as their days; one after today means
  // the clock was set back, and the claim stands.
  return day >= Today();
}

bool ShopCoinReward::HasFreeToday() const {
  return ClaimedToday(LAST_FREE_CLAIM_KEY);
}

bool ShopCoinReward::HasAdToday() const {
  return ClaimedToday(LAST_AD_CLAIM_KEY);
}

void ShopCoinReward::Start() {
  Refresh();
}

void ShopCoinReward::Refresh() {
  if (coinCountText) coinCountText->SetText(fmt::format("{} Coins", coinAmount));
  if (priceText) priceText->SetText("FREE");
  RefreshButtons();
}

void ShopCoinReward::RefreshButtons() {
  const bool free = HasFreeToday();
  if (engine::ui::Button* b = freeButton.get()) {
    b->gameObject().SetActive(!free);
    b->SetInteractable(!free);
  }
  if (engine::ui::Button* b = watchAdButton.get()) {
    b->gameObject().SetActive(free);
    b->SetInteractable(free && !HasAdToday());
  }
  if (!free && priceText) priceText->SetText("FREE");
}

void ShopCoinReward::OnFreeButtonClicked() {
  if (freeButton) freeButton->SetInteractable(false);
  ClaimSequence(false);
}

void ShopCoinReward::OnAdButtonClicked() {
  if (HasAdToday()) return;
  if (watchAdButton) watchAdButton->SetInteractable(false);
  engine::Ref<ShopCoinReward> self(this);
  TideWrapper::ShowRewardedVideo(PlacementName(RewardedAdPlacementID::DAILY_REWARD_2X_RV),
                                 [self](TideRVResult result) {
                                   ShopCoinReward* card = self.get();
                                   if (!card) return;
                                   if (result == TideRVResult::Success) {
                                     card->ClaimSequence(true);
                                     return;
                                   }
                                   if (result == TideRVResult::NoInternet)
                                     if (NoInternetUI* p = NoInternetUI::Instance()) p->ShowPanel();
                                   card->RefreshButtons();
                                 });
}

void ShopCoinReward::ClaimSequence(bool isAd) {
  const std::string_view key = isAd ? LAST_AD_CLAIM_KEY : LAST_FREE_CLAIM_KEY;
  if (ClaimedToday(key)) {
    engine::log::Warn("Shop: today's {} coins were already claimed", isAd ? "ad" : "free");
    RefreshButtons();
    return;
  }
  if (isAd && !HasFreeToday()) {
    engine::log::Warn("Shop: the ad claim follows the free one; refused");
    RefreshButtons();
    return;
  }
  // The day is stored first: a claim cut off during its blast is not repeated.
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) {
    store->SetString(key, Today());
    store->Commit();
  }
  if (UICoinBlast* blast = UICoinBlast::Instance()) {
    const glm::vec3 from = UIWorldPosition::Of(coinImage ? coinImage->transform() : transform());
    blast->DoBlast(ResourceItemType::DailyReward, isAd ? "ad_claim" : "free_claim", from,
                   coinAmount, UICoinBlast::BLAST_RADIUS);
  } else {
    engine::log::Error("Shop: no coin blast in the scenes; the coins are not paid");
  }
  RefreshButtons();
}

// ---- Shop ----

Shop* Shop::Build(engine::ui::RectTransform* parent) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  engine::GameObject* holder = UIFactory::CreateUIObject("Shop", parent);
  UIStyle::Stretch(RectTransform::Of(*holder));
  auto* shop = holder->AddComponent<Shop>();
  engine::GameObject* screen = UIFactory::CreateUIObject("ShopPanel", &holder->transform());
  RectTransform* screenRt = RectTransform::Of(*screen);
  UIStyle::Stretch(screenRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", screenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel panel = UIStyle::RoundedPanel("Window", screenRt, {960.0f, 1200.0f});
  UIStyle::BoldText("Title", panel.root, {860.0f, 110.0f}, "Shop", 76)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 500.0f});

  UIStyle::Panel card =
      UIStyle::RoundedPanel("FreeCoinsCard", panel.root, {820.0f, 300.0f}, UIStyle::kBackdrop);
  card.root->SetAnchoredPosition({0.0f, 250.0f});
  auto* coins = card.root->gameObject().AddComponent<ShopCoinReward>();
  coins->coinImage = UIStyle::Icon("CoinImage", card.root, 150.0f, "Coin", UIStyle::kCoin);
  coins->coinImage->rectTransform()->SetAnchoredPosition({-290.0f, 0.0f});
  coins->coinCountText = UIStyle::BoldText("CoinCount", card.root, {320.0f, 90.0f}, "", 52);
  coins->coinCountText->rectTransform()->SetAnchoredPosition({-40.0f, 0.0f});
  engine::ui::Button* free =
      UIStyle::Button("FreeButton", card.root, {240.0f, 120.0f}, "", UIStyle::kGo);
  free->rectTransform()->SetAnchoredPosition({260.0f, 0.0f});
  coins->priceText = UIStyle::BoldText("Price", free->rectTransform(), {220.0f, 100.0f}, "FREE", 48,
                                       UIStyle::kWhite);
  engine::ui::Button* ad =
      UIStyle::Button("WatchAdButton", card.root, {240.0f, 120.0f}, "", UIStyle::kOffer);
  ad->rectTransform()->SetAnchoredPosition({260.0f, 0.0f});
  UIStyle::Icon("Ad", ad->rectTransform(), 80.0f, "Ad", UIStyle::kWhite);
  coins->freeButton = free;
  coins->watchAdButton = ad;
  // Bound here: the card starts only once the panel first shows.
  engine::Ref<ShopCoinReward> cardRef(coins);
  free->onClick.AddListener(
      [cardRef] {
        if (cardRef) cardRef->OnFreeButtonClicked();
      },
      coins);
  ad->onClick.AddListener(
      [cardRef] {
        if (cardRef) cardRef->OnAdButtonClicked();
      },
      coins);

  engine::ui::Button* close =
      UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
  UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);
  shop->coinReward = coins;
  shop->shopPanelAnimation = PanelClips::AddTo(*screen, "Shop");
  screen->SetActive(false);
  engine::Ref<Shop> ref(shop);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->Close();
      },
      shop);
  return shop;
}

void Shop::OnCloned(const engine::CloneMap& map) {
  map.Remap(shopPanelAnimation);
  map.Remap(coinReward);
}

void Shop::Open() {
  if (UIPanelAnimation* panel = shopPanelAnimation.get()) panel->Show();
  if (ShopCoinReward* coins = coinReward.get()) coins->Refresh();
}

void Shop::Close() {
  if (UIPanelAnimation* panel = shopPanelAnimation.get()) panel->Hide();
}

bool Shop::IsOpen() const {
  const UIPanelAnimation* panel = shopPanelAnimation.get();
  return panel && panel->IsShown();
}

}  // namespace game
