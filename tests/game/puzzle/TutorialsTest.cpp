// The first levels' tutorials on the real play screen: which one the manager
// shows, the gestures that end them, their time-outs, and the tap hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/NavigationController.h"
#include "game/puzzle/Tutorials.h"
#include "game/puzzle/Worm.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;

// Gives the first match, or null when there is none, which is why Shown() accepts null.
template <class T>
T* Find() {
  auto all = engine::FindObjectsOfType<T>(true);
  return all.empty() ? nullptr : all.front();
}

// The stored player level picks the tutorial; both levels have the same layout, so the layout
// plays no part in the choice. The second level is there for the test that plays on past the
// first.
HarnessOptions AtLevel(int playerLevel) {
  HarnessOptions o;
  o.levels = {GameHarness::MakeLevel("Level_A", levels::StayingPair()),
              GameHarness::MakeLevel("Level_B", levels::StayingPair())};
  o.prefs = {{"level_", playerLevel}};
  return o;
}

// Asks for activeInHierarchy, so a tutorial under a switched-off parent counts as hidden even if
// its own flag is still on.
bool Shown(const engine::Component* c) {
  return c && c->gameObject().activeInHierarchy();
}

TEST(TutorialsManager, ShowsTheTutorialOfThePlayerLevelAndSwitchesOffPastTheLast) {
  for (int playerLevel : {1, 2, 3, 4}) {
    SCOPED_TRACE("level " + std::to_string(playerLevel));
    GameHarness game(AtLevel(playerLevel));
    ASSERT_TRUE(game.RunUntilPlaying());
    auto* manager = Find<game::TutorialsManager>();
    ASSERT_NE(manager, nullptr);
    // Where the levels differ, a tutorial that doesn't exist passes as well as a hidden one; where
    // they match, it must exist and be active.
    EXPECT_EQ(Shown(Find<game::WormClickTutorial>()), playerLevel == 1);
    EXPECT_EQ(Shown(Find<game::CameraRotateTutorial>()), playerLevel == 2);
    EXPECT_EQ(Shown(Find<game::PinchTutorial>()), playerLevel == 3);
    EXPECT_EQ(manager->IsSwitchedOff(), playerLevel == 4);
    if (playerLevel == 4) {
      // Off for good: the next level's play brings nothing back.
      ASSERT_TRUE(game.PlayCurrentLevel());
      ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
      ASSERT_TRUE(game.RunUntilPlaying());
      EXPECT_FALSE(manager->gameObject().activeSelf());
    }
  }
}

TEST(TutorialsManager, ARestartShowsTheTutorialAgain) {
  GameHarness game(AtLevel(2));
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* rotate = Find<game::CameraRotateTutorial>();
  ASSERT_TRUE(Shown(rotate));
  // 60 pixels sideways, well over the ten that end this tutorial.
  game.Drag({270, 300}, {330, 300}, 6);
  EXPECT_FALSE(Shown(rotate)) << "done by the drag";
  // Without this, the front of the trace would be a state from the first start instead of the
  // replay's first one.
  game.ClearStateTrace();
  ASSERT_TRUE(TapButton(game, "ReplayButton"));
  // The game is still in play when the button is tapped, so waiting for Playing alone could end
  // before the replay has begun. Two new states in the trace show that it is under way.
  ASSERT_TRUE(game.RunUntil([&] { return game.StateTrace().size() >= 2; }, 600));
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_EQ(game.StateTrace().front(), GameState::LevelLoading) << "the level was played again";
  EXPECT_TRUE(Shown(rotate));
  EXPECT_TRUE(rotate->IsActivated());
}

TEST(TutorialsManager, WithoutTutorialsItLogsAnErrorAndSwitchesItselfOff) {
  GameHarness game(AtLevel(1));
  ASSERT_TRUE(game.RunUntilPlaying());
  // A second manager, made by hand in a running game and given no tutorials. The two frames let it
  // notice that and log the error.
  engine::GameObject* go = engine::GameObject::Create("EmptyTutorials");
  auto* manager = go->AddComponent<game::TutorialsManager>();
  game.RunFrames(2);
  EXPECT_TRUE(manager->IsSwitchedOff());
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(game.Logs().Contains("has no tutorials", engine::LogLevel::Error));
}

TEST(CameraRotateTutorial, ADragOfMoreThanTenPixelsEndsIt) {
  // One distance on each side of the limit, each in a freshly booted game, so that the shorter
  // drag can't add to the longer one.
  for (float px : {9.0f, 11.0f}) {
    SCOPED_TRACE(px);
    GameHarness game(AtLevel(2));
    ASSERT_TRUE(game.RunUntilPlaying());
    auto* rotate = Find<game::CameraRotateTutorial>();
    game.Drag({200, 300}, {200 + px, 300}, 3);
    EXPECT_EQ(Shown(rotate), px < 10.0f);
  }
}

// Starts each test at player level 3 with the pinch hint showing and the pan hint still off. The
// harness sits in an optional because it is built in SetUp, where ASSERT may be used; a
// constructor can't use it. When one of these fails, GoogleTest skips the test body.
class PinchTutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.emplace(AtLevel(3));
    ASSERT_TRUE(game().RunUntilPlaying());
    pinch = Find<game::PinchTutorial>();
    ASSERT_TRUE(Shown(pinch));
    ASSERT_TRUE(pinch->pinchTutorial->activeSelf());
    ASSERT_FALSE(pinch->panTutorial->activeSelf());
  }
  GameHarness& game() { return *game_; }
  void Wheel(float notches) {
    engine::InputModule::Push(engine::InputEvent::Wheel({0.0f, notches}));
    game().RunFrames(2);
  }
  // Two fingers 200 px apart; the second then moves out by `px`.
  void Spread(float px) {
    using engine::InputEvent;
    // The fingers land in separate frames and the move follows in a third, so there is a resting
    // distance of 200 pixels to compare with. Spread(31) then takes it from 200 to 231.
    engine::InputModule::Push(InputEvent::PointerDown(1, {170, 480}));
    game().RunFrames(1);
    engine::InputModule::Push(InputEvent::PointerDown(2, {370, 480}));
    game().RunFrames(1);
    engine::InputModule::Push(InputEvent::PointerMove(2, {370 + px, 480}));
    game().RunFrames(2);
    // Both fingers must be lifted, or a second Spread() in the same test would begin with the last
    // one's fingers still down.
    engine::InputModule::Push(InputEvent::PointerUp(1, {170, 480}));
    engine::InputModule::Push(InputEvent::PointerUp(2, {370 + px, 480}));
    game().RunFrames(1);
  }
  // Read from the hint object itself: the tutorial switches it off once the gesture has counted.
  bool PinchSeen() { return !pinch->pinchTutorial->activeSelf(); }

  std::optional<GameHarness> game_;
  game::PinchTutorial* pinch = nullptr;
};

TEST_F(PinchTutorialTest, TheWheelCountsFromHalfANotch) {
  Wheel(0.4f);
  EXPECT_FALSE(PinchSeen());
  Wheel(0.6f);
  EXPECT_TRUE(PinchSeen());
}

TEST_F(PinchTutorialTest, TwoFingersCountFromThirtyPixels) {
  // 29 pixels must leave the hint up, and the 31 that follow count from a new touch, not on top of
  // the 29.
  Spread(29.0f);
  EXPECT_FALSE(PinchSeen());
  Spread(31.0f);
  EXPECT_TRUE(PinchSeen());
}

TEST_F(PinchTutorialTest, AfterThePinchThePanHintWaitsThenAPanOfMoreThanTenEndsIt) {
  Wheel(1.0f);
  ASSERT_TRUE(PinchSeen());
  // The pan hint is due between 1.4 and 1.6 seconds after the pinch, so these two waits bracket
  // its delay.
  game().RunSeconds(1.4);
  EXPECT_FALSE(pinch->panTutorial->activeSelf());
  game().RunSeconds(0.2);
  ASSERT_TRUE(pinch->panTutorial->activeSelf());
  ASSERT_TRUE(pinch->IsListeningToPan());
  // The pan is raised straight on the controller's event, not made with fingers, so its size is
  // exact. 9 along x is too little; 11 along y is enough, so a pan in a direction other than
  // sideways counts too.
  auto* nav = game::NavigationController::Instance();
  nav->OnPanInput.Raise({9.0f, 0.0f, 0.0f});
  game().RunFrames(2);
  EXPECT_TRUE(Shown(pinch));
  nav->OnPanInput.Raise({0.0f, 11.0f, 0.0f});
  game().RunFrames(2);
  EXPECT_FALSE(Shown(pinch));
  EXPECT_FALSE(pinch->IsListeningToPan());
}

TEST_F(PinchTutorialTest, WithoutAGestureItGoesAfterTenSeconds) {
  // 9.9 seconds is still inside the limit, 10.1 is past it.
  game().RunSeconds(9.9);
  EXPECT_TRUE(Shown(pinch));
  game().RunSeconds(0.2);
  EXPECT_FALSE(Shown(pinch));
}

TEST_F(PinchTutorialTest, WithoutAPanItGoesTenSecondsAfterThePanHint) {
  Wheel(1.0f);
  // The hint comes about 1.5 seconds after the pinch, so it has been up for some 0.1 here. The
  // next wait brings that to about 9.9 and the last to about 10.2. By then more than eleven
  // seconds have gone since the pinch, which shows that the time runs from the hint.
  game().RunSeconds(1.6);
  ASSERT_TRUE(pinch->panTutorial->activeSelf());
  game().RunSeconds(9.8);
  EXPECT_TRUE(Shown(pinch));
  game().RunSeconds(0.3);
  EXPECT_FALSE(Shown(pinch));
}

TEST(WormClickTutorial, PointsAtTheFirstWormNotFoundFreeAndMovesOnOnlyWhenItIs) {
  GameHarness game(AtLevel(1));
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* tap = Find<game::WormClickTutorial>();
  ASSERT_TRUE(Shown(tap));
  game::Level* level = game.CurrentLevel();
  game::Worm* free = level->GetWormAt(0);
  game::Worm* blocked = level->GetWormAt(1);
  // Long enough for the hand to fade in; its alpha is checked next.
  game.RunSeconds(0.6);
  EXPECT_EQ(tap->PointedWorm(), free);
  EXPECT_NEAR(tap->handImg->color().a, 1.0f, 1e-3f) << "faded in";
  // The hand is where the worm shows, 0.9 of the way to its head.
  const glm::vec3 screen = game.MainCamera()->WorldToScreenPoint(free->GetNormalizedPosition(0.9f));
  const glm::vec2 tip = tap->handTf->LocalToScreen({0.0f, 0.0f});
  EXPECT_NEAR(tip.x, screen.x, 2.0f);
  EXPECT_NEAR(tip.y, screen.y, 2.0f);

  // Another worm's tap does not move it on.
  ASSERT_TRUE(game.TapWorm(*blocked));
  game.RunSeconds(1.0);
  EXPECT_EQ(tap->PointedWorm(), free);
  // Its own worm found free: on to the next one not found free.
  ASSERT_TRUE(game.RunUntil([&] { return !blocked->IsMoving(); }, 300));
  ASSERT_TRUE(game.TapWorm(*free));
  // The short limit matters: the tutorial moves on as soon as its worm is found free, without
  // waiting for it to crawl away. The departure is awaited separately below, so that the second
  // worm's way is clear when it is tapped.
  ASSERT_TRUE(game.RunUntil([&] { return tap->PointedWorm() == blocked; }, 10));
  ASSERT_TRUE(
      game.RunUntil([&] { return !free->gameObject().activeSelf() || free->IsReleased(); }, 300));
  game.RunSeconds(0.5);
  ASSERT_TRUE(game.TapWorm(*blocked));
  ASSERT_TRUE(game.RunUntil([&] { return !Shown(tap); }, 60)) << "no worm left to point at";
}

TEST(WormClickTutorial, ALevelWithEveryWormFoundFreeHidesItAtOnce) {
  GameHarness game(AtLevel(1));
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* tap = Find<game::WormClickTutorial>();
  // Releases the worms from code, without a tap. Activate() then makes the tutorial look for a
  // worm again, and with none left it must hide.
  for (const auto& w : game.CurrentLevel()->Worms()) w->Release();
  tap->Activate();
  game.RunFrames(2);
  EXPECT_FALSE(Shown(tap));
}

TEST(TutorialB, PointsAtItsWormThenAsksForADragOrSwitchesOffWithoutIt) {
  struct Case {
    int wormIdx;
    bool hasWorm;
  };
  // The level has two worms, at 0 and 1, so index 3 points past the end.
  for (const Case c : {Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(c.wormIdx);
    GameHarness game(AtLevel(1));
    ASSERT_TRUE(game.RunUntilPlaying());
    engine::GameObject* go = engine::GameObject::Create("TutorialB");
    engine::GameObject* click = engine::GameObject::Create("Click", &go->transform());
    engine::GameObject* drag = engine::GameObject::Create("Drag", &go->transform());
    // Starts off, so that finding it active later proves the tutorial switched it on.
    drag->SetActive(false);
    go->AddComponent<engine::ui::RectTransform>();
    auto* clickRt = click->AddComponent<engine::ui::RectTransform>();
    auto* b = go->AddComponent<game::Tutorial_b>();
    // The fields are filled in before the component gets its first frames, in which it looks up
    // the worm by this index.
    b->wormIdx = c.wormIdx;
    b->clickTutorial = clickRt;
    b->dragTutorial = drag;
    game.RunFrames(3);
    if (!c.hasWorm) {
      EXPECT_FALSE(go->activeSelf());
      EXPECT_TRUE(game.Logs().Contains("has no worm 3", engine::LogLevel::Error));
      continue;
    }
    ASSERT_TRUE(go->activeSelf());
    EXPECT_EQ(b->PointedWorm(), game.CurrentLevel()->GetWormAt(1));
    EXPECT_TRUE(click->activeSelf());
    // The preference is already written while the click hint is up, before the player has done
    // anything.
    EXPECT_EQ(game.Store().GetInt(game::Tutorial_b::PrefKey, 0), 1);
    // Freeing the worm swaps the click hint for the drag one. A mere tap on the screen then ends
    // the whole tutorial, with no drag needed.
    game.CurrentLevel()->GetWormAt(1)->Release();
    game.RunFrames(2);
    EXPECT_FALSE(click->activeSelf());
    EXPECT_TRUE(drag->activeSelf());
    game.TapScreen({10, 10});
    game.RunFrames(2);
    EXPECT_FALSE(go->activeSelf());
  }
}

}  // namespace
}  // namespace gametest
