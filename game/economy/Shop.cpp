/*
 * Builds and runs the shop panel: a scrolling column with offer cards, a daily free coin card and
 * a button for extra offers. Build creates the objects and connects the buttons, Open refreshes
 * the coin card and the offers and then slides the cards in. The coin card allows one free claim a
 * day and, after it, one for watching an ad; both go through ClaimSequence, and the stored claim
 * days decide which button shows. Cards are built as a layout-managed holder with the drawn body
 * as its first child, which AnimateShopItems relies on.
 */
#include "game/economy/Shop.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "game/economy/LimitedTimeOffer.h"
#include "game/economy/RewardItem.h"
#include "game/economy/ShopOffer.h"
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
  // Without this a copied card would keep driving the buttons and texts of the card it was copied
  // from.
  map.Remap(freeButton);
  map.Remap(watchAdButton);
  map.Remap(coinCountText);
  map.Remap(priceText);
  map.Remap(coinImage);
}

// Uses the local calendar day, so a new claim opens at the player's midnight. The zero padding
// (month 3 becomes "03") is what lets ClaimedToday compare days as plain text.
std::string ShopCoinReward::Today() {
  const engine::LocalDateTime d = engine::WallClock::LocalNow();
  return fmt::format("{:04d}-{:02d}-{:02d}", d.year, d.month, d.day);
}

bool ShopCoinReward::ClaimedToday(std::string_view key) const {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return false;
  const std::string day = store->GetString(key);
  // Nothing stored yet is the normal state before the first claim, so it returns before the format
  // check and logs nothing.
  if (day.empty()) return false;
  // Tests the length and the two dashes. A day written without padding is shorter than 10
  // characters and would not sort correctly against Today().
  const bool wellFormed = day.size() == 10 && day[4] == '-' && day[7] == '-';
  if (!wellFormed) {
    engine::log::Error("Shop: stored \"{}\" is not a day (\"{}\"); read as no claim", key, day);
    return false;
  }
  // Same-length YYYY-MM-DD texts order as their days; one after today means
  // the clock was set back, and the claim stands.
  return day >= Today();
}

// True once the free claim has been taken today, not while it is still open.
bool ShopCoinReward::HasFreeToday() const {
  return ClaimedToday(LAST_FREE_CLAIM_KEY);
}

// Like HasFreeToday, true means taken.
bool ShopCoinReward::HasAdToday() const {
  return ClaimedToday(LAST_AD_CLAIM_KEY);
}

void ShopCoinReward::Start() {
  Refresh();
}

// Safe to repeat: it derives everything from coinAmount and the stored days. Shop::Open calls it
// each time, since the day may have changed since the last visit.
void ShopCoinReward::Refresh() {
  if (coinCountText) coinCountText->SetText(fmt::format("{} Coins", coinAmount));
  if (priceText) priceText->SetText("FREE");
  RefreshButtons();
}

void ShopCoinReward::RefreshButtons() {
  // Here free means the free claim is used up. Before it the free button shows alone; after it the
  // ad button takes its place, and once the ad claim is used too that button stays visible but
  // can't be pressed.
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
  // Locked before the claim so a second tap can't start another; ClaimSequence ends in
  // RefreshButtons on each path, which sets the right state again.
  if (freeButton) freeButton->SetInteractable(false);
  ClaimSequence(false);
}

void ShopCoinReward::OnAdButtonClicked() {
  if (HasAdToday()) return;
  // Stays locked while the video runs. The callback unlocks it through RefreshButtons if the claim
  // is still open, so a cancelled or failed video can be tried again.
  if (watchAdButton) watchAdButton->SetInteractable(false);
  // The result may arrive after the card is destroyed; the callback therefore holds a Ref and
  // gives up when it is empty.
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
  // Checked again here because the button state may be out of date by the time a click or an ad
  // result comes in.
  if (ClaimedToday(key)) {
    engine::log::Warn("Shop: today's {} coins were already claimed", isAd ? "ad" : "free");
    RefreshButtons();
    return;
  }
  // The ad claim needs a free claim from the same day, so an ad result that arrives without one is
  // refused.
  if (isAd && !HasFreeToday()) {
    engine::log::Warn("Shop: the ad claim follows the free one; refused");
    RefreshButtons();
    return;
  }
  // The day is stored first: a claim cut off during its blast is not repeated.
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) {
    // Commit follows at once, before the blast starts, so the claim is handed to storage ahead of
    // the payment.
    store->SetString(key, Today());
    store->Commit();
  }
  if (UICoinBlast* blast = UICoinBlast::Instance()) {
    // The coins fly from the coin picture, or from the card itself if there is none.
    const glm::vec3 from = UIWorldPosition::Of(coinImage ? coinImage->transform() : transform());
    blast->DoBlast(ResourceItemType::DailyReward, isAd ? "ad_claim" : "free_claim", from,
                   coinAmount, UICoinBlast::BLAST_RADIUS);
  } else {
    engine::log::Error("Shop: no coin blast in the scenes; the coins are not paid");
  }
  // Reads the day stored above, so after a free claim the ad button replaces the free one.
  RefreshButtons();
}

// ---- Shop ----

namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

constexpr float kCardWidth = 860.0f;
constexpr float kOfferCardHeight = 320.0f;

// A layout-managed card holder whose `body` draws the card; the entrance
// slides the body, so the layout and the tween never fight.
RectTransform* CardHolder(const std::string& name, RectTransform* parent, float height) {
  // Other code finds the card's body as child 0 of this holder, so the body has to be the first
  // thing created under it.
  engine::GameObject* holder = UIFactory::CreateUIObject(name, parent);
  RectTransform* rt = RectTransform::Of(*holder);
  rt->SetSizeDelta({kCardWidth, height});
  return rt;
}

RectTransform* Row(const std::string& name, RectTransform* parent, glm::vec2 size, glm::vec2 at) {
  engine::GameObject* row = UIFactory::CreateUIObject(name, parent);
  RectTransform* rt = RectTransform::Of(*row);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
  // Children keep their own sizes and are just placed side by side from the left. With views 120
  // wide and a spacing of 10, two take 250 of the 260 in the reward row, and four take 510 of the
  // 560 in the bonus row.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  layout->SetSpacing(10.0f);
  layout->SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
  return rt;
}

engine::GameObject* Badge(const std::string& name, RectTransform* parent, glm::vec2 at,
                          glm::vec4 color, engine::ui::Text** text) {
  engine::ui::Image* b =
      UIFactory::CreateImage(name, parent, {170.0f, 56.0f}, "RoundedRect", color);
  b->rectTransform()->SetAnchoredPosition(at);
  *text = UIStyle::BoldText("Text", b->rectTransform(), {160.0f, 50.0f}, "", 32, UIStyle::kWhite);
  // Badges start hidden, with an empty text that the caller receives through the out parameter.
  b->gameObject().SetActive(false);
  return &b->gameObject();
}

ShopOffer* OfferCard(const std::string& name, RectTransform* parent,
                     std::shared_ptr<const SpecialOfferSO> data) {
  RectTransform* holder = CardHolder(name, parent, kOfferCardHeight);
  auto* card = holder->gameObject().AddComponent<ShopOffer>();
  card->offerData = std::move(data);
  // The body is 20 lower than its holder, 300 against 320, which adds to the gap the grid leaves
  // between cards.
  UIStyle::Panel body = UIStyle::RoundedPanel(
      "Body", holder, {kCardWidth, kOfferCardHeight - 20.0f}, UIStyle::kBackdrop);
  RectTransform* root = body.root;
  card->offerTitle = UIStyle::BoldText("OfferTitle", root, {480.0f, 70.0f}, "", 48);
  card->offerTitle->rectTransform()->SetAnchoredPosition({-150.0f, 100.0f});
  card->coinIcon = UIStyle::Icon("CoinIcon", root, 90.0f, "Coin", UIStyle::kCoin);
  card->coinIcon->rectTransform()->SetAnchoredPosition({-340.0f, 10.0f});
  card->coinText = UIStyle::BoldText("CoinText", root, {200.0f, 70.0f}, "", 48);
  card->coinText->rectTransform()->SetAnchoredPosition({-200.0f, 10.0f});
  card->rewardContainer = Row("Rewards", root, {260.0f, 100.0f}, {30.0f, 10.0f});
  card->bonusContainer = Row("Bonus", root, {560.0f, 80.0f}, {-130.0f, -95.0f});
  // The reward view every row copies.
  engine::GameObject* templ = UIFactory::CreateUIObject("RewardTemplate", root);
  RectTransform::Of(*templ)->SetSizeDelta({120.0f, 90.0f});
  auto* item = templ->AddComponent<RewardItem>();
  item->rewardIcon =
      UIStyle::Icon("Icon", RectTransform::Of(*templ), 60.0f, "Coin", UIStyle::kWhite);
  item->rewardIcon->rectTransform()->SetAnchoredPosition({0.0f, 12.0f});
  item->rewardCount =
      UIStyle::BoldText("Count", RectTransform::Of(*templ), {120.0f, 40.0f}, "", 30);
  item->rewardCount->rectTransform()->SetAnchoredPosition({0.0f, -30.0f});
  // The template itself stays hidden and serves just as the source of copies.
  templ->SetActive(false);
  card->rewardItemTemplate = item;

  engine::ui::Text* text = nullptr;
  card->popularBadge = Badge("PopularBadge", root, {330.0f, 120.0f}, UIStyle::kHeart, &text);
  // The text variable is reused for each badge, so it must be stored before the next Badge call
  // overwrites it.
  card->popularText = text;
  card->saleBadge = Badge("SaleBadge", root, {150.0f, 120.0f}, UIStyle::kOffer, &text);
  card->saleBadgeText = text;
  // Shares its position with the sale badge, so showing both at once would draw one over the
  // other.
  card->valueBadge = Badge("ValueBadge", root, {150.0f, 120.0f}, UIStyle::kGem, &text);
  card->valueBadgeText = text;
  engine::ui::Image* timerBack = UIFactory::CreateImage("TimerBackground", root, {240.0f, 56.0f},
                                                        "RoundedRect", UIStyle::kInk);
  timerBack->rectTransform()->SetAnchoredPosition({290.0f, 60.0f});
  card->timerBackground = &timerBack->gameObject();
  // Placed next to the timer background, not inside it, so hiding the background does not hide the
  // text: the two have to be switched together.
  card->timerText = UIStyle::BoldText("TimerText", root, {230.0f, 50.0f}, "", 34, UIStyle::kWhite);
  card->timerText->rectTransform()->SetAnchoredPosition({290.0f, 60.0f});
  engine::ui::Button* price =
      UIStyle::Button("PriceButton", root, {240.0f, 110.0f}, "", UIStyle::kGo);
  price->rectTransform()->SetAnchoredPosition({290.0f, -60.0f});
  card->priceText =
      UIStyle::BoldText("Price", price->rectTransform(), {220.0f, 100.0f}, "", 44, UIStyle::kWhite);
  card->priceButton = price;
  // The button has no price text yet, so it can't be pressed as built.
  price->SetInteractable(false);
  return card;
}

}  // namespace

Shop* Shop::Build(engine::ui::RectTransform* parent) {
  // Without offers the panel holds the free coin card alone, and there is no button for more
  // offers.
  return Build(parent, {});
}

Shop* Shop::Build(engine::ui::RectTransform* parent,
                  const std::vector<std::shared_ptr<const SpecialOfferSO>>& offers) {
  engine::GameObject* holder = UIFactory::CreateUIObject("Shop", parent);
  UIStyle::Stretch(RectTransform::Of(*holder));
  auto* shop = holder->AddComponent<Shop>();
  // The visible part is a child of the holder. The Shop component sits on the holder and stays
  // active while this child is hidden.
  engine::GameObject* screen = UIFactory::CreateUIObject("ShopPanel", &holder->transform());
  RectTransform* screenRt = RectTransform::Of(*screen);
  UIStyle::Stretch(screenRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", screenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel panel = UIStyle::RoundedPanel("Window", screenRt, {960.0f, 1500.0f});
  UIStyle::BoldText("Title", panel.root, {860.0f, 110.0f}, "Shop", 76)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 660.0f});

  // The scrolling card grid.
  engine::GameObject* viewport = UIFactory::CreateUIObject("Viewport", panel.root);
  RectTransform* viewportRt = RectTransform::Of(*viewport);
  viewportRt->SetSizeDelta({900.0f, 1300.0f});
  viewportRt->SetAnchoredPosition({0.0f, -60.0f});
  // Clips the cards to the viewport, as the column can be taller than its 1300.
  viewport->AddComponent<engine::ui::RectMask2D>();
  engine::GameObject* grid = UIFactory::CreateUIObject("ShopItems", viewportRt);
  RectTransform* gridRt = RectTransform::Of(*grid);
  // Anchor and pivot at the top centre make an anchored y of 0 the top of the list and let a
  // greater height grow downwards. Open and Close rely on this when they scroll back.
  gridRt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  gridRt->SetPivot({0.5f, 1.0f});
  gridRt->SetSizeDelta({900.0f, COLLAPSED_HEIGHT});
  auto* layout = grid->AddComponent<engine::ui::VerticalLayoutGroup>();
  // The layout places the cards but does not size them. The height of the grid, and with it the
  // scroll range, is set by SetGridHeight.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  layout->SetSpacing(20.0f);
  layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
  scroll->SetContent(gridRt);
  scroll->SetHorizontal(false);
  shop->allShopItemsParent = gridRt;
  shop->gridLayoutParent = gridRt;

  // Collects the offers of one slot in the order given and skips null entries.
  auto offerOf = [&](ShopOfferSlot slot) {
    std::vector<std::shared_ptr<const SpecialOfferSO>> out;
    for (const auto& o : offers)
      if (o && o->slot == slot) out.push_back(o);
    return out;
  };
  for (const auto& o : offerOf(ShopOfferSlot::StarterPack)) {
    // One card per slot: the first matching offer wins and later ones are ignored. The safety net
    // slot below works the same way.
    if (shop->starterPackObject) break;
    shop->starterPackObject = &OfferCard("StarterPackCard", gridRt, o)->gameObject();
  }
  for (const auto& o : offerOf(ShopOfferSlot::SafetyNet)) {
    if (shop->safetyNetOfferButton) break;
    shop->safetyNetOfferButton = &OfferCard("SafetyNetCard", gridRt, o)->gameObject();
  }

  // Cards appear in the order they are created under the grid, so the free coins come after the
  // starter pack and safety net cards and before the extras.
  RectTransform* cardHolder = CardHolder("FreeCoins", gridRt, 300.0f);
  UIStyle::Panel card =
      UIStyle::RoundedPanel("FreeCoinsCard", cardHolder, {820.0f, 280.0f}, UIStyle::kBackdrop);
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
  // Same place as the free button; RefreshButtons shows one of the two at a time.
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

  engine::Ref<Shop> ref(shop);
  std::vector<std::shared_ptr<const SpecialOfferSO>> extras = offerOf(ShopOfferSlot::Extra);
  // The button exists just when there is something to reveal. It is created before the extra
  // cards, so they unfold beneath it.
  if (!extras.empty()) {
    RectTransform* moreHolder = CardHolder("MoreOffers", gridRt, 130.0f);
    engine::ui::Button* more = UIStyle::Button("MoreOffersButton", moreHolder, {480.0f, 120.0f},
                                               "More Offers", UIStyle::kOffer);
    more->onClick.AddListener(
        [ref] {
          if (ref) ref->OnMoreOffersClicked();
        },
        shop);
    shop->moreOffersButton = &moreHolder->gameObject();
  }
  // The cards are built active; Start hides them. Names count from 1, so the first is
  // "ExtraOfferCard1".
  for (size_t i = 0; i < extras.size(); ++i)
    shop->extraOfferItems.emplace_back(
        &OfferCard(fmt::format("ExtraOfferCard{}", i + 1), gridRt, extras[i])->gameObject());

  engine::ui::Button* close =
      UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
  UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);
  shop->coinReward = coins;
  shop->shopPanelAnimation = PanelClips::AddTo(*screen, "Shop");
  // Hidden after everything is built and bound; Open brings it up through the panel animation.
  screen->SetActive(false);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->Close();
      },
      shop);
  return shop;
}

// Covers the references Build sets, each extra card included. A new Ref member needs its own line
// here, or a copied shop would act on the source's objects.
void Shop::OnCloned(const engine::CloneMap& map) {
  map.Remap(shopPanelAnimation);
  map.Remap(coinReward);
  map.Remap(safetyNetOfferButton);
  map.Remap(starterPackObject);
  for (auto& e : extraOfferItems) map.Remap(e);
  map.Remap(allShopItemsParent);
  map.Remap(gridLayoutParent);
  map.Remap(moreOffersButton);
}

void Shop::Start() {
  for (auto& e : extraOfferItems)
    if (e) e->SetActive(false);
  RefreshOfferUI();
}

float Shop::GridHeight() const {
  const RectTransform* g = gridLayoutParent.get();
  return g ? g->sizeDelta().y : 0.0f;
}

void Shop::SetGridHeight(float h) {
  // Keeps the width and changes the height alone.
  if (RectTransform* g = gridLayoutParent.get()) g->SetSizeDelta({g->sizeDelta().x, h});
}

void Shop::Open() {
  // Shown first, because the cards have to be active for the slide below: AnimateShopItems passes
  // over anything inactive in the hierarchy.
  if (UIPanelAnimation* panel = shopPanelAnimation.get()) panel->Show();
  if (ShopCoinReward* coins = coinReward.get()) coins->Refresh();
  if (RectTransform* g = gridLayoutParent.get()) {
    // Brings the card positions up to date right away instead of waiting for the next layout pass.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(g);
    g->SetAnchoredPosition({g->anchoredPosition().x, 0.0f});  // the top
  }
  SetGridHeight(COLLAPSED_HEIGHT);
  // Has to come before the slide, since it decides whether the starter pack or the safety net card
  // is active.
  RefreshOfferUI();
  std::vector<engine::GameObject*> cards;
  if (RectTransform* parent = allShopItemsParent.get())
    for (engine::Transform* child : parent->transform().children()) {
      bool extra = false;
      for (const auto& e : extraOfferItems) extra = extra || e.get() == &child->gameObject();
      // Extra cards have their own entrance in OnMoreOffersClicked and are left out here.
      if (!extra) cards.push_back(&child->gameObject());
    }
  AnimateShopItems(cards);
}

void Shop::Close() {
  if (UIPanelAnimation* panel = shopPanelAnimation.get()) panel->Hide();
  // The extra cards are hidden again and the list returns to its top, so the next visit starts
  // from there.
  for (auto& e : extraOfferItems)
    if (e) e->SetActive(false);
  if (RectTransform* g = gridLayoutParent.get())
    g->SetAnchoredPosition({g->anchoredPosition().x, 0.0f});
}

bool Shop::IsOpen() const {
  const UIPanelAnimation* panel = shopPanelAnimation.get();
  return panel && panel->IsShown();
}

void Shop::RefreshOfferUI() {
  const SpecialOfferHandler* handler = SpecialOfferHandler::Instance();
  // The starter pack shows while its offer has time left, and the safety net card takes over
  // otherwise. Exactly 0 counts as over, and so does a missing handler.
  const bool starter = handler && handler->TimeUntilOfferEnd().count() > 0;
  if (engine::GameObject* s = safetyNetOfferButton.get()) s->SetActive(!starter);
  if (engine::GameObject* s = starterPackObject.get()) s->SetActive(starter);
  if (engine::GameObject* m = moreOffersButton.get()) m->SetActive(true);
}

void Shop::OnMoreOffersClicked() {
  if (offersVisible) {
    for (auto& e : extraOfferItems)
      if (e) e->SetActive(false);
    SetGridHeight(COLLAPSED_HEIGHT);
  } else {
    std::vector<engine::GameObject*> shown;
    for (auto& e : extraOfferItems)
      if (e) {
        e->SetActive(true);
        shown.push_back(e.get());
      }
    // Cards are activated and the height is set before the animation starts, because inactive
    // items would be skipped.
    SetGridHeight(EXPANDED_HEIGHT);
    AnimateShopItems(shown);
    if (engine::GameObject* m = moreOffersButton.get()) m->SetActive(false);
  }
  offersVisible = !offersVisible;
}

void Shop::RefreshAllBonusUI() {
  // Cards in a closed shop or a hidden slot are passed over, so a bonus change while they are
  // hidden does not reach them through this call.
  for (ShopOffer* card : engine::FindObjectsOfType<ShopOffer>())
    if (card->enabled() && card->gameObject().activeInHierarchy()) card->RefreshBonusUI();
}

void Shop::AnimateShopItems(const std::vector<engine::GameObject*>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    engine::GameObject* item = items[i];
    if (!item || !item->activeInHierarchy()) continue;
    // A card that was just activated has no valid place until its parent is laid out, so this
    // happens before the slide is set up.
    if (engine::Transform* parent = item->transform().parent())
      if (RectTransform* prt = RectTransform::Of(*parent))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(prt);
    // The delay follows the place in the list: the third item waits two delays. A skipped item
    // still uses up its turn.
    const float delay = itemDelay * static_cast<float>(i);
    engine::Transform* bodyT = item->transform().GetChild(0);
    if (RectTransform* body = bodyT ? RectTransform::Of(*bodyT) : nullptr) {
      // The resting x is a fixed 0, not the current x. If a slide is started again while an
      // earlier one is under way, the body still comes to rest in the middle of its holder.
      const glm::vec2 end(0.0f, body->anchoredPosition().y);
      body->SetAnchoredPosition({end.x + slideOffset, end.y});
      engine::ui::UITweens::AnchorMove(*body, end, slideDuration)
          .SetDelay(delay)
          .SetEase(engine::Ease::OutCubic);
    }
    auto* group = item->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = item->AddComponent<engine::ui::CanvasGroup>();
    // Set at once, so a card stays invisible during its delay. The fade acts on the holder while
    // the slide moves the body, and both take the same time.
    group->SetAlpha(0.0f);
    engine::ui::UITweens::Fade(*group, 1.0f, slideDuration)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutCubic);
  }
}

}  // namespace game
