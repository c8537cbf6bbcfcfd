/*
 * Pins down how the coin and gem wallets load, change, announce, save and report their balances. A
 * wallet reads its stored text when it loads, falling back to a default or to zero for bad values,
 * and announces the result once. After that each test follows one operation through four outputs:
 * the balance, the change event, the stored text and the analytics event. A table drives the coin
 * operations, and separate tests cover the gem wallet, a restart through a real file and damaged
 * stored values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/CoinManager.h"
#include "game/economy/CurrencyWallet.h"
#include "game/economy/GemManager.h"
#include "tests/game/economy/EconomyFixture.h"

using game::CoinManager;
using game::GemManager;
using game::ResourceItemType;

namespace {

class WalletTest : public economytest::EconomyTest {
 protected:
  // A wallet whose change events are recorded from its load on.
  template <class W>
  W* MakeWallet(std::vector<int64_t>& changes) {
    // The object is created inactive so that the subscription exists before the wallet loads; on
    // an active object the load's announcement would be missed. The handler keeps a reference to
    // the caller's vector and is detached, so the vector must outlive every change made to the
    // wallet.
    engine::GameObject* go = engine::GameObject::Create("Wallet");
    go->SetActive(false);
    W* wallet = go->AddComponent<W>();
    if constexpr (std::is_same_v<W, CoinManager>) {
      wallet->OnCoinCountChange()
          .Subscribe([&changes](int64_t c) { changes.push_back(c); })
          .Detach();
    } else {
      wallet->OnGemCountChange()
          .Subscribe([&changes](int64_t c) { changes.push_back(c); })
          .Detach();
    }
    go->SetActive(true);
    return wallet;
  }
};

TEST_F(WalletTest, AFreshInstallHas200CoinsAnd300GemsAnnouncedOnceAtLoad) {
  std::vector<int64_t> coinChanges, gemChanges;
  CoinManager* coins = MakeWallet<CoinManager>(coinChanges);
  GemManager* gems = MakeWallet<GemManager>(gemChanges);
  EXPECT_EQ(coins->CoinCount(), 200);
  EXPECT_EQ(gems->GemCount(), 300);
  // The load is announced as a change from nothing, so the first event carries the whole balance.
  EXPECT_EQ(coinChanges, std::vector<int64_t>{200});
  EXPECT_EQ(gemChanges, std::vector<int64_t>{300});
  EXPECT_FALSE(store.HasKey("coins_")) << "the load does not save";
  EXPECT_TRUE(Resources().empty());
}

// One row of the operation table: a starting balance, the operation to run, and everything that
// should be visible afterwards. An operation that returns nothing answers true, so all rows can be
// checked the same way.
struct CoinCase {
  const char* name;
  int64_t start;
  std::function<bool(CoinManager&)> op;  // returns what the operation answered (true if none)
  bool answer;
  int64_t balance;
  // This is the difference actually applied, which may be smaller than the amount asked for.
  std::optional<int64_t> change;  // the event's argument; nullopt: no event
  bool saved;
  // The analytics event sent, as "flow/amount/itemType/itemId"; empty: none.
  std::string analytics;
};

class CoinOperationTest : public WalletTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinOperationTest, ChangesBalanceEventSaveAndAnalyticsAsSpecified) {
  const CoinCase& c = GetParam();
  // The starting balance goes in as text under the wallet's own key, so it arrives through the
  // normal load.
  store.SetString("coins_", std::to_string(c.start));
  std::vector<int64_t> changes;
  CoinManager* coins = MakeWallet<CoinManager>(changes);
  // Drops the event announced by the load, leaving only what the operation itself sends.
  changes.clear();
  // With the key deleted after the load, finding it again later proves that the operation saved.
  store.DeleteKey("coins_");
  int64_t seenInEvent = -1;
  // A second listener reads the balance from inside the event, which shows that the wallet updates
  // its count before it notifies.
  coins->OnCoinCountChange().Subscribe([&](int64_t) { seenInEvent = coins->CoinCount(); }).Detach();

  EXPECT_EQ(c.op(*coins), c.answer);
  EXPECT_EQ(coins->CoinCount(), c.balance);
  if (c.change) {
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], *c.change);
    EXPECT_EQ(seenInEvent, c.balance) << "listeners see the new balance";
  } else {
    EXPECT_TRUE(changes.empty());
  }
  EXPECT_EQ(store.HasKey("coins_"), c.saved);
  if (c.saved) {
    EXPECT_EQ(store.GetString("coins_"), std::to_string(c.balance));
  }
  const auto resources = Resources();
  if (c.analytics.empty()) {
    EXPECT_TRUE(resources.empty());
  } else {
    ASSERT_EQ(resources.size(), 1u);
    const auto& a = resources[0]->args;
    EXPECT_EQ(a["currency"], "coin");
    // The amount is stored as a floating-point number, so it is cut to an integer to give "5" and
    // not "5.000000" in the compared string.
    EXPECT_EQ(a["flow"].get<std::string>() + "/" +
                  std::to_string(static_cast<int64_t>(a["amount"].get<double>())) + "/" +
                  a["itemType"].get<std::string>() + "/" + a["itemId"].get<std::string>(),
              c.analytics);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoinOperationTest,
    ::testing::Values(
        CoinCase{"TryPayExactBalanceLeavesZero", 100,
                 [](CoinManager& m) { return m.TryPay(100, ResourceItemType::Extra, "extralife"); },
                 true, 0, -100, true, "sink/100/extra/extralife"},
        CoinCase{"TryPayOneShortChangesNothing", 99,
                 [](CoinManager& m) { return m.TryPay(100, ResourceItemType::Extra, "extralife"); },
                 false, 99, std::nullopt, false, ""},
        CoinCase{"RemoveMoreThanHeldFloorsAtZero", 120,
                 [](CoinManager& m) {
                   // Only 120 of the 500 can go, so the event says -120 and not -500.
                   m.RemoveCoin(500);
                   return true;
                 },
                 true, 0, -120, true, ""},
        CoinCase{"AddWithoutResourceEvent", 10,
                 [](CoinManager& m) {
                   m.AddCoinNoResourceEvent(5);
                   return true;
                 },
                 true, 15, 5, true, ""},
        CoinCase{"AddReportsASource", 10,
                 [](CoinManager& m) {
                   m.AddCoin(5, ResourceItemType::Mission, "mission_3");
                   return true;
                 },
                 true, 15, 5, true, "source/5/mission/mission_3"},
        CoinCase{"DebugSetAcceptsNegative", 50,
                 [](CoinManager& m) {
                   // This path has no floor at zero: going from 50 to -7 is announced as -57 and
                   // saved as it is.
                   m.SetCoinCount(-7);
                   return true;
                 },
                 true, -7, -57, true, ""},
        CoinCase{"PropertySetterDoesNotSave", 50,
                 [](CoinManager& m) {
                   // The setter announces 80 - 50 = 30 but leaves the store alone, so the new
                   // balance lasts only until something else saves.
                   m.SetCoinCountProperty(80);
                   return true;
                 },
                 true, 80, 30, false, ""}),
    [](const ::testing::TestParamInfo<CoinCase>& p) { return p.param.name; });

TEST_F(WalletTest, GemsAreTheTwinUnderTheirOwnKeyAndCurrency) {
  std::vector<int64_t> changes;
  GemManager* gems = MakeWallet<GemManager>(changes);
  // From the default 300, paying 120 leaves 180, and the 7 added next make 187. The two operations
  // give a sink and then a source event, in that order.
  ASSERT_TRUE(gems->TryPay(120, ResourceItemType::Cosmetics, "skin_red"));
  gems->AddGem(7, ResourceItemType::LuckyWheel, "wheel");
  EXPECT_EQ(gems->GemCount(), 187);
  EXPECT_EQ(store.GetString("gems_"), "187");
  EXPECT_FALSE(store.HasKey("coins_"));
  const auto resources = Resources();
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0]->args["currency"], "gem");
  EXPECT_EQ(resources[0]->args["flow"], "sink");
  EXPECT_EQ(resources[0]->args["itemType"], "cosmetics");
  EXPECT_EQ(resources[1]->args["flow"], "source");
  EXPECT_EQ(resources[1]->args["itemType"], "luckywheel");
}

TEST_F(WalletTest, ABalanceBeyond32BitsSurvivesARestart) {
  testsupport::TempDir dir;
  const auto file = dir / engine::KeyValueStore::kDefaultFileName;
  const int64_t big = int64_t{5'000'000'000};
  // The fixture's store is detached first, so that the wallets below use the file-backed store of
  // their own engine.
  engine::KeyValueStore::SetInstance(nullptr);
  {
    engine::Engine first{engine::EngineConfig{1.0 / 60.0}};
    auto& firstStore = first.AddModule<engine::KeyValueStore>();
    ASSERT_TRUE(firstStore.Open(file));
    engine::KeyValueStore::SetInstance(&firstStore);
    auto* coins = engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    auto* gems = engine::GameObject::Create("GemManager")->AddComponent<GemManager>();
    // A fresh wallet already holds 200 coins, so adding big - 200 lands exactly on 5,000,000,000,
    // more than 32 bits can hold.
    coins->AddCoinNoResourceEvent(big - 200);
    gems->RemoveGem(1);
    first.Tick();
    first.Quit();
    // The store belongs to the engine that ends with this block, so the global pointer is cleared
    // before it would dangle.
    engine::KeyValueStore::SetInstance(nullptr);
  }
  // The second engine shares nothing with the first but the file, so the balances can only come
  // from what was written there.
  engine::Engine second{engine::EngineConfig{1.0 / 60.0}};
  auto& secondStore = second.AddModule<engine::KeyValueStore>();
  ASSERT_TRUE(secondStore.Open(file));
  engine::KeyValueStore::SetInstance(&secondStore);
  auto* coins = engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
  auto* gems = engine::GameObject::Create("GemManager")->AddComponent<GemManager>();
  EXPECT_EQ(coins->CoinCount(), big);
  EXPECT_EQ(gems->GemCount(), 299);
  engine::KeyValueStore::SetInstance(nullptr);
}

TEST_F(WalletTest, AStoredBalanceThatIsNotANumberGivesTheDefaultAndIsLoggedWithItsText) {
  // Trailing letters, an exponent, a leading space and a number too large for 64 bits are all
  // refused whole; "12abc" is not read as 12.
  for (const char* bad : {"12abc", "", "1e5", " 40", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    logs.Clear();
    store.SetString("coins_", bad);
    auto* coins = Make<CoinManager>("CoinManager");
    EXPECT_EQ(coins->CoinCount(), 200);
    EXPECT_TRUE(logs.Contains(
        std::string("CoinManager: the stored \"coins_\" is not a whole number (\"") + bad + "\")",
        engine::LogLevel::Error));
    EXPECT_EQ(store.GetString("coins_"), bad) << "the bad text stays until the next change";
    // The first change starts from the default, 200 + 1, and its save replaces the bad text.
    coins->AddCoinNoResourceEvent(1);
    EXPECT_EQ(store.GetString("coins_"), "201");
    // The wallet is destroyed in each round so that the next one loads the next bad text on its
    // own.
    engine::DestroyImmediate(&coins->gameObject());
  }
}

TEST_F(WalletTest, ANegativeStoredBalanceReadsAsZeroAndNothingOverflowsAfter) {
  // The second value is the smallest 64-bit number, whose negation does not fit in 64 bits;
  // arithmetic on it is where an overflow would show.
  for (const char* bad : {"-1", "-9223372036854775808"}) {
    SCOPED_TRACE(bad);
    logs.Clear();
    store.SetString("coins_", bad);
    store.SetString("gems_", bad);
    std::vector<int64_t> coinChanges, gemChanges;
    auto* coins = MakeWallet<CoinManager>(coinChanges);
    auto* gems = MakeWallet<GemManager>(gemChanges);
    EXPECT_EQ(coins->CoinCount(), 0);
    EXPECT_EQ(gems->GemCount(), 0);
    EXPECT_TRUE(logs.Contains(std::string("CoinManager: the stored \"coins_\" holds ") + bad +
                                  ", outside 0..9223372036854775807; using 0",
                              engine::LogLevel::Error));
    EXPECT_TRUE(logs.Contains("GemManager: the stored \"gems_\" holds", engine::LogLevel::Error));
    // A payment refused, a removal, a full balance, a payment: each change is
    // announced as it is, with no overflow on the way.
    EXPECT_FALSE(coins->TryPay(100, ResourceItemType::Extra, "extralife"));
    coins->RemoveCoin(1);
    coins->AddCoinNoResourceEvent(INT64_MAX);
    coins->RemoveCoin(INT64_MAX);
    // In order: the load at 0, the removal from an empty wallet, which is still announced as 0,
    // then the full balance added and paid out. The refused payment leaves no entry.
    EXPECT_EQ(coinChanges, (std::vector<int64_t>{0, 0, INT64_MAX, -INT64_MAX}));
    EXPECT_EQ(store.GetString("coins_"), "0");
    engine::DestroyImmediate(&coins->gameObject());
    engine::DestroyImmediate(&gems->gameObject());
  }
}

// Parsing is separate from the range check: -42 is a valid number here, and it is the wallet's
// load that turns negatives into zero. A plus sign or a trailing space makes the text invalid.
TEST(CurrencyWalletParse, AcceptsOnlyAWholeDecimalNumber) {
  EXPECT_EQ(game::CurrencyWallet::ParseBalance("-42"), -42);
  EXPECT_EQ(game::CurrencyWallet::ParseBalance("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(game::CurrencyWallet::ParseBalance("+5"), std::nullopt);
  EXPECT_EQ(game::CurrencyWallet::ParseBalance("5 "), std::nullopt);
}

}  // namespace
