/*
 * Walks each active canvas's tree in drawing order and collects what the point hits. RaycastAll
 * reverses that order to put the topmost first, while Any passes no list and so stops at the first
 * hit. Both use the same Walk, so they follow the same rules on what can be hit.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputBlocker.h"

namespace engine::ui {
namespace {

struct Walk {
  glm::vec2 point;
  Canvas* canvas;
  std::vector<RaycastResult>* out;  // null: stop at the first hit
  int depth = 0;
  bool found = false;

  // Returns false to stop the walk.
  bool Visit(RectTransform& rt, bool blocks) {
    // A group that ignores its parents can turn hits back on inside a subtree where they were off,
    // so a false `blocks` does not end the walk.
    if (CanvasGroup* g = rt.canvasGroup())
      blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : (blocks && g->blocksRaycasts());
    ++depth;
    // Tested before `blocks`, so a blocker works even in a group that lets pointers through. Its
    // subtree is skipped whether or not the point is inside.
    if (UIInputBlocker* b = rt.inputBlocker(); b && b->blocked()) {
      if (rt.ContainsScreenPoint(point)) return Hit(rt.gameObject(), nullptr);
      return true;
    }
    if (blocks) {
      Graphic* g = rt.graphic();
      if (g && g->raycastTarget() && g->Raycast(point)) {
        if (!Hit(rt.gameObject(), g)) return false;
      }
    }
    // The clipper's own graphic was tested above; only its children are cut off here.
    if (Clipper* c = rt.clipper())
      if (!c->ClipRect().Contains(point)) return true;  // nothing inside can be hit
    for (Transform* t : rt.transform().children()) {
      GameObject& go = t->gameObject();
      if (!go.activeInHierarchy()) continue;
      RectTransform* child = RectTransform::Of(go);
      if (!child || child->ownCanvas()) continue;  // nested canvases are walked on their own
      if (!Visit(*child, blocks)) return false;
    }
    return true;
  }

  bool Hit(GameObject& go, Graphic* g) {
    found = true;
    if (!out) return false;
    out->push_back({&go, g, canvas, depth});
    return true;
  }
};

// Walks canvases from the top down when only the first hit matters.
bool WalkCanvas(Canvas* c, glm::vec2 p, std::vector<RaycastResult>* out) {
  RectTransform* rt = c->rectTransform();
  if (!rt || !c->gameObject().activeInHierarchy()) return false;
  Walk w{p, c, out};
  w.Visit(*rt, true);
  return w.found;
}

}  // namespace

void UIRaycaster::RaycastAll(glm::vec2 p, std::vector<RaycastResult>& out) {
  LayoutReadScope scope;
  out.clear();
  std::vector<RaycastResult> perCanvas;
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  // Topmost canvas first; inside each, the last drawn first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    perCanvas.clear();
    WalkCanvas(*it, p, &perCanvas);
    // If a parent and its two children are hit at depths 1, 2 and 3, they come out as 3, 2, 1.
    out.insert(out.end(), perCanvas.rbegin(), perCanvas.rend());
  }
}

bool UIRaycaster::Any(glm::vec2 p) {
  LayoutReadScope scope;
  for (Canvas* c : Canvas::ActiveCanvases())
    if (WalkCanvas(c, p, nullptr)) return true;
  return false;
}

}  // namespace engine::ui
