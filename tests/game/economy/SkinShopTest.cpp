/*
 * Tests the skin shop from the tab buttons down to single cards, and the cosmetic catalogue that
 * supplies its items. Items come from records, a SkinShopTab makes one card per entry on Load, and
 * a card's state follows from its unlock type, price, stored ownership, stored unlock flag and the
 * player's rank. Clicks go to the tab, which buys, equips or waits for an ad result, and writes
 * the worn item's name to the store. The store, the player rank source, the currency test group
 * and the current catalogue outlive a single tab, so tests reset them where it matters.
 */
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/core/CosmeticTabFile.h"
#include "game/core/PlayerRankSource.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/GemManager.h"
#include "game/economy/ShopItemButton.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinShopDataSo.h"
#include "game/economy/SkinShopTab.h"
#include "tests/game/economy/EconomyFixture.h"

using game::CosmeticKind;
using game::ShopItemButton;
using game::ShopItemData;
using game::SkinShopTab;
using game::TideRVResult;
using State = game::ShopItemButton::State;

namespace {

// Builds the item through the same FromRecord call that takes a cosmetic record, so the unlock
// type is given here as the record's plain number.
std::shared_ptr<ShopItemData> Item(const std::string& name, int price, int unlockType,
                                   int unlockRank = 0, CosmeticKind kind = CosmeticKind::Skin) {
  game::CosmeticItemRecord r;
  r.itemName = name;
  r.price = price;
  r.unlockType = unlockType;
  r.unlockRank = unlockRank;
  return ShopItemData::FromRecord(kind, r);
}

constexpr int kCoin = 0, kRank = 1, kAd = 2, kWheel = 3;

class SkinShopTest : public economytest::EconomyTest {
 protected:
  SkinShopTest() {
    coins = Make<game::CoinManager>("Coins");
    gems = Make<game::GemManager>("Gems");
  }
  // The rank source is shared by the whole process, so a rank set by one test is taken away before
  // the next.
  ~SkinShopTest() override { game::PlayerRankSource::Set({}); }

  // A tab of the given groups, loaded.
  SkinShopTab* MakeTab(std::vector<std::vector<std::shared_ptr<ShopItemData>>> groups,
                       const std::string& title = "Skins") {
    // The order matters here: the groups are filled before OnEnable, and the tab has its title and
    // data before Load makes the cards from them. Flags that a card should show at loading must be
    // in the store before this is called.
    auto data = std::make_shared<game::SkinShopDataSo>();
    data->title = title;
    for (auto& items : groups) data->skinGroups.push_back({"Group", std::move(items)});
    data->OnEnable();
    SkinShopTab* tab = Make<SkinShopTab>("Tab");
    tab->title = title;
    tab->skinData = data;
    tab->Load();
    return tab;
  }
  // The index runs on across the groups, so with two items in the first group the second group
  // starts at index 2.
  ShopItemButton* Card(SkinShopTab* tab, size_t i) { return tab->ItemButtons()[i].get(); }

  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
};

// owned and unlockFlag are written to the store before the tab loads. expected is the state of the
// card right after loading.
struct LoadCase {
  const char* name;
  int unlockType;
  int price;
  bool owned;
  bool unlockFlag;
  int unlockRank;  // against the player's rank 3
  State expected;
};

TEST_F(SkinShopTest, TheSelectedTabButtonStandsTallerAndTheOneItReplacedGoesGrey) {
  using engine::ui::Button;
  using engine::ui::Image;
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  RectTransform* root = RectTransform::Of(*UIFactory::CreateCanvas());
  auto* shop = Make<game::SkinShop>("Shop");
  std::vector<Button*> buttons;
  std::vector<Image*> icons;
  // Buttons and tabs are matched by their place in the lists, so both are added in the same round
  // of the loop.
  for (const char* title : {"Skins", "Trails", "Background"}) {
    Button* b = UIFactory::CreateButton(title, root, {200, 80}, title, {1, 0.5f, 0, 1});
    icons.push_back(UIFactory::CreateImage("Icon", RectTransform::Of(b->gameObject()), {40, 40}, "",
                                           {0.2f, 0.4f, 0.6f, 1}));
    buttons.push_back(b);
    shop->tabButtons.emplace_back(b);
    shop->tabs.emplace_back(MakeTab({{Item(std::string(title) + "_a", 10, kCoin)}}, title));
  }
  // Set before the first frame, because that is when the shop starts up and opens the default tab.
  shop->defaultOpenedButton = buttons[0];
  Frames(1);
  auto height = [](Button* b) { return RectTransform::Of(b->gameObject())->sizeDelta().y; };
  // Reads the button's own image. The icon is a child with an image of its own and is checked
  // separately.
  auto own = [](Button* b) { return b->gameObject().GetComponent<Image>()->color(); };
  const glm::vec4 grey{0.6f, 0.6f, 0.6f, 0.5f};
  EXPECT_FLOAT_EQ(height(buttons[0]), 130.0f) << "the default tab is 50 above the base height";
  EXPECT_EQ(own(buttons[0]), glm::vec4(1.0f));
  for (int i : {1, 2}) {
    EXPECT_FLOAT_EQ(height(buttons[i]), 80.0f);
    EXPECT_EQ(own(buttons[i]), grey);
    // Icons fade only in alpha, to 0.75. The button image itself turns grey.
    EXPECT_FLOAT_EQ(icons[i]->color().a, 0.75f);
  }

  // Selecting the third button has to undo the first as well: the height goes from 130 back to 80,
  // the colour returns to grey, and its tab is switched off.
  shop->OnButtonClicked(buttons[2]);
  EXPECT_FLOAT_EQ(height(buttons[2]), 130.0f);
  EXPECT_EQ(own(buttons[2]), glm::vec4(1.0f));
  EXPECT_FLOAT_EQ(icons[2]->color().a, 1.0f);
  EXPECT_FLOAT_EQ(height(buttons[0]), 80.0f) << "the tab it replaced goes back";
  EXPECT_EQ(own(buttons[0]), grey);
  EXPECT_FLOAT_EQ(icons[0]->color().a, 0.75f);
  EXPECT_EQ(shop->CurrentTab(), shop->tabs[2].get());
  EXPECT_TRUE(shop->tabs[2]->gameObject().activeSelf());
  EXPECT_FALSE(shop->tabs[0]->gameObject().activeSelf());
  // A click on the selected tab changes nothing.
  shop->OnButtonClicked(buttons[2]);
  // A repeated click must not add another 50, which would give 180.
  EXPECT_FLOAT_EQ(height(buttons[2]), 130.0f);
  EXPECT_EQ(own(buttons[2]), glm::vec4(1.0f));
}

TEST_F(SkinShopTest, ACardShowsItsItemByUnlockTypePriceOwnedFlagAndRank) {
  game::PlayerRankSource::Set([] { return 3; });
  // The player's rank is 3. An item of rank 2 is for sale, but one of rank 3 stays locked until
  // its unlock flag is set, which the rank reward does. The flag puts a rank or wheel item on sale
  // whatever its number. Ownership outranks everything else, and a price of 0 means owned except
  // for an ad item, which waits for its ad.
  const LoadCase cases[] = {
      {"coin for sale", kCoin, 100, false, false, 0, State::ForSale},
      {"coin owned", kCoin, 100, true, false, 0, State::Owned},
      {"coin free", kCoin, 0, false, false, 0, State::Owned},
      {"rank below", kRank, 100, false, false, 2, State::ForSale},
      {"rank equal", kRank, 100, false, false, 3, State::Locked},
      {"rank above", kRank, 100, false, false, 4, State::Locked},
      {"rank equal, flag set", kRank, 100, false, true, 3, State::ForSale},
      {"rank above, flag set", kRank, 100, false, true, 9, State::ForSale},
      {"rank owned", kRank, 100, true, false, 9, State::Owned},
      {"rank free above", kRank, 0, false, false, 9, State::Owned},
      {"wheel above", kWheel, 100, false, false, 5, State::Locked},
      {"wheel flag set", kWheel, 100, false, true, 5, State::ForSale},
      {"ad", kAd, 0, false, false, 0, State::Ad},
      {"ad owned", kAd, 0, true, false, 0, State::Owned},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share the item name "Thing", and ownership is stored by name. Without the reset the
    // owned row would carry over into the ones after it.
    store.DeleteAll();
    auto first = Item("First", 0, kCoin);
    auto item = Item("Thing", c.price, c.unlockType, c.unlockRank);
    if (c.owned) item->PurchaseSkin();
    if (c.unlockFlag) item->UnlockSkin();
    SkinShopTab* tab = MakeTab({{first, item}});
    // The free first item takes the place of the worn one, so the card under test shows its own
    // state and not Equipped.
    EXPECT_EQ(Card(tab, 0)->CurrentState(), State::Equipped) << "the first card is owned and worn";
    EXPECT_EQ(Card(tab, 1)->CurrentState(), c.expected);
  }
}

TEST_F(SkinShopTest, RankAndWheelCardsReadRankOrLuckyWheelInPlaceOfThePrice) {
  SkinShopTab* tab = MakeTab({{Item("First", 0, kCoin), Item("R", 300, kRank, 3),
                               Item("W", 500, kWheel, 5), Item("C", 150, kCoin)}});
  // The wheel item also has a rank number, 5, but its card names the wheel and not the rank.
  EXPECT_EQ(Card(tab, 1)->PriceString(), "Rank 3");
  EXPECT_FALSE(Card(tab, 1)->Interactable());
  EXPECT_EQ(Card(tab, 2)->PriceString(), "Lucky Wheel");
  EXPECT_EQ(Card(tab, 3)->PriceString(), "150");
}

TEST_F(SkinShopTest, PurchasesPayInTheCurrencyOfTheTestGroupAndEquipOwnedCardsFree) {
  for (const char* group : {"control", "currency"}) {
    SCOPED_TRACE(group);
    store.DeleteAll();
    services->calls().Clear();
    game::ABTestManager::CurrencyTest.SetValue(group);
    const bool gemsPay = std::string(group) == "currency";
    // Both balances are set to 200 so that the prices sit on the limit: 200 is just affordable and
    // 201 is one short.
    coins->SetCoinCount(200);
    gems->SetGemCount(200);
    SkinShopTab* tab = MakeTab(
        {{Item("Classic", 0, kCoin), Item("  Lava  ", 200, kCoin), Item("Neon", 201, kCoin)}});
    // One short: nothing happens.
    tab->OnItemButtonClicked(Card(tab, 2));
    EXPECT_FALSE(Card(tab, 2)->ItemData()->IsPurchased());
    EXPECT_EQ(tab->CurrentItemButton(), Card(tab, 0));
    // Affordable: paid, owned, equipped.
    tab->OnItemButtonClicked(Card(tab, 1));
    EXPECT_TRUE(Card(tab, 1)->ItemData()->IsPurchased());
    EXPECT_EQ(Card(tab, 1)->CurrentState(), State::Equipped);
    EXPECT_EQ(Card(tab, 0)->CurrentState(), State::Owned);
    // The whole price comes out of the group's own currency and leaves 0. The other balance must
    // stay at 200.
    EXPECT_EQ(gemsPay ? gems->GemCount() : coins->CoinCount(), 0);
    EXPECT_EQ(gemsPay ? coins->CoinCount() : gems->GemCount(), 200);
    // The store keeps the name exactly as the record has it, spaces included, since it is matched
    // against item names later. Only the id in the resource event is trimmed, to wormskin_Lava.
    EXPECT_EQ(store.GetString("worm_skin_"), "  Lava  ");
    EXPECT_EQ(store.GetString("Skins"), "  Lava  ");
    ASSERT_EQ(Resources().size(), 1u);
    EXPECT_EQ(Resources()[0]->args["flow"], "sink");
    EXPECT_EQ(Resources()[0]->args["itemType"], "cosmetics");
    EXPECT_EQ(Resources()[0]->args["itemId"], "wormskin_Lava");
    // Owned: equips without paying.
    tab->OnItemButtonClicked(Card(tab, 0));
    EXPECT_EQ(Card(tab, 0)->CurrentState(), State::Equipped);
    // Still one event: wearing an item that is already owned is no purchase.
    EXPECT_EQ(Resources().size(), 1u);
    EXPECT_EQ(store.GetString("worm_skin_"), "Classic");
  }
  // The test group is process-wide, so it is set back for the tests that follow.
  game::ABTestManager::CurrencyTest.SetValue("control");
}

TEST_F(SkinShopTest, AnAdItemIsOwnedOnlyAfterASuccessfulAdWhateverTheOtherAnswers) {
  const TideRVResult answers[] = {TideRVResult::Fail, TideRVResult::NotAvailable,
                                  TideRVResult::NoInternet};
  for (TideRVResult answer : answers) {
    SCOPED_TRACE(static_cast<int>(answer));
    store.DeleteAll();
    SkinShopTab* tab =
        MakeTab({{Item("Classic", 0, kCoin), Item("Owned", 10, kCoin), Item("Cutie", 0, kAd)}});
    // Owned in advance, so the later click on this card only equips it and no price comes into
    // play.
    Card(tab, 1)->ItemData()->Purchase();
    ShopItemButton* ad = Card(tab, 2);
    tab->OnItemButtonClicked(ad);
    // Hands the ad's answer straight to the tab, so the test decides how the ad ends. The card is
    // passed along because the tab's current card is still the worn one.
    tab->OnRewardedAd(answer, ad);
    EXPECT_EQ(tab->CurrentItemButton(), Card(tab, 0)) << "the worn card stays current";
    EXPECT_EQ(Card(tab, 0)->CurrentState(), State::Equipped);
    // Then a click on an owned card equips it, and the ad item stays unowned.
    tab->OnItemButtonClicked(Card(tab, 1));
    // The failed ad must leave nothing pending that a later equip could complete.
    EXPECT_FALSE(ad->ItemData()->IsPurchased());
    EXPECT_EQ(ad->CurrentState(), State::Ad);
    EXPECT_EQ(store.GetString("worm_skin_"), "Owned");
  }
  // Success owns and equips it.
  store.DeleteAll();
  SkinShopTab* tab = MakeTab({{Item("Classic", 0, kCoin), Item("Cutie", 0, kAd)}});
  tab->OnItemButtonClicked(Card(tab, 1));
  // The click alone only asks for the ad. Ownership comes with the successful answer.
  EXPECT_FALSE(Card(tab, 1)->ItemData()->IsPurchased());
  tab->OnRewardedAd(TideRVResult::Success, Card(tab, 1));
  EXPECT_TRUE(Card(tab, 1)->ItemData()->IsPurchased());
  EXPECT_EQ(Card(tab, 1)->CurrentState(), State::Equipped);
  EXPECT_EQ(Card(tab, 0)->CurrentState(), State::Owned);
  EXPECT_EQ(store.GetString("worm_skin_"), "Cutie");
}

TEST_F(SkinShopTest, ASuccessWithNoCurrentCardStillOwnsAndEquipsTheAdItem) {
  // The stored name matches no item: no card is current.
  store.SetString("Skins", "Gone");
  // The tab reads the name of its worn item from the store key equal to its title. "Gone" fits
  // neither card, so loading leaves no current card.
  SkinShopTab* tab = MakeTab({{Item("Classic", 0, kCoin), Item("Cutie", 0, kAd)}});
  ASSERT_EQ(tab->CurrentItemButton(), nullptr);
  // There is no earlier card to take off here, so equipping has to work without one.
  tab->OnRewardedAd(TideRVResult::Success, Card(tab, 1));
  EXPECT_EQ(tab->CurrentItemButton(), Card(tab, 1));
  EXPECT_EQ(Card(tab, 1)->CurrentState(), State::Equipped);
}

TEST_F(SkinShopTest, ANullEntryGetsAnEmptyCardAndTheRestLoads) {
  SkinShopTab* tab = MakeTab({{Item("Classic", 0, kCoin), nullptr}, {Item("Ocean", 0, kCoin)}});
  // The null entry keeps its place as an empty card, so the cards stay in step with the entries:
  // Ocean is card 2 although it comes from the second group.
  ASSERT_EQ(tab->ItemButtons().size(), 3u);
  EXPECT_EQ(Card(tab, 1)->ItemData(), nullptr);
  EXPECT_EQ(Card(tab, 1)->CurrentState(), State::Empty);
  // Priced 0, so it is owned at once, but not worn since Classic already is.
  EXPECT_EQ(Card(tab, 2)->CurrentState(), State::Owned);
  tab->OnItemButtonClicked(Card(tab, 1));  // nothing, no crash
  EXPECT_EQ(tab->CurrentItemButton(), Card(tab, 0));
}

TEST_F(SkinShopTest, TheRankRewardsUnlockPutsTheCardOnSaleAndItStaysOnSale) {
  game::PlayerRankSource::Set([] { return 3; });
  auto lava = Item("Lava", 300, kRank, 3);
  SkinShopTab* tab = MakeTab({{Item("Classic", 0, kCoin), lava}});
  // Rank 3 matches the player's rank and the item is still locked, so it is the one the tab offers
  // for unlocking.
  EXPECT_EQ(tab->GetUnlockableItem(), lava.get());
  tab->CheckUnlockAbleItem(*lava);
  EXPECT_EQ(Card(tab, 1)->CurrentState(), State::ForSale);
  EXPECT_TRUE(lava->IsUnlocked());
  // A later build at the same rank keeps it for sale.
  SkinShopTab* again = MakeTab({{Item("Classic", 0, kCoin), Item("Lava", 300, kRank, 3)}});
  EXPECT_EQ(Card(again, 1)->CurrentState(), State::ForSale);
}

TEST_F(SkinShopTest, TheShippedTabsLoadCleanAndUseEveryUnlockType) {
  auto& catalog = game::CosmeticCatalog::LoadCurrent(game::AssetsRoot::Get() / "cosmetics");
  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(catalog.Errors().empty()) << catalog.Errors().front();
  ASSERT_EQ(catalog.Tabs().size(), 3u);
  std::set<ShopItemData::UnlockType> types;
  // Indexed by the tab's kind as a number, so the order follows CosmeticKind and not the order of
  // the tabs.
  size_t counts[3] = {0, 0, 0};
  for (const auto& tab : catalog.Tabs())
    for (const auto& item : tab->ShopItemDatas()) {
      // A catalogue keeps null in place of an entry it could not use. This stops the test before
      // such an entry is dereferenced.
      ASSERT_TRUE(item) << tab->title;
      ++counts[static_cast<int>(tab->kind)];
      types.insert(item->UnlockMethod());
      // Priced 0, a rank or wheel item would be owned as soon as its tab loads.
      if (item->IsLocked()) {
        EXPECT_GT(item->Price(), 0) << item->itemName;
      }
      if (auto* bg = dynamic_cast<game::BackgroundShopItem*>(item.get())) {
        // The text lies over a vertical blend, so its middle colour decides. The weights are the
        // usual ones for luminance: a white middle gives 1.0 and dark text, a black one gives 0
        // and white text, with the limit at 0.4.
        const glm::vec4 mid = glm::mix(bg->picture.top, bg->picture.bottom, 0.5f);
        const float luminance = 0.2126f * mid.r + 0.7152f * mid.g + 0.0722f * mid.b;
        EXPECT_EQ(bg->IsTextWhite(), luminance < 0.4f) << item->itemName;
      }
    }
  // The four are coin, rank, ad and wheel, so each needs at least one shipped item.
  EXPECT_EQ(types.size(), 4u);
  EXPECT_GE(counts[0], 9u);
  EXPECT_GE(counts[1], 7u);  // six trails and "default"
  EXPECT_GE(counts[2], 6u);
  EXPECT_NE(catalog.Find("Trails", "default"), nullptr);
  EXPECT_NE(catalog.FindTab("Background"), nullptr);
}

TEST_F(SkinShopTest, ABadTabFileNamesTheFileAndFieldAndTheOtherTabsStay) {
  testsupport::TempDir dir;
  const auto cosmetics = dir.path();
  // The damage is done to a copy in a temporary folder, so the shipped assets stay as they are for
  // other tests.
  std::filesystem::copy(game::AssetsRoot::Get() / "cosmetics", cosmetics,
                        std::filesystem::copy_options::recursive);
  // Trails missing, one background entry unreadable, one skin entry null.
  std::filesystem::remove(cosmetics / "trails.json");
  auto bg = nlohmann::json::parse(testsupport::ReadFile(cosmetics / "backgrounds.json"));
  // An unknown key makes one entry unreadable while the file stays valid JSON. The expected error
  // gives the path to that very key.
  bg["skinGroups"][0]["items"][1]["colour"] = 1;
  testsupport::WriteFile(cosmetics / "backgrounds.json", bg.dump());
  auto skins = nlohmann::json::parse(testsupport::ReadFile(cosmetics / "skins.json"));
  skins["skinGroups"][0]["items"][2] = nullptr;
  testsupport::WriteFile(cosmetics / "skins.json", skins.dump());

  auto& catalog = game::CosmeticCatalog::LoadCurrent(cosmetics);
  ASSERT_EQ(catalog.Tabs().size(), 2u);
  // Two errors come from three changes: the missing trails file and the unknown key are reported,
  // while an entry that is plainly null is accepted as an empty place.
  ASSERT_EQ(catalog.Errors().size(), 2u);
  EXPECT_NE(catalog.Errors()[0].find("trails.json"), std::string::npos) << catalog.Errors()[0];
  EXPECT_NE(catalog.Errors()[1].find("skinGroups/0/items/1/colour"), std::string::npos)
      << catalog.Errors()[1];
  // Unusable entries stay in the list as null, so the entries after them keep their index.
  EXPECT_EQ(catalog.FindTab("Skins")->ShopItemDatas()[2], nullptr);
  EXPECT_EQ(catalog.FindTab("Background")->ShopItemDatas()[1], nullptr);
  // LoadCurrent replaces the catalogue for the whole process, so the shipped one is loaded again
  // before other tests use it.
  game::CosmeticCatalog::LoadCurrent(game::AssetsRoot::Get() / "cosmetics");
}

}  // namespace
