/*
 * Turns a string and its style settings into glyph quads, doing the work lazily. Setters store a
 * value and mark caches stale through Changed; the const getters rebuild what they need: chars()
 * parses the string, EnsureLayout() positions the glyphs and PopulateMesh() makes quads from them.
 * Parsed characters depend only on the string and the rich-text switch, so a new font or size lays
 * out again without parsing again. The caches are mutable and unlocked, so even const calls write
 * to the object.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The caches are not copied: they keep their stale defaults, so the copy parses and lays out for
// itself on first use.
Text::Text(const Text& o)
    : Graphic(o),
      ILayoutElement(o),
      text_(o.text_),
      font_(o.font_),
      style_(o.style_),
      fontSize_(o.fontSize_),
      lineSpacing_(o.lineSpacing_),
      alignment_(o.alignment_),
      hOverflow_(o.hOverflow_),
      vOverflow_(o.vOverflow_),
      bestFit_(o.bestFit_),
      bestFitMin_(o.bestFitMin_),
      bestFitMax_(o.bestFitMax_),
      richText_(o.richText_) {}

// A size of -1 means "not measured yet". Alignment and vertical overflow pass layoutToo as false,
// because Measure ignores both and the preferred size stays the same.
void Text::Changed(bool layoutToo) {
  layoutDirty_ = true;
  prefWidth_ = prefHeight_ = -1.0f;
  SetVerticesDirty();
  if (layoutToo) SetLayoutDirty();
}

void Text::SetText(std::string s) {
  if (s == text_) return;
  text_ = std::move(s);
  charsDirty_ = true;
  Changed();
}
Font* Text::font() const {
  return font_ ? font_.get() : Fonts::Get(style_).get();
}
void Text::SetFont(std::shared_ptr<Font> f) {
  font_ = std::move(f);
  Changed();
}
void Text::SetFontStyle(FontStyle s) {
  if (style_ == s) return;
  style_ = s;
  Changed();
}
void Text::SetFontSize(float size) {
  size = std::max(size, 1.0f);
  if (fontSize_ == size) return;
  fontSize_ = size;
  Changed();
}
void Text::SetLineSpacing(float s) {
  if (lineSpacing_ == s) return;
  lineSpacing_ = s;
  Changed();
}
void Text::SetAlignment(TextAnchor a) {
  if (alignment_ == a) return;
  alignment_ = a;
  Changed(false);
}
void Text::SetHorizontalOverflow(HorizontalOverflow o) {
  if (hOverflow_ == o) return;
  hOverflow_ = o;
  Changed();
}
void Text::SetVerticalOverflow(VerticalOverflow o) {
  if (vOverflow_ == o) return;
  vOverflow_ = o;
  Changed(false);
}
// Swapped bounds are put in order, so (40, 10) becomes the range 10 to 40.
void Text::SetBestFit(bool on, float minSize, float maxSize) {
  bestFit_ = on;
  bestFitMin_ = std::max(1.0f, std::min(minSize, maxSize));
  bestFitMax_ = std::max(minSize, maxSize);
  Changed();
}
void Text::SetSupportRichText(bool on) {
  if (richText_ == on) return;
  richText_ = on;
  charsDirty_ = true;
  Changed();
}

const std::vector<TextChar>& Text::chars() const {
  if (charsDirty_) {
    TextLayout::Parse(text_, richText_, chars_);
    charsDirty_ = false;
  }
  return chars_;
}

TextLayoutSettings Text::Settings(float size) const {
  TextLayoutSettings s;
  s.font = font();
  s.fontSize = size;
  s.lineSpacing = lineSpacing_;
  s.alignment = alignment_;
  s.wrap = hOverflow_ == HorizontalOverflow::Wrap;
  s.truncate = vOverflow_ == VerticalOverflow::Truncate;
  return s;
}

float Text::preferredWidth() const {
  if (prefWidth_ < 0.0f)
    prefWidth_ = TextLayout::Measure(chars(), Settings(fontSize_), TextLayout::kNoWrap).x;
  return prefWidth_;
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  float width =
      (rt && hOverflow_ == HorizontalOverflow::Wrap) ? rt->rect().width : TextLayout::kNoWrap;
  // Wrapped height depends on the width, and the rectangle can change without any setter here
  // being called, so the width last measured is part of the cache key.
  if (prefHeight_ < 0.0f || prefHeightWidth_ != width) {
    prefHeight_ = TextLayout::Measure(chars(), Settings(fontSize_), width).y;
    prefHeightWidth_ = width;
  }
  return prefHeight_;
}

void Text::EnsureLayout() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!layoutDirty_ && r == layoutRect_) return;
  float size = fontSize_;
  if (bestFit_) {
    // The largest whole size that fits; sizes are few, a binary search is plenty.
    int lo = static_cast<int>(std::ceil(bestFitMin_)),
        hi = static_cast<int>(std::floor(bestFitMax_));
    // Stays at the smallest size if none fits. With 10 to 40 the search tries 25 first, then 33 if
    // that fits or 17 if it does not.
    int best = lo;
    const float wrapWidth = hOverflow_ == HorizontalOverflow::Wrap ? r.width : TextLayout::kNoWrap;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      glm::vec2 m = TextLayout::Measure(chars(), Settings(static_cast<float>(mid)), wrapWidth);
      if (m.x <= r.width + 1e-3f && m.y <= r.height + 1e-3f) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = static_cast<float>(best);
  }
  TextLayout::Layout(chars(), Settings(size), r, layout_);
  layoutRect_ = r;
  layoutDirty_ = false;
}

const TextLayoutResult& Text::layout() const {
  EnsureLayout();
  return layout_;
}

const Texture* Text::mainTexture() const {
  Font* f = font();
  return f ? f->atlas().get() : nullptr;
}

// Compares against what the last PopulateMesh recorded. The generation matters even when this text
// is untouched, since old texture coordinates no longer match an atlas that has changed.
bool Text::MeshInputsChanged() const {
  Font* f = font();
  return f != meshFont_ || (f && f->atlasGeneration() != atlasGeneration_);
}

void Text::PopulateMesh(UIMesh& out, const Rect& /*rect*/, float scale) const {
  Font* f = font();
  meshFont_ = f;
  if (!f) return;
  const TextLayoutResult& lay = layout();
  const float pixelSize = lay.fontSize * scale;
  // Bake first: baking may grow the atlas, which changes every texture coordinate.
  for (const TextGlyph& g : lay.glyphs) f->Glyph(g.codepoint, pixelSize);
  atlasGeneration_ = f->atlasGeneration();
  const Image& atlas = f->atlas()->image;
  const glm::vec2 texel{1.0f / std::max(atlas.width, 1), 1.0f / std::max(atlas.height, 1)};
  for (const TextGlyph& g : lay.glyphs) {
    const BakedGlyph* b = f->Glyph(g.codepoint, pixelSize);
    if (!b) continue;
    // A glyph may be baked at another size than it is laid out at, so k converts atlas pixels to
    // local units: font size 32 over bake size 64 gives 0.5, and a 20-pixel-wide glyph becomes 10
    // units wide.
    float k = lay.fontSize / b->bakeSize;
    glm::vec2 topLeft{g.pen.x + b->offset.x * k, g.pen.y - b->offset.y * k};
    glm::vec2 min{topLeft.x, topLeft.y - b->rect.w * k};
    glm::vec2 max{topLeft.x + b->rect.z * k, topLeft.y};
    glm::vec2 uvMin{b->rect.x * texel.x, b->rect.y * texel.y};
    glm::vec2 uvMax{(b->rect.x + b->rect.z) * texel.x, (b->rect.y + b->rect.w) * texel.y};
    out.AddQuad(min, max, uvMin, uvMax, g.color);
    if (g.tagged) {
      // Flags exist only once a tagged glyph appears: the resize gives earlier vertices 0, then
      // the quad's four get 1.
      out.ownColor.resize(out.vertices.size(), 0);
      std::fill(out.ownColor.end() - 4, out.ownColor.end(), 1);
    }
  }
  // Untagged quads after the last tagged one still need their zeros, one flag per vertex.
  if (!out.ownColor.empty()) out.ownColor.resize(out.vertices.size(), 0);
}

}  // namespace engine::ui
