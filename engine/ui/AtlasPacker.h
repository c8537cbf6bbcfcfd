#pragma once
// Shelf packing of rectangles into an atlas whose height can grow: rows of
// the tallest item so far, left to right. Good for glyphs and icons, whose
// heights within a row are close.
#include <glm/vec2.hpp>
#include <vector>

namespace engine::ui {

class AtlasPacker {
 public:
  AtlasPacker(int width, int height, int padding = 1);
  // Top-left corner of a free w x h area, or false when it does not fit the
  // current height (grow and try again).
  bool Insert(int w, int h, glm::ivec2* out);
  // Height needed for one more item of this size (for growing).
  int HeightNeededFor(int w, int h) const;
  void SetHeight(int h) { height_ = h; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int width_, height_, padding_;
  std::vector<Shelf> shelves_;
};

}  // namespace engine::ui
