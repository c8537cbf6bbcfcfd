/*
 * Keeps one shared state: roots waiting for layout and live controllers with a signature of what
 * they last saw. MarkLayoutForRebuild climbs to the outermost connected group and queues it once.
 * RebuildPending compares signatures to find unreported changes, rebuilds the queue and then
 * records fresh signatures. Each rebuild runs Calculate and Control for the horizontal axis and
 * then for the vertical one.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct Controller {
  Ref<UIBehaviour> behaviour;
  uint64_t signature;
};

struct State {
  std::vector<Ref<RectTransform>> pending;
  std::vector<Controller> controllers;
  // A depth count, not a flag, so a rebuild started inside another does not clear the state early.
  int rebuilding = 0;
};

State& S() {
  static State s;
  return s;
}

void Calculate(RectTransform& rt, int axis) {
  // Children are calculated before the element itself because a group's totals are built from
  // theirs. Without a group the descent stops here.
  if (rt.layoutGroup()) {
    for (Transform* t : rt.transform().children()) {
      if (!t->gameObject().activeInHierarchy()) continue;
      if (RectTransform* c = RectTransform::Of(*t)) Calculate(*c, axis);
    }
  }
  for (UIBehaviour* b : rt.members())
    if (ILayoutElement* e = b->layoutElement()) e->CalculateLayoutInput(axis);
}

void Control(RectTransform& rt, int axis) {
  if (!rt.hasLayoutController()) return;
  // Self-sizing first, so a group lays out inside its final size.
  for (UIBehaviour* b : rt.members())
    if (b->uiKind() & kUILayoutSelfController) static_cast<ContentSizeFitter*>(b)->SetLayout(axis);
  if (LayoutGroup* g = rt.layoutGroup()) g->SetLayout(axis);
  // Children follow their parent, since their own layout depends on the size just given to them.
  for (Transform* t : rt.transform().children()) {
    if (!t->gameObject().activeInHierarchy()) continue;
    if (RectTransform* c = RectTransform::Of(*t)) Control(*c, axis);
  }
}

// What a controller depends on that no setter reports: which children it has,
// whether they are on, and (for a group) its own size.
uint64_t Signature(const UIBehaviour& c) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  const RectTransform* rt = c.rectTransform();
  if (!rt) return 0;
  // Only groups mix in their size, because it is an input to their layout.
  if (c.uiKind() & kUILayoutGroup) {
    glm::vec2 s = rt->rect().size();
    // Sizes are compared in steps of 1/64 unit: 100.0 and 100.01 both give 6400, so such a tiny
    // drift does not trigger a rebuild.
    mix(static_cast<uint64_t>(static_cast<int64_t>(s.x * 64.0f)));
    mix(static_cast<uint64_t>(static_cast<int64_t>(s.y * 64.0f)));
  }
  for (Transform* t : rt->transform().children()) {
    // Each value is folded into the running hash in turn, so reordering the same children also
    // changes the result.
    mix(reinterpret_cast<uintptr_t>(t));
    mix(t->gameObject().activeSelf() ? 1 : 2);
  }
  return h;
}

}  // namespace

bool LayoutRebuilder::rebuilding() {
  return S().rebuilding > 0;
}
size_t LayoutRebuilder::pendingCount() {
  return S().pending.size();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
  if (!rt || !rt->gameObject().activeInHierarchy()) return;
  State& s = S();
  // While the count is above zero, MarkLayoutForRebuild returns at once, so the sizes that layout
  // itself writes do not queue another rebuild.
  ++s.rebuilding;
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(*rt, axis);
    Control(*rt, axis);
  }
  --s.rebuilding;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
  State& s = S();
  if (!rt || s.rebuilding > 0) return;
  RectTransform* root = rt;
  // A label in a row group inside a column group climbs to the column, and stops there if the
  // column's parent has no group.
  for (RectTransform* p = root->parentRect(); p && p->layoutGroup(); p = p->parentRect()) root = p;
  // Nothing was climbed and the element controls nothing, so there is no layout to run.
  if (root == rt && !rt->hasLayoutController()) return;
  for (auto& r : s.pending)
    if (r.get() == root) return;
  s.pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
  State& s = S();
  // Dead references go first; the loops below dereference every remaining one.
  std::erase_if(s.controllers, [](const Controller& c) { return !c.behaviour; });
  for (Controller& c : s.controllers)
    if (Signature(*c.behaviour) != c.signature) MarkLayoutForRebuild(c.behaviour->rectTransform());
  if (!s.pending.empty()) {
    std::vector<std::pair<int, RectTransform*>> roots;
    for (auto& r : s.pending)
      if (RectTransform* rt = r.get()) roots.emplace_back(rt->transform().Depth(), rt);
    // Cleared before the rebuilds run, with the live roots already copied out.
    s.pending.clear();
    // Roots with a smaller depth run first, so an outer layout has set its sizes before one nested
    // deeper reads them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rt] : roots) ForceRebuildLayoutImmediate(rt);
  }
  // Taken after the rebuilds, so sizes they changed are not mistaken for new changes on the next
  // call.
  for (Controller& c : s.controllers) c.signature = Signature(*c.behaviour);
}

void LayoutRebuilder::RegisterController(UIBehaviour* controller) {
  // The signature 0 differs from practically any computed hash, so a new controller gets its
  // layout marked at the next RebuildPending.
  S().controllers.push_back({controller, 0});
}

void LayoutRebuilder::UnregisterController(UIBehaviour* controller) {
  auto& v = S().controllers;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [controller](const Controller& c) {
                           return !c.behaviour || c.behaviour.get() == controller;
                         }),
          v.end());
}

}  // namespace engine::ui
