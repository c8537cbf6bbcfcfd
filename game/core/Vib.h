#pragma once

namespace game {

// Kinds of haptic pulse.
enum class Vib : int { Success = 0, Warning = 1, Error = 2, Light = 3, Medium = 4, Heavy = 5 };

}  // namespace game
