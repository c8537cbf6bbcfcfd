/*
 * Plays the special offer through a calendar of game launches and checks when it is active and how
 * many minutes it has left. A launch replaces the handler with a new one, so the offer's memory
 * has to outlive that object. Time moves when a test sets the manual clock; the last test checks
 * the two text formats without an engine.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/core/GameManager.h"
#include "game/economy/LimitedTimeOffer.h"
#include "tests/game/economy/EconomyFixture.h"

using game::SpecialOfferHandler;
using namespace std::chrono_literals;

namespace {

class SpecialOfferTest : public economytest::EconomyTest {
 protected:
  SpecialOfferTest() { game::GameManager::SetPlayerLevel(14); }
  // A start of the game.
  void Launch() {
    if (handler) engine::Destroy(&handler->gameObject());
    // This frame lets the old object go before its successor is made, so two handlers don't react
    // to the same events.
    Frames(1);
    handler = Make<SpecialOfferHandler>("SpecialOffer");
    Frames(1);
  }
  // The first showing: a level completed at 09:00 on 2 March.
  void FirstShowing() {
    Launch();
    handler->OnLevelCompleted(nullptr);
  }
  // Counts from the first showing, not from the previous call: Day(3, 60) is 5 March at 10:00, and
  // a negative day sets the clock back.
  void Day(int d, int extraMinutes = 0) {
    clock.Set(first + 24h * d + std::chrono::minutes(extraMinutes));
    Launch();
  }
  int Left() const { return static_cast<int>(handler->TimeUntilOfferEnd().count()); }

  engine::SystemTime first = engine::MakeUtc(2026, 3, 2, 9);
  SpecialOfferHandler* handler = nullptr;
};

TEST_F(SpecialOfferTest, NothingBeforeLevelFourteenThenADayFromTheFirstWin) {
  game::GameManager::SetPlayerLevel(13);
  FirstShowing();
  EXPECT_FALSE(handler->IsOfferActive());
  game::GameManager::SetPlayerLevel(14);
  handler->OnLevelCompleted(nullptr);
  EXPECT_TRUE(handler->IsOfferActive());
  EXPECT_EQ(Left(), 1440);
  clock.Advance(1min);
  EXPECT_EQ(SpecialOfferHandler::SideButtonText(handler->TimeUntilOfferEnd()), "23:59");
}

TEST_F(SpecialOfferTest, PeriodsOnDaysThreeAndSixAndTheEndForGoodOnDayEight) {
  FirstShowing();
  struct Step {
    int day, minutes;
    bool active;
    int left;
  };
  // The steps build on each other's saved state. Day 1 +60m is 25 h after the win, past the 24 h
  // period. Day 3 opens a new period with no further win, and the launch an hour later finds 1440
  // - 60 = 1380 minutes left.
  for (const Step& s : {Step{0, 60, true, 1380}, Step{1, 60, false, 0}, Step{2, 0, false, 0},
                        Step{3, 0, true, 1440}, Step{3, 60, true, 1380}, Step{6, 0, true, 1440},
                        Step{7, 60, false, 0}, Step{8, 0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "day " << s.day << " +" << s.minutes << "m");
    Day(s.day, s.minutes);
    EXPECT_EQ(handler->IsOfferActive(), s.active);
    EXPECT_EQ(Left(), s.left);
  }
  EXPECT_TRUE(handler->IsOfferPermanentlyExpired());
  EXPECT_EQ(store.GetInt(SpecialOfferHandler::OFFER_ONCE), 1);
  handler->OnLevelCompleted(nullptr);
  EXPECT_FALSE(handler->IsOfferActive()) << "over for good";
}

TEST_F(SpecialOfferTest, AWinAfterAnEndedPeriodShowsTheOfferEnded) {
  FirstShowing();
  Day(1, 60);
  handler->OnLevelCompleted(nullptr);
  EXPECT_TRUE(handler->IsOfferActive());
  EXPECT_EQ(SpecialOfferHandler::PopUpText(handler->TimeUntilOfferEnd()), "Offer Ended");
}

TEST_F(SpecialOfferTest, AClockSetBackNeverGivesMoreThanOnePeriod) {
  FirstShowing();
  // The first period ends on 3 March at 09:00, 72 h after this moment, so an uncapped difference
  // would read 4320 minutes.
  Day(-2);
  EXPECT_TRUE(handler->IsOfferActive());
  EXPECT_EQ(Left(), 1440);
}

TEST(SpecialOfferTexts, ReadAsTheSideButtonAndThePopUpShowThem) {
  EXPECT_EQ(SpecialOfferHandler::PopUpText(45min), "45m");
  EXPECT_EQ(SpecialOfferHandler::PopUpText(2h + 5min), "2h 5m");
  EXPECT_EQ(SpecialOfferHandler::SideButtonText(2h + 5min), "02:05");
  EXPECT_EQ(SpecialOfferHandler::SideButtonText(0min), "Offer Ended");
  EXPECT_EQ(SpecialOfferHandler::PopUpText(0min), "Offer Ended");
}

}  // namespace
