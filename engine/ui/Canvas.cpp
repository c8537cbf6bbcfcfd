/*
 * Tracks the enabled canvases in one shared list and caches each canvas's scale and size. Enabling
 * adds a canvas with a fresh serial, disabling removes it, and ActiveCanvases sorts the survivors
 * for drawing. The scale, size and stamp getters go through Refresh first, so they follow the
 * screen and the scaler without being notified.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStamp.h"

namespace engine::ui {
namespace {
// Weak, so a canvas that went without its callbacks (an engine torn down) is never reached.
std::vector<Ref<Canvas>>& Live() {
  static std::vector<Ref<Canvas>> live;
  return live;
}
uint64_t g_enableSerial = 0;
}  // namespace

void Canvas::OnUIEnable() {
  enableSerial_ = ++g_enableSerial;
  Live().push_back(this);
  // Zero marks the cache as stale, so the next Refresh recomputes even if the screen is unchanged.
  stamp_ = 0;
}

void Canvas::OnUIDisable() {
  auto& live = Live();
  // Also sweeps out entries whose canvas has died without being disabled.
  live.erase(std::remove_if(live.begin(), live.end(),
                            [this](const Ref<Canvas>& r) { return !r || r.get() == this; }),
             live.end());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  ActiveCanvases(out);
  return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (const Ref<Canvas>& r : Live())
    if (Canvas* c = r.get()) out.push_back(c);
  // Enable serials are unique, so this is the stable order without a stable sort's buffer.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->enableSerial_ < b->enableSerial_;
  });
}

void Canvas::Refresh() const {
  int w = Screen::width(), h = Screen::height();
  const RectTransform* rt = rectTransform();
  const CanvasScaler* scaler = rt ? rt->canvasScaler() : nullptr;
  uint64_t sv = scaler ? scaler->version() : 0;
  // The scaler's version stands in for all its settings, so any change to them gets past this
  // check.
  if (stamp_ != 0 && w == screenW_ && h == screenH_ && sv == scalerVersion_) return;
  screenW_ = w;
  screenH_ = h;
  scalerVersion_ = sv;
  glm::vec2 screen{static_cast<float>(w), static_cast<float>(h)};
  float s = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
  // Written as a negation so that NaN also falls back to 1, which keeps the division below valid.
  if (!(s > 0.0f)) s = 1.0f;
  scale_ = s;
  size_ = screen / s;
  stamp_ = NextUIStamp();
}

float Canvas::scaleFactor() const {
  Refresh();
  return scale_;
}

glm::vec2 Canvas::size() const {
  Refresh();
  return size_;
}

uint64_t Canvas::stamp() const {
  Refresh();
  return stamp_;
}

}  // namespace engine::ui
