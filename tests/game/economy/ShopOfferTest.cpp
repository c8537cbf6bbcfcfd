// The shop's offer cards: the offers file and its errors, a card's content,
// the starter pack or the safety net by the special offer's time, the
// more-offers fold, and price buttons that grant nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LimitedTimeOffer.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardItem.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopOffer.h"
#include "game/ui/SharedUIBuilder.h"
#include "tests/game/economy/EconomyFixture.h"

using game::Shop;
using game::ShopOffer;
using namespace std::chrono_literals;

namespace {

// The shop is not built in the constructor, because some tests only read offer files and one needs
// the special offer handler in place first. The currency blasts and the coin manager do exist from
// the start, so a price button that paid coins would show in the balance.
class ShopOfferTest : public economytest::EconomyTest {
 protected:
  ShopOfferTest() {
    game::GameManager::SetPlayerLevel(14);
    root = engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas());
    auto* coinTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("CoinTarget", root));
    auto* gemTarget =
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("GemTarget", root));
    game::SharedUIBuilder::BuildCurrencyBlasts(root, coinTarget, gemTarget);
    coins = Make<game::CoinManager>("Coins");
  }
  std::filesystem::path Rewards() const { return game::AssetsRoot::Get() / "rewards"; }
  // The records stay in the fixture's offers, so a test can compare a card with the data it was
  // built from. The frame afterwards lets the new objects start up.
  void BuildShop() {
    offers = game::LoadShopOffers(game::AssetsRoot::Get() / "shop" / "offers.json", Rewards());
    shop = Shop::Build(root, offers);
    Frames(1);
  }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. A second call overwrites the first file.
  std::filesystem::path Write(const std::string& text) {
    const auto file = dataDir.path() / "offers.json";
    std::ofstream(file) << text;
    return file;
  }
  // Returns the texts of the visible reward items in child order. Hidden children and children
  // without a RewardItem are passed over, so what comes back is what a player sees.
  static std::vector<std::string> Texts(engine::ui::RectTransform* container) {
    std::vector<std::string> out;
    for (engine::Transform* c : container->transform().children())
      if (c->gameObject().activeSelf())
        if (auto* item = c->gameObject().GetComponent<game::RewardItem>())
          out.push_back(item->ShownText());
    return out;
  }
  // Gives null when the object carries no ShopOffer.
  ShopOffer* Card(engine::GameObject* o) { return o->GetComponent<ShopOffer>(); }

  engine::ui::RectTransform* root = nullptr;
  game::CoinManager* coins = nullptr;
  std::vector<std::shared_ptr<const game::SpecialOfferSO>> offers;
  Shop* shop = nullptr;
};

TEST_F(ShopOfferTest, TheShippedOffersLoadCleanWithProductIdsAndPrices) {
  offers = game::LoadShopOffers(game::AssetsRoot::Get() / "shop" / "offers.json", Rewards());
  EXPECT_FALSE(logs.Contains("Shop", engine::LogLevel::Error));
  ASSERT_FALSE(offers.empty());
  // Each flag stays true once a matching offer is seen, so the order in the file is free and
  // several offers may share a slot. What counts is that each of the three slots has at least one.
  bool starter = false, safety = false, extra = false;
  for (const auto& o : offers) {
    EXPECT_FALSE(o->productId.empty()) << o->id;
    EXPECT_FALSE(o->priceText.empty()) << o->id;
    starter = starter || o->slot == game::ShopOfferSlot::StarterPack;
    safety = safety || o->slot == game::ShopOfferSlot::SafetyNet;
    extra = extra || o->slot == game::ShopOfferSlot::Extra;
  }
  EXPECT_TRUE(starter && safety && extra);
}

TEST_F(ShopOfferTest, AMalformedOfferIsReportedWithFileAndFieldAndLeftOut) {
  // This valid offer follows the broken one in each file. Getting back exactly one offer with the
  // id "ok" shows that one bad entry does not take its neighbours with it.
  const std::string good =
      R"({"id": "ok", "card": "extra", "productId": "p.ok", "price": "$1", "title": "Ok",
          "rewards": ["Coins50"]})";
  struct Case {
    const char* offer;
    const char* field;
  };
  // The broken offer comes first in the array, which is why the expected field paths start with
  // offers/0. In turn the cases have an unknown card slot, an empty price, a reward name with no
  // file, a featured coin of Gems5 and no productId.
  for (const Case& c : {
           Case{R"({"id": "a", "card": "middle", "productId": "p", "price": "$1", "title": "A",
                    "rewards": ["Coins50"]})",
                "offers/0/card"},
           Case{R"({"id": "a", "card": "extra", "productId": "p", "price": "", "title": "A",
                    "rewards": ["Coins50"]})",
                "offers/0/price"},
           Case{R"({"id": "a", "card": "extra", "productId": "p", "price": "$1", "title": "A",
                    "rewards": ["NoSuchReward"]})",
                "offers/0/rewards"},
           Case{R"({"id": "a", "card": "extra", "productId": "p", "price": "$1", "title": "A",
                    "featuredCoin": "Gems5"})",
                "offers/0/featuredCoin"},
           Case{R"({"id": "a", "card": "extra", "price": "$1", "title": "A",
                    "rewards": ["Coins50"]})",
                "offers/0/productId"},
       }) {
    // The log is cleared for each case. Otherwise the "offers.json" of an earlier case would
    // satisfy the check.
    logs.Clear();
    const auto file =
        Write(std::string(R"({"format": 1, "offers": [)") + c.offer + "," + good + "]}");
    auto loaded = game::LoadShopOffers(file, Rewards());
    ASSERT_EQ(loaded.size(), 1u) << c.field;
    EXPECT_EQ(loaded[0]->id, "ok");
    EXPECT_TRUE(logs.Contains("offers.json")) << c.field;
    EXPECT_TRUE(logs.Contains(c.field)) << c.field;
  }
  logs.Clear();
  // Text that is not complete JSON yields no offers at all and a log entry, and does not throw.
  EXPECT_TRUE(game::LoadShopOffers(Write("{\"format\": 1"), Rewards()).empty());
  EXPECT_TRUE(logs.Contains("offers.json"));
}

TEST_F(ShopOfferTest, ACardShowsItsRecordAndItsPriceButtonGrantsNothing) {
  BuildShop();
  shop->Open();
  Frames(2);
  ShopOffer* card = Card(shop->safetyNetOfferButton.get());
  ASSERT_NE(card, nullptr);
  // The title and the coin count are compared with the record, while the other expected values are
  // written out. Those follow the safety net entry of the shipped offers file and have to change
  // with it.
  const game::SpecialOfferSO& data = *card->offerData;
  EXPECT_EQ(card->offerTitle->text(), data.offerTitle);
  EXPECT_EQ(card->coinText->text(), std::to_string(data.featuredCoin->Count()));
  EXPECT_EQ(Texts(card->rewardContainer.get()), std::vector<std::string>{"30m"})
      << "an unlimited life shows no x";
  EXPECT_EQ(Texts(card->bonusContainer.get()), std::vector<std::string>{"x5"});
  EXPECT_TRUE(card->popularBadge->activeSelf());
  EXPECT_EQ(card->popularText->text(), "POPULAR!");
  EXPECT_FALSE(card->saleBadge->activeSelf());
  EXPECT_FALSE(card->timerBackground->activeSelf());
  EXPECT_EQ(card->priceText->text(), "$2.99");

  // Every price button of the shop: pressed, none pays or changes anything.
  const int64_t before = coins->CoinCount();
  // The starter pack and the extra cards are included even while they are hidden, so showing one
  // later cannot bring up a button that pays.
  std::vector<ShopOffer*> cards{card, Card(shop->starterPackObject.get())};
  for (auto& e : shop->extraOfferItems) cards.push_back(Card(e.get()));
  for (ShopOffer* c : cards) {
    EXPECT_FALSE(c->priceButton->interactable()) << c->offerData->id;
    // Press is called although the button is disabled, to check that nothing happens even then.
    c->priceButton->Press();
  }
  // Coins from a blast land with a delay. A balance read at once would miss a payment that is
  // still on its way.
  Seconds(3.0);
  EXPECT_EQ(coins->CoinCount(), before);
}

TEST_F(ShopOfferTest, TheStarterPackShowsWhileTheOfferRunsThenTheSafetyNet) {
  // The handler exists before the shop is built, but the offer does not run until a level is
  // completed. Until then the shop shows the safety net.
  auto* handler = Make<game::SpecialOfferHandler>("SpecialOffer");
  BuildShop();
  shop->Open();
  EXPECT_FALSE(shop->starterPackObject->activeSelf()) << "not shown yet";
  EXPECT_TRUE(shop->safetyNetOfferButton->activeSelf());
  handler->OnLevelCompleted(nullptr);
  clock.Advance(2h + 5min);
  // The shop is closed and opened so that it chooses between the starter pack and the safety net
  // again.
  shop->Close();
  shop->Open();
  Frames(1);
  ShopOffer* starter = Card(shop->starterPackObject.get());
  EXPECT_TRUE(shop->starterPackObject->activeSelf());
  EXPECT_FALSE(shop->safetyNetOfferButton->activeSelf());
  EXPECT_TRUE(starter->timerBackground->activeSelf());
  // The offer runs for 24 hours from the completed level: after 2 h 5 min, 21 h 55 min remain.
  EXPECT_EQ(starter->timerText->text(), "21h 55m");
  EXPECT_EQ(starter->saleBadgeText->text(), "+50%");
  clock.Advance(21h + 54min);  // one minute left: ended
  // The card refreshes its timer in the frame update, so a frame has to run after the clock has
  // moved.
  Frames(1);
  EXPECT_EQ(starter->timerText->text(), "00:00:00");
  EXPECT_TRUE(starter->isExpired);
  shop->Close();
  shop->Open();
  // Once the offer has ended, the next opening goes back to the safety net.
  EXPECT_FALSE(shop->starterPackObject->activeSelf());
  EXPECT_TRUE(shop->safetyNetOfferButton->activeSelf());
}

TEST_F(ShopOfferTest, MoreOffersUnfoldsTheExtraCardsAndTheFoldSurvivesClosing) {
  BuildShop();
  shop->Open();
  ASSERT_FALSE(shop->extraOfferItems.empty());
  // Answers true only when all extra cards are visible. An empty list would also give true, which
  // is why the list is checked first.
  auto extrasShown = [&] {
    for (auto& e : shop->extraOfferItems)
      if (!e->activeSelf()) return false;
    return true;
  };
  EXPECT_FALSE(extrasShown());
  EXPECT_EQ(shop->GridHeight(), Shop::COLLAPSED_HEIGHT);
  auto* more = shop->moreOffersButton->GetComponentInChildren<engine::ui::Button>();
  ASSERT_NE(more, nullptr);
  more->Press();
  EXPECT_TRUE(extrasShown());
  EXPECT_EQ(shop->GridHeight(), Shop::EXPANDED_HEIGHT);
  // Unfolding hides the button, so an open shop offers no way to fold the cards again.
  EXPECT_FALSE(shop->moreOffersButton->activeSelf());
  Seconds(1.0);
  // Closed and opened again: the cards are folded, the button back, and its
  // first press only folds (they were unfolded), the second unfolds.
  shop->Close();
  shop->Open();
  EXPECT_FALSE(extrasShown());
  EXPECT_TRUE(shop->moreOffersButton->activeSelf());
  shop->OnMoreOffersClicked();
  EXPECT_FALSE(extrasShown());
  // The remembered fold state flips from unfolded to folded on this call, so the height stays at
  // the collapsed value and the cards stay hidden.
  EXPECT_EQ(shop->GridHeight(), Shop::COLLAPSED_HEIGHT);
  shop->OnMoreOffersClicked();
  EXPECT_TRUE(extrasShown());
}

TEST_F(ShopOfferTest, ACardWithoutARecordWarnsAndKeepsItsLayout) {
  // No offerData is set. The warning must carry the object's name, so that the faulty card can be
  // found among the others.
  auto* card = Make<ShopOffer>("LonelyCard");
  Frames(1);
  EXPECT_TRUE(logs.Contains("LonelyCard has no NewShopOfferSo assigned"));
  // The card is not switched off for lack of data.
  EXPECT_TRUE(card->gameObject().activeSelf());
}

}  // namespace
