/*
 * Checks the rules behind the island screens as pure functions, with tables of inputs and no
 * engine: which state follows from the worms left, where the arrows lead, and how full the reserve
 * bar is.
 */
#include <gtest/gtest.h>

#include "game/meta/islands/MetaUIRules.h"

using game::MetaUIRules;
using game::MetaUIState;

namespace {

TEST(MetaUIRules, TheScreenFollowsTheWormsStillToLand) {
  using S = MetaUIState;
  const struct {
    const char* row;
    S current;
    int count;
    bool completed, onLast;
    int hitPoint;
    // Empty when the screen should stay in its current state.
    std::optional<S> next;
  } rows[] = {
      {"island done on screen stays", S::IslandCompleted, 0, true, true, 0, std::nullopt},
      {"all landed, last target given out", S::Shoot, 0, false, true, 0, S::IslandCompleted},
      {"all landed, last target still needs worms", S::Shoot, 0, false, true, 4,
       S::BulletCompleted},
      {"all landed before the last target", S::Shoot, 0, false, false, 0, S::BulletCompleted},
      {"worms left, island done", S::Shoot, 40, true, true, 0, S::BulletCompleted},
      {"worms left, shooting", S::Shoot, 40, false, false, 9, std::nullopt},
      {"worms left, from the start", S::Start, 40, false, false, 9, S::Shoot},
      {"worms left, play face shown", S::BulletCompleted, 40, false, false, 9, S::Shoot},
  };
  for (const auto& r : rows)
    EXPECT_EQ(MetaUIRules::OnBulletCount(r.current, r.count, r.completed, r.onLast, r.hitPoint),
              r.next)
        << r.row;
  // On focus, Shoot needs both a false flag and worms left; failing either one gives
  // BulletCompleted.
  EXPECT_EQ(MetaUIRules::OnFocus(false, 500), S::Shoot);
  EXPECT_EQ(MetaUIRules::OnFocus(true, 500), S::BulletCompleted);
  EXPECT_EQ(MetaUIRules::OnFocus(false, 0), S::BulletCompleted);
}

TEST(MetaUIRules, ArrowsStayWithinTheChain) {
  const struct {
    int from;
    bool right;
    int to;
    bool left, rightShown;
  } cases[] = {{2, true, 3, true, false},
               {3, true, 3, true, false},
               {0, false, 0, false, true},
               {1, false, 0, false, true}};
  for (const auto& c : cases) {
    // With 4 islands the indices are 0 to 3, so a step right from 3 or left from 0 stays put. The
    // arrows are then checked for the island arrived at, not the one left.
    const int to = MetaUIRules::NavigateTo(c.from, c.right, 4);
    EXPECT_EQ(to, c.to);
    EXPECT_EQ(MetaUIRules::ShowLeftArrow(to), c.left) << c.from;
    EXPECT_EQ(MetaUIRules::ShowRightArrow(to, 4), c.rightShown) << c.from;
  }
}

// The share is kept within 0 and 1, so 600 of 500 is full. A total of 0 can't be divided by: it
// counts as full with a reserve of 5 and as empty with 0 or -3.
TEST(MetaUIRules, TheReserveFillsItsShareOfTheTotal) {
  const struct {
    int reserve, total;
    float fill;
  } cases[] = {{250, 500, 0.5f}, {250, 250, 1.0f}, {5, 0, 1.0f},
               {0, 0, 0.0f},     {-3, 0, 0.0f},    {600, 500, 1.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(MetaUIRules::Fill(c.reserve, c.total), c.fill) << c.reserve << "/" << c.total;
}

}  // namespace
