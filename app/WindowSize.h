#pragma once
// The size the game's window opens at: portrait, 9:16 like a phone held upright, as tall as
// about 90 % of the display's usable height (what task bars leave), never wider than the
// display. Whole steps of 9 × 16 units keep the shape exact; on a 1080-pixel-high display
// this is 540 × 960.
#include "engine/platform/Window.h"

namespace app {

// `usableWidth` × `usableHeight`: the display's usable area in window units. A size that
// says nothing (zero or less) gives the 540 × 960 default.
engine::WindowSize PortraitWindowSize(int usableWidth, int usableHeight);

}  // namespace app
