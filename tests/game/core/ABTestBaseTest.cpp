/*
 * Checks the typed A/B test values on their own, with no services installed: how a write changes
 * the control group and raises the event, and what a remote read does to the value of each type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ABTestBool.h"
#include "game/core/ABTestFloat.h"
#include "game/core/ABTestInt.h"
#include "game/core/ABTestString.h"

namespace {

TEST(ABTestBaseTest, EveryWriteUpdatesTheGroupAndRaisesTheEvent) {
  game::ABTestString test("worm_head", "default_head");
  EXPECT_TRUE(test.IsControlGroup());
  std::vector<std::string> seen;
  auto sub = test.OnValueUpdated.Subscribe([&](const std::string& v) { seen.push_back(v); });

  test.SetValue("big_head");
  EXPECT_FALSE(test.IsControlGroup());
  test.SetValue("default_head");
  EXPECT_TRUE(test.IsControlGroup());
  // Writing the value already held still raises the event, hence the repeated last entry in the
  // list.
  test.SetValue("default_head");
  EXPECT_EQ(seen, (std::vector<std::string>{"big_head", "default_head", "default_head"}));
}

TEST(ABTestBaseTest, WithoutServicesAStringTestReadsItsDefault) {
  game::ABTestString test("challenge", "control");
  test.SetValue("variant");
  // With no remote source the read falls back to the default, so the written variant is lost.
  test.GetRemoteValue();
  EXPECT_EQ(test.Value(), "control");
}

TEST(ABTestBaseTest, OnlyStringTestsReadTheRemoteConfiguration) {
  game::ABTestInt i("count", 3);
  game::ABTestBool b("flag", false);
  game::ABTestFloat f("scale", 1.5f);
  i.SetValue(4);
  b.SetValue(true);
  f.SetValue(2.0f);
  // For these three types the read leaves the value alone: the 4 stays and does not go back to 3.
  i.GetRemoteValue();
  b.GetRemoteValue();
  f.GetRemoteValue();
  EXPECT_EQ(i.Value(), 4);
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(f.Value(), 2.0f);
  EXPECT_FALSE(i.IsControlGroup());
}

}  // namespace
