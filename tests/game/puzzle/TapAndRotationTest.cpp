// Taps and level turning through the input module in the real "Main" scene.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UIRaycaster.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/puzzle/ClickHandler.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/RotateController.h"
#include "game/puzzle/Worm.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using H = GameHarness;

// The worms head right, left and up, each away from the middle, so any of them can leave at once.
// Tests pick them by index in this order.
game::LevelFile ThreeFreeWorms(bool rotatable = true) {
  game::LevelFile level = H::MakeLevel(
      "Level_Taps", {H::StraightWorm({3, 0, 0}, {1, 0, 0}), H::StraightWorm({-3, 0, 0}, {-1, 0, 0}),
                     H::StraightWorm({0, 3, 0}, {0, 1, 0})});
  level.settings.rotatable = rotatable;
  return level;
}

glm::vec2 ScreenOf(GameHarness& game, const glm::vec3& world) {
  const glm::vec3 s = game.MainCamera()->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// The middle of a worm's body on screen.
glm::vec2 ScreenOf(GameHarness& game, const game::Worm& worm) {
  // Distances run along the body and grow towards the head, so half a length back from the head is
  // the middle: a head at 5 and a length of 4 give 3.
  return ScreenOf(game, worm.WorldPositionAtDistance(worm.HeadDistance() - worm.Length() * 0.5f));
}

// A press held for `frames` frames before its release.
void Press(GameHarness& game, glm::vec2 at, int frames, glm::vec2 releaseAt) {
  // The press and the release may be at different places. The move and the release are pushed
  // together, so the finger rests at its first place for the whole hold, and the last two frames
  // let the game handle the release.
  engine::InputModule::Push(engine::InputEvent::PointerDown(engine::kMouseFinger, at));
  game.RunFrames(frames);
  engine::InputModule::Push(engine::InputEvent::PointerMove(engine::kMouseFinger, releaseAt));
  engine::InputModule::Push(engine::InputEvent::PointerUp(engine::kMouseFinger, releaseAt));
  game.RunFrames(2);
}

void ExpectRotation(const glm::quat& actual, const glm::quat& expected) {
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; its
  // absolute value is compared.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Boots a game with the three free worms and waits for play. The game is built in the constructor,
// so a derived fixture chooses the level's settings by what it passes there.
class TapAndRotation : public ::testing::Test {
 protected:
  explicit TapAndRotation(bool rotatable = true)
      : game({.levels = std::vector{ThreeFreeWorms(rotatable)}}) {}
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the level
    // without checking it for null.
    ASSERT_TRUE(game.RunUntilPlaying());
    level = game.CurrentLevel();
    game.RunFrames(2);
  }
  GameHarness game;
  game::Level* level = nullptr;
};

TEST_F(TapAndRotation, AShortPressTapsTheWormUnderItAndALongOneDoesNot) {
  game::Worm& a = *level->GetWormAt(0);
  game::Worm& b = *level->GetWormAt(1);
  // 8 frames are 0.133 s, 10 frames 0.167 s: the tap limit is 0.15 s.
  Press(game, ScreenOf(game, a), 8, ScreenOf(game, a));
  EXPECT_TRUE(a.IsUnblocked());
  Press(game, ScreenOf(game, b), 10, ScreenOf(game, b));
  EXPECT_FALSE(b.IsUnblocked());
  // Only the short press counted.
  EXPECT_EQ(level->MovedCount(), 1);
}

TEST_F(TapAndRotation, APressThatBeginsOverTheInterfaceTapsNothing) {
  // Somewhere on the in-level screen's buttons.
  glm::vec2 button(-1.0f);
  // Searches in steps of 5 pixels from y = 950 downwards. The break leaves only the inner loop;
  // the outer one ends because button.x is no longer negative.
  for (float y = 950.0f; y > 700.0f && button.x < 0.0f; y -= 5.0f)
    for (float x = 5.0f; x < 535.0f; x += 5.0f)
      if (engine::ui::UIRaycaster::Any({x, y})) {
        button = {x, y};
        break;
      }
  ASSERT_GE(button.x, 0.0f) << "no interface element found";
  game::Worm& worm = *level->GetWormAt(0);
  // The release is over a free worm, so a tap judged by where the finger lifts would move it.
  Press(game, button, 2, ScreenOf(game, worm));
  EXPECT_FALSE(worm.IsUnblocked());
  EXPECT_EQ(level->MovedCount(), 0);
}

TEST_F(TapAndRotation, TapsArePassedOverWhileThePublishedStateIsNotPlaying) {
  game::Worm& worm = *level->GetWormAt(0);
  // Changes the published state alone and does not go through the game loop.
  game::GameManager::ChangeState(game::GameState::Paused);
  // TapWorm returns true although nothing moves, so its result says that the press was made and
  // not that the level took it.
  ASSERT_TRUE(game.TapWorm(worm));
  EXPECT_EQ(level->MovedCount(), 0);
  game::GameManager::ChangeState(game::GameState::Playing);
  ASSERT_TRUE(game.TapWorm(worm));
  EXPECT_EQ(level->MovedCount(), 1);
}

TEST_F(TapAndRotation, InTheMisclickVariantOnlyAHitOnTheTapLayerTaps) {
  // The game has already booted with another value, so setting the variant is not enough until
  // Start runs again below.
  game::ABTestManager::MisclickTest.SetValue("01");
  auto* taps = engine::FindObjectOfType<game::ClickHandler>();
  ASSERT_NE(taps, nullptr);
  taps->Start();  // reads the variant again
  // The worm colliders stay in the mask beside the added layer 13 (0x2000), so a press can still
  // find a worm without counting as a tap.
  EXPECT_EQ(taps->LayerMaskInUse(), game::Worm::COLLIDER_MASK | 0x2000u);
  game::Worm& worm = *level->GetWormAt(0);
  ASSERT_TRUE(game.TapWorm(worm));
  // The press found the worm, on the worm-collider layer: no tap.
  EXPECT_EQ(taps->SelectedClickable(), static_cast<game::IClickable*>(&worm));
  EXPECT_EQ(level->MovedCount(), 0);
}

TEST_F(TapAndRotation, ADragTurnsTheLevelAboutItsPivot) {
  engine::Transform& root = *level->transform();
  const glm::vec3 pivot = level->Pivot();
  const glm::vec3 start = root.position();
  // A slow drag outlasts a tap.
  game.Drag({100, 150}, {200, 150}, 12);
  // 100 pixels turn the level by 17.5 degrees, or 0.175 degrees a pixel. A drag to the right is a
  // negative angle about y.
  const glm::quat right = glm::angleAxis(glm::radians(-17.5f), glm::vec3(0, 1, 0));
  ExpectRotation(root.rotation(), right);
  // Turning about the pivot also moves the root: its offset from the pivot is rotated along with
  // it.
  const glm::vec3 expected = pivot + right * (start - pivot);
  EXPECT_NEAR(glm::distance(root.position(), expected), 0.0f, 1e-3f);
  game.Drag({100, 150}, {100, 250}, 12);
  // The new turn is multiplied on the left, so it is about the fixed x axis and not about the axis
  // the first drag has already turned.
  ExpectRotation(root.rotation(), glm::angleAxis(glm::radians(17.5f), glm::vec3(1, 0, 0)) * right);
  EXPECT_EQ(level->MovedCount(), 0);
}

TEST_F(TapAndRotation, TwoFingersTurnNothingAndTheNextDragStartsWithoutAJump) {
  engine::Transform& root = *level->transform();
  engine::InputModule::Push(engine::InputEvent::PointerDown(0, {100, 150}));
  engine::InputModule::Push(engine::InputEvent::PointerDown(1, {300, 150}));
  game.RunFrames(1);
  engine::InputModule::Push(engine::InputEvent::PointerMove(0, {160, 150}));
  engine::InputModule::Push(engine::InputEvent::PointerMove(1, {360, 150}));
  game.RunFrames(1);
  // Both fingers moved 60 pixels to the right, which one finger alone would have made a turn of
  // 10.5 degrees.
  ExpectRotation(root.rotation(), glm::quat(1, 0, 0, 0));
  engine::InputModule::Push(engine::InputEvent::PointerUp(1, {360, 150}));
  // These frames run before the remaining finger moves, so its place at x = 160 becomes the new
  // start.
  game.RunFrames(2);
  // One finger again, 40 px further: only those 40 px turn the level.
  engine::InputModule::Push(engine::InputEvent::PointerMove(0, {200, 150}));
  game.RunFrames(1);
  engine::InputModule::Push(engine::InputEvent::PointerUp(0, {200, 150}));
  game.RunFrames(2);
  // From 160 to 200 is 40 pixels, and 40 * 0.175 is 7 degrees. Measured from the first press at x
  // = 100 it would have been 17.5.
  ExpectRotation(root.rotation(), glm::angleAxis(glm::radians(-7.0f), glm::vec3(0, 1, 0)));
}

TEST_F(TapAndRotation, TapsInQuickSuccessionTurnNothing) {
  // The second finger comes down in the frame after the first was lifted.
  game.TapScreen({60, 120});
  // 420 pixels to the right of the tap before; read as one drag, the two would turn the level by
  // more than 70 degrees.
  game.TapScreen({480, 160});
  game.TapScreen({60, 900});
  ExpectRotation(level->transform()->rotation(), glm::quat(1, 0, 0, 0));
}

// The same fixture with turning forbidden in the level's settings.
class FixedLevel : public TapAndRotation {
 protected:
  FixedLevel() : TapAndRotation(false) {}
};

TEST_F(FixedLevel, ALevelWhoseSettingsForbidTurningStaysPut) {
  // The controller is still on the level but disabled, so code that looks it up finds it either
  // way.
  auto* rotate = level->transform()->gameObject().GetComponent<game::RotateController>();
  ASSERT_NE(rotate, nullptr);
  EXPECT_FALSE(rotate->enabled());
  // In a level that can turn, these 200 pixels would give 35 degrees.
  game.Drag({100, 150}, {300, 150}, 12);
  ExpectRotation(level->transform()->rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace gametest
