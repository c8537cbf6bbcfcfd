/*
 * Packs rectangles onto shelves, trying the existing ones in order before opening another below
 * the last. Shelves are never moved or closed, so raising the height keeps every earlier position
 * valid.
 */
#include "engine/ui/AtlasPacker.h"

namespace engine::ui {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding) {}

bool AtlasPacker::Insert(int w, int h, glm::ivec2* out) {
  const int pw = w + padding_, ph = h + padding_;
  // Too wide for any shelf; growing the height cannot help.
  if (pw > width_) return false;
  for (Shelf& s : shelves_) {
    // A shelf takes items up to its height, but not much shorter ones (waste).
    if (ph <= s.height && ph * 2 >= s.height && s.x + pw <= width_) {
      *out = {s.x, s.y};
      s.x += pw;
      return true;
    }
  }
  int top = shelves_.empty() ? padding_ : shelves_.back().y + shelves_.back().height;
  if (top + ph > height_) return false;
  shelves_.push_back({top, ph, padding_ + pw});
  *out = {padding_, top};
  return true;
}

// Assumes a new shelf, so an existing one with room is ignored.
int AtlasPacker::HeightNeededFor(int /*w*/, int h) const {
  int top = shelves_.empty() ? padding_ : shelves_.back().y + shelves_.back().height;
  return top + h + padding_;
}

}  // namespace engine::ui
