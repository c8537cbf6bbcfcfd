/*
 * Turns the active canvases into one list of vertices, indices and draw commands. For each canvas,
 * Visit walks the tree carrying alpha and clip down, and Collect makes an Item of each graphic
 * worth drawing. With regrouping on, AssignDepths finds which items must stay in order; Emit then
 * writes them out, merging neighbours that share a texture and clip. `items_` and `materials_`
 * hold one canvas at a time, so regrouping never moves a graphic across canvases.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
constexpr float kCell = 128.0f;  // screen pixels per cell of the overlap grid
}

void UIRenderer::Build(UIDrawList& out) {
  LayoutReadScope scope;
  stats_ = {};
  // `out` may already hold data; the stats count only what is added here.
  const size_t firstCommand = out.commands.size(), firstVertex = out.vertices.size();
  screen_ = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Canvas::ActiveCanvases(canvases_);
  for (Canvas* c : canvases_) {
    RectTransform* rt = c->rectTransform();
    if (!rt || !c->gameObject().activeInHierarchy()) continue;
    items_.clear();
    materials_.clear();
    Visit(*rt, 1.0f, false, {});
    if (regroup_) AssignDepths();
    Emit(out);
  }
  stats_.vertices = static_cast<int>(out.vertices.size() - firstVertex);
  stats_.commands = static_cast<int>(out.commands.size() - firstCommand);
}

void UIRenderer::Visit(RectTransform& rt, float alpha, bool clip, const Rect& clipRect) {
  // Nested groups multiply: 0.5 inside 0.5 draws at 0.25, while a group that ignores its parents
  // draws at its own 0.5. An alpha of zero therefore hides a graphic but does not end the walk.
  if (CanvasGroup* g = rt.canvasGroup())
    alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
  Clipper* clipper = rt.clipper();
  // A clipper's own graphic is cut by the clip from above, not by the clipper's own rectangle.
  if (Graphic* g = rt.graphic())
    if (alpha > 0.0f && (!clipper || clipper->showsOwnGraphic()))
      Collect(*g, alpha, clip && g->maskable(), clipRect);
  Rect childClip = clipRect;
  bool childClips = clip;
  if (clipper) {
    Rect r = clipper->ClipRect();
    childClip = clip ? clipRect.Intersect(r) : r;
    childClips = true;
    if (childClip.width <= 0 || childClip.height <= 0) return;  // nothing inside can show
  }
  for (Transform* t : rt.transform().children()) {
    GameObject& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    RectTransform* child = RectTransform::Of(go);
    if (!child || child->ownCanvas()) continue;
    Visit(*child, alpha, childClips, childClip);
  }
}

// The rectangle is zeroed when clipping is off, so unclipped graphics with one texture share an
// entry whatever `clipRect` they came with.
int UIRenderer::MaterialOf(const Texture* t, bool clip, const Rect& clipRect) {
  glm::vec4 r =
      clip ? glm::vec4(clipRect.x, clipRect.y, clipRect.width, clipRect.height) : glm::vec4(0);
  // Few materials per canvas: a linear search beats hashing.
  for (size_t i = materials_.size(); i-- > 0;) {
    const Material& m = materials_[i];
    if (m.texture == t && m.clip == clip && m.clipRect == r) return static_cast<int>(i);
  }
  materials_.push_back({t, clip, r});
  return static_cast<int>(materials_.size() - 1);
}

// The item keeps pointers to the graphic's vertices and indices, not copies, so these must stay
// untouched until Emit.
void UIRenderer::Collect(const Graphic& g, float alpha, bool clip, const Rect& clipRect) {
  Rect bounds;
  const std::vector<UIVertex>& verts = g.ScreenVertices(alpha, &bounds);
  const std::vector<uint32_t>& indices = g.mesh().indices;
  if (verts.empty() || indices.empty()) return;
  if (!bounds.Overlaps(screen_) || (clip && !bounds.Overlaps(clipRect))) {
    ++stats_.culled;
    return;
  }
  ++stats_.graphics;
  // Overlap is judged by the visible part, so pieces hidden by a mask do not force an order.
  Rect visible = clip ? bounds.Intersect(clipRect) : bounds;
  int order = static_cast<int>(items_.size());
  items_.push_back(
      {&verts, &indices, visible, MaterialOf(g.mainTexture(), clip, clipRect), 0, order});
}

// An item goes one step above any earlier overlapping item of another material, and at least level
// with one of its own. Say A and C share a material, B with another lies over A, and C touches
// neither: A and C get depth 0 and B gets 1, so A and C are drawn together and three commands
// become two.
void UIRenderer::AssignDepths() {
  const int gw = std::max(1, static_cast<int>(std::ceil(screen_.width / kCell)));
  const int gh = std::max(1, static_cast<int>(std::ceil(screen_.height / kCell)));
  cells_.resize(static_cast<size_t>(gw) * gh);
  for (auto& c : cells_) c.clear();
  // Clamping sends parts beyond the screen to the edge cells, so overlapping items always share a
  // cell. A span from x 100 to 300 covers columns 0 to 2.
  auto cellRange = [&](const Rect& r, int* x0, int* y0, int* x1, int* y1) {
    *x0 = std::clamp(static_cast<int>(r.x / kCell), 0, gw - 1);
    *y0 = std::clamp(static_cast<int>(r.y / kCell), 0, gh - 1);
    *x1 = std::clamp(static_cast<int>(r.xMax() / kCell), 0, gw - 1);
    *y1 = std::clamp(static_cast<int>(r.yMax() / kCell), 0, gh - 1);
  };
  for (Item& it : items_) {
    int x0, y0, x1, y1;
    cellRange(it.bounds, &x0, &y0, &x1, &y1);
    int depth = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int j : cells_[static_cast<size_t>(y) * gw + x]) {
          const Item& other = items_[j];
          if (!other.bounds.Overlaps(it.bounds)) continue;
          depth = std::max(depth, other.depth + (other.material == it.material ? 0 : 1));
        }
    it.depth = depth;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(y) * gw + x].push_back(it.order);
  }
}

void UIRenderer::Emit(UIDrawList& out) {
  sorted_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) sorted_[i] = static_cast<int>(i);
  if (regroup_)
    std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) {
      const Item& x = items_[a];
      const Item& y = items_[b];
      if (x.depth != y.depth) return x.depth < y.depth;
      if (x.material != y.material) return x.material < y.material;
      // `order` is unique, so the result is fixed even though std::sort is not stable.
      return x.order < y.order;
    });
  for (int idx : sorted_) {
    const Item& it = items_[idx];
    const Material& m = materials_[it.material];
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const uint32_t first = static_cast<uint32_t>(out.indices.size());
    out.vertices.insert(out.vertices.end(), it.vertices->begin(), it.vertices->end());
    // Mesh indices start at zero: after 4 earlier vertices, 0, 1, 2 become 4, 5, 6.
    for (uint32_t i : *it.indices) out.indices.push_back(base + i);
    const uint32_t count = static_cast<uint32_t>(it.indices->size());
    if (!out.commands.empty()) {
      UIDrawCommand& last = out.commands.back();
      // Merging needs adjoining index ranges; the last command may come from the previous canvas.
      if (last.texture == m.texture && last.clip == m.clip &&
          (!m.clip || last.clipRect == m.clipRect) && last.firstIndex + last.indexCount == first) {
        last.indexCount += count;
        continue;
      }
    }
    UIDrawCommand cmd;
    cmd.texture = m.texture;
    cmd.firstIndex = first;
    cmd.indexCount = count;
    cmd.clip = m.clip;
    cmd.clipRect = m.clipRect;
    out.commands.push_back(cmd);
  }
}

}  // namespace engine::ui
