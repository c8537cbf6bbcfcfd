/*
 * Compares the pointers reported each frame with the states kept from earlier frames, and turns
 * the differences into handler calls. Process sends each pointer through Press, Move or Release,
 * and these call Hover to keep the chain of entered objects current. The state holds its objects
 * in Refs, which Sync copies into the event's raw pointers before handlers run. Wheel and typed
 * text come last, once the frame's presses have settled the focus.
 */
#include "engine/ui/UIEventRouter.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"

namespace engine::ui {

GameObject* UIEventRouter::TopHit(glm::vec2 p) {
  UIRaycaster::RaycastAll(p, hits_);
  return hits_.empty() ? nullptr : hits_.front().gameObject;
}

// Also clears `used`, so a mark left by one round of handlers does not carry into the next.
void UIEventRouter::Sync(PointerState& s) {
  s.data.pointerPress = s.press.get();
  s.data.pointerDrag = s.drag.get();
  s.data.used = false;
}

void UIEventRouter::Process(IUIInputSource& source, double now) {
  frame_.clear();
  source.GetPointers(frame_);
  std::vector<int> seen;
  for (const UIPointer& p : frame_) {
    seen.push_back(p.id);
    auto it = pointers_.find(p.id);
    // An unknown id starts a press unless its phase is an ending one, so a finger still down after
    // CancelAll is picked up again at its next report.
    if (p.phase == UIPointer::Phase::Began || it == pointers_.end()) {
      // A second Began without an end in between closes the earlier press as canceled: up is sent,
      // but no click.
      if (it != pointers_.end()) Release(it->second, it->second.data.position, true);
      if (p.phase == UIPointer::Phase::Ended || p.phase == UIPointer::Phase::Canceled) {
        if (it != pointers_.end()) pointers_.erase(it);
        continue;  // an up we never saw go down
      }
      PointerState& s = pointers_[p.id];
      s = PointerState{};
      s.data.pointerId = p.id;
      if (p.id == 0) Hover(mouseHover_, nullptr);  // the press takes over from hovering
      Press(s, p.position, now);
      continue;
    }
    PointerState& s = it->second;
    if (p.phase == UIPointer::Phase::Ended || p.phase == UIPointer::Phase::Canceled) {
      // The last stretch counts as movement too: a press at (100, 100) lifted at (100, 115) in one
      // step has gone 15 pixels, past the default threshold of 10, and is no click.
      Move(s, p.position);
      Release(s, p.position, p.phase == UIPointer::Phase::Canceled);
      pointers_.erase(it);
    } else {
      Move(s, p.position);
    }
  }
  // Pointers the source stopped reporting are treated as lifted off.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
      Release(it->second, it->second.data.position, true);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }

  glm::vec2 hover;
  if (!pointers_.count(0) && source.GetHoverPosition(&hover)) {
    mouseHover_.data.delta = hover - mouseHover_.data.position;
    mouseHover_.data.position = hover;
    Hover(mouseHover_, TopHit(hover));
  } else if (!pointers_.count(0)) {
    Hover(mouseHover_, nullptr);
  }
  glm::vec2 wheel = source.GetScrollDelta();
  if (wheel != glm::vec2(0) && source.GetHoverPosition(&hover)) {
    PointerEventData e;
    e.position = hover;
    e.scrollDelta = wheel;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(TopHit(hover),
                                                    [&](IScrollHandler& h) { h.OnScroll(e); });
  }
  if (InputField* f = InputField::focusedField()) {
    std::string typed = source.GetTypedText();
    if (!typed.empty()) f->ProcessTypedText(typed);
  } else {
    source.GetTypedText();  // typing with nothing focused goes nowhere
  }
}

void UIEventRouter::Press(PointerState& s, glm::vec2 p, double now) {
  PointerEventData& e = s.data;
  e.position = e.pressPosition = p;
  e.delta = {0, 0};
  e.dragging = false;
  e.eligibleForClick = true;
  GameObject* hit = TopHit(p);
  e.pressRaycast = hit;
  Hover(s, hit);

  // Editing ends before OnPointerDown goes out, so a handler that focuses another field is not
  // undone here.
  if (InputField* f = InputField::focusedField()) {
    bool onField = hit && hit->transform().IsChildOf(&f->transform());
    if (!onField) f->DeactivateInputField();
  }

  Sync(s);
  GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // An object that only handles clicks is remembered as pressed too, otherwise Release would have
  // nothing to match the click against.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  s.press = press;
  s.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  s.down = true;
  e.clickTime = now;
  Sync(s);
  if (GameObject* d = s.drag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void UIEventRouter::Move(PointerState& s, glm::vec2 p) {
  PointerEventData& e = s.data;
  e.delta = p - e.position;
  e.position = p;
  if (e.delta != glm::vec2(0)) Hover(s, TopHit(p));
  // Measured straight from the press position, not along the path: from (100, 100) to (106, 108)
  // is exactly 10 and starts the drag. The click is lost even if nothing takes the drag, and
  // moving back does not restore it.
  if (!e.dragging && glm::length(p - e.pressPosition) >= dragThreshold) {
    e.eligibleForClick = false;
    if (GameObject* d = s.drag.get()) {
      Sync(s);
      ExecuteEvents::Execute<IBeginDragHandler>(d, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      // Set after the call, so OnBeginDrag still sees `dragging` false.
      e.dragging = true;
      // The press belongs to the drag now: whatever was pressed is let go, unclicked.
      if (GameObject* pr = s.press.get(); pr && pr != d) {
        Sync(s);
        ExecuteEvents::Execute<IPointerUpHandler>(pr,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // Cleared so that Release sends no second OnPointerUp.
        s.press.reset();
      }
    }
  }
  if (e.dragging && e.delta != glm::vec2(0))
    if (GameObject* d = s.drag.get()) {
      Sync(s);
      ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void UIEventRouter::Release(PointerState& s, glm::vec2 p, bool canceled) {
  PointerEventData& e = s.data;
  e.position = p;
  GameObject* under = canceled ? nullptr : TopHit(p);
  Sync(s);
  if (GameObject* pr = s.press.get())
    ExecuteEvents::Execute<IPointerUpHandler>(pr, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // Looked up from what lies under the pointer now, so pressing a button's icon and releasing over
  // its label still clicks the button, while releasing over another button clicks neither.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(under);
  if (GameObject* pr = s.press.get(); pr && pr == clickHandler && e.eligibleForClick && !canceled) {
    ++e.clickCount;
    ExecuteEvents::Execute<IPointerClickHandler>(
        pr, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (e.dragging)
    if (GameObject* d = s.drag.get())
      ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  s.press.reset();
  s.drag.reset();
  s.down = false;
  Hover(s, nullptr);  // a finger lifted is no longer over anything
}

// `chain` runs from the target up to the root. Moving from A to its sibling B under Panel exits A
// and enters B; Panel is in both chains and hears nothing. A null target exits everything.
void UIEventRouter::Hover(PointerState& s, GameObject* target) {
  std::vector<GameObject*> chain;
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
    chain.push_back(&t->gameObject());
  PointerEventData& e = s.data;
  e.pointerEnter = target;
  // Exit what is no longer under the pointer (innermost first), then enter the new.
  std::vector<Ref<GameObject>> old = std::move(s.hovered);
  // A moved-from vector has no promised contents, so it is emptied before being refilled.
  s.hovered.clear();
  for (auto& r : old) {
    GameObject* g = r.get();
    if (!g || std::find(chain.begin(), chain.end(), g) != chain.end()) continue;
    ExecuteEvents::Execute<IPointerExitHandler>(
        g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  for (GameObject* g : chain) {
    bool was =
        std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    if (!was)
      ExecuteEvents::Execute<IPointerEnterHandler>(
          g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    s.hovered.emplace_back(g);
  }
}

void UIEventRouter::CancelAll() {
  for (auto& [id, s] : pointers_) Release(s, s.data.position, true);
  pointers_.clear();
  Hover(mouseHover_, nullptr);
}

}  // namespace engine::ui
