#pragma once
// A string drawn with a font: size, colour, nine-way alignment, wrapping on
// word boundaries, overflow or truncation, optional best fit (the largest
// size in a range that fits the rectangle) and rich-text colour tags. Its
// measured size is what layout groups and ContentSizeFitter read.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;

class Text : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  Text() = default;
  Text(const Text& o);

  const std::string& text() const { return text_; }
  void SetText(std::string s);
  // The face in use: the one set, else the default face of `fontStyle`.
  Font* font() const;
  void SetFont(std::shared_ptr<Font> f);
  FontStyle fontStyle() const { return style_; }
  void SetFontStyle(FontStyle s);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
  VerticalOverflow verticalOverflow() const { return vOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow o);
  void SetVerticalOverflow(VerticalOverflow o);
  bool resizeTextForBestFit() const { return bestFit_; }
  float resizeTextMinSize() const { return bestFitMin_; }
  float resizeTextMaxSize() const { return bestFitMax_; }
  void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);

  // Width of the text on unwrapped lines; height at the current width.
  float preferredWidth() const;
  float preferredHeight() const;
  // The layout drawn (lines and glyph positions, after best fit).
  const TextLayoutResult& layout() const;

  const Texture* mainTexture() const override;
  ILayoutElement* layoutElement() override { return this; }
  float preferredSize(int axis) const override {
    return axis == 0 ? preferredWidth() : preferredHeight();
  }

 protected:
  void PopulateMesh(UIMesh& out, const Rect& rect, float scale) const override;
  bool MeshInputsChanged() const override;

 private:
  void Changed(bool layoutToo = true);
  TextLayoutSettings Settings(float size) const;
  const std::vector<TextChar>& chars() const;
  void EnsureLayout() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  FontStyle style_ = FontStyle::Normal;
  float fontSize_ = 32.0f;
  float lineSpacing_ = 1.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
  bool bestFit_ = false;
  float bestFitMin_ = 10.0f, bestFitMax_ = 40.0f;
  bool richText_ = true;

  mutable std::vector<TextChar> chars_;
  mutable bool charsDirty_ = true;
  mutable TextLayoutResult layout_;
  mutable bool layoutDirty_ = true;
  mutable Rect layoutRect_;
  mutable float prefWidth_ = -1.0f;
  mutable float prefHeight_ = -1.0f;
  mutable float prefHeightWidth_ = -1.0f;
  mutable uint64_t atlasGeneration_ = 0;
  mutable const Font* meshFont_ = nullptr;
};

}  // namespace engine::ui
