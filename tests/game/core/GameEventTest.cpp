/*
 * Checks how a typed event delivers its calls, and how the asset-based event differs from it. Most
 * tests subscribe named recorders to one shared event, raise it, and compare the recorded names
 * with the expected order, so a wrong order, a missed call and an extra call all show up. The
 * subscription tokens are kept in locals for as long as a listener should stay. The last tests use
 * game objects and components instead, where enabling and disabling decides who is registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/AssetEvent.h"
#include "game/core/EventHub.h"
#include "game/core/GameEventListener.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

class GameEventTest : public gametest::FrameTest {
 protected:
  // Builds a listener that ignores the event's argument and appends its own name to calls. It
  // captures this, so it may only run while the fixture is alive.
  std::function<void(int)> Record(std::string name) {
    return [this, name](int) { calls.push_back(name); };
  }
  GameEvent<int> event;
  std::vector<std::string> calls;
};

TEST_F(GameEventTest, HigherPrioritiesFirstAndEqualOnesInSubscriptionOrder) {
  auto s0 = event.AddListener(Record("p0"), 0);
  auto s999 = event.AddListener(Record("p999"), 999);
  auto s100a = event.AddListener(Record("p100a"), 100);
  auto s0b = event.AddListener(Record("p0b"), 0);
  auto s100b = event.AddListener(Record("p100b"), 100);
  // Sorting is by descending priority and stable: p100a was added before p100b, and p0 before p0b,
  // and both pairs keep that order.
  event.InvokeEvent(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"p999", "p100a", "p100b", "p0", "p0b"}));
}

TEST_F(GameEventTest, AMissingCallbackIsNeitherCountedNorCalled) {
  auto token = event.AddListener(nullptr, 5);
  EXPECT_FALSE(token.Active());
  EXPECT_EQ(event.ListenerCount(), 0u);
  event.InvokeEvent(1);
}

TEST_F(GameEventTest, RemovingOneOfTwoRegistrationsLeavesTheOther) {
  auto callback = Record("same");
  auto first = event.AddListener(callback);
  auto second = event.AddListener(callback);
  event.RemoveListener(first);
  event.InvokeEvent(1);
  EXPECT_EQ(calls, std::vector<std::string>{"same"});
  event.RemoveListener(first);  // already gone: nothing happens
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(GameEventTest, RemovalsDuringARaise) {
  // Declared ahead of the listener, which captures them by reference: their values are assigned
  // only after the lambda has been handed over.
  engine::Subscription self, later;
  self = event.AddListener(
      [&](int) {
        calls.push_back("self");
        event.RemoveListener(self);
        event.RemoveListener(later);  // before its turn: not called
      },
      999);
  auto other = event.AddListener(Record("other"), 100);
  later = event.AddListener(Record("later"), 0);
  auto last = event.AddListener(Record("last"), 0);
  // The order at the start is self, other, later, last. The first listener takes out itself and a
  // listener that is still waiting, and the raise must go on with the two that remain.
  event.InvokeEvent(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "last"}));
  calls.clear();
  event.InvokeEvent(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "last"}));
}

TEST_F(GameEventTest, AListenerAddedDuringARaiseWaitsForTheNextRaise) {
  engine::Subscription added;
  auto adder = event.AddListener([&](int) {
    calls.push_back("adder");
    // The check keeps the second raise from subscribing again. The new listener has priority 999,
    // so it would come first, yet it only does so from the second raise on.
    if (!added.Active()) added = event.AddListener(Record("added"), 999);
  });
  event.InvokeEvent(1);
  EXPECT_EQ(calls, std::vector<std::string>{"adder"});
  calls.clear();
  event.InvokeEvent(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"added", "adder"}));
}

TEST_F(GameEventTest, ListenersOfADestroyedOwnerAreNeverCalled) {
  engine::GameObject* owner = engine::GameObject::Create("Listener");
  // The token is dropped on purpose: the owner alone bounds the listener.
  event.AddListener(Record("owned"), 0, owner).Detach();
  auto other = event.AddListener(Record("other"));
  engine::Destroy(owner);
  event.InvokeEvent(1);  // destruction waits for the end of the frame
  Frames(1);
  event.InvokeEvent(2);
  // The first raise still reaches both listeners; the second, after the frame has ended, reaches
  // only the one without an owner.
  EXPECT_EQ(calls, (std::vector<std::string>{"owned", "other", "other"}));
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(GameEventTest, HubEventsWithoutListenersDoNothing) {
  auto* hub = engine::GameObject::Create("Hub")->AddComponent<EventHub>();
  hub->OnRestartLevel.InvokeEvent();
  int released = 0;
  // Adds 1 only when the argument arrives as null, so a total of 1 shows both that the call was
  // made and what it carried.
  auto token = hub->OnWormReleased.AddListener([&](Worm* w) { released += w == nullptr; });
  hub->OnWormReleased.InvokeEvent(nullptr);
  EXPECT_EQ(released, 1);
}

TEST_F(GameEventTest, AssetEventCallsFromTheLastRegisteredAndSkipsListenersWithoutResponse) {
  auto asset = std::make_shared<AssetEvent>();
  std::vector<std::string> order;
  auto make = [&](const char* name, bool withResponse) {
    // The event is assigned after the component is added. Outside a build that would be too late,
    // as the last test shows: the component logs its missing event at once.
    auto* l = engine::GameObject::Create(name)->AddComponent<GameEventListener>();
    if (withResponse) l->response.push_back([&order, name] { order.push_back(name); });
    l->event = asset;
    return l;
  };
  // Set up the way a scene builder does: enabled (and registered) once built.
  engine.world().BeginBuild();
  make("first", true);
  make("silent", false);
  auto* third = make("third", true);
  engine.world().EndBuild();
  asset->Raise();
  // Registration order is first, silent, third. Walking it backwards gives third, then silent with
  // nothing to run, then first.
  EXPECT_EQ(order, (std::vector<std::string>{"third", "first"}));

  third->SetEnabled(false);
  order.clear();
  asset->Raise();
  EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(GameEventTest, AListenerWithoutAnEventLogsInsteadOfFailing) {
  engine::GameObject::Create("Lonely")->AddComponent<GameEventListener>();
  EXPECT_TRUE(logs.Contains("GameEventListener on 'Lonely' has no event", engine::LogLevel::Error));
}

}  // namespace
