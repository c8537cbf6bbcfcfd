// The power-up assets: the shipped collection reads, each kind of bad entry
// stops the boot naming file and field, and the asset's charges, bought
// counts and price follow the store.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "tests/game/harness/GameHarness.h"

namespace {

using game::PowerUp;
using game::PowerUpCollection;

// A valid entry that the tests bend one field at a time. Its asset name, powerUpName and
// analyticId each have to be unique within a collection, so a second unedited copy is already a
// bad entry.
nlohmann::json Entry() {
  return nlohmann::json::parse(
      R"({"asset": "Hint", "powerUpName": "powerup_Hint", "analyticId": "hint",
          "description": "d", "icon": "HintIcon", "cooldown": 60, "basePrice": 100,
          "requiredLevel": 12})");
}

TEST(PowerUpCollection, TheShippedAssetListsThePowerUpsUnderTheKeysRewardsWrite) {
  const auto assets = gametest::GameHarness::RepoAssets();
  auto settings =
      game::GameSettings::Load(assets / "settings" / "GameSettings.json", assets / "levels");
  ASSERT_TRUE(settings) << settings.error;
  // The first argument is the name that errors quote for the file; the entries themselves come
  // from the second, already parsed.
  auto c = PowerUpCollection::Load("GameSettings.json", settings.value.PowerUps());
  ASSERT_TRUE(c) << c.error;
  PowerUp* hint = c.value->Find("Hint");
  // Find takes either the asset name, as in "Hint" above, or the powerUpName, as here.
  PowerUp* hand = c.value->Find("powerup_PickUp");
  ASSERT_TRUE(hint && hand);
  EXPECT_EQ(hint->PowerUpName(), "powerup_Hint");
  EXPECT_EQ(hint->Title(), "Hint");
  EXPECT_EQ(hint->RequiredLevel(), 12);
  EXPECT_EQ(hint->BasePrice(), 100);
  EXPECT_FLOAT_EQ(hint->Cooldown(), 60.0f);
  EXPECT_EQ(hand->RequiredLevel(), 20);
  EXPECT_EQ(hand->BasePrice(), 100);
  EXPECT_EQ(c.value->Find("Vacuum")->RequiredLevel(), 18);
  EXPECT_LT(c.value->Find("ExtraMoves")->RequiredLevel(), 20);
  EXPECT_LT(c.value->Find("DoubleRelease")->RequiredLevel(), 20);
  EXPECT_NE(c.value->FindByAnalyticId("gift"), nullptr);
  EXPECT_NE(c.value->Find("Random"), nullptr);
}

TEST(PowerUpCollection, BadEntriesAreRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;  // on the second entry
    const char* field;
  };
  // The index 1 in each path is the second entry, counted from zero. That entry starts as a copy
  // of the first, so the cases that edit a single field also hold duplicates, and the error must
  // still name the edited field. AssetTwice leaves the copy alone: all three names clash and the
  // asset is the one named.
  const Case cases[] = {
      {"UnknownKey", [](nlohmann::json& e) { e["glow"] = 1; }, "powerUpCollection/1/glow"},
      {"MissingField", [](nlohmann::json& e) { e.erase("basePrice"); },
       "powerUpCollection/1/basePrice"},
      {"MissingCooldown", [](nlohmann::json& e) { e.erase("cooldown"); },
       "powerUpCollection/1/cooldown"},
      {"NegativeCooldown", [](nlohmann::json& e) { e["cooldown"] = -0.5; },
       "powerUpCollection/1/cooldown"},
      {"NegativePrice", [](nlohmann::json& e) { e["basePrice"] = -1; },
       "powerUpCollection/1/basePrice"},
      {"LevelBelowOne", [](nlohmann::json& e) { e["requiredLevel"] = 0; },
       "powerUpCollection/1/requiredLevel"},
      {"NameTwice",
       [](nlohmann::json& e) {
         // The other two names are changed so that powerUpName is the only clash.
         e["asset"] = "Other";
         e["analyticId"] = "other";
       },
       "powerUpCollection/1/powerUpName"},
      {"IdTwice",
       [](nlohmann::json& e) {
         // Here only analyticId is left to clash with the first entry.
         e["asset"] = "Other";
         e["powerUpName"] = "powerup_Other";
       },
       "powerUpCollection/1/analyticId"},
      {"AssetTwice", [](nlohmann::json&) {}, "powerUpCollection/1/asset"},
      {"ColonInName",
       [](nlohmann::json& e) {
         // All three names differ from the first entry's, so the colon is all that is wrong.
         e["asset"] = "Other";
         e["analyticId"] = "other";
         e["powerUpName"] = "power:up";
       },
       "powerUpCollection/1/powerUpName"},
  };
  for (const Case& c : cases) {
    // A fresh entry for each case keeps one edit from reaching the next case.
    nlohmann::json second = Entry();
    c.edit(second);
    auto r = PowerUpCollection::Load("GameSettings.json", nlohmann::json::array({Entry(), second}));
    EXPECT_FALSE(r) << c.name;
    EXPECT_NE(r.error.find("GameSettings.json"), std::string::npos) << c.name << ": " << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << c.name << ": " << r.error;
    // The message has to stay on one line.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name;
  }
}

TEST(PowerUpCollection, ABadEntryStopsTheBoot) {
  gametest::HarnessOptions options;
  options.levels = std::vector{gametest::GameHarness::MakeLevel(
      "Level_A", {gametest::GameHarness::StraightWorm({0, 0, 0}, {0, 1, 0})})};
  options.editAssets = [](const std::filesystem::path& dir) {
    const auto file = dir / "settings" / "GameSettings.json";
    // The file is parsed in full before the ofstream below opens the same path and truncates it.
    nlohmann::json root = engine::JsonReader::ParseFile(file);
    nlohmann::json e = Entry();
    e["requiredLevel"] = -3;
    // The whole collection is replaced by this one entry, which is why the path expected below has
    // index 0.
    root["powerUpCollection"] = nlohmann::json::array({e});
    std::ofstream(file) << root.dump();
  };
  // The constructor runs the boot, so a refused asset shows in ok() and BootError() and not as an
  // exception.
  gametest::GameHarness game(options);
  EXPECT_FALSE(game.ok());
  EXPECT_NE(game.BootError().find("powerUpCollection/0/requiredLevel"), std::string::npos)
      << game.BootError();
}

// Gives each test an empty store and one "Hint" asset at player level 12. The level matters:
// purchases are counted under the asset name and the level, here "Hint_12".
class PowerUpAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::SetInstance(&store_);
    game::GameManager::ResetClassValues();
    game::GameManager::SetPlayerLevel(12);
  }
  // The store is a member and dies with the fixture, so the global pointer to it is cleared first.
  void TearDown() override { engine::KeyValueStore::SetInstance(nullptr); }
  // The collection is kept in a member because the load result ends with this function while the
  // returned reference is still in use. A second call replaces the collection, so a test should
  // call this once and keep the reference.
  PowerUp& Hint() {
    auto c = PowerUpCollection::Load("f", nlohmann::json::array({Entry()}));
    collection_ = c.value;
    return *collection_->Find("Hint");
  }
  engine::KeyValueStore store_;
  std::shared_ptr<PowerUpCollection> collection_;
};

// With no key stored the count is 1. Adding 2 gives 3, and RemoveCharge(5) still takes a single
// charge, leaving 2.
TEST_F(PowerUpAsset, AFreshInstallHasOneChargeAndRemoveChargeTakesOneWhateverItIsTold) {
  PowerUp& p = Hint();
  EXPECT_EQ(p.GetChargeCount(), 1);
  p.AddCharge(2);
  EXPECT_EQ(p.GetChargeCount(), 3);
  p.RemoveCharge(5);
  EXPECT_EQ(p.GetChargeCount(), 2);
  // The charges are stored under the powerUpName, not under the asset name.
  EXPECT_EQ(store_.GetInt("powerup_Hint"), 2);
}

TEST_F(PowerUpAsset, ChargesWrittenBehindItsBackAreKeptByTheNextChange) {
  PowerUp& p = Hint();
  // Lets the asset see a count of 1 before the store is changed directly; a change worked out from
  // that old count would lose the reward.
  p.UpdateChargeCount();
  EXPECT_EQ(p.GetChargeCount(), 1);
  // A league reward writes the key directly.
  store_.SetInt("powerup_Hint", 4);
  p.RemoveCharge(1);
  // 4 written directly, less one, is 3; a stale count of 1 would have given 0.
  EXPECT_EQ(store_.GetInt("powerup_Hint"), 3);
  store_.SetInt("powerup_Hint", 7);
  p.AddCharge(2);
  // 7 written directly plus 2.
  EXPECT_EQ(p.GetChargeCount(), 9);
}

TEST_F(PowerUpAsset, NegativeStoredCountsReadAsZeroAndAreLogged) {
  PowerUp& p = Hint();
  store_.SetInt("powerup_Hint", -4);
  store_.SetInt("Hint_12", -2);
  // Made before the first read, since the reads are what log the negative values.
  engine::LogCapture logs;
  EXPECT_EQ(p.GetChargeCount(), 0);
  EXPECT_EQ(p.GetCurrentLevelBoughtCount(), 0);
  // A stored -2 counts as no purchases, so the price is the base price and not a fraction of it.
  EXPECT_EQ(p.GetCurrentPrice(), 100);
  EXPECT_TRUE(logs.Contains("powerup_Hint"));
  EXPECT_TRUE(logs.Contains("Hint_12"));
}

TEST_F(PowerUpAsset, ThePriceDoublesPerPurchaseAtALevelAndSaturatesInsteadOfWrapping) {
  PowerUp& p = Hint();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // The price is 100 times 2 to the number bought. 24 is the last count whose price fits a signed
  // 32-bit integer, and 31 and 32 lie at the edge of a 32-bit shift. 100 * 2^56 is about 7.2e18
  // and still fits 64 bits; 2^57 would give about 1.44e19, above the maximum of about 9.22e18, so
  // the price stays at the maximum from there on.
  const std::pair<int, int64_t> cases[] = {{0, 100},          {23, 100LL << 23}, {24, 100LL << 24},
                                           {31, 100LL << 31}, {32, 100LL << 32}, {56, 100LL << 56},
                                           {57, kMax},        {62, kMax}};
  for (auto [bought, price] : cases) {
    store_.SetInt("Hint_12", bought);
    EXPECT_EQ(p.GetCurrentPrice(), price) << bought;
    // A wrapped product would show here: at 57 it would turn negative, and at 62 it would be zero.
    EXPECT_GT(p.GetCurrentPrice(), 0) << bought;
  }
  // The count belongs to the player level.
  game::GameManager::SetPlayerLevel(13);
  // Level 13 has its own key with nothing stored, so the 62 purchases at level 12 no longer count.
  EXPECT_EQ(p.GetCurrentPrice(), 100);
  EXPECT_EQ(p.PrefKeyLevelBoughtCount(), "Hint_13");
}

}  // namespace
