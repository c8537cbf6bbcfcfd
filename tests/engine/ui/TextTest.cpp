/*
 * Checks how Text breaks, aligns, tints and draws its glyphs, and how its preferred size drives
 * layout. Most tests make a Text of a known size, change one setting and read layout(), mesh() or
 * the preferred size again. Real fonts are used, so the checks compare measurements with each
 * other or with the font's line height instead of fixed pixel widths. Fonts that fail to load are
 * covered too, with the log captured.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Plain ASCII with single spaces; the wrapping test splits it into words and matches them against
// the glyphs.
const char* kSentence = "the quick brown fox jumps over the lazy dog again and again";

class TextTest : public ::testing::Test {
 protected:
  Text* MakeText(const std::string& s, glm::vec2 size, float fontSize = 40) {
    RectTransform* rt = w.Element("text", w.canvas, {0, 0}, size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(fontSize);
    return t;
  }
  // The glyphs of each line as a string (spaces are not glyphs).
  static std::vector<std::string> Lines(const Text& t) {
    std::vector<std::string> out;
    const TextLayoutResult& l = t.layout();
    // A line is a range in the shared glyph array, given by firstGlyph and glyphCount. The cast to
    // char is enough for the ASCII texts used here.
    for (const TextLine& line : l.lines) {
      std::string s;
      for (int i = 0; i < line.glyphCount; ++i)
        s += static_cast<char>(l.glyphs[line.firstGlyph + i].codepoint);
      out.push_back(s);
    }
    return out;
  }
  uitest::UIWorld w;
};

TEST_F(TextTest, TheFontsLoad) {
  EXPECT_TRUE(Fonts::Regular()->ok());
  EXPECT_TRUE(Fonts::Bold()->ok());
}

TEST_F(TextTest, BoldMeasuresWiderThanRegular) {
  Text* t = MakeText("Moves 1234", {1000, 100});
  float regular = t->preferredWidth();
  t->SetFontStyle(FontStyle::Bold);
  float bold = t->preferredWidth();
  EXPECT_GT(regular, 100.0f);
  // The margin of 5 percent keeps a rounding difference from passing for a bolder face.
  EXPECT_GT(bold, regular * 1.05f);
  // Twice the size, twice the width.
  t->SetFontSize(80);
  EXPECT_NEAR(t->preferredWidth(), bold * 2, 0.5f);
}

TEST_F(TextTest, WrapsOnWordBoundariesAtTheWidth) {
  Text* t = MakeText(kSentence, {300, 1000});
  std::vector<std::string> lines = Lines(*t);
  ASSERT_GT(lines.size(), 2u);
  for (const TextLine& l : t->layout().lines) EXPECT_LE(l.width, 300.0f + 1e-3f);
  // Every line is made of whole words.
  std::istringstream words(kSentence);
  std::string word;
  // Takes words until they are as long as the line, joined without spaces because the glyphs have
  // none. "the" and "quick" must give "thequick"; a word split over two lines would make the
  // strings differ.
  for (const std::string& line : lines) {
    std::string built;
    while (built.size() < line.size() && words >> word) built += word;
    EXPECT_EQ(built, line);
  }
  // The height asked for is one line height per line.
  float lineH = Fonts::Regular()->LineHeight(40);
  EXPECT_NEAR(t->preferredHeight(), lineH * lines.size(), 1e-2);
  // Unwrapped: one line, as wide as preferred.
  t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  EXPECT_EQ(Lines(*t).size(), 1u);
  EXPECT_NEAR(t->layout().size.x, t->preferredWidth(), 1e-3);
}

TEST_F(TextTest, AWordWiderThanTheLineBreaksBetweenCharacters) {
  Text* t = MakeText("Supercalifragilistic", {150, 1000});
  std::vector<std::string> lines = Lines(*t);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (auto& l : lines) joined += l;
  // Nothing is lost at the breaks and nothing is added either: a hyphen would show up here.
  EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, AlignmentTruncationAndBestFit) {
  Text* t = MakeText("Hi", {400, 200});
  t->SetAlignment(TextAnchor::MiddleCenter);
  const TextLayoutResult& l = t->layout();
  ASSERT_EQ(l.lines.size(), 1u);
  float left = l.glyphs.front().pen.x;
  // Positions are relative to the centre of the rectangle, whose left edge is at -200. The free
  // width is shared equally, so half of it lies before the first glyph.
  EXPECT_NEAR(left - (-200.0f), (400.0f - l.lines[0].width) / 2, 1e-3);

  // Only the lines that fit are kept.
  t->SetAlignment(TextAnchor::UpperLeft);
  t->SetText(kSentence);
  t->rectTransform()->SetSizeDelta({300, 80});  // room for one line of about 47
  // A second line would need about 94 and the height is 80, so it is dropped whole.
  EXPECT_EQ(t->layout().lines.size(), 1u);
  t->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
  EXPECT_GT(t->layout().lines.size(), 2u);

  // Best fit: the largest size at which it all fits.
  t->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
  // The range reaches above the current size of 40, but since the text did not fit at 40, the size
  // found must be smaller.
  t->SetBestFit(true, 10, 80);
  float size = t->layout().fontSize;
  EXPECT_LT(size, 40.0f);
  EXPECT_GE(size, 10.0f);
  EXPECT_LE(t->layout().size.y, 80.0f + 1e-3f);
}

TEST_F(TextTest, ColourTagsTintTheirGlyphs) {
  Text* t = MakeText("a<color=#FF0000>bc</color>d<color=#00ff0080>e</color> <b>", {1000, 100});
  const TextLayoutResult& l = t->layout();
  std::string s;
  for (auto& g : l.glyphs) s += static_cast<char>(g.codepoint);
  // The space before <b> is missing because spaces are not glyphs, while the unknown tag keeps its
  // three characters.
  EXPECT_EQ(s, "abcde<b>");  // unknown tags are text
  EXPECT_EQ(l.glyphs[0].color, glm::vec4(1));
  EXPECT_EQ(l.glyphs[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(l.glyphs[2].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(l.glyphs[3].color, glm::vec4(1));
  // The two extra digits of the tag are its alpha: hexadecimal 80 is 128 of 255.
  EXPECT_NEAR(l.glyphs[4].color.a, 128 / 255.0f, 1e-4);
  // Drawn, a tag's colour replaces the text's colour; the alpha still multiplies.
  t->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  // Each glyph has four vertices in text order, so index 4 is the first vertex of the second
  // glyph.
  const std::vector<UIVertex>& v = t->ScreenVertices(1.0f, nullptr);
  EXPECT_EQ(v[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));  // 'a'
  // The red stays at full strength instead of being halved by the grey text colour; only the alpha
  // is multiplied, 1 * 0.5.
  EXPECT_EQ(v[4].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));  // 'b'
  t->SetSupportRichText(false);
  // With tags switched off their characters are laid out like the rest, far more than the eight
  // glyphs above.
  EXPECT_GT(t->layout().glyphs.size(), 20u);
}

TEST_F(TextTest, TheMeshHasAQuadPerGlyphFromTheAtlas) {
  Text* t = MakeText("Coins: 1,250", {1000, 100});
  const UIMesh& m = t->mesh();
  // The space gets no quad: 11 glyphs give 44 vertices.
  EXPECT_EQ(m.vertices.size(), t->layout().glyphs.size() * 4);
  EXPECT_EQ(t->mainTexture(), Fonts::Regular()->atlas().get());
  EXPECT_TRUE(Fonts::Regular()->atlas()->alphaOnly);
  for (const UIVertex& v : m.vertices) {
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
  }
}

TEST_F(TextTest, AMissingFontIsReportedAndStillLaysOutBoxes) {
  LogCapture logs;
  // A failed load still returns a font object; ok() tells the difference, so it can be handed to a
  // Text below.
  std::shared_ptr<Font> missing = Font::Load("/nonexistent/NoSuchFont.ttf");
  EXPECT_FALSE(missing->ok());
  EXPECT_TRUE(logs.Contains("/nonexistent/NoSuchFont.ttf", LogLevel::Error));
  testsupport::TempDir dir;
  // The file exists but cannot be parsed, which is a different failure from a path that leads
  // nowhere.
  testsupport::WriteFile(dir / "broken.ttf", "this is not a font");
  std::shared_ptr<Font> broken = Font::Load((dir / "broken.ttf").string());
  EXPECT_FALSE(broken->ok());
  EXPECT_TRUE(logs.Contains("broken.ttf", LogLevel::Error));

  Text* t = MakeText("boxes", {1000, 100});
  t->SetFont(missing);
  EXPECT_GT(t->preferredWidth(), 0.0f);
  // One quad for each of the five letters, so text in a failed font keeps its place in the layout.
  EXPECT_EQ(t->mesh().vertices.size(), 5u * 4u);
}

TEST_F(TextTest, AFitterSizesAColumnOfWrappedText) {
  RectTransform* column = w.Element("column", w.canvas, {0, 0}, {300, 10});
  auto* v = column->gameObject().AddComponent<VerticalLayoutGroup>();
  // With expansion on, the children would share out spare height, and the column's height would no
  // longer follow from the text alone.
  v->SetChildForceExpandHeight(false);
  v->SetSpacing(10);
  column->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  std::vector<Text*> texts;
  for (int i = 0; i < 2; ++i) {
    RectTransform* rt = w.Element("t", column, {0, 0}, {10, 10});
    auto* t = rt->gameObject().AddComponent<Text>();
    t->SetText(kSentence);
    texts.push_back(t);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  float h = texts[0]->preferredHeight();
  // The texts start 10 wide. Wrapped height depends on width, so the group must set the width
  // before it asks for heights, or they would be measured for a 10-wide column.
  EXPECT_EQ(texts[0]->rectTransform()->rect().width, 300);  // the width came first
  EXPECT_GT(h, Fonts::Regular()->LineHeight(32) * 2);
  // Both texts are the same and equally wide, so the column is twice one height plus the spacing.
  EXPECT_NEAR(column->rect().height, 2 * h + 10, 1e-3);
  // Longer text grows the column at the end of the frame.
  texts[1]->SetText(std::string(kSentence) + " " + kSentence);
  w.engine.Tick();
  EXPECT_GT(column->rect().height, 2 * h + 10 + 1);
}

}  // namespace
