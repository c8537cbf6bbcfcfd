#pragma once
// A 5 x 7 block font for shape letters: A-Z, 0-9, space, '!', '?', '-'.
namespace wormshape {

struct BlockFont {
  static constexpr int WIDTH = 5;
  static constexpr int HEIGHT = 7;
  static constexpr int SPACING = 1;

  // The glyph's rows, top first, '#' for a filled pixel; nullptr when the
  // character has none. Lower-case letters use the capitals.
  static const char* const* Glyph(char c);
};

}  // namespace wormshape
