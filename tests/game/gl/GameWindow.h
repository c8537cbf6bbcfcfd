#pragma once
// The hidden portrait window the game's GL tests draw into.
#include <string>

namespace engine {
class Window;
}

namespace gametest {

// Null when there is no display or no GL 3.3; `reason` then says why. Kept to
// the end of the process on purpose: closing it unloads the GL driver, and the
// leak checker could then no longer tell the driver's own leaks from ours.
engine::Window* SharedGameWindow(std::string& reason);

}  // namespace gametest
