/*
 * Keeps a path and a lazily loaded Font for each of the two styles in a function-local static. Get
 * loads on first use, and SetPath drops the font so that the next Get reads the new path.
 */
#include "engine/ui/Fonts.h"

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

struct Slot {
  std::string path;
  std::shared_ptr<Font> font;
};

Slot& SlotFor(FontStyle style) {
  static Slot slots[2] = {{Fonts::DefaultPath(FontStyle::Normal), nullptr},
                          {Fonts::DefaultPath(FontStyle::Bold), nullptr}};
  return slots[style == FontStyle::Bold ? 1 : 0];
}

}  // namespace

std::string Fonts::DefaultPath(FontStyle style) {
  return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const std::shared_ptr<Font>& Fonts::Get(FontStyle style) {
  Slot& s = SlotFor(style);
  if (!s.font) s.font = Font::Load(s.path);
  return s.font;
}

void Fonts::SetPath(FontStyle style, const std::string& path) {
  Slot& s = SlotFor(style);
  s.path = path;
  // Releases only this slot's share; a copied shared_ptr keeps the old font alive.
  s.font.reset();
}

}  // namespace engine::ui
