/*
 * Checks how analytics ids are spelled and from which moment events may be sent. The plain tests
 * call the static id builders directly and need no running services. The fixture tests send events
 * through AnalyticEventsNotifier or raise them on an EventHub, then read back from the call log
 * what reached the analytics service. Some events go out at once while others are dropped until
 * analytics has started, so the tests send on both sides of that point. The player level held by
 * GameManager ends up in the ids, which is why tests set it before sending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/ResourceItemType.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelData.h"
#include "game/services/AnalyticEventsNotifier.h"
#include "game/services/ProgressionEventHandler.h"
#include "game/services/ResourceItemTypeExtensions.h"
#include "sdk/IAnalytics.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::AnalyticEventsNotifier;
using game::ResourceItemType;
using game::ResourceItemTypeExtensions;

TEST(ResourceItemTypeIds, EveryKindHasItsDashboardId) {
  // The position in this array is the numeric value of the kind, so reordering the enum or
  // inserting a kind in its middle breaks the match. The loop bound of 13 has to change together
  // with the array.
  const char* ids[] = {"cosmetics",     "extra", "powerup",  "rank",    "progressionbar",
                       "levelcomplete", "rv",    "painting", "mission", "challenge",
                       "luckywheel",    "daily", "iap"};
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(ResourceItemTypeExtensions::StringID(static_cast<ResourceItemType>(i)), ids[i]) << i;
  // 13 is the first value past the table and -1 the one before it; both get the fallback text
  // instead of reading outside the known kinds.
  EXPECT_EQ(ResourceItemTypeExtensions::StringID(static_cast<ResourceItemType>(13)),
            "undefined_type");
  EXPECT_EQ(ResourceItemTypeExtensions::StringID(static_cast<ResourceItemType>(-1)),
            "undefined_type");
}

TEST(CosmeticUseEvent, NamesTheLevelTheKindAndTheItem) {
  // The level is padded with zeros to three digits, so 7 becomes 007 and 12 becomes 012, while the
  // kind and the item pass through unchanged.
  EXPECT_EQ(AnalyticEventsNotifier::CosmeticUseId(7, "trail", "Fire"),
            "cosmetics:level_007:trail:Fire");
  EXPECT_EQ(AnalyticEventsNotifier::CosmeticUseId(12, "wormskin", "Lava"),
            "cosmetics:level_012:wormskin:Lava");
}

TEST(LifeCoinBuyEvent, WritesThePlayerLevelWithThreeDigits) {
  EXPECT_EQ(AnalyticEventsNotifier::LifeCoinBuyId(7, "Level_012"),
            "extra_life_coin:level_007:play_Level_012");
  // Three digits is a minimum width: 1234 is written whole, not cut. The level name after play_ is
  // copied as given and need not agree with the player level.
  EXPECT_EQ(AnalyticEventsNotifier::LifeCoinBuyId(1234, "L"), "extra_life_coin:level_1234:play_L");
}

TEST(DesignEventIds, AreSpelledCharacterForCharacter) {
  using N = AnalyticEventsNotifier;
  // Holds the built id first and the expected text second; the builders run while the table is
  // being filled.
  struct Case {
    std::string got, want;
  };
  // Separators and spacing differ between events and count as part of the id: ExtraMoveId joins
  // its parts with colons, ExtraMovesAddedId joins the same numbers with hyphens. 19 worms out
  // gives worm_000, so the worm figure is not simply rounded down to tens.
  const Case cases[] = {
      {N::SkipId(7, "L12"), "skip:level_007:null:play_L12"},
      // 45 of 50 out counts as 40 released.
      {N::ExtraMoveId(12, 45, 2), "extra_move:level_012:worm_040:xmove_002"},
      {N::ExtraMoveId(3, 19, 0), "extra_move:level_003:worm_000:xmove_000"},
      {N::LoseLifeLeaveId(12, true), "Life_lose:level_ 012:leave"},
      {N::LoseLifeLeaveId(12, false), "Life_lose:level_ 012:lose"},
      {N::CosmeticUseId(12, "trail", "no_trail"), "cosmetics:level_012:trail:no_trail"},
      {N::ChallengeLevelCountId("time_", 3, 1), "Start:time_003:try_001"},
      {N::ChallengeLevelId("time_", 3, true), "Complete:time_003"},
      {N::ChallengeLevelId("box_", 12, false), "Fail:box_012"},
      {N::PowerUpUseId("hint", 9, 1), "hint_usage:level_009:buy_001"},
      {N::RestartId(12, "L12"), "restart:level_012:play_L12"},
      {N::RestartId(1234, "L"), "restart:level_1234:play_L"},
      {N::WormReleaseId(5, 20, "L5"), "worm_release:level_005:worm_020:play_L5"},
      {N::ExtraMovesAddedId(12, 45, 2), "extra_move:level_012-worm_040-xmove_002"},
  };
  // EXPECT_EQ prints both strings, which identifies a failing row, and lets the remaining rows
  // run.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Reads the fixture's call log back as plain lists. Both helpers keep the order of sending, so a
// test can compare whole sequences and also catch an extra or missing event.
class AnalyticEventsTest : public kittest::KitFixture {
 protected:
  std::vector<std::string> DesignIds() {
    std::vector<std::string> ids;
    for (const auto& r : calls().Records())
      if (r.service == "analytics" && r.name == "design") ids.push_back(r.args["id"]);
    return ids;
  }
  // Joins status and id with a space, giving entries such as "complete level_012".
  std::vector<std::string> ProgressionIds() {
    std::vector<std::string> ids;
    for (const auto& r : calls().Records())
      if (r.service == "analytics" && r.name == "progression")
        ids.push_back(std::string(r.args["status"]) + " " + std::string(r.args["id"]));
    return ids;
  }
};

TEST_F(AnalyticEventsTest, BeforeTheStartOnlyCosmeticsChallengesAndLifeLossesAreSent) {
  // The kit is started, but the analytics service only after mediation answers.
  StartKit();
  game::GameManager::SetPlayerLevel(12);
  auto* data = engine::GameObject::Create("L12")->AddComponent<game::LevelData>();
  // With 50 worms and the 5 passed to NotifyExtraMove below, 45 are out, which the expected id
  // shows as worm_040.
  data->wormCount = 50;
  auto level = std::make_shared<game::Level>(data, nullptr);
  auto* hub = engine::GameObject::Create("Hub")->AddComponent<game::EventHub>();
  engine::GameObject::Create("Progression")->AddComponent<game::ProgressionEventHandler>();

  // The calls that need a started service come first and the unconditional ones last. The expected
  // list of the second pass is put together in that same order.
  auto sendAll = [&] {
    AnalyticEventsNotifier::NotifySkipEvent(12, "L12");
    AnalyticEventsNotifier::NotifyExtraMove(*level, 5);
    AnalyticEventsNotifier::NotifyLifeCoinBuy();
    AnalyticEventsNotifier::NotifyPowerUpUse("hint", 1);
    hub->OnRestartLevel.InvokeEvent();
    hub->OnLevelCompleted.InvokeEvent(level.get());
    AnalyticEventsNotifier::NotifyTrailUse("");
    AnalyticEventsNotifier::NotifySkinUse("Lava");
    AnalyticEventsNotifier::NotifyBackgroundUse("Sky");
    AnalyticEventsNotifier::NotifyChallengeLevelCount("time_", 3, 1);
    AnalyticEventsNotifier::NotifyChallengeLevel("time_", 3, false);
    AnalyticEventsNotifier::NotifyLoseLifeLeave(true);
  };
  const std::vector<std::string> always = {"cosmetics:level_012:trail:no_trail",
                                           "cosmetics:level_012:wormskin:Lava",
                                           "cosmetics:level_012:background:Sky",
                                           "Start:time_003:try_001",
                                           "Fail:time_003",
                                           "Life_lose:level_ 012:leave"};
  // Guards the first pass: if analytics were already started here, the check for dropped events
  // would mean nothing.
  ASSERT_FALSE(AnalyticEventsNotifier::IsReady());
  sendAll();
  EXPECT_EQ(DesignIds(), always);
  EXPECT_TRUE(ProgressionIds().empty());

  UntilReady();
  ASSERT_TRUE(AnalyticEventsNotifier::IsReady());
  // Removes the records of the first pass and of the start itself, so the lists below hold the
  // second pass alone.
  calls().Clear();
  sendAll();
  std::vector<std::string> started = {
      "skip:level_012:null:play_L12", "extra_move:level_012:worm_040:xmove_000",
      "extra_life_coin:level_012:play_", "hint_usage:level_012:buy_001", "restart:level_012:play_"};
  started.insert(started.end(), always.begin(), always.end());
  EXPECT_EQ(DesignIds(), started);
  // Completing the level is a progression event, so it appears here and not among the design ids.
  EXPECT_EQ(ProgressionIds(), std::vector<std::string>{"complete level_012"});
}

TEST_F(AnalyticEventsTest, LevelStartsAndLossesAreReportedUnderThePlayerLevel) {
  StartKit();
  UntilReady();
  game::GameManager::SetPlayerLevel(4);
  auto* data = engine::GameObject::Create("L4")->AddComponent<game::LevelData>();
  auto level = std::make_shared<game::Level>(data, nullptr);
  auto* hub = engine::GameObject::Create("Hub")->AddComponent<game::EventHub>();
  auto* handler =
      engine::GameObject::Create("Progression")->AddComponent<game::ProgressionEventHandler>();
  hub->OnLevelLoaded.InvokeEvent(level.get());
  hub->OnLevelFailed.InvokeEvent(level.get());
  EXPECT_EQ(handler->totalWormCount, 0);
  const std::vector<std::string> ids = ProgressionIds();
  // Stops the test before size() - 2 can wrap around on a short list. Only the last two entries
  // are compared, so earlier progression records do not matter.
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], "start level_004");
  EXPECT_EQ(ids.back(), "fail level_004");

  // Gone with its object: no report after that.
  engine::Destroy(&handler->gameObject());
  // A frame passes between destroying the handler and raising the event again, while the hub stays
  // alive. A listener left behind on the hub would show up as a new progression record.
  Frames(1);
  calls().Clear();
  hub->OnLevelFailed.InvokeEvent(level.get());
  EXPECT_TRUE(ProgressionIds().empty());
}

TEST_F(AnalyticEventsTest, ALifeBoughtIsReportedOnlyOnceAnalyticsHasStarted) {
  // Installs the services without running the kit's start, so the test itself decides when
  // analytics is initialised.
  Install();
  AnalyticEventsNotifier::NotifyLifeCoinBuy();
  EXPECT_EQ(Count("analytics", "design"), 0u);
  AnalyticEventsNotifier::NotifyResourceGain("coin", 12.0f, ResourceItemType::LevelComplete,
                                             "level_025");
  EXPECT_EQ(Count("analytics", "resource"), 1u) << "resource events need no start";
  services_->analytics().Initialize();
  AnalyticEventsNotifier::NotifyLifeCoinBuy();
  // The log was not cleared, so a count of one after two purchases shows that the early one was
  // dropped and not kept for later.
  ASSERT_EQ(Count("analytics", "design"), 1u);
  // This test sets no player level, and the id carries level_001.
  EXPECT_EQ(calls().Last("analytics", "design")->args["id"], "extra_life_coin:level_001:play_");
  // This is still the record sent before Initialize. A gain is reported with the flow "source",
  // and the kind is written with its dashboard id.
  const sdk::CallRecord* gain = calls().Last("analytics", "resource");
  EXPECT_EQ(gain->args["flow"], "source");
  EXPECT_EQ(gain->args["itemType"], "levelcomplete");
  EXPECT_EQ(gain->args["itemId"], "level_025");
}

}  // namespace
