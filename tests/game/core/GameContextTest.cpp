#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameContext.h"

namespace {

using game::GameContext;

struct Counter {
  int value = 0;
};

// Writes its name into a shared list when destroyed, and asks the context
// for another slot on the way out, as a component's teardown may.
struct Tracer {
  std::vector<std::string>* gone = nullptr;
  std::string name;
  ~Tracer() {
    if (!gone) return;
    gone->push_back(name);
    ++GameContext::Current().Slot<Counter>().value;
  }
};
struct FirstTracer : Tracer {};
struct SecondTracer : Tracer {};

TEST(GameContextTest, EachContextHasItsOwnSlotsAndPutsBackTheOuterOne) {
  GameContext outer;
  GameContext::Current().Slot<Counter>().value = 5;
  {
    GameContext inner;
    EXPECT_EQ(&GameContext::Current(), &inner);
    EXPECT_EQ(GameContext::Current().Slot<Counter>().value, 0);
    GameContext::Current().Slot<Counter>().value = 7;
    EXPECT_EQ(&inner.Slot<Counter>(), &GameContext::Current().Slot<Counter>());
  }
  EXPECT_EQ(&GameContext::Current(), &outer);
  EXPECT_EQ(GameContext::Current().Slot<Counter>().value, 5);
}

TEST(GameContextTest, SlotsGoInReverseOrderWhileTheirContextIsStillCurrent) {
  std::vector<std::string> gone;
  GameContext outer;
  {
    GameContext run;
    FirstTracer& first = run.Slot<FirstTracer>();
    first.gone = &gone;
    first.name = "first";
    SecondTracer& second = run.Slot<SecondTracer>();
    second.gone = &gone;
    second.name = "second";
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
  // The teardown's counting went to the dying run, not to the outer one.
  EXPECT_EQ(outer.Find<Counter>(), nullptr);
}

TEST(GameContextTest, AContextDestroyedOutOfOrderLeavesTheOthersInstalled) {
  GameContext outer;
  auto middle = std::make_unique<GameContext>();
  auto inner = std::make_unique<GameContext>();
  middle.reset();
  EXPECT_EQ(&GameContext::Current(), inner.get());
  inner.reset();
  EXPECT_EQ(&GameContext::Current(), &outer);
}

}  // namespace
