#pragma once
// Turns the live canvases into one draw list: canvases in sorting order,
// each tree in drawing order, CanvasGroup alpha applied, masks as clip
// rectangles.
//
// Within a canvas, geometry is regrouped so that few commands remain: each
// piece gets a depth one above the deepest piece it overlaps that uses other
// texture or clip (or equal to one using the same), and pieces are drawn by
// depth, then texture. Anything that overlaps keeps its order, so the
// picture is the same; a column of icon-and-label rows becomes two commands,
// not two per row. Graphics keep their screen-space vertices between frames.
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

struct UIDrawStats {
  int graphics = 0;  // drawn
  int culled = 0;    // outside the screen or their clip rectangle
  int commands = 0;
  int vertices = 0;
};

class UIRenderer {
 public:
  void Build(UIDrawList& out);
  const UIDrawStats& stats() const { return stats_; }
  // Off: draw strictly in tree order (one command per change of texture).
  void SetRegroup(bool on) { regroup_ = on; }

 private:
  struct Item {
    const std::vector<UIVertex>* vertices;
    const std::vector<uint32_t>* indices;
    Rect bounds;  // visible part, screen pixels
    int material;
    int depth;
    int order;
  };
  struct Material {
    const Texture* texture;
    bool clip;
    glm::vec4 clipRect;
  };
  void Visit(RectTransform& rt, float alpha, bool clip, const Rect& clipRect);
  void Collect(const Graphic& g, float alpha, bool clip, const Rect& clipRect);
  int MaterialOf(const Texture* t, bool clip, const Rect& clipRect);
  void AssignDepths();
  void Emit(UIDrawList& out);

  UIDrawStats stats_;
  Rect screen_;
  bool regroup_ = true;
  std::vector<Item> items_;
  std::vector<Canvas*> canvases_;  // this frame's, kept for its memory
  std::vector<Material> materials_;
  std::vector<std::vector<int>> cells_;
  std::vector<int> sorted_;
};

}  // namespace engine::ui
