/*
 * Builds the cosmetics shop's object tree in code and wires it to SkinShop. Build makes the panel,
 * then one page and one tab button for each tab of the catalog, and last the ad and close buttons.
 * The pages start without cards: BuildPage gives each SkinShopTab two callbacks, one that makes a
 * group's grid and one that makes a card. Click handlers hold engine::Ref values and test them
 * before use, so a click does nothing once its target is gone.
 */
#include "game/economy/SkinShopBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/ShopItemButton.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinShopTab.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/UIStyle.h"

namespace game {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

constexpr glm::vec2 kCard{250.0f, 250.0f};
constexpr glm::vec2 kSpacing{30.0f, 26.0f};
constexpr int kColumns = 3;
// The height a group title takes up in the page before its grid begins.
constexpr float kGroupTitle = 64.0f;
constexpr glm::vec4 kForSale{0.98f, 0.96f, 0.90f, 1.0f};
constexpr glm::vec4 kOwned{0.86f, 0.95f, 0.86f, 1.0f};
constexpr glm::vec4 kEquipped{0.55f, 0.85f, 0.55f, 1.0f};
constexpr glm::vec4 kLocked{0.80f, 0.80f, 0.82f, 1.0f};

const char* TabLabel(CosmeticKind kind) {
  switch (kind) {
    case CosmeticKind::Skin:
      return "Skins";
    case CosmeticKind::Trail:
      return "Trails";
    case CosmeticKind::Background:
      return "Background";
  }
  // Reached only by a value outside the enum. The switch has no default, so compiler warnings can
  // point out a kind that is added later but not handled here.
  return "";
}

engine::GameObject* StateImage(const char* name, RectTransform* card, glm::vec4 color) {
  engine::ui::Image* img = UIFactory::CreateImage(name, card, kCard, "RoundedRect", color);
  // The picture covers the whole card, so it must not catch the taps meant for the button beneath
  // it.
  img->SetRaycastTarget(false);
  UIStyle::Stretch(img->rectTransform());
  img->gameObject().SetActive(false);
  return &img->gameObject();
}

// Builds one card with the parts for all its states and hands them to ShopItemButton. Creation
// order is drawing order here, so the outline and backgrounds must come before the icon and texts.
// The state pictures, equip text, lock, ad and gem start hidden.
ShopItemButton* MakeCard(engine::GameObject& grid, SkinShopTab* tab) {
  engine::ui::Button* b =
      UIStyle::Button("Card", RectTransform::Of(grid), kCard, "", UIStyle::kPanel);
  RectTransform* rt = b->rectTransform();
  auto* card = b->gameObject().AddComponent<ShopItemButton>();
  card->button = b;
  // Behind the state pictures: only its rim shows around the card.
  engine::ui::Image* outline =
      UIFactory::CreateImage("EquippedOutline", rt, kCard + glm::vec2(14.0f), "RoundedRect",
                             glm::vec4(0.2f, 0.6f, 0.25f, 0.55f));
  // The outline is 14 larger than the card, 264 against 250, which leaves a rim of 7 on each side.
  outline->SetRaycastTarget(false);
  outline->gameObject().SetActive(false);
  card->equippedOutline = &outline->gameObject();
  card->lockedBg = StateImage("LockedBg", rt, kLocked);
  card->unlockBg = StateImage("UnlockBg", rt, kForSale);
  card->purchasedBg = StateImage("PurchasedBg", rt, kOwned);
  card->equippedBg = StateImage("EquippedBg", rt, kEquipped);
  engine::ui::Image* icon = UIStyle::Icon("Icon", rt, 140.0f, "WormIcon", UIStyle::kWhite);
  icon->rectTransform()->SetAnchoredPosition({0.0f, 30.0f});
  card->iconImg = icon;

  engine::GameObject* purchase = UIFactory::CreateUIObject("PurchaseText", rt);
  RectTransform* prt = RectTransform::Of(*purchase);
  prt->SetSizeDelta({kCard.x, 70.0f});
  prt->SetAnchoredPosition({0.0f, -82.0f});
  card->purchase_text = purchase;
  // Gem and price hang under PurchaseText, so switching that one object off hides both.
  engine::ui::Image* gem = UIStyle::Icon("Gem", prt, 48.0f, "Gem", UIStyle::kGem);
  gem->rectTransform()->SetAnchoredPosition({-70.0f, 0.0f});
  gem->gameObject().SetActive(false);
  card->gemImage = &gem->gameObject();
  engine::ui::Text* price =
      UIStyle::BoldText("Price", prt, {kCard.x - 40.0f, 64.0f}, "", 40, UIStyle::kInk);
  price->rectTransform()->SetAnchoredPosition({16.0f, 0.0f});
  card->priceText = price;

  engine::ui::Text* equip =
      UIStyle::BoldText("EquipText", rt, {kCard.x, 64.0f}, "Equip", 40, UIStyle::kInk);
  // The same spot as PurchaseText and the ad icon, so only one of the three should be visible at a
  // time.
  equip->rectTransform()->SetAnchoredPosition({0.0f, -82.0f});
  equip->gameObject().SetActive(false);
  card->equip_text = &equip->gameObject();
  engine::ui::Image* lock = UIStyle::Icon("Lock", rt, 60.0f, "Lock", UIStyle::kInk);
  lock->rectTransform()->SetAnchoredPosition({85.0f, 85.0f});
  lock->gameObject().SetActive(false);
  card->lockImage = &lock->gameObject();
  engine::ui::Image* ad = UIStyle::Icon("Ad", rt, 64.0f, "Ad", UIStyle::kOffer);
  ad->rectTransform()->SetAnchoredPosition({0.0f, -82.0f});
  ad->gameObject().SetActive(false);
  card->adImage = &ad->gameObject();

  engine::Ref<SkinShopTab> tabRef(tab);
  engine::Ref<ShopItemButton> cardRef(card);
  b->onClick.AddListener(
      [tabRef, cardRef] {
        if (tabRef && cardRef) tabRef->OnItemButtonClicked(cardRef.get());
      },
      card);
  return card;
}

// Makes an empty page for one tab of the catalog. Its groups and cards are made by the callbacks
// set here, which keep the layout numbers in this file and out of SkinShopTab.
SkinShopTab* BuildPage(RectTransform* pages, std::shared_ptr<SkinShopDataSo> data) {
  engine::GameObject* page = UIFactory::CreateUIObject(data->title, pages);
  RectTransform* prt = RectTransform::Of(*page);
  UIStyle::Stretch(prt);
  auto* tab = page->AddComponent<SkinShopTab>();
  tab->title = data->title;
  tab->skinData = data;
  tab->itemsParent = page;
  // Groups stack downwards from the top of the page, each under its title.
  auto top = std::make_shared<float>(0.0f);
  // The callback watches the record without keeping it alive; if it is gone, the group counts as
  // empty and its grid gets no height.
  std::weak_ptr<SkinShopDataSo> weak = data;
  // Called for one group at a time, top to bottom. The offset top is shared between calls and
  // never set back, so each group should be built once, in display order.
  tab->gridTemplate = [top, weak](engine::GameObject& parent, const std::string& groupTitle) {
    auto d = weak.lock();
    size_t count = 0;
    if (d)
      for (const ShopTabGroup& g : d->Groups())
        if (g.groupTitle == groupTitle) count = g.items.size();
    RectTransform* parentRt = RectTransform::Of(parent);
    engine::ui::Text* title = UIStyle::BoldText("GroupTitle", parentRt, {kColumns * kCard.x, 60.0f},
                                                groupTitle, 44, UIStyle::kInk);
    // The 30 is half the title's height of 60, measured down from the running offset.
    UIStyle::Place(title->rectTransform(), {0.5f, 1.0f}, {0.0f, -*top - 30.0f});
    *top += kGroupTitle;
    // Rounds up to whole rows: 7 items give (7 + 2) / 3 = 3 rows, and 0 items give 0.
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    // Spacing lies only between rows, so 3 rows take 3 * 250 + 2 * 26 = 802. The max keeps an
    // empty group at 0 instead of -26. For a first group of 7 items, the next title then starts at
    // 64 + 802 + 26 = 892.
    const float height = rows * kCard.y + std::max(rows - 1, 0) * kSpacing.y;
    engine::GameObject* grid = UIFactory::CreateUIObject(groupTitle, parentRt);
    RectTransform* grt = RectTransform::Of(*grid);
    // Anchors and pivot sit at the top centre, so the position below is the grid's upper edge and
    // its height extends downwards.
    grt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    grt->SetPivot({0.5f, 1.0f});
    // Three columns come to 3 * 250 + 2 * 30 = 810, which fits the 960 wide page area. A wider
    // card or a fourth column has to be checked against that.
    grt->SetSizeDelta({kColumns * kCard.x + (kColumns - 1) * kSpacing.x, height});
    grt->SetAnchoredPosition({0.0f, -*top});
    auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize(kCard);
    layout->SetSpacing(kSpacing);
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(kColumns);
    *top += height + kSpacing.y;
    return grid;
  };
  engine::Ref<SkinShopTab> tabRef(tab);
  tab->cardTemplate = [tabRef](engine::GameObject& grid) { return MakeCard(grid, tabRef.get()); };
  return tab;
}

}  // namespace

// The SkinShop component sits on the holder and the visible part on a child panel. Hiding the
// panel therefore leaves the component active, so it can still load its tabs and answer Open. The
// catalog has to hold its tabs before this call, since they are read once.
SkinShop* SkinShopBuilder::Build(RectTransform* parent) {
  engine::GameObject* holder = UIFactory::CreateUIObject("SkinShop", parent);
  RectTransform* holderRt = RectTransform::Of(*holder);
  UIStyle::Stretch(holderRt);
  auto* shop = holder->AddComponent<SkinShop>();

  engine::GameObject* screen = UIFactory::CreateUIObject("SkinShopPanel", holderRt);
  RectTransform* screenRt = RectTransform::Of(*screen);
  UIStyle::Stretch(screenRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", screenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel panel = UIStyle::RoundedPanel("Window", screenRt, {1000.0f, 1640.0f});
  UIStyle::BoldText("Title", panel.root, {700.0f, 100.0f}, "Shop", 76)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 730.0f});

  engine::GameObject* pages = UIFactory::CreateUIObject("Pages", panel.root);
  RectTransform* pagesRt = RectTransform::Of(*pages);
  pagesRt->SetSizeDelta({960.0f, 1260.0f});
  pagesRt->SetAnchoredPosition({0.0f, -70.0f});

  const auto& tabs = CosmeticCatalog::Current().Tabs();
  const float width = 300.0f;
  // Page and button are added in the same pass, which gives them the shared index that SkinShop
  // pairs them by.
  for (size_t i = 0; i < tabs.size(); ++i) {
    SkinShopTab* tab = BuildPage(pagesRt, tabs[i]);
    engine::ui::Button* b =
        UIStyle::Button(TabLabel(tabs[i]->kind) + std::string("Tab"), panel.root,
                        {width - 16.0f, 100.0f}, TabLabel(tabs[i]->kind), UIStyle::kOffer);
    // Centres the row of buttons around 0: three tabs sit at -300, 0 and 300, two at -150 and 150.
    // Each button is 16 narrower than its slot, which leaves the gap.
    const float x = (static_cast<float>(i) - (static_cast<float>(tabs.size()) - 1) * 0.5f) * width;
    b->rectTransform()->SetAnchoredPosition({x, 620.0f});
    shop->tabs.emplace_back(tab);
    shop->tabButtons.emplace_back(b);
    engine::Ref<SkinShop> shopRef(shop);
    engine::Ref<engine::ui::Button> buttonRef(b);
    b->onClick.AddListener(
        [shopRef, buttonRef] {
          if (shopRef && buttonRef) shopRef->OnButtonClicked(buttonRef.get());
        },
        shop);
  }
  if (!shop->tabButtons.empty()) shop->defaultOpenedButton = shop->tabButtons.front();

  engine::ui::Button* ad =
      UIStyle::Button("ShopAdButton", panel.root, {420.0f, 120.0f}, "", UIStyle::kOffer);
  ad->rectTransform()->SetAnchoredPosition({-200.0f, -730.0f});
  UIStyle::Icon("Ad", ad->rectTransform(), 64.0f, "Ad", UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({-140.0f, 0.0f});
  // The amount is written out here, while the sum paid is SkinShop::AD_REWARD; the two have to be
  // changed together.
  UIStyle::BoldText("Amount", ad->rectTransform(), {240.0f, 100.0f}, "+300", 52, UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({30.0f, 0.0f});
  engine::ui::Image* gem =
      UIStyle::Icon("GemIcon", ad->rectTransform(), 56.0f, "Gem", UIStyle::kGem);
  gem->rectTransform()->SetAnchoredPosition({160.0f, 0.0f});
  auto* adButton = ad->gameObject().AddComponent<RewardedAdButton>();
  adButton->placementID = RewardedAdPlacementID::SKINSHOP_EXTRA_COIN_RV;
  shop->adButton = ad;
  // Handed over so that SkinShop::Start can show or hide it by the currency test.
  shop->gem_icon = &gem->gameObject();
  engine::Ref<SkinShop> shopRef(shop);
  // The reward hangs on the ad's success event and not on the button's click, so a tap alone pays
  // nothing.
  adButton->onSuccess.AddListener(
      [shopRef] {
        if (shopRef) shopRef->OnRewardedAdSuccess();
      },
      shop);

  engine::ui::Button* close =
      UIStyle::Button("ShopCloseButton", panel.root, {300.0f, 120.0f}, "Close", UIStyle::kGo);
  close->rectTransform()->SetAnchoredPosition({250.0f, -730.0f});
  close->onClick.AddListener(
      [shopRef] {
        if (shopRef) shopRef->Close();
      },
      shop);

  // Must be the inner panel and not the holder, or closing the shop would switch off the SkinShop
  // component too.
  shop->mainPanel = screen;
  // The shop starts closed; SkinShop::Open shows it.
  screen->SetActive(false);
  return shop;
}

}  // namespace game
