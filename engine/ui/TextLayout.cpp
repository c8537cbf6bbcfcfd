/*
 * Turns UTF-8 text into positioned glyphs in steps that keep no state between calls. Parse makes
 * one TextChar per visible or spacing character, with its colour already resolved; BreakLines cuts
 * that array into spans. Measure and Layout both build on BreakLines, so a measured size and a
 * drawn layout break lines by the same rule. Spans index characters while the resulting lines
 * index glyphs, and the two differ because spaces and tabs produce no glyph.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i], advancing i; malformed bytes give U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra;
  uint32_t cp;
  // The lead byte's high bits give the number of continuation bytes, each adding six bits: C3 A9
  // starts with 3, then (3 << 6) | 0x29 gives U+00E9.
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so decoding resumes there: C3 followed by 'A' gives
    // U+FFFD and then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

bool NamedColor(std::string_view name, glm::vec4* out) {
  struct Named {
    const char* name;
    glm::vec4 color;
  };
  static const Named kNames[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : kNames)
    if (name == n.name) {
      *out = n.color;
      return true;
    }
  return false;
}

// Length of a colour tag at s[i] ("<color=...>" or "</color>"), 0 if none.
size_t ColorTag(std::string_view s, size_t i, bool* closing, glm::vec4* color) {
  std::string_view rest = s.substr(i);
  if (rest.starts_with("</color>")) {
    *closing = true;
    return 8;
  }
  if (!rest.starts_with("<color=")) return 0;
  size_t end = rest.find('>');
  // Returning 0 makes Parse treat the '<' as ordinary text, so an unfinished tag, or one with an
  // unknown colour, is shown as typed.
  if (end == std::string_view::npos) return 0;
  std::string_view value = rest.substr(7, end - 7);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  glm::vec4 c;
  bool parsed = value.starts_with('#') ? ParseHexColor(value, &c) : NamedColor(value, &c);
  if (!parsed) return 0;
  *closing = false;
  *color = c;
  return end + 1;
}

}  // namespace

void TextLayout::Parse(std::string_view utf8, bool richText, std::vector<TextChar>& out) {
  out.clear();
  // A stack, so nested tags return to the outer colour. The white entry at the bottom is never
  // popped, which keeps back() valid; a stray closing tag is swallowed without effect.
  std::vector<glm::vec4> colors{glm::vec4(1)};
  size_t i = 0;
  while (i < utf8.size()) {
    if (richText && utf8[i] == '<') {
      bool closing = false;
      glm::vec4 c;
      if (size_t n = ColorTag(utf8, i, &closing, &c)) {
        if (closing) {
          if (colors.size() > 1) colors.pop_back();
        } else {
          colors.push_back(c);
        }
        i += n;
        continue;
      }
    }
    uint32_t cp = DecodeUtf8(utf8, i);
    // Dropped so that "\r\n" counts as one line break.
    if (cp == '\r') continue;
    out.push_back({cp, colors.back(), colors.size() > 1});
  }
}

void TextLayout::BreakLines(const std::vector<TextChar>& chars, const TextLayoutSettings& s,
                            float maxWidth, std::vector<float>& advance, std::vector<float>& kern,
                            std::vector<Span>& lines) {
  Font& font = *s.font;
  const size_t n = chars.size();
  advance.resize(n);
  kern.resize(n);
  const float tab = font.Advance(' ', s.fontSize) * 4.0f;
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = chars[i].codepoint;
    advance[i] = cp == '\n' ? 0.0f : cp == '\t' ? tab : font.Advance(cp, s.fontSize);
    // Pairs touching a space or control character get no kerning. kern[i] is the gap before
    // character i, so it is left out wherever i starts a line.
    kern[i] = (i > 0 && cp > ' ' && chars[i - 1].codepoint > ' ')
                  ? font.Kerning(chars[i - 1].codepoint, cp, s.fontSize)
                  : 0.0f;
  }
  // Trailing spaces and tabs do not count towards the width, so they cannot shift centred or
  // right-aligned lines.
  auto width = [&](int b, int e) {
    while (e > b && (chars[e - 1].codepoint == ' ' || chars[e - 1].codepoint == '\t')) --e;
    float w = 0;
    for (int k = b; k < e; ++k) w += advance[k] + (k > b ? kern[k] : 0.0f);
    return w;
  };
  lines.clear();
  const bool wrap = s.wrap && std::isfinite(maxWidth);
  int start = 0;
  int lastBreak = -1;  // index just after the last space on this line
  float x = 0;
  for (int i = 0; i < static_cast<int>(n); ++i) {
    uint32_t cp = chars[i].codepoint;
    if (cp == '\n') {
      lines.push_back({start, i, width(start, i)});
      start = i + 1;
      lastBreak = -1;
      x = 0;
      continue;
    }
    bool space = cp == ' ' || cp == '\t';
    float step = advance[i] + (i > start ? kern[i] : 0.0f);
    // Spaces never trigger a wrap; they hang past the edge. Requiring i > start leaves at least
    // one character on each line, however narrow the limit. With advances of 10 and a limit of 40,
    // "aa bb" overflows at the last b and is cut after the space, giving two lines of width 20.
    if (wrap && !space && i > start && x + step > maxWidth + 1e-3f) {
      int cut = lastBreak > start ? lastBreak : i;
      lines.push_back({start, cut, width(start, cut)});
      start = cut;
      lastBreak = -1;
      x = 0;
      // The characters after the cut move to the new line, so their width is summed again, and
      // step is recomputed because i may now come first and lose its kerning.
      for (int k = start; k < i; ++k) x += advance[k] + (k > start ? kern[k] : 0.0f);
      step = advance[i] + (i > start ? kern[i] : 0.0f);
    }
    x += step;
    if (space) lastBreak = i + 1;
  }
  // Text ending in a newline gets an empty last line, so "a\n" is two lines high.
  if (start < static_cast<int>(n) || (n > 0 && chars[n - 1].codepoint == '\n'))
    lines.push_back({start, static_cast<int>(n), width(start, static_cast<int>(n))});
}

glm::vec2 TextLayout::Measure(const std::vector<TextChar>& chars, const TextLayoutSettings& s,
                              float maxWidth) {
  if (!s.font || chars.empty()) return {0, 0};
  std::vector<float> advance, kern;
  std::vector<Span> lines;
  BreakLines(chars, s, maxWidth, advance, kern, lines);
  float w = 0;
  for (const Span& l : lines) w = std::max(w, l.width);
  float lineH = s.font->LineHeight(s.fontSize) * s.lineSpacing;
  // Line spacing applies between lines, not after the last: line height 40, spacing 1.5 and three
  // lines give 2 * 60 + 40 = 160. The empty case is separate because size() - 1 would wrap around.
  float h = lines.empty() ? 0.0f : (lines.size() - 1) * lineH + s.font->LineHeight(s.fontSize);
  return {w, h};
}

void TextLayout::Layout(const std::vector<TextChar>& chars, const TextLayoutSettings& s,
                        const Rect& rect, TextLayoutResult& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.size = {0, 0};
  out.fontSize = s.fontSize;
  if (!s.font || chars.empty()) return;
  Font& font = *s.font;
  std::vector<float> advance, kern;
  std::vector<Span> spans;
  BreakLines(chars, s, s.wrap ? std::max(rect.width, 0.0f) : kNoWrap, advance, kern, spans);

  const float fontLine = font.LineHeight(s.fontSize);
  const float lineH = fontLine * s.lineSpacing;
  size_t count = spans.size();
  if (s.truncate && count > 1) {
    // The first line needs fontLine and each further one lineH. With both at 40, a height of 80
    // gives 2.001, so 2 lines; the extra 0.001 absorbs rounding. A height of 20 gives 0, which the
    // clamp raises to 1.
    size_t fit = lineH > 0
                     ? static_cast<size_t>(std::floor((rect.height - fontLine) / lineH + 1.001f))
                     : count;
    count = std::clamp<size_t>(fit, 1, count);
  }
  float total = (count - 1) * lineH + fontLine;
  float vfrac = VerticalFractionFromTop(s.alignment);
  // Y points up, so the block hangs from yMax, lowered by a share of the spare height: 100 high
  // with 40 of text, centred, starts 30 down. Text taller than the rectangle makes the spare
  // negative and sticks out above when centred.
  float top = rect.yMax() - (rect.height - total) * vfrac;
  float hfrac = HorizontalFraction(s.alignment);
  const float ascent = font.Ascent(s.fontSize);

  float widest = 0;
  for (size_t li = 0; li < count; ++li) {
    const Span& sp = spans[li];
    TextLine line;
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    line.width = sp.width;
    line.baseline = top - ascent - li * lineH;
    widest = std::max(widest, sp.width);
    float x = rect.x + (rect.width - sp.width) * hfrac;
    for (int k = sp.begin; k < sp.end; ++k) {
      if (k > sp.begin) x += kern[k];
      uint32_t cp = chars[k].codepoint;
      if (cp != ' ' && cp != '\t' && cp != '\n')
        out.glyphs.push_back({cp, {x, line.baseline}, chars[k].color, chars[k].tagged});
      x += advance[k];
    }
    line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
  }
  out.size = {widest, total};
}

}  // namespace engine::ui
