/*
 * Feeds input events to the engine and checks what the static Input queries report frame by frame.
 * Push queues an event, Frame ticks the engine, which applies the queue, and Input then shows the
 * new state; nothing pushed is visible before that tick. A press and release of one finger or key
 * in the same frame are spread over successive frames, so that a game polling once a frame still
 * sees both. Down and up flags, deltas, typed text and ended touches last for a single frame.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"

using namespace engine;

namespace {

// The engine is a member, so gtest builds a new one for each test and no held keys or queued
// events carry over. Push and the Input queries are static and find the running engine without
// being handed it.
class InputTest : public ::testing::Test {
 protected:
  void Push(const InputEvent& e) { InputModule::Push(e); }
  void Frame() { engine.Tick(); }
  // Index 0 is the first touch in the list, not finger 0; in DragDeltas it belongs to finger 3.
  static TouchPhase Phase0() { return Input::GetTouch(0).phase; }

  Engine engine{EngineConfig{1.0 / 60.0}};
};

TEST_F(InputTest, TapWithinOneFrameIsSeenOverTwo) {
  Push(InputEvent::PointerDown(0, {100, 200}));
  Push(InputEvent::PointerUp(0, {100, 200}));
  EXPECT_EQ(Input::touchCount(), 0) << "applied at the next frame";
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase0(), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
  // Finger 0 doubles as mouse button 0. The button reads as held here although its release is
  // already queued.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
  // Nothing new is pushed, so this tick delivers the release held back from the first frame.
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase0(), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TwoTapsInOneFrameKeepTheirOrderAndCount) {
  // Four events of one finger need four frames, one change of phase in each.
  for (int i = 0; i < 2; ++i) {
    Push(InputEvent::PointerDown(0, {50, 50}));
    Push(InputEvent::PointerUp(0, {50, 50}));
  }
  Push(InputEvent::KeyDown(Key::Space));  // another source: not held back
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                 TouchPhase::Ended};
  for (int frame = 0; frame < 4; ++frame) {
    Frame();
    ASSERT_EQ(Input::touchCount(), 1) << frame;
    EXPECT_EQ(Phase0(), expected[frame]) << frame;
    // Space was queued last yet shows in frame 0: a pointer event that has to wait must not stall
    // events from other sources behind it.
    EXPECT_EQ(Input::GetKeyDown(Key::Space), frame == 0) << frame;
  }
  // This has to be read while the second tap is still listed in its Ended frame, since after the
  // next tick there is no touch to ask.
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2) << "the second tap followed quickly";
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DragDeltas) {
  Push(InputEvent::PointerDown(3, {100, 100}));
  Frame();
  // A new touch has no earlier position to differ from, so its delta starts at zero and not at
  // (100, 100).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_FALSE(Input::GetMouseButton(0)) << "finger 3 is not the mouse";

  Push(InputEvent::PointerMove(3, {110, 120}));
  Frame();
  EXPECT_EQ(Phase0(), TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 20));

  // A tick without events must clear the delta, or a finger at rest would seem to go on moving.
  Frame();
  EXPECT_EQ(Phase0(), TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

  // Moves are merged within a frame, unlike presses and releases: (10, 0) plus (10, 5) gives (20,
  // 5).
  Push(InputEvent::PointerMove(3, {120, 120}));
  Push(InputEvent::PointerMove(3, {130, 125}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 5)) << "summed over the frame";
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 125));

  // The release carries its own position, so the last 5 pixels from x 130 to 135 still count as
  // movement.
  Push(InputEvent::PointerUp(3, {135, 125}));
  Frame();
  EXPECT_EQ(Phase0(), TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
}

TEST_F(InputTest, KeysAcrossFrames) {
  Push(InputEvent::KeyDown(Key::A));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_TRUE(Input::anyKeyDown());
  // The key is already held, so a repeated KeyDown must not read as a fresh press.
  Push(InputEvent::KeyDown(Key::A));  // auto-repeat
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::A));
  EXPECT_TRUE(Input::GetKey(Key::A));
  Push(InputEvent::KeyUp(Key::A));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::A));
  EXPECT_FALSE(Input::GetKey(Key::A));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::A));

  // Pressed and released within one frame: down now, up next frame.
  Push(InputEvent::KeyDown(Key::Return));
  Push(InputEvent::KeyUp(Key::Return));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
  EXPECT_FALSE(Input::GetKeyUp(Key::Return));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Return));
  EXPECT_FALSE(Input::GetKey(Key::Return));
}

TEST_F(InputTest, TypedText) {
  Push(InputEvent::Text("h"));
  // A character of more than one byte has to come through whole, joined to the text before it in
  // the order typed.
  Push(InputEvent::Text("\xC3\xA9"));
  Frame();
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
  Frame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, WheelAndRightDragStandInForPinchAndPan) {
  // Notches within a frame add up, 2 + 1 = 3, and vertical scrolling is reported one for one as
  // pinch.
  Push(InputEvent::Wheel({0, 2}));
  Push(InputEvent::Wheel({0, 1}));
  Frame();
  EXPECT_FLOAT_EQ(Input::pinchDelta(), 3.0f);
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 3));
  Frame();
  EXPECT_FLOAT_EQ(Input::pinchDelta(), 0.0f);

  // The move follows the press in the same frame and is not held back, so the pan is already (230
  // - 200, 290 - 300) = (30, -10).
  Push(InputEvent::PointerDown(kMouseFinger, {200, 300}, kRightButton));
  Push(InputEvent::PointerMove(kMouseFinger, {230, 290}));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(kRightButton));
  EXPECT_EQ(Input::touchCount(), 0) << "only the left button makes a touch";
  EXPECT_EQ(Input::panDelta(), glm::vec2(30, -10));
  // Order matters here: the button is up before the move arrives, so the move shifts the pointer
  // to x 260 but adds no pan.
  Push(InputEvent::PointerUp(kMouseFinger, {230, 290}, kRightButton));
  Push(InputEvent::PointerMove(kMouseFinger, {260, 290}));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(kRightButton));
  EXPECT_EQ(Input::panDelta(), glm::vec2(0, 0)) << "hovering does not pan";
  EXPECT_EQ(Input::mousePosition(), glm::vec2(260, 290));
}

TEST_F(InputTest, TwoFingersPinchAndPan) {
  Push(InputEvent::PointerDown(1, {100, 500}));
  Push(InputEvent::PointerDown(2, {300, 500}));
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_FLOAT_EQ(Input::pinchDelta(), 0.0f);

  auto* input = engine.GetModule<InputModule>();
  // The scale is read from the module so that the test follows it if it is tuned. Each finger
  // moves out by one notch, the gap grows by two, and the midpoint stays at x 200, which is why
  // there is no pan.
  float notch = input->pinchPixelsPerNotch();
  Push(InputEvent::PointerMove(1, {100 - notch, 500}));
  Push(InputEvent::PointerMove(2, {300 + notch, 500}));
  Frame();
  EXPECT_NEAR(Input::pinchDelta(), 2.0f, 1e-4f) << "spread by two notches' worth";
  EXPECT_NEAR(glm::length(Input::panDelta()), 0.0f, 1e-4f);

  // Both fingers shift by 20 in y with the gap unchanged, so the motion is all pan and no pinch.
  Push(InputEvent::PointerMove(1, {100 - notch, 520}));
  Push(InputEvent::PointerMove(2, {300 + notch, 520}));
  Frame();
  EXPECT_NEAR(Input::pinchDelta(), 0.0f, 1e-4f);
  EXPECT_EQ(Input::panDelta(), glm::vec2(0, 20));
}

TEST_F(InputTest, PointerOverInterfaceQuery) {
  EXPECT_FALSE(Input::IsPointerOverUI());
  // The interface supplies this test as a callback taking the finger id. The call without an
  // argument asks about some finger other than 2, so it stays false.
  Input::SetPointerOverUIQuery([](int finger) { return finger == 2; });
  EXPECT_TRUE(Input::IsPointerOverUI(2));
  EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(InputTest, PauseReleasesEverything) {
  Push(InputEvent::PointerDown(0, {10, 10}));
  Push(InputEvent::KeyDown(Key::W));
  Frame();
  // No release events are pushed: pausing itself lets go of everything, so nothing stays stuck
  // down. The touch ends as Canceled and not Ended, which lets a game tell an interruption from a
  // real lift.
  engine.SetPaused(true);
  Frame();
  EXPECT_EQ(Phase0(), TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// This uses TEST and not the fixture, so no Engine is alive. The queries must still answer with
// idle values, and a fingerId of -1 marks the absence of a touch.
TEST(InputWithoutEngine, ReadsIdle) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_FALSE(Input::GetKey(Key::A));
  EXPECT_EQ(Input::inputString(), "");
}

}  // namespace

namespace {

TEST_F(InputTest, AxesFromArrowsAndWasdAndTheJumpButton) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::RightArrow}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::W}, 0, 1},
      {{Key::DownArrow}, 0, -1},
      {{Key::D, Key::S}, 1, -1},
      {{Key::LeftArrow, Key::D}, 0, 0},  // both sides held
      {{Key::UpArrow, Key::W}, 0, 1},    // both keys of one side count once
  };
  for (const Case& c : cases) {
    for (Key k : c.held) Push(InputEvent::KeyDown(k));
    Frame();
    // The comparison is exact on the first frame after the press, so neither axis call may ease in
    // towards its full value.
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    // The first tick applies the releases and the second clears their one-frame flags, so the next
    // case starts from idle.
    for (Key k : c.held) Push(InputEvent::KeyUp(k));
    Frame();
    Frame();
  }
  Push(InputEvent::KeyDown(Key::Space));
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Push(InputEvent::KeyUp(Key::Space));
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, UnknownAxesAndButtonsReadAsNothingWithOneErrorEach) {
  LogCapture logs;
  // Space is held so that "jump" can read false through its spelling alone and not because the
  // button is up.
  Push(InputEvent::KeyDown(Key::Space));
  Frame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("jump")) << "names are exact";
  }
  // Games ask for axes and buttons every frame, so a wrong name is logged on its first use and not
  // on the repeats: three rounds, one message per name.
  EXPECT_EQ(logs.Count("'Sideways'"), 1u);
  EXPECT_EQ(logs.Count("'Fire1'"), 1u);
  EXPECT_EQ(logs.Count("'jump'"), 1u);
}

}  // namespace
