#pragma once
// Turns SDL events into the input module's events. Positions become screen pixels (drawable
// pixels from the bottom-left corner, y up) while SDL counts window units from the top-left.
// The mouse is finger 0; touch fingers get small ids from 1 up, reused once lifted. Mouse
// events SDL makes up from touches (and the other way round) are dropped, so nothing arrives
// twice. Key repeats are not passed on.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/Key.h"

union SDL_Event;

namespace engine {

struct InputEvent;
using InputSink = std::function<void(const InputEvent&)>;

// Key::None for keys the game does not read.
Key KeyFromSdlKeycode(int32_t keycode);

class SdlInput {
 public:
  // The window's size in window units and its drawable's size in pixels.
  void SetSizes(int windowW, int windowH, int drawableW, int drawableH);

  // True when the event was input (whether or not it made engine events).
  bool Translate(const SDL_Event& event, const InputSink& sink);

  glm::vec2 ToScreen(float windowX, float windowY) const;

 private:
  int FingerId(int64_t sdlFinger, bool allocate);
  void ReleaseFinger(int64_t sdlFinger);

  int windowW_ = 1, windowH_ = 1, drawW_ = 1, drawH_ = 1;
  struct Finger {
    int64_t sdl;
    int id;
  };
  std::vector<Finger> fingers_;
};

}  // namespace engine
