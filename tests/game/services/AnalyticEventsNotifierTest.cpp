#include <gtest/gtest.h>

#include <string>

#include "game/core/ResourceItemType.h"
#include "game/services/AnalyticEventsNotifier.h"
#include "game/services/ResourceItemTypeExtensions.h"
#include "sdk/IAnalytics.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::AnalyticEventsNotifier;
using game::ResourceItemType;
using game::ResourceItemTypeExtensions;

TEST(ResourceItemTypeIds, EveryKindHasItsDashboardId) {
  const char* ids[] = {"cosmetics",     "extra", "powerup",  "rank",    "progressionbar",
                       "levelcomplete", "rv",    "painting", "mission", "challenge",
                       "luckywheel",    "daily", "iap"};
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(ResourceItemTypeExtensions::StringID(static_cast<ResourceItemType>(i)), ids[i]) << i;
  EXPECT_EQ(ResourceItemTypeExtensions::StringID(static_cast<ResourceItemType>(13)),
            "undefined_type");
  EXPECT_EQ(ResourceItemTypeExtensions::StringID(static_cast<ResourceItemType>(-1)),
            "undefined_type");
}

TEST(CosmeticUseEvent, NamesTheLevelTheKindAndTheItem) {
  EXPECT_EQ(AnalyticEventsNotifier::CosmeticUseId(7, "trail", "Fire"),
            "cosmetics:level_007:trail:Fire");
  EXPECT_EQ(AnalyticEventsNotifier::CosmeticUseId(12, "wormskin", "Lava"),
            "cosmetics:level_012:wormskin:Lava");
}

TEST(LifeCoinBuyEvent, WritesThePlayerLevelWithThreeDigits) {
  EXPECT_EQ(AnalyticEventsNotifier::LifeCoinBuyId(7, "Level_012"),
            "extra_life_coin:level_007:play_Level_012");
  EXPECT_EQ(AnalyticEventsNotifier::LifeCoinBuyId(1234, "L"), "extra_life_coin:level_1234:play_L");
}

class AnalyticEventsTest : public kittest::KitFixture {};

TEST_F(AnalyticEventsTest, ALifeBoughtIsReportedOnlyOnceAnalyticsHasStarted) {
  Install();
  AnalyticEventsNotifier::NotifyLifeCoinBuy();
  EXPECT_EQ(Count("analytics", "design"), 0u);
  AnalyticEventsNotifier::NotifyResourceGain("coin", 12.0f, ResourceItemType::LevelComplete,
                                             "level_025");
  EXPECT_EQ(Count("analytics", "resource"), 1u) << "resource events need no start";
  services_->analytics().Initialize();
  AnalyticEventsNotifier::NotifyLifeCoinBuy();
  ASSERT_EQ(Count("analytics", "design"), 1u);
  EXPECT_EQ(calls().Last("analytics", "design")->args["id"], "extra_life_coin:level_001:play_");
  const sdk::CallRecord* gain = calls().Last("analytics", "resource");
  EXPECT_EQ(gain->args["flow"], "source");
  EXPECT_EQ(gain->args["itemType"], "levelcomplete");
  EXPECT_EQ(gain->args["itemId"], "level_025");
}

}  // namespace
