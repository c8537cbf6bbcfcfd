/*
 * Checks the prize wheel and the challenge menu's cards against a test store and simulated time.
 * The wheel tests store a progress value, build a wheel with known rewards, then press, claim or
 * add progress and wait out the animation before reading the result. The card tests replace the
 * shared challenge catalogue with four challenges and build cards on it. Both groups touch shared
 * state (random numbers, an A/B value, the catalogue), so the fixtures set it in their
 * constructors, before any test body runs.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeButtonCard.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/LuckyWheel.h"
#include "game/core/ABTestManager.h"
#include "game/economy/RewardData.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using game::LuckyWheel;

TEST(LuckyWheelSegments, AnAngleBelongsToTheSegmentCentredNearest) {
  struct Case {
    float angle;
    int segment;
  };
  // Segments are 45 degrees wide and centred on multiples of 45, so segment 0 reaches from 337.5
  // up to just below 22.5. A border belongs to the next segment: 22.5 gives 1, and 337.5 wraps
  // past 7 to 0. Angles outside one turn are reduced first: 810 leaves 90, which is segment 2, and
  // -45 equals 315, segment 7.
  for (const Case& c :
       {Case{0, 0}, Case{22.4f, 0}, Case{22.5f, 1}, Case{45, 1}, Case{180, 4}, Case{337.4f, 7},
        Case{337.5f, 0}, Case{359, 0}, Case{720 + 90, 2}, Case{-45, 7}})
    EXPECT_EQ(LuckyWheel::Segment(c.angle), c.segment) << c.angle;
}

class Wheel : public economytest::EconomyTest {
 protected:
  Wheel() {
    game::ABTestManager::HomeScreenTest.SetValue("home_screen");
    // Seeded before a wheel exists, so whatever is drawn from the shared random numbers repeats in
    // each run.
    engine::Random::SeedShared(11);
  }
  LuckyWheel* MakeWheel(int stored) {
    // The progress has to be in the store before the wheel is made, so that the wheel finds it on
    // its first read.
    store.SetInt(LuckyWheel::CurrentLevelCountKey, stored);
    wheel = Make<LuckyWheel>("Wheel");
    for (int i = 0; i < LuckyWheel::SEGMENT_COUNT; ++i) {
      auto coins = std::make_shared<game::CoinRewardData>();
      // Counts run 10, 20, 30 and so on, and the temporary reward is 99, so a granted count alone
      // tells which reward was paid out.
      coins->count = 10 * (i + 1);
      wheel->rewardData.push_back(coins);
    }
    auto gems = std::make_shared<game::GemRewardData>();
    gems->count = 99;
    wheel->temporaryRewards.push_back(gems);
    wheel->grant = [this](const game::RewardData& r) { granted.push_back(r.count); };
    panel = engine::GameObject::Create("Panel");
    wheel->panel = engine::Ref<engine::GameObject>(panel);
    // One frame runs with rewards and panel in place; the tests read progress and the temporary
    // segment straight after it.
    Frames(1);
    return wheel;
  }
  LuckyWheel* wheel = nullptr;
  engine::GameObject* panel = nullptr;
  std::vector<int> granted;
};

TEST_F(Wheel, ASpinTakesFiveAndTheTemporaryRewardIsRestoredWhenWon) {
  MakeWheel(9);
  int temporary = -1;
  for (int i = 0; i < LuckyWheel::SEGMENT_COUNT; ++i)
    if (wheel->HasTemporaryReward(i)) temporary = i;
  ASSERT_GE(temporary, 0) << "one segment shows the temporary reward";
  EXPECT_EQ(wheel->RewardAt(temporary)->count, 99);

  int claimed = -1;
  auto sub = wheel->OnRewardClaimed.Subscribe([&](int s) { claimed = s; });
  wheel->OnSpinButton();
  // 9 - 5 = 4, written to the store at the press and not when the wheel stops. Four is below the
  // price of five, so a second spin is refused.
  EXPECT_EQ(wheel->CurrentLevelCount(), 4);
  EXPECT_EQ(store.GetInt(LuckyWheel::CurrentLevelCountKey), 4);
  EXPECT_FALSE(wheel->CanSpin());
  Seconds(wheel->spinDuration + 0.2);
  ASSERT_GE(claimed, 0);
  ASSERT_EQ(granted.size(), 1u);
  // With the temporary reward elsewhere, a stop on segment 2 must have granted 10 * (2 + 1) = 30.
  EXPECT_EQ(granted[0], claimed == temporary ? 99 : 10 * (claimed + 1));

  // Winning the temporary segment grants it and puts the usual reward back.
  wheel->ClaimReward(LuckyWheel::SEGMENT_ANGLE * static_cast<float>(temporary));
  // If the spin itself landed on the temporary segment, the 99 was granted then and this second
  // claim pays the restored reward, so the check applies just to the other case. The two checks
  // after it hold either way.
  if (claimed != temporary) {
    EXPECT_EQ(granted.back(), 99);
  }
  EXPECT_FALSE(wheel->HasTemporaryReward(temporary));
  EXPECT_EQ(wheel->RewardAt(temporary)->count, 10 * (temporary + 1));
}

TEST_F(Wheel, AChallengeGainBelowFiveLeavesTheWheelUsableAndNoSpinAddsNothing) {
  MakeWheel(2);
  bool closed = false;
  wheel->onClosedAfterChallenge = [&] { closed = true; };
  // A gain of zero still plays the whole animation, and the wheel takes no input until the icon
  // flight and the fill are over.
  wheel->GetChallengeReward(0);
  EXPECT_FALSE(wheel->IsInteractable());
  Seconds(wheel->toIconDuration + wheel->fillDuration + 0.2);
  EXPECT_EQ(wheel->CurrentLevelCount(), 2);
  EXPECT_TRUE(wheel->IsInteractable()) << "the close button must work below five";
  wheel->CloseWheel();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(wheel->IsOpen());

  // The wheel was closed above, yet the gain still counts: 2 + 3 = 5, which is exactly enough for
  // a spin.
  wheel->GetChallengeReward(3);
  Seconds(wheel->toIconDuration + wheel->fillDuration + 0.2);
  EXPECT_EQ(wheel->CurrentLevelCount(), 5);
  EXPECT_TRUE(wheel->CanSpin());
}

TEST_F(Wheel, AStoredProgressBelowZeroReadsAsZero) {
  // A negative stored value is not carried on: it reads as 0 and an error naming the key is
  // logged.
  MakeWheel(-4);
  EXPECT_EQ(wheel->CurrentLevelCount(), 0);
  EXPECT_TRUE(logs.Contains("CurrentLevelCount", engine::LogLevel::Error));
}

// ---- the menu's cards ----

class Cards : public economytest::EconomyTest {
 protected:
  Cards() {
    auto catalog = std::make_shared<game::ChallengeCatalog>();
    for (int i = 0; i < 4; ++i) {
      auto c = std::make_shared<game::EscapeData>();
      c->challengeNumber = i + 1;
      // Unlock levels are 11, 12, 13 and 14, so a player level of 13 sits on the border: equal to
      // the third, one short of the fourth.
      c->unlockLevel = 11 + i;
      catalog->Add(c);
    }
    game::ChallengeCatalog::SetShared(catalog);
  }
  game::ChallengeButtonCard* Card(const std::shared_ptr<game::ChallengeAsset>& c, int index,
                                  int playerLevel) {
    auto* card = Make<game::ChallengeButtonCard>("Card");
    // Each face gets an object of its own, so that showing one and hiding the others can be told
    // apart. Faces and level text are filled in before Init, which is given the state to show.
    for (auto* face :
         {&card->unlocked, &card->completed, &card->failed, &card->locked, &card->comingSoon})
      *face = engine::Ref<engine::GameObject>(engine::GameObject::Create("Face"));
    card->unlockLevel_text = engine::Ref<engine::ui::Text>(
        engine::GameObject::Create("Level")->AddComponent<engine::ui::Text>());
    card->Init(c, index, playerLevel);
    return card;
  }
};

TEST_F(Cards, EachCardShowsItsChallengesStateAndTheBadgeCountsTheOpenOnes) {
  const auto& all = game::ChallengeCatalog::Shared().Challenges();
  using Face = game::ChallengeButtonCard::Face;
  // At player level 13 the first three are open; the second is then won,
  // the third lost.
  std::vector<game::ChallengeButtonCard*> cards;
  for (int i = 0; i < 4; ++i) cards.push_back(Card(all[static_cast<size_t>(i)], i, 13));
  // The count takes no player level; this test hands the 13 just to the cards, so they must be
  // made before the count is read.
  EXPECT_EQ(game::ChallengeLevel::CountOpenChallenges(), 3);
  // The cards already exist here and Init is not called again, so they have to pick up the win and
  // the loss themselves. Both challenges leave the open count: 3 - 2 = 1.
  all[1]->Completed();
  all[2]->Failed();
  EXPECT_EQ(cards[0]->CurrentFace(), Face::Unlocked);
  EXPECT_EQ(cards[1]->CurrentFace(), Face::Completed);
  EXPECT_EQ(cards[2]->CurrentFace(), Face::Failed);
  EXPECT_EQ(cards[3]->CurrentFace(), Face::Locked);
  EXPECT_EQ(cards[3]->unlockLevel_text->text(), "Level 14");
  EXPECT_TRUE(cards[0]->unlocked->activeSelf());
  EXPECT_FALSE(cards[0]->locked->activeSelf());
  EXPECT_EQ(game::ChallengeLevel::CountOpenChallenges(), 1);
  // The unlock of the last one turns its card at once.
  all[3]->Unlock();
  EXPECT_EQ(cards[3]->CurrentFace(), Face::Unlocked);
  EXPECT_EQ(game::ChallengeLevel::CountOpenChallenges(), 2);
}

}  // namespace
