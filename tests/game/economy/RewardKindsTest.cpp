/*
 * Parses small reward JSON texts with RewardLoader, takes a use of the resulting asset with
 * Use(multiplier), grants it, and checks what arrives: a coin balance, a resource event, a lives
 * pause, a store key or an error in the log. The fixture creates the coin and gem managers first,
 * so a grant finds its owner. Grants that need an outside callback go through the process-wide
 * RewardOwners, which a test empties or fills and must leave empty again. The last tests cover the
 * loader itself, first with broken texts and then with the shipped rewards folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "game/core/AssetsRoot.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardLoader.h"
#include "tests/game/economy/EconomyFixture.h"

using game::ResourceItemType;
using game::RewardData;
using game::RewardLoader;

namespace {

class RewardKindsTest : public economytest::EconomyTest {
 protected:
  RewardKindsTest() {
    coins = Make<game::CoinManager>("Coins");
    gems = Make<game::GemManager>("Gems");
  }
  // Uses EXPECT because gtest's ASSERT macros compile only in functions that return void. A failed
  // parse is reported here with its message, and the test goes on with whatever value the result
  // holds.
  std::shared_ptr<const RewardData> Reward(const std::string& json) {
    auto r = RewardLoader::Parse(nlohmann::json::parse(json), "test.json");
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
  game::CoinManager* coins = nullptr;
  game::GemManager* gems = nullptr;
};

// source and sourceId are what the test passes to GrantReward. itemType and itemId are what the
// resource event must then carry, and added is the expected change of the balance.
struct CoinGrantCase {
  const char* name;
  int count;
  int multiplier;
  ResourceItemType source;
  const char* sourceId;
  const char* shown;
  int64_t added;
  const char* itemType;
  const char* itemId;
};

TEST_F(RewardKindsTest, CoinRewardsShowAndGrantTheirCountWithTheSourceTheKindPicks) {
  // A lucky wheel or IAP grant drops the id it is given and builds one from the count: 5 becomes
  // wh_005, padded to three digits, and 1500 becomes iap_1500. Mission and daily grants pass the
  // caller's id on unchanged.
  const CoinGrantCase cases[] = {
      {"lucky wheel", 5, 1, ResourceItemType::LuckyWheel, "ignored", "5", 5, "luckywheel",
       "wh_005"},
      {"bundle", 1500, 1, ResourceItemType::IAP, "ignored", "1500", 1500, "iap", "iap_1500"},
      {"mission id passes", 5, 1, ResourceItemType::Mission, "mission_012", "5", 5, "mission",
       "mission_012"},
      {"doubled", 25, 2, ResourceItemType::DailyReward, "daily_003", "50", 50, "daily",
       "daily_003"},
  };
  for (const CoinGrantCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Recorded calls and coins carry over from case to case, so the calls are cleared and the
    // balance is read before each grant. Without this the check for exactly one event would fail
    // from the second case on.
    services->calls().Clear();
    const int64_t before = coins->CoinCount();
    auto asset =
        Reward(R"({"format": 1, "kind": "coins", "count": )" + std::to_string(c.count) + "}");
    // The multiplier goes into the use, and both the text and the grant follow it: 25 with a
    // multiplier of 2 shows "50" and adds 50 coins.
    auto use = asset->Use(c.multiplier);
    EXPECT_EQ(use->DisplayValue(), c.shown);
    use->GrantReward(c.source, c.sourceId);
    EXPECT_EQ(coins->CoinCount() - before, c.added);
    ASSERT_EQ(Resources().size(), 1u);
    EXPECT_EQ(Resources()[0]->args["itemType"], c.itemType);
    EXPECT_EQ(Resources()[0]->args["itemId"], c.itemId);
  }
}

// A doubled use never changes the asset another screen shows and grants.
TEST_F(RewardKindsTest, ADoubledUseLeavesTheSharedAssetAtItsOwnCount) {
  auto asset = Reward(R"({"format": 1, "kind": "coins", "count": 25})");
  // Use returns an object of its own, so the 50 of the doubled use must not show in the asset or
  // in a later Use(), which still reads 25.
  auto doubled = asset->Use(2);
  EXPECT_EQ(doubled->Count(), 50);
  EXPECT_EQ(asset->Count(), 25);
  EXPECT_EQ(asset->Use()->DisplayValue(), "25");
  const int64_t before = coins->CoinCount();
  asset->Use()->GrantReward(ResourceItemType::DailyReward, "daily_001");
  EXPECT_EQ(coins->CoinCount() - before, 25);
}

TEST_F(RewardKindsTest, GemAndPaintballRewardsChangeNoBalance) {
  // Granting one of these kinds directly moves neither the starting 200 coins nor the 300 gems and
  // sends no resource event, although a gem manager exists.
  for (const char* kind : {"gems", "paintball"}) {
    SCOPED_TRACE(kind);
    auto r = Reward(std::string(R"({"format": 1, "kind": ")") + kind + R"(", "count": 40})");
    r->Use()->GrantReward(ResourceItemType::DailyReward, "daily_001");
    EXPECT_EQ(coins->CoinCount(), 200);
    EXPECT_EQ(gems->GemCount(), 300);
    EXPECT_TRUE(Resources().empty());
  }
}

TEST_F(RewardKindsTest, UnlimitedLifeShowsMinutesBelowAnHourElseWholeHours) {
  // Whole hours drop the remainder, so 90 minutes reads "1h". 60 is the first value on the hour
  // side of the limit.
  const std::pair<int, const char*> cases[] = {{30, "30m"}, {60, "1h"}, {90, "1h"}, {180, "3h"}};
  for (auto [minutes, shown] : cases) {
    auto r = Reward(R"({"format": 1, "kind": "unlimitedLife", "count": )" +
                    std::to_string(minutes) + "}");
    EXPECT_EQ(r->DisplayValue(), shown) << minutes;
    EXPECT_EQ(r->Title(), "Unlimted life");
  }
}

TEST_F(RewardKindsTest, UnlimitedLifeAndExtraMovesGrantThroughTheirOwners) {
  auto* lives = Make<game::LivesManager>("Lives");
  Reward(R"({"format": 1, "kind": "unlimitedLife", "count": 30})")
      ->Use()
      ->GrantReward(ResourceItemType::DailyReward, "daily_001");
  EXPECT_TRUE(lives->IsPaused());
  // The reward counts minutes and LivesManager counts seconds, so 30 becomes 1800.
  EXPECT_EQ(lives->PausedDuration(), 30 * 60);
  auto moves = Reward(R"({"format": 1, "kind": "extraMoves", "count": 5})");
  moves->Use()->GrantReward(ResourceItemType::DailyReward, "daily_001");
  // The second grant adds to the stored number and does not replace it: 5 + 5 = 10.
  moves->Use()->GrantReward(ResourceItemType::DailyReward, "daily_001");
  EXPECT_EQ(store.GetInt("extra_move_reward"), 10);
}

TEST_F(RewardKindsTest, RewardsWhoseOwnerIsMissingLogAnErrorNamingTheReward) {
  auto& owners = game::RewardOwners::Get();
  // An empty RewardOwners leaves these kinds with nobody to hand the reward to. The grant must
  // then log an error and return.
  owners = {};
  const char* files[] = {
      R"({"format": 1, "kind": "powerUp", "count": 2, "powerUp": "Hint"})",
      R"({"format": 1, "kind": "luckySpin", "count": 1})",
      R"({"format": 1, "kind": "winStreakShield", "count": 1})",
  };
  for (const char* f : files) {
    logs.Clear();
    auto r = Reward(f);
    r->Use()->GrantReward(ResourceItemType::LuckyWheel, "x");
    // The text looked for is the name of the reward, which comes from the "test.json" that
    // Reward() passes to Parse.
    EXPECT_TRUE(logs.Contains("test", engine::LogLevel::Error)) << f;
  }
  std::string granted;
  // The callback holds references to this test's locals, so the owners are emptied at the end of
  // the test. A later grant would otherwise write to a string that no longer exists.
  owners.addPowerUpCharge = [&](const std::string& name, int n) {
    granted = name + " x" + std::to_string(n);
  };
  Reward(files[0])->Use(2)->GrantReward(ResourceItemType::LuckyWheel, "x");
  // The file gives 2 charges and the use doubles them, so the owner is handed 4.
  EXPECT_EQ(granted, "Hint x4");
  owners = {};
}

// problem is a part of the expected message, not the whole of it.
struct BadRewardCase {
  const char* name;
  const char* json;
  const char* problem;
};

TEST_F(RewardKindsTest, ABadRewardFileNamesTheFileAndTheField) {
  // The texts are valid JSON, so nlohmann's parse does not throw and RewardLoader has to find the
  // mistake. The array in the last row has no field to name, so its message speaks of the object
  // as a whole.
  const BadRewardCase cases[] = {
      {"unknown kind", R"({"format": 1, "kind": "diamonds", "count": 1})", "field 'kind'"},
      {"unknown key", R"({"format": 1, "kind": "coins", "count": 1, "colour": 2})",
       "field 'colour': unknown key"},
      {"count missing", R"({"format": 1, "kind": "gems"})", "field 'count'"},
      {"negative", R"({"format": 1, "kind": "gems", "count": -4})", "field 'count'"},
      {"format", R"({"format": 2, "kind": "gems", "count": 4})", "field 'format'"},
      {"cosmetic without item", R"({"format": 1, "kind": "cosmetic", "count": 1, "tab": "Skins"})",
       "field 'itemName'"},
      {"not an object", R"([1, 2])", "expected an object"},
  };
  for (const BadRewardCase& c : cases) {
    auto r = RewardLoader::Parse(nlohmann::json::parse(c.json), "assets/rewards/bad.json");
    EXPECT_FALSE(r.ok) << c.name;
    // The path and the field are looked for separately, which leaves the rest of the wording free
    // to change.
    EXPECT_NE(r.error.find("assets/rewards/bad.json"), std::string::npos) << c.name << r.error;
    EXPECT_NE(r.error.find(c.problem), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST_F(RewardKindsTest, TheShippedRewardsLoadCleanOneOfEachKind) {
  auto rewards = RewardLoader::LoadFolder(game::AssetsRoot::Get() / "rewards");
  // LoadFolder hands back the rewards it could read and no error result, so a broken file shows
  // only in the log.
  EXPECT_FALSE(logs.Contains("REWARD", engine::LogLevel::Error));
  // A set counts a kind once however many files use it, so several coin rewards of different sizes
  // still add one to the 9.
  std::set<game::RewardKind> kinds;
  for (const auto& [name, r] : rewards) kinds.insert(r->Kind());
  EXPECT_EQ(kinds.size(), 9u);
}

}  // namespace
