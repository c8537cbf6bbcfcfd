/*
 * Pins the contract between events and their subscription tokens: the order of calls, what a raise
 * does when listeners come or go while it runs, and how a subscription ends. Subscribe returns a
 * token that keeps the listener in place until it is reset or destroyed, unless Detach releases
 * that tie or Own hands the token to a component. Two tests also need an Engine, because they
 * create and destroy game objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

using namespace engine;

TEST(Event, PrioritiesThenSubscriptionOrder) {
  Event<int> ev;
  std::vector<std::string> calls;
  auto a = ev.Subscribe([&](int) { calls.push_back("a0"); }, 0);
  auto b = ev.Subscribe([&](int) { calls.push_back("b999"); }, 999);
  auto c = ev.Subscribe([&](int) { calls.push_back("c100"); }, 100);
  auto d = ev.Subscribe([&](int) { calls.push_back("d0"); }, 0);
  auto e = ev.Subscribe([&](int) { calls.push_back("e100"); }, 100);
  ev.Raise(1);
  // Higher numbers run first and ties keep subscription order: 999, then c before e at 100, then a
  // before d at 0.
  EXPECT_EQ(calls, (std::vector<std::string>{"b999", "c100", "e100", "a0", "d0"}));
}

TEST(Event, ListenerRemovingItselfAndAnotherDuringARaise) {
  Event<> ev;
  std::vector<std::string> calls;
  Subscription first, second, third;
  first = ev.Subscribe([&] {
    calls.push_back("first");
    first.Reset();  // itself
    third.Reset();  // one whose turn has not come
  });
  second = ev.Subscribe([&] { calls.push_back("second"); });
  third = ev.Subscribe([&] { calls.push_back("third"); });
  ev.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  ev.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST(Event, ListenerAddedDuringARaiseWaitsForTheNext) {
  Event<> ev;
  int late = 0;
  Subscription added;
  auto s = ev.Subscribe([&] {
    // Priority 1000 would put the new listener ahead of this one if it joined the raise in
    // progress. The Active check keeps the second raise from subscribing again.
    if (!added.Active()) added = ev.Subscribe([&] { ++late; }, 1000);
  });
  ev.Raise();
  EXPECT_EQ(late, 0);
  ev.Raise();
  EXPECT_EQ(late, 1);
}

TEST(Event, DroppedTokenUnsubscribes) {
  Event<> ev;
  int n = 0;
  {
    auto s = ev.Subscribe([&] { ++n; });
    ev.Raise();
  }
  ev.Raise();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(Event, ListenersOfADestroyedOwnerAreNeverCalled) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  Event<> ev;
  int n = 0;
  GameObject* owner = GameObject::Create("owner");
  auto* comp = owner->AddComponent<Component>();
  // The token is not kept, so without Detach it would unsubscribe at the end of this statement.
  // From here on the owner alone decides how long the listener lasts.
  ev.Subscribe([&] { ++n; }, comp).Detach();
  ev.Raise();
  Destroy(owner);
  // Destroy takes effect at the end of a frame, so a tick must pass before the second raise.
  engine.Tick();
  ev.Raise();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(Event, OwnedSubscriptionsGoWithTheComponent) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  Event<> ev;
  int n = 0;
  GameObject* owner = GameObject::Create("owner");
  auto* comp = owner->AddComponent<Component>();
  comp->Own(ev.Subscribe([&] { ++n; }));
  DestroyImmediate(owner);
  ev.Raise();
  EXPECT_EQ(n, 0);
}

TEST(Event, TokenOutlivingTheEventIsHarmless) {
  Subscription s;
  {
    Event<> ev;
    s = ev.Subscribe([] {});
  }
  EXPECT_FALSE(s.Active());
  s.Reset();
}

TEST(Event, ExceptionStopsTheRaiseAndReachesTheRaiser) {
  Event<> ev;
  int after = 0;
  // Priority 1 puts the throwing listener ahead of b, so a zero count for b shows that the raise
  // stopped.
  auto a = ev.Subscribe([] { throw std::runtime_error("boom"); }, 1);
  auto b = ev.Subscribe([&] { ++after; }, 0);
  EXPECT_THROW(ev.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
  a.Reset();
  ev.Raise();  // the event is usable again
  EXPECT_EQ(after, 1);
}
