/*
 * Fills friendship power-up buttons, taps them and checks what the tap does, with time moving only
 * through Tick calls of 1/60 s. The first tests drive a lone button from a hand-made config with a
 * target of 3; the later ones build a party from the loaded characters and tick it as a whole. In
 * both, a full button takes taps only after a further second of ticks, so the tests wait that long
 * before a tap that should work. Such a tap sets the button back to zero, and a gift reaches the
 * other buttons only once its animation has run.
 */
#include <gtest/gtest.h>

#include "PlaymateFixture.h"
#include "engine/core/Log.h"
#include "engine/util/Random.h"
#include "game/challenges/playmate/FriendshipParty.h"
#include "game/challenges/playmate/FriendshipPowerUpButton.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Advance(FriendshipPowerUpButton& b, float seconds) {
  // The 1e-4 margin absorbs rounding in the summed t, so 0.9 s gives 54 ticks and 0.1 s gives 6,
  // without a stray extra one.
  for (float t = 0; t < seconds - 1e-4f; t += kFrame) b.Tick(kFrame);
}

struct Buttons : PlaymateFixture {
  FriendshipPowerUpConfig config;
  PowerUp hint{PowerUp::Tuning{"Hint", "powerup_Hint", "hint", "", "Hint", 0, 0, 1}};
  int activations = 0;
  // Declared last, so it is destroyed before the power-up and the counter that its callback uses.
  engine::Subscription sub;

  void SetUp() override {
    PlaymateFixture::SetUp();
    config.playerName = "Pip";
    config.AnalyticId = "hint";
    config.targetCount = 3;
    config.targetColorName = "red";
    config.powerUp = &hint;
    sub = hint.OnActivate.Subscribe([this] { ++activations; });
  }
};

TEST_F(Buttons, StepsToReadyThenATapUsesThePowerUpForFree) {
  FriendshipPowerUpButton b;
  b.Initialize(config);
  EXPECT_EQ(b.ProgressText(), "0/3");
  b.UpdateProgress(1);
  EXPECT_EQ(b.ProgressText(), "1/3");
  b.UpdateProgress(1);
  EXPECT_EQ(b.ProgressText(), "2/3");
  b.UpdateProgress(1);
  EXPECT_EQ(b.ProgressText(), "READY");
  EXPECT_TRUE(b.IsReady());
  // Early taps are ignored: the icon is still moving aside.
  Advance(b, 0.9f);
  EXPECT_FALSE(b.IsTappable());
  b.OnPowerUpButtonClicked();
  EXPECT_EQ(activations, 0);
  // With the 0.9 s before it this makes one full second, when taps start to count.
  Advance(b, 0.1f);
  EXPECT_TRUE(b.IsTappable());
  int used = 0;
  auto usedSub = b.OnPowerUpUsed.Subscribe([&](FriendshipPowerUpButton*) { ++used; });
  const int charges = hint.GetChargeCount();
  b.OnPowerUpButtonClicked();
  // No tick runs between the two taps, so the first must already have reset the button for the
  // second to do nothing.
  b.OnPowerUpButtonClicked();
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(hint.GetChargeCount(), charges);
  EXPECT_EQ(b.ProgressText(), "0/3");
  EXPECT_FALSE(b.IsReady());
  // Repeated taps after the use do nothing either.
  b.OnPowerUpButtonClicked();
  EXPECT_EQ(activations, 1);
}

TEST_F(Buttons, AStepPastTheTargetIsReadyWithNoCarry) {
  FriendshipPowerUpButton b;
  b.Initialize(config);
  b.UpdateProgress(2);
  // 2 + 2 is one past the target of 3. The extra step is dropped, so after the use the count is 0
  // and not 1.
  b.UpdateProgress(2);
  EXPECT_EQ(b.ProgressText(), "READY");
  b.UpdateProgress(5);  // ignored while ready
  Advance(b, 1.0f);
  b.OnPowerUpButtonClicked();
  EXPECT_EQ(b.CurrentCount(), 0);
  EXPECT_EQ(b.ProgressText(), "0/3");
}

TEST_F(Buttons, WithoutAPowerUpTheTapLogsAndTheButtonStaysReady) {
  config.powerUp = nullptr;
  FriendshipPowerUpButton b;
  b.Initialize(config);
  b.UpdateProgress(3);
  Advance(b, 1.0f);
  engine::LogCapture log;
  b.OnPowerUpButtonClicked();
  EXPECT_TRUE(log.Contains("Pip power up null bn!!!!", engine::LogLevel::Error));
  EXPECT_TRUE(b.IsReady());
  // Even a tap that fails uses up the tappable state, though the button still counts as ready.
  EXPECT_FALSE(b.IsTappable());
}

// A party whose buttons are filled to READY for a tap.
struct PartyButtons : PlaymateFixture {
  std::unique_ptr<FriendshipParty> party;
  void Pick(int index) {
    // Replaces any earlier party, so button references taken before a new Pick no longer hold. The
    // picked character ends up at Button(0).
    party = std::make_unique<FriendshipParty>(characters);
    ASSERT_TRUE(party->AssignPowerUps(index, 0.0));
    party->Schedule().Stop();
  }
  bool InParty(std::string_view id) const {
    for (const auto& m : party->Party())
      if (characters.configs[static_cast<size_t>(m.config)].AnalyticId == id) return true;
    return false;
  }
  FriendshipPowerUpButton& ButtonWithId(std::string_view id) {
    for (const auto& m : party->Party())
      if (characters.configs[static_cast<size_t>(m.config)].AnalyticId == id)
        return party->Button(m.button);
    // A reference must be returned even for an unknown id, so the failure is recorded and the
    // first button is handed back.
    ADD_FAILURE() << id;
    return party->Button(0);
  }
  void MakeReady(FriendshipPowerUpButton& b) {
    // Adding the whole target fills the button from any count, since the excess is dropped. The 60
    // ticks are the one second before taps count, and they move the entire party, not just this
    // button.
    b.UpdateProgress(b.TargetCount());
    for (int i = 0; i < 60; ++i) party->Tick(0.0, kFrame);
  }
  void Advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) party->Tick(0.0, kFrame);
  }
};

TEST_F(PartyButtons, GiftAddsTwoToEveryOtherButtonNotReady) {
  Pick(IndexOfId("gift"));
  auto& gift = party->Button(0);
  auto& other = party->Button(1);
  auto& readyOne = party->Button(2);
  auto& nearly = party->Button(3);
  other.UpdateProgress(0);
  // One short of its target, so the gift's two steps overshoot by one and must still end at READY.
  nearly.UpdateProgress(nearly.TargetCount() - 1);
  MakeReady(readyOne);
  MakeReady(gift);
  gift.OnPowerUpButtonClicked();
  EXPECT_EQ(other.CurrentCount(), 0);  // the gift's pictures fly first
  Advance(FriendshipPowerUpButton::GIFT_ANIMATION_DURATION + 0.05f);
  EXPECT_EQ(gift.ProgressText(), "0/" + std::to_string(gift.TargetCount()));
  EXPECT_EQ(other.CurrentCount(), 2);
  EXPECT_TRUE(nearly.IsReady());
  EXPECT_EQ(nearly.ProgressText(), "READY");
  EXPECT_EQ(readyOne.ProgressText(), "READY");
}

TEST_F(PartyButtons, ChestDrawingTheGiftFeedsTheGiftCharacterToo) {
  // The four friends are drawn at random: draw until the gift character is among them.
  for (uint64_t seed = 1; seed < 100; ++seed) {
    engine::Random::SeedShared(seed);
    Pick(IndexOfId("random"));
    if (InParty("gift")) break;
  }
  ASSERT_TRUE(InParty("gift"));
  auto& chest = party->Button(0);
  PowerUp* gift = powerUps->FindByAnalyticId("gift");
  // Forces the draw, so what the chest gives does not depend on the random state left by the
  // search.
  chest.drawPowerUp = [&] { return gift; };
  auto& giftCharacter = ButtonWithId("gift");
  MakeReady(chest);
  chest.OnPowerUpButtonClicked();
  // The 0.05 s is three frames of slack past the draw: the chest is open and the gift is in
  // flight, but no count has moved yet.
  Advance(FriendshipPowerUpButton::CHEST_DRAW_AT + 0.05f);
  EXPECT_TRUE(chest.ChestOpen());
  EXPECT_TRUE(chest.GiftAnimating());
  EXPECT_EQ(giftCharacter.CurrentCount(), 0);
  Advance(FriendshipPowerUpButton::CHEST_OPEN_DURATION +
          FriendshipPowerUpButton::GIFT_ANIMATION_DURATION +
          FriendshipPowerUpButton::CHEST_CLOSE_DURATION);
  EXPECT_EQ(giftCharacter.CurrentCount(), 2);
  EXPECT_EQ(chest.GetPowerUp(), gift);  // kept until the next draw
  EXPECT_FALSE(chest.IsReady());
}

TEST_F(PartyButtons, DoubleReleaseUsesShowIconsThatGoAsReleasesEnd) {
  Pick(IndexOfId("doublerelease"));
  auto& b = party->Button(0);
  auto& counter = party->DoubleRelease();
  for (int use = 1; use <= 2; ++use) {
    MakeReady(b);
    b.OnPowerUpButtonClicked();
    EXPECT_EQ(counter.IconCount(), use);
  }
  EXPECT_TRUE(counter.IsShown());
  counter.HideWorm(1);
  EXPECT_EQ(counter.IconCount(), 1);
  EXPECT_TRUE(counter.IsShown());
  // One icon is left from the two uses, so this makes two again for HideWorm(2) to clear.
  counter.ShowDoubleReleaseCounter();
  counter.HideWorm(2);  // both at once: the whole counter goes
  EXPECT_FALSE(counter.IsShown());
  EXPECT_EQ(counter.IconCount(), 0);
  counter.HideWorm(1);  // nothing shown: stays hidden
  EXPECT_FALSE(counter.IsShown());
}

}  // namespace
}  // namespace game::test
