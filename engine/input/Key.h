#pragma once
// Keyboard keys the game and its tools read. The platform layer maps its key codes to these.
#include <cstdint>

namespace engine {

// clang-format off
enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Escape, Return, Backspace, Delete, Space, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Home, End,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

}  // namespace engine
