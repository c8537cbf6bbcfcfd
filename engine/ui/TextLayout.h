#pragma once
// Lays text out in a rectangle: UTF-8 decoding, rich-text colour tags
// (<color=#RRGGBB>...</color>, also #RRGGBBAA), line breaks on word
// boundaries (a word wider than the line breaks between characters), nine-way
// alignment and vertical truncation. Pure data in, positions out.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class Font;

struct TextChar {
  uint32_t codepoint;
  glm::vec4 color;      // white unless a colour tag says otherwise
  bool tagged = false;  // inside a colour tag: the tag's colour replaces the text's
};

struct TextLayoutSettings {
  Font* font = nullptr;
  float fontSize = 32.0f;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = false;  // drop lines below the rectangle (the first line always stays)
};

struct TextGlyph {
  uint32_t codepoint;
  glm::vec2 pen;  // on the baseline, local units
  glm::vec4 color;
  bool tagged = false;
};

struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  float width = 0;  // without trailing spaces
  float baseline = 0;
};

struct TextLayoutResult {
  std::vector<TextGlyph> glyphs;
  std::vector<TextLine> lines;
  glm::vec2 size{0, 0};  // widest line, height of all lines
  float fontSize = 0;
};

class TextLayout {
 public:
  static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

  static void Parse(std::string_view utf8, bool richText, std::vector<TextChar>& out);
  static void Layout(const std::vector<TextChar>& chars, const TextLayoutSettings& s,
                     const Rect& rect, TextLayoutResult& out);
  // Size of the laid-out text when lines may be at most `maxWidth` wide.
  static glm::vec2 Measure(const std::vector<TextChar>& chars, const TextLayoutSettings& s,
                           float maxWidth);

 private:
  struct Span {
    int begin, end;
    float width;
  };
  static void BreakLines(const std::vector<TextChar>& chars, const TextLayoutSettings& s,
                         float maxWidth, std::vector<float>& advance, std::vector<float>& kern,
                         std::vector<Span>& lines);
};

}  // namespace engine::ui
