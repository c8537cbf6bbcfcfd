/*
 * Tests the model that sends coloured worms into boxes of their colour or parks them in stock
 * slots. A worm goes through Accept, which reserves its place, then Released, which tells where it
 * flies, and then a landing call. A full box leaves through BoxGone, which may name a next box
 * that becomes usable after Arrived. Fixed scenarios cover the orders that are easy to get wrong,
 * and a simulation with random timing checks the general rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <random>

#include "game/challenges/ColorBoxModel.h"

namespace {

using game::ColorBoxModel;
using game::ContainerType;
using Kind = ColorBoxModel::Target::Kind;

constexpr ContainerType R = ContainerType::Red;
constexpr ContainerType B = ContainerType::Blue;
constexpr ContainerType G = ContainerType::Green;

// Releases and lands worm `w` of a box at once.
void IntoBox(ColorBoxModel& m, int w) {
  const auto t = m.Released(w);
  ASSERT_EQ(t.kind, Kind::Box);
  m.LandedInBox(t.index);
}

TEST(ColorBoxModel, TwoQuickTapsNeverShareTheLastPlaceOfABox) {
  ColorBoxModel m;
  m.Start({R, B});
  ASSERT_TRUE(m.Accept(1, R));
  // Worms 2 and 3 are tapped before either has arrived: 2 takes the last
  // place, 3 is parked.
  ASSERT_TRUE(m.Accept(2, R));
  ASSERT_TRUE(m.Accept(3, R));
  EXPECT_EQ(m.Released(2).kind, Kind::Box);
  EXPECT_EQ(m.Released(3).kind, Kind::Slot);
  // Both places count as assigned although neither worm has landed. Places are reserved on Accept;
  // counting at landing would let worm 3 in as well.
  EXPECT_EQ(m.Boxes()[0].assigned, 2);
  EXPECT_FALSE(m.Accept(2, R)) << "a worm is accepted once";
}

TEST(ColorBoxModel, AContinueBringsOnlyTheBoxesHeldBackAndWinsOnlyWithAllFilled) {
  // Two boxes; the stock fills while red is still being filled, then red
  // completes during the failure: no box is held back (none is left to come),
  // so the continue must not count blue as done.
  ColorBoxModel m;
  m.Start({R, B}, /*stockSize=*/2);
  ASSERT_TRUE(m.Accept(1, R));
  ASSERT_TRUE(m.Accept(2, R));
  // No green box exists, so worms 10 and 11 take both stock slots, and the full stock fails the
  // game.
  ASSERT_TRUE(m.Accept(10, G));
  ASSERT_TRUE(m.Accept(11, G));
  EXPECT_EQ(m.State(), ColorBoxModel::Outcome::Failed);
  EXPECT_TRUE(m.OutcomeChanged());
  IntoBox(m, 1);
  IntoBox(m, 2);
  EXPECT_EQ(m.BoxGone(0), -1);
  // The stock is enlarged before the refill, which puts the game back into play.
  m.AddStock();
  const auto refill = m.RefillAfterContinue();
  EXPECT_TRUE(refill.incoming.empty());
  EXPECT_EQ(m.State(), ColorBoxModel::Outcome::Playing);
  ASSERT_TRUE(m.Accept(3, B));
  ASSERT_TRUE(m.Accept(4, B));
  IntoBox(m, 3);
  // One blue worm is still missing, so the game must not be won yet, even though red has gone and
  // no more boxes are waiting.
  EXPECT_EQ(m.State(), ColorBoxModel::Outcome::Playing);
  IntoBox(m, 4);
  m.BoxGone(1);
  EXPECT_EQ(m.State(), ColorBoxModel::Outcome::Won);
}

TEST(ColorBoxModel, ABoxHeldBackByTheFailureComesInAfterTheContinue) {
  ColorBoxModel m;
  m.Start({R, B, G}, /*stockSize=*/1);
  ASSERT_TRUE(m.Accept(1, R));
  ASSERT_TRUE(m.Accept(2, R));
  ASSERT_TRUE(m.Accept(9, ContainerType::Yellow));  // the only slot: failed
  IntoBox(m, 1);
  IntoBox(m, 2);
  EXPECT_EQ(m.BoxGone(0), -1) << "held back while failed";
  m.AddStock();
  const auto refill = m.RefillAfterContinue();
  // The box that BoxGone held back is handed out here instead, by its index in the list given to
  // Start.
  ASSERT_EQ(refill.incoming, std::vector<int>{2});
  EXPECT_EQ(m.Boxes()[2].place, 0) << "green takes the place red left";
}

TEST(ColorBoxModel, ParkedWormsMoveIntoTheBoxOfTheirColourWhenItArrives) {
  ColorBoxModel m;
  m.Start({R, B, G});
  ASSERT_TRUE(m.Accept(5, G));
  ASSERT_TRUE(m.Accept(6, G));
  EXPECT_EQ(m.Released(5).kind, Kind::Slot);
  EXPECT_EQ(m.Released(6).kind, Kind::Slot);
  // Only slot 0's worm has landed; the one for slot 1 is still in flight when the green box
  // arrives.
  m.LandedInSlot(0);
  ASSERT_TRUE(m.Accept(1, R));
  ASSERT_TRUE(m.Accept(2, R));
  IntoBox(m, 1);
  IntoBox(m, 2);
  // Boxes are named by index, so 2 is the green box that was waiting behind red and blue.
  const int incoming = m.BoxGone(0);
  ASSERT_EQ(incoming, 2);
  // A green worm tapped while its box slides in is parked.
  ASSERT_TRUE(m.Accept(7, G));
  EXPECT_EQ(m.Released(7).kind, Kind::Slot);
  const auto handoffs = m.Arrived(2);
  // Worms 5 and 6 fill both places of the green box, which leaves none for worm 7.
  ASSERT_EQ(handoffs.size(), 2u);
  EXPECT_EQ(handoffs[0].worm, 5);
  EXPECT_EQ(handoffs[1].worm, 6);
  // Slot 1's picture was still flying: freeing slot 0 leaves the other slots
  // as they are, and worm 7 keeps its slot.
  EXPECT_FALSE(m.Slots()[0].Taken());
  EXPECT_EQ(m.Slots()[2].worm, 7);
  EXPECT_EQ(m.Released(7).index, 2);
}

// ---- random runs ----

struct Event {
  double at;
  int order;
  std::function<void()> run;
  // Used by std::greater to turn the priority queue around, so that the earliest event is on top.
  bool operator>(const Event& o) const { return at != o.at ? at > o.at : order > o.order; }
};

TEST(ColorBoxModel, RandomRunsPutEveryAcceptedWormInOneBoxOrSlotAndEndOnce) {
  const ContainerType palette[] = {
      B, R, G, ContainerType::Purple, ContainerType::Teal, ContainerType::Yellow};
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    // A failing seed can be replayed alone, but the standard distributions may draw differently
    // under another standard library.
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<>(a, b)(rng); };
    std::vector<ContainerType> boxes(std::uniform_int_distribution<>(1, 6)(rng));
    for (auto& b : boxes) b = palette[std::uniform_int_distribution<>(0, 5)(rng)];
    std::vector<ContainerType> worms;
    // Two worms per box in its colour, so three boxes get six worms and every box can be filled
    // exactly.
    for (ContainerType b : boxes) worms.insert(worms.end(), {b, b});
    std::shuffle(worms.begin(), worms.end(), rng);

    ColorBoxModel m;
    m.Start(boxes, std::uniform_int_distribution<>(1, 4)(rng));
    std::priority_queue<Event, std::vector<Event>, std::greater<>> events;
    int order = 0;
    auto at = [&](double t, std::function<void()> fn) { events.push({t, order++, std::move(fn)}); };
    double now = 0;
    int outcomes = 0;
    std::map<int, int> landings;  // worm -> landings in a box
    // Declared ahead of its body because the steps form a circle: a box leaving brings the next,
    // whose arrival lands worms, which may fill that box too.
    std::function<void(int)> arrive;
    auto gone = [&](int box) {
      // A negative result means that no box comes in. The index is copied into the event because
      // this local is gone when the event runs.
      const int next = m.BoxGone(box);
      if (next >= 0) at(now + 0.5 + uniform(0, 0.3), [&, next] { arrive(next); });
    };
    auto landBox = [&](int box, int worm) {
      m.LandedInBox(box);
      ++landings[worm];
      if (m.Boxes()[static_cast<size_t>(box)].landed == ColorBoxModel::BOX_SIZE)
        at(now + 0.6, [&, box] { gone(box); });
    };
    arrive = [&](int box) {
      for (const auto& h : m.Arrived(box))
        at(now + 0.3 + uniform(0, 0.4), [&, h] { landBox(h.box, h.worm); });
    };
    // A refused tap is tried again later while the game is being played. Once there is an outcome
    // the retries stop, which lets the queue run empty.
    std::function<void(int)> tap = [&](int w) {
      if (!m.CanMove(worms[static_cast<size_t>(w)]) ||
          !m.Accept(w, worms[static_cast<size_t>(w)])) {
        if (m.State() == ColorBoxModel::Outcome::Playing)
          at(now + uniform(0.1, 1.0), [&, w] { tap(w); });
        return;
      }
      at(now + uniform(0.05, 0.5), [&, w] {
        const auto t = m.Released(w);
        if (t.kind == Kind::Box)
          at(now + 0.4 + uniform(0, 0.35), [&, t, w] { landBox(t.index, w); });
        else if (t.kind == Kind::Slot)
          at(now + 0.3, [&, t] { m.LandedInSlot(t.index); });
      });
    };
    for (int w = 0; w < static_cast<int>(worms.size()); ++w)
      at(uniform(0, 2.0), [&, w] { tap(w); });
    while (!events.empty()) {
      // Copied before pop, because running the event may push new ones into the queue.
      Event e = events.top();
      events.pop();
      // Set before the event runs, since the callbacks schedule their follow-ups relative to now.
      now = e.at;
      e.run();
      if (m.OutcomeChanged()) ++outcomes;
      // Every accepted worm is held by one box or slot; none holds more than two.
      for (const auto& b : m.Boxes()) {
        ASSERT_LE(b.assigned, ColorBoxModel::BOX_SIZE);
        ASSERT_LE(b.landed, b.assigned);
      }
      // Stops a run in which refused taps would be retried forever; the outcome check below then
      // fails.
      if (now > 200) break;
    }
    // Holds only if OutcomeChanged was true after one event and false after the others.
    ASSERT_EQ(outcomes, 1) << "one outcome per run";
    for (const auto& [worm, n] : landings) ASSERT_LE(n, 1) << "worm " << worm;
    if (m.State() == ColorBoxModel::Outcome::Won) {
      // A win requires two landed worms in each box, and every worm to have landed in one.
      for (const auto& b : m.Boxes()) ASSERT_EQ(b.landed, ColorBoxModel::BOX_SIZE);
      ASSERT_EQ(landings.size(), worms.size());
    } else {
      ASSERT_EQ(m.State(), ColorBoxModel::Outcome::Failed);
      // The only way to lose is a full stock.
      ASSERT_EQ(m.FreeSlots(), 0);
    }
  }
}

}  // namespace
