// SDL events are plain structs: these tests need no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/platform/SdlInput.h"

using namespace engine;

namespace {

// Each test gets a fresh SdlInput, so finger ids handed out in one test cannot carry over into the
// next. Send() passes one SDL event through Translate() and appends whatever comes out to got, so
// a dropped event shows only as a missing entry.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override { input.SetSizes(100, 200, 200, 400); }  // a 2x HiDPI window
  void Send(const SDL_Event& e) {
    input.Translate(e, [&](const InputEvent& ev) { got.push_back(ev); });
  }
  SdlInput input;
  std::vector<InputEvent> got;
};

// SDL counts window points from the top left, while the results are drawable pixels from the
// bottom left, taken at the middle of the point. Point (0, 0) gives x = (0 + 0.5) * 2 = 1 and y =
// 400 - (0 + 0.5) * 2 = 399; (50, 100) gives (101, 199).
TEST_F(SdlInputTest, MouseBecomesFingerZeroInBottomUpDrawablePixels) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 0;
  e.button.y = 0;  // top-left corner
  Send(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 99;
  e.button.y = 199;  // bottom-right corner
  Send(e);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 50;
  m.motion.y = 100;
  Send(m);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].type, InputEventType::PointerDown);
  EXPECT_EQ(got[0].fingerId, kMouseFinger);
  EXPECT_EQ(got[0].button, kPrimaryButton);
  EXPECT_EQ(got[0].position, glm::vec2(1, 399));
  EXPECT_EQ(got[1].type, InputEventType::PointerUp);
  EXPECT_EQ(got[1].button, kRightButton);
  EXPECT_EQ(got[1].position, glm::vec2(199, 1));
  EXPECT_EQ(got[2].type, InputEventType::PointerMove);
  EXPECT_EQ(got[2].position, glm::vec2(101, 199));
}

// Touch positions arrive as fractions of the window and get no half-point shift: (0.25, 0.25)
// becomes (0.25 * 200, 400 - 0.25 * 400) = (50, 300).
TEST_F(SdlInputTest, TouchesGetSmallIdsAndSynthesisedMouseEventsAreDropped) {
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  Send(finger(SDL_FINGERDOWN, 777, 0.25f, 0.25f));
  Send(finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f));
  Send(finger(SDL_FINGERMOTION, 777, 0.5f, 0.0f));
  Send(finger(SDL_FINGERUP, 777, 0.5f, 0.0f));
  // Finger 777 has lifted and freed id 1 while 555 still holds 2, so 999 takes 1.
  Send(finger(SDL_FINGERDOWN, 999, 1.0f, 1.0f));
  // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID. Passing them on would
  // report one touch twice, as a finger and as the mouse.
  SDL_Event fake{};
  fake.type = SDL_MOUSEBUTTONDOWN;
  fake.button.which = SDL_TOUCH_MOUSEID;
  fake.button.button = SDL_BUTTON_LEFT;
  Send(fake);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].fingerId, 1);
  EXPECT_EQ(got[0].position, glm::vec2(50, 300));
  EXPECT_EQ(got[1].fingerId, 2);
  EXPECT_EQ(got[2].type, InputEventType::PointerMove);
  EXPECT_EQ(got[2].fingerId, 1);
  EXPECT_EQ(got[2].position, glm::vec2(100, 400));
  EXPECT_EQ(got[3].type, InputEventType::PointerUp);
  EXPECT_EQ(got[4].fingerId, 1) << "a lifted finger's id is reused";
  EXPECT_EQ(got[4].position, glm::vec2(200, 0));
}

TEST_F(SdlInputTest, WheelKeysAndText) {
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.preciseY = 1.5f;
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(w);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  Send(k);
  k.key.repeat = 1;
  Send(k);  // repeats are not passed on
  k.type = SDL_KEYUP;
  k.key.repeat = 0;
  k.key.keysym.sym = SDLK_q;
  Send(k);
  k.key.keysym.sym = SDLK_CAPSLOCK;  // not a key the game reads
  Send(k);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof(t.text.text), "%s", "\xC3\xA9");
  Send(t);
  // Six events went in; the key repeat and the Caps Lock release leave no entry, which puts the
  // text at index 3.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].type, InputEventType::Wheel);
  EXPECT_EQ(got[0].wheel, glm::vec2(0, -1.5f));
  EXPECT_EQ(got[1].type, InputEventType::KeyDown);
  EXPECT_EQ(got[1].key, Key::Escape);
  EXPECT_EQ(got[2].type, InputEventType::KeyUp);
  EXPECT_EQ(got[2].key, Key::Q);
  EXPECT_EQ(got[3].text, "\xC3\xA9");
  EXPECT_EQ(KeyFromSdlKeycode(SDLK_7), Key::Digit7);
  EXPECT_EQ(KeyFromSdlKeycode(SDLK_F12), Key::F12);
  EXPECT_EQ(KeyFromSdlKeycode(SDLK_KP_ENTER), Key::Return);
}

}  // namespace
