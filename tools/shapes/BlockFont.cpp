/*
 * Holds the pixel tables of the block font and picks one by character. A table is a static array
 * of row strings, so Glyph hands out a pointer that stays valid for the whole run and that the
 * caller must not free. MakeText in Solid.cpp collects these pointers and reads single pixels as
 * glyph[row][x] when it tests a point.
 */
#include "tools/shapes/BlockFont.h"

namespace wormshape {
namespace {

// clang-format off
const char* const kSpace[] = {".....", ".....", ".....", ".....", ".....", ".....", "....."};
// A table needs exactly HEIGHT strings of WIDTH characters. The array type does not enforce this,
// so a missing row or a short string still compiles, and MakeText would then read past its end.
// '#' is the one character that counts as filled.
const char* const kA[] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
const char* const kB[] = {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
const char* const kC[] = {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."};
const char* const kD[] = {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
const char* const kE[] = {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
const char* const kF[] = {"#####", "#....", "#....", "####.", "#....", "#....", "#...."};
const char* const kG[] = {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."};
const char* const kH[] = {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
// Narrow glyphs still fill the full 5 columns, since the font has one fixed width. The blank outer
// columns widen the gap to a neighbour: in "HI" the top row has two empty columns between the
// letters, one for spacing and one from this table.
const char* const kI[] = {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."};
const char* const kJ[] = {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."};
const char* const kK[] = {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"};
const char* const kL[] = {"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
const char* const kM[] = {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};
const char* const kN[] = {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"};
const char* const kO[] = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
const char* const kP[] = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
const char* const kQ[] = {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"};
const char* const kR[] = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
const char* const kS[] = {".####", "#....", "#....", ".###.", "....#", "....#", "####."};
const char* const kT[] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
const char* const kU[] = {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
const char* const kV[] = {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."};
const char* const kW[] = {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."};
const char* const kX[] = {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"};
const char* const kY[] = {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."};
const char* const kZ[] = {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"};
// The diagonal stroke is what sets zero apart from the letter O, which has the same outline.
const char* const k0[] = {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."};
const char* const k1[] = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
const char* const k2[] = {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"};
const char* const k3[] = {"####.", "....#", "....#", ".###.", "....#", "....#", "####."};
const char* const k4[] = {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."};
const char* const k5[] = {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."};
const char* const k6[] = {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."};
const char* const k7[] = {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."};
const char* const k8[] = {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."};
const char* const k9[] = {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."};
// The empty sixth row separates the stroke from the dot. Filling it would turn the mark into a
// plain bar.
const char* const kBang[] = {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."};
const char* const kQuestion[] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
const char* const kDash[] = {".....", ".....", ".....", "#####", ".....", ".....", "....."};
// clang-format on

}  // namespace

// Adding a character takes a table above and a case here; without the case the character is
// treated as having no glyph.
const char* const* BlockFont::Glyph(char c) {
  // Shifts a lower-case letter by the distance between the alphabets, so 'c' becomes 'C' and the
  // switch needs labels for capitals alone. Digits and marks lie outside the range and pass
  // unchanged. The cast is there because char arithmetic yields an int.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  switch (c) {
    // A space is a real glyph with no filled pixels. It takes up a letter's width in the text,
    // whereas nullptr would make MakeText refuse the whole string.
    case ' ':
      return kSpace;
    case 'A':
      return kA;
    case 'B':
      return kB;
    case 'C':
      return kC;
    case 'D':
      return kD;
    case 'E':
      return kE;
    case 'F':
      return kF;
    case 'G':
      return kG;
    case 'H':
      return kH;
    case 'I':
      return kI;
    case 'J':
      return kJ;
    case 'K':
      return kK;
    case 'L':
      return kL;
    case 'M':
      return kM;
    case 'N':
      return kN;
    case 'O':
      return kO;
    case 'P':
      return kP;
    case 'Q':
      return kQ;
    case 'R':
      return kR;
    case 'S':
      return kS;
    case 'T':
      return kT;
    case 'U':
      return kU;
    case 'V':
      return kV;
    case 'W':
      return kW;
    case 'X':
      return kX;
    case 'Y':
      return kY;
    case 'Z':
      return kZ;
    case '0':
      return k0;
    case '1':
      return k1;
    case '2':
      return k2;
    case '3':
      return k3;
    case '4':
      return k4;
    case '5':
      return k5;
    case '6':
      return k6;
    case '7':
      return k7;
    case '8':
      return k8;
    case '9':
      return k9;
    case '!':
      return kBang;
    case '?':
      return kQuestion;
    case '-':
      return kDash;
    // Callers must check for this before indexing. MakeText gives up at the first such character,
    // so "W@W" produces no solid.
    default:
      return nullptr;
  }
}

}  // namespace wormshape
