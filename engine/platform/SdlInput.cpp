/*
 * Maps SDL events to engine events and passes them to the caller's sink. Translate does the
 * sorting and leans on two pieces of state: the sizes from SetSizes, which scale the positions,
 * and the table of fingers now down, which keeps one id per finger from touch to lift. SetSizes
 * has to run before the first event and after each resize, or positions are scaled by stale sizes.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputEvent.h"

namespace engine {

// The ranges count on Key listing its letters, digits and function keys consecutively, as SDL
// does: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Reordering those enumerators would
// silently remap keys.
Key KeyFromSdlKeycode(int32_t k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // the phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

// A minimum of 1 keeps ToScreen from dividing by zero.
void SdlInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
  windowW_ = std::max(windowW, 1);
  windowH_ = std::max(windowH, 1);
  drawW_ = std::max(drawableW, 1);
  drawH_ = std::max(drawableH, 1);
}

// In a 100x50 window with a 200x100 drawable both scales are 2, so window position (0, 0) becomes
// (1, 99): the middle of the 2x2 pixel block in the top-left corner.
glm::vec2 SdlInput::ToScreen(float windowX, float windowY) const {
  // Pixel centres, so the top row of a 1:1 window is at drawH - 0.5.
  float sx = static_cast<float>(drawW_) / static_cast<float>(windowW_);
  float sy = static_cast<float>(drawH_) / static_cast<float>(windowH_);
  return {(windowX + 0.5f) * sx, static_cast<float>(drawH_) - (windowY + 0.5f) * sy};
}

// Returns the finger's existing id, or -1 for an unknown finger when `allocate` is false.
int SdlInput::FingerId(int64_t sdlFinger, bool allocate) {
  for (const Finger& f : fingers_)
    if (f.sdl == sdlFinger) return f.id;
  if (!allocate) return -1;
  // Takes the smallest free id: with 1 and 3 in use the next finger gets 2. Starting at 1 leaves 0
  // to the mouse.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
    ++id;
  fingers_.push_back({sdlFinger, id});
  return id;
}

void SdlInput::ReleaseFinger(int64_t sdlFinger) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.sdl == sdlFinger; });
}

// Events that are recognised but dropped also return true, so the caller does not look at them
// again. An empty sink is allowed; the finger table is still kept up to date.
bool SdlInput::Translate(const SDL_Event& e, const InputSink& sink) {
  auto emit = [&](const InputEvent& ev) {
    if (sink) sink(ev);
  };
  auto button = [](uint8_t b) {
    switch (b) {
      case SDL_BUTTON_LEFT:
        return kPrimaryButton;
      case SDL_BUTTON_RIGHT:
        return kRightButton;
      case SDL_BUTTON_MIDDLE:
        return kMiddleButton;
      default:
        return -1;
    }
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      emit(InputEvent::PointerMove(
          kMouseFinger, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int b = button(e.button.button);
      if (b < 0) return true;
      glm::vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      emit(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(kMouseFinger, p, b)
                                         : InputEvent::PointerUp(kMouseFinger, p, b));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      glm::vec2 notches{e.wheel.preciseX, e.wheel.preciseY};
      // SDL reports reversed ("natural") scrolling with the signs swapped and this flag set;
      // negating restores the usual direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != glm::vec2(0.0f)) emit(InputEvent::Wheel(notches));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      // Touch positions arrive as fractions from the top-left corner, so they scale by the
      // drawable directly, without ToScreen. On a 200x100 drawable (0.25, 0.25) becomes (50, 75).
      glm::vec2 p{e.tfinger.x * static_cast<float>(drawW_),
                  (1.0f - e.tfinger.y) * static_cast<float>(drawH_)};
      int64_t f = e.tfinger.fingerId;
      if (e.type == SDL_FINGERDOWN) {
        emit(InputEvent::PointerDown(FingerId(f, true), p));
      } else if (e.type == SDL_FINGERMOTION) {
        // Moves and lifts do not allocate an id: a finger whose press was not seen here produces
        // no events.
        int id = FingerId(f, false);
        if (id > 0) emit(InputEvent::PointerMove(id, p));
      } else {
        int id = FingerId(f, false);
        if (id > 0) emit(InputEvent::PointerUp(id, p));
        // Released after the event is sent, so the id stays taken while the sink runs. Only then
        // can a new finger reuse it.
        ReleaseFinger(f);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      Key k = KeyFromSdlKeycode(e.key.keysym.sym);
      if (k == Key::None) return true;
      emit(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
      return true;
    }
    case SDL_TEXTINPUT:
      if (e.text.text[0] != '\0') emit(InputEvent::Text(e.text.text));
      return true;
    // Lets Window::PollEvents handle the event itself.
    default:
      return false;
  }
}

}  // namespace engine
