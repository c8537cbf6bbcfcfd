// The controllers of extra moves, the hint and the hand, raised through
// their assets as the button does, in a booted game.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventHub.h"
#include "game/core/IGameStateManager.h"
#include "game/core/IPlaymatePowerUps.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/MoveCountUI.h"
#include "game/puzzle/PickableWorm.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/puzzle/powerups/PowerUpController.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using H = GameHarness;

// Four parallel upright worms at x = -4.5, -1.5, 1.5 and 4.5, so none stands in another's way and
// a test may tap them in any order. The argument is the player's level, not a choice of level
// file.
HarnessOptions AtLevel(int level) {
  HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 4; ++i)
    worms.push_back(H::StraightWorm({-4.5f + 3.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}));
  o.levels = std::vector{H::MakeLevel("Level_A", worms)};
  o.prefs = {{"level_", level}};
  return o;
}

// Dereferences the result at once, so the name has to be in the shared collection. Activating
// through this shared asset is what reaches the controllers.
game::PowerUp& Find(const char* name) {
  return *game::PowerUpCollection::Shared().Find(name);
}

template <class T>
T* Controller() {
  return engine::FindObjectOfType<T>();
}

// The moves are credited at the end of the label's flight, not on activation: after 0.3 s the
// count is unchanged, after 0.7 s it is 5 higher and the label is gone.
TEST(ExtraMovesPowerUp, FiveMovesArriveOnceTheLabelHasShrunkAway) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* level = game.CurrentLevel();
  const int before = level->MovesLeft();
  Find("ExtraMoves").Activate();
  auto* c = Controller<game::ExtraMovePowerUpController>();
  ASSERT_NE(c->Label(), nullptr);
  auto* label = engine::ui::RectTransform::Of(*c->Label());
  // The label's anchored position shrinks towards zero as it nears the counter, so its length
  // serves as the distance still to fly.
  const float start = glm::length(label->anchoredPosition());
  game.RunSeconds(0.3);
  EXPECT_EQ(level->MovesLeft(), before) << "still on its way";
  EXPECT_LT(glm::length(label->anchoredPosition()), start * 0.5f) << "flying into the counter";
  game.RunSeconds(0.4);
  EXPECT_EQ(level->MovesLeft(), before + 5);
  EXPECT_EQ(c->Label(), nullptr);
}

TEST(HintPowerUp, LightsAFreeWormAndWithoutOneAsksForNothing) {
  GameHarness game(AtLevel(12));
  ASSERT_TRUE(game.RunUntilPlaying());
  game::PowerUp& hint = Find("Hint");
  EXPECT_TRUE(hint.CanActivate());
  game::Worm* hinted = nullptr;
  // Declared after hinted, so the subscription is destroyed before the pointer its listener writes
  // to.
  auto sub =
      game::EventHub::Instance()->OnWormHinted.AddListener([&](game::Worm* w) { hinted = w; });
  hint.Activate();
  ASSERT_NE(hinted, nullptr);
  // The hint points a worm out and leaves the tap to the player.
  EXPECT_FALSE(hinted->IsReleased());
  // Every worm gone out: nothing to show.
  for (const auto& w : game.CurrentLevel()->Worms()) w->Tag(game::WormTags::ReleasedByPowerUp);
  ASSERT_TRUE(game.PlayCurrentLevel());
  EXPECT_FALSE(hint.CanActivate());
}

// The view turns to the hinted worm: its head faces the camera and a tap reaches it.
TEST(HintPowerUp, TurnsTheViewSoTheHintedWormFacesTheCameraAndTakesATap) {
  // Two rows of 12 worms, 12 units apart, with x running from -22 to 22 in steps of 4. The level
  // is so wide that a hinted worm is unlikely to be in the middle of the view already, so the view
  // has to turn and move to it.
  HarnessOptions wide = AtLevel(12);
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 12; ++i)
    worms.push_back(H::StraightWorm({-22.0f + 4.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}, 5));
  for (int i = 0; i < 12; ++i)
    worms.push_back(H::StraightWorm({-22.0f + 4.0f * static_cast<float>(i), -12, 0}, {0, 1, 0}, 5));
  wide.levels = std::vector{H::MakeLevel("Level_Wide", worms)};
  GameHarness game(wide);
  ASSERT_TRUE(game.RunUntilPlaying());
  // The player has just turned the level.
  const glm::vec2 from(engine::Screen::width() * 0.3f, engine::Screen::height() * 0.4f);
  // Starts from a turned view, so the result cannot depend on the level's first orientation.
  game.Drag(from, from + glm::vec2(engine::Screen::width() * 0.3f, 40.0f), 6);
  game::Worm* hinted = nullptr;
  auto sub =
      game::EventHub::Instance()->OnWormHinted.AddListener([&](game::Worm* w) { hinted = w; });
  Find("Hint").Activate();
  ASSERT_NE(hinted, nullptr);
  // Time for the view to finish turning before the head is measured and tapped.
  game.RunSeconds(1.2);
  engine::Camera* camera = game.MainCamera();
  const glm::vec3 head = hinted->HeadPositionWorld();
  const glm::vec3 toCamera = glm::normalize(camera->transform().position() - head);
  // For unit vectors a dot product above 0.95 means that the head points to within about 18
  // degrees of the camera.
  EXPECT_GT(glm::dot(hinted->HeadDirectionWorld(), toCamera), 0.95f);
  const glm::vec3 seen = camera->WorldToViewportPoint(head);
  // Viewport coordinates run from 0 to 1 across the screen, so the head must be within a tenth of
  // the centre both ways.
  EXPECT_NEAR(seen.x, 0.5f, 0.1f);
  EXPECT_NEAR(seen.y, 0.5f, 0.1f);
  const int before = game.CurrentLevel()->CurrentWormCount();
  ASSERT_TRUE(game.TapWorm(*hinted));
  ASSERT_TRUE(game.RunUntil([&] { return hinted->IsReleased(); }, 240));
  EXPECT_EQ(game.CurrentLevel()->CurrentWormCount(), before - 1);
}

// Boots a game for each test and records the picked worms in order. The list shows which worms
// were taken and also that none was taken twice.
class HandPowerUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
    hand = Controller<game::HandPowerUpController>();
    ASSERT_NE(hand, nullptr);
    sub = game::EventHub::Instance()->OnWormPickedUp.AddListener(
        [this](game::Worm* w) { picked.push_back(w); });
  }
  // Waits until the controller asks for a tap, since an earlier tap would be an ordinary one on
  // the worm. Success means that the list of picks has grown within 30 frames of the tap, so the
  // helper can be called again for a second pick.
  bool TapAndPick(game::Worm& worm) {
    if (!game.RunUntil([&] { return hand->IsWaitingForTap(); }, 120)) return false;
    game.RunSeconds(0.2);
    const size_t n = picked.size();
    if (!game.TapWorm(worm)) return false;
    return game.RunUntil([&] { return picked.size() > n; }, 30);
  }
  GameHarness game{AtLevel(20)};
  game::HandPowerUpController* hand = nullptr;
  std::vector<game::Worm*> picked;
  // Keep this the last member: members are destroyed in reverse order, so the subscription goes
  // before the list its listener fills and before the game.
  engine::Subscription sub;
};

// An unchanged head distance shows that the worm was lifted where it lay and did not crawl, and
// the PickableWorm component that it got on the way. Afterwards the asset is no longer marked as
// in use and no call is pending.
TEST_F(HandPowerUp, TheTappedWormIsPickedForNoMoveWithoutCrawlingAndTheSideButtonsComeBack) {
  game::Level* level = game.CurrentLevel();
  game::Worm* worm = level->GetWormAt(1);
  const int moves = level->MovesLeft();
  const float head = worm->HeadDistance();
  Find("PickUp").Activate();
  EXPECT_TRUE(Find("PickUp").IsBeingUsed);
  ASSERT_TRUE(TapAndPick(*worm));
  EXPECT_EQ(picked, std::vector<game::Worm*>{worm});
  EXPECT_EQ(level->MovesLeft(), moves);
  EXPECT_NEAR(worm->HeadDistance(), head, 1e-4f);
  EXPECT_NE(worm->gameObject().GetComponent<game::PickableWorm>(), nullptr);
  EXPECT_FALSE(Find("PickUp").IsBeingUsed);
  EXPECT_EQ(hand->Called(), 0);
}

// Activations made while one is waiting are counted, not dropped. Called goes to 2, and after the
// first pick the controller asks for another tap by itself.
TEST_F(HandPowerUp, TwoActivationsPickTwoWormsOneAfterTheOther) {
  game::Level* level = game.CurrentLevel();
  Find("PickUp").Activate();
  Find("PickUp").Activate();
  EXPECT_EQ(hand->Called(), 2);
  ASSERT_TRUE(TapAndPick(*level->GetWormAt(0)));
  EXPECT_EQ(picked.size(), 1u);
  ASSERT_TRUE(TapAndPick(*level->GetWormAt(2)));
  EXPECT_EQ(picked, (std::vector<game::Worm*>{level->GetWormAt(0), level->GetWormAt(2)}));
  // Time in which a third wait would show up, if one had been left over.
  game.RunSeconds(0.5);
  EXPECT_FALSE(hand->IsWaitingForTap());
}

// The reset has to end the wait itself as well as clear the count and the in-use mark. A wait that
// lived on would answer the later tap along with the new one, or leave the controller waiting
// after the pick.
TEST_F(HandPowerUp, AResetEndsAWaitingPickSoOneLaterActivationAndTapPickOnce) {
  game::Level* level = game.CurrentLevel();
  Find("PickUp").Activate();
  ASSERT_TRUE(game.RunUntil([&] { return hand->IsWaitingForTap(); }, 60));
  hand->ResetPowerUp();
  EXPECT_EQ(hand->Called(), 0);
  EXPECT_FALSE(hand->IsWaitingForTap());
  EXPECT_FALSE(Find("PickUp").IsBeingUsed);
  Find("PickUp").Activate();
  ASSERT_TRUE(TapAndPick(*level->GetWormAt(3)));
  game.RunSeconds(0.5);
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_FALSE(hand->IsWaitingForTap());
  EXPECT_EQ(hand->Called(), 0);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Adds up its increments, so a button advanced twice would show 4 where 2 is expected.
struct FakeProfile : game::IPlaymateProfileButton {
  FakeProfile(bool random, std::string id) : random(random), id(std::move(id)) {}
  bool IsRandom() const override { return random; }
  std::string PowerUpAnalyticId() const override { return id; }
  void UpdateProgress(int increment) override { progress += increment; }
  bool random;
  std::string id;
  int progress = 0;
};

// Holds plain pointers to profiles that belong to the test, which must outlive it.
struct FakePlaymate : game::IPlaymatePowerUps {
  std::vector<game::IPlaymateProfileButton*> ProfileButtons() override { return buttons; }
  void HideWorm(int) override {}
  std::vector<game::IPlaymateProfileButton*> buttons;
};

// A gift does not advance its own button, with one exception: when the random button holds the
// gift, the gift button moves on by 2 like the others. Without a gift button in the list its
// profile stays at 0 in both cases, while the hint and the random button get 2 throughout.
TEST(GiftPowerUp, AdvancesEveryProfileButTheGiftsUnlessARandomOneHoldsTheGift) {
  struct Case {
    const char* name;
    bool giftButton;
    std::string randomHolds;
    int giftProgress, otherProgress;
  };
  const Case cases[] = {
      {"gift button, random holds a hint", true, "hint", 0, 2},
      {"gift button, random holds the gift", true, "gift", 2, 2},
      {"no gift button, random holds the gift", false, "gift", 0, 2},
      {"no gift button, random holds a hint", false, "hint", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeProfile gift(false, "gift"), hint(false, "hint"), random(true, c.randomHolds);
    std::vector<game::IPlaymateProfileButton*> buttons{&hint, &random};
    // Left out of the list the gift profile cannot be reached, so its expected progress is 0
    // whatever the random button holds.
    if (c.giftButton) buttons.insert(buttons.begin(), &gift);
    game::GiftPowerUpController::AdvanceProfiles(buttons, 2, "gift");
    EXPECT_EQ(gift.progress, c.giftProgress);
    EXPECT_EQ(hint.progress, c.otherProgress);
    EXPECT_EQ(random.progress, c.otherProgress);
  }
}

// Goes through the asset and the controller rather than the static function. The first activation
// has no challenge to act on and must simply pass.
TEST(GiftPowerUp, TheAssetsActivationReachesTheRunningChallengeAndWithoutOneDoesNothing) {
  GameHarness game(AtLevel(12));
  ASSERT_TRUE(game.RunUntilPlaying());
  Find("Gift").Activate();  // no challenge: nothing to advance
  FakePlaymate playmate;
  FakeProfile gift(false, "gift"), hint(false, "hint");
  playmate.buttons = {&gift, &hint};
  // Current returns a reference to a pointer shared by the whole program. It is set to a local
  // object here, so it has to be cleared again before the test ends, or later code would follow a
  // dangling pointer.
  game::IPlaymatePowerUps::Current() = &playmate;
  Find("Gift").Activate();
  game.RunFrames(2);
  game::IPlaymatePowerUps::Current() = nullptr;
  // There is no random button in this list, so the gift's own profile stays put and the hint moves
  // on by 2.
  EXPECT_EQ(gift.progress, 0);
  EXPECT_EQ(hint.progress, 2);
}

}  // namespace
}  // namespace gametest
