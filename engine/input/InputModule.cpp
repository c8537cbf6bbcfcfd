/*
 * Turns queued window events into input state that holds still for a frame. Push only queues;
 * OnEarlyUpdate clears last frame's edges, applies the events in order and then derives the
 * two-finger gestures. Apply returns false when an event would hide an edge already set this
 * frame, and that event and later ones from the same source wait for the next frame. touches_ and
 * frameStart_ run in parallel and must be changed together.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Remembers the last engine and its module so that Current() skips the module lookup; OnDetach
// clears both.
Engine* g_cachedEngine = nullptr;
InputModule* g_cachedModule = nullptr;

// Two presses this close in time and place make a double tap.
constexpr double kMultiTapSeconds = 0.3;

bool Finished(const Touch& t) {
  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

// Events of one source (a finger, a mouse button, a key) keep their order; -1: no such source.
int SourceOf(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
      // The high bits keep the kinds apart: button 1 gives 16777217 while finger 1 gives 1, so a
      // waiting right-button event does not hold back a finger.
      if (e.button != kPrimaryButton) return (1 << 24) | (e.button & 0xff);
      return e.fingerId & 0xffffff;
    case InputEventType::PointerMove:
    case InputEventType::PointerCancel:
      return e.fingerId & 0xffffff;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      return (2 << 24) | static_cast<int>(e.key);
    case InputEventType::Wheel:
    // Apply accepts these at once, so they need no source to wait on.
    case InputEventType::Text:
      return -1;
  }
  return -1;
}

}  // namespace

InputModule* InputModule::Current() {
  Engine* e = Engine::TryCurrent();
  if (!e) return nullptr;
  if (e == g_cachedEngine && g_cachedModule) return g_cachedModule;
  InputModule* m = e->GetModule<InputModule>();
  // The first use under an engine creates the module.
  if (!m) m = &e->AddModule<InputModule>();
  g_cachedEngine = e;
  g_cachedModule = m;
  return m;
}

void InputModule::Push(const InputEvent& event) {
  if (InputModule* m = Current())
    m->Enqueue(event);
  else
    log::Warn("Input event dropped: no engine is running");
}

void InputModule::OnDetach() {
  if (g_cachedModule == this) {
    g_cachedModule = nullptr;
    g_cachedEngine = nullptr;
  }
}

float InputModule::pinchPixelsPerNotch() const {
  // At 160 dpi a notch is 40 pixels; below 32 dpi the floor of 8 applies.
  return std::max(8.0f, Screen::dpi() * 0.25f);
}

// Queues releases for whatever is held, so they show up as ordinary up or cancel states in a later
// update. Resuming needs nothing.
void InputModule::OnPause(bool paused) {
  if (!paused) return;
  for (const Touch& t : touches_)
    if (!Finished(t)) Enqueue(InputEvent::PointerCancel(t.fingerId, t.position));
  // Starts at 1 because button 0 is released through the cancel of finger 0.
  for (int b = 1; b < kButtons; ++b)
    if (buttons_[b].held) Enqueue(InputEvent::PointerUp(kMouseFinger, mousePosition_, b));
  for (int k = 1; k < kKeyCount; ++k)
    if (keysHeld_[static_cast<size_t>(k)]) Enqueue(InputEvent::KeyUp(static_cast<Key>(k)));
}

void InputModule::OnEarlyUpdate() {
  // Must come first: the down and up flags of the last frame would otherwise make Apply refuse the
  // waiting events again.
  BeginFrame();
  pending_.clear();
  // Waiting events are older than queued ones and go first to keep each source's order.
  pending_.insert(pending_.end(), waiting_.begin(), waiting_.end());
  pending_.insert(pending_.end(), queue_.begin(), queue_.end());
  waiting_.clear();
  queue_.clear();
  std::vector<int> held;  // sources whose next event waits for the next frame
  for (const InputEvent& e : pending_) {
    int source = SourceOf(e);
    // For a press, release and press of one finger in a single frame, the first press applies, the
    // release is refused and the second press waits behind it. The release applies in the next
    // frame and the second press in the one after.
    if (source >= 0 && std::find(held.begin(), held.end(), source) != held.end()) {
      waiting_.push_back(e);
    } else if (!Apply(e)) {
      held.push_back(source);
      waiting_.push_back(e);
    }
  }
  TwoFingerGestures();
}

void InputModule::BeginFrame() {
  // Finished touches stay readable for the frame they end in and are dropped here. Going backwards
  // keeps the remaining indexes right while erasing.
  for (size_t i = touches_.size(); i-- > 0;)
    if (Finished(touches_[i])) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  for (size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::Stationary;
    touches_[i].deltaPosition = glm::vec2(0.0f);
    frameStart_[i] = touches_[i].position;
  }
  for (Button& b : buttons_) b.down = b.up = false;
  keysDown_.reset();
  keysUp_.reset();
  text_.clear();
  scroll_ = glm::vec2(0.0f);
  pan_ = glm::vec2(0.0f);
  pinch_ = 0.0f;
}

// True means the event is done with, whether applied or ignored; false means it must be offered
// again next frame.
bool InputModule::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
      return PointerDown(e);
    case InputEventType::PointerUp:
      return PointerUp(e, false);
    case InputEventType::PointerCancel:
      return PointerUp(e, true);
    case InputEventType::PointerMove:
      PointerMove(e);
      return true;
    case InputEventType::Wheel:
      scroll_ += e.wheel;
      pinch_ += e.wheel.y;
      return true;
    case InputEventType::KeyDown: {
      if (!ValidKey(e.key)) return true;
      size_t k = Index(e.key);
      // Released this frame: a press now would hide the release, so it waits.
      if (keysUp_[k]) return false;
      if (keysHeld_[k]) return true;  // auto-repeat
      keysHeld_[k] = keysDown_[k] = true;
      return true;
    }
    case InputEventType::KeyUp: {
      if (!ValidKey(e.key)) return true;
      size_t k = Index(e.key);
      // Likewise, a release waits until the press has been seen for a frame.
      if (keysDown_[k]) return false;
      if (!keysHeld_[k]) return true;
      keysHeld_[k] = false;
      keysUp_[k] = true;
      return true;
    }
    case InputEventType::Text:
      text_ += e.text;
      return true;
  }
  return true;
}

Touch* InputModule::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

int InputModule::TapCount(int fingerId, glm::vec2 position, double now) const {
  // At 160 dpi the second press may land up to 48 pixels away; 16 is the minimum.
  const float slop = std::max(16.0f, Screen::dpi() * 0.3f);
  for (const TapRecord& r : taps_)
    if (r.fingerId == fingerId && now - r.time <= kMultiTapSeconds &&
        glm::length(position - r.position) <= slop)
      return r.count + 1;
  // PointerUp writes the records, so the time runs from the last release. After a single tap, a
  // press 0.2 s later counts 2 and one 0.4 s later counts 1.
  return 1;
}

bool InputModule::PointerDown(const InputEvent& e) {
  if (e.button != kPrimaryButton) {
    if (!ValidButton(e.button)) return true;
    Button& b = buttons_[e.button];
    if (b.up) return false;
    if (!b.held) b.held = b.down = true;
    if (e.fingerId == kMouseFinger) mousePosition_ = e.position;
    return true;
  }
  if (Touch* t = FindTouch(e.fingerId)) {
    if (Finished(*t)) return false;  // lifted this frame: the new press starts the next one
    PointerMove(e);                  // pressed again without a release: carry on
    return true;
  }
  touches_.push_back(Touch{e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::Began,
                           TapCount(e.fingerId, e.position, Time::realtimeSinceStartup())});
  frameStart_.push_back(e.position);
  // Finger 0 also drives the left button, whether it is the mouse or a real finger.
  if (e.fingerId == kMouseFinger) {
    buttons_[0].held = buttons_[0].down = true;
    mousePosition_ = e.position;
  }
  return true;
}

bool InputModule::PointerUp(const InputEvent& e, bool cancel) {
  if (e.button != kPrimaryButton) {
    if (!ValidButton(e.button)) return true;
    Button& b = buttons_[e.button];
    if (b.down) return false;
    if (b.held) {
      b.held = false;
      b.up = true;
    }
    if (e.fingerId == kMouseFinger) mousePosition_ = e.position;
    return true;
  }
  Touch* t = FindTouch(e.fingerId);
  // A release without a matching press is ignored.
  if (!t || Finished(*t)) return true;
  if (t->phase == TouchPhase::Began) return false;  // let the press be seen for a frame first
  // Takes in the final position before the phase is set, because PointerMove ignores finished
  // touches.
  PointerMove(e);
  t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  // A cancelled touch is not recorded as a tap.
  if (!cancel) {
    auto r = std::find_if(taps_.begin(), taps_.end(),
                          [&](const TapRecord& x) { return x.fingerId == e.fingerId; });
    // Storing the touch's own count lets the next quick press go on to 2, 3 and so on.
    TapRecord rec{e.fingerId, Time::realtimeSinceStartup(), t->position, t->tapCount};
    if (r != taps_.end())
      *r = rec;
    else
      taps_.push_back(rec);
  }
  if (e.fingerId == kMouseFinger) {
    buttons_[0].held = false;
    buttons_[0].up = true;
  }
  return true;
}

void InputModule::PointerMove(const InputEvent& e) {
  if (e.fingerId == kMouseFinger) {
    // Uses the previous mouse position, so it has to run before that is overwritten.
    if (buttons_[kRightButton].held) pan_ += e.position - mousePosition_;
    mousePosition_ = e.position;
  }
  Touch* t = FindTouch(e.fingerId);
  if (!t || Finished(*t) || t->position == e.position) return;
  t->position = e.position;
  // A touch stays Began for its whole first frame; a move then updates only the position.
  if (t->phase == TouchPhase::Began) return;
  t->phase = TouchPhase::Moved;
  // Measured from the start of the frame, not from the last event: from x 10, moves to 12 and then
  // 15 give a delta of 5.
  t->deltaPosition = e.position - frameStart_[static_cast<size_t>(t - touches_.data())];
}

void InputModule::TwoFingerGestures() {
  if (touches_.size() != 2) return;
  // Frames in which either finger lands or lifts are left out.
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Moved && t.phase != TouchPhase::Stationary) return;
  const Touch& a = touches_[0];
  const Touch& b = touches_[1];
  float before = glm::length(frameStart_[0] - frameStart_[1]);
  float now = glm::length(a.position - b.position);
  // Fingers going from 100 to 140 pixels apart at 40 pixels per notch add 1; moving closer
  // subtracts. The wheel's share is already in pinch_.
  pinch_ += (now - before) / pinchPixelsPerNotch();
  // The average cancels an even spread, while two fingers moving together give their full
  // movement.
  pan_ += (a.deltaPosition + b.deltaPosition) * 0.5f;
}

float InputModule::axis(std::string_view name) {
  // Two keys for the same side still count as 1, so the axis stays within -1 and 1.
  auto side = [this](Key a, Key b) { return key(a) || key(b) ? 1.0f : 0.0f; };
  if (name == "Horizontal") return side(Key::RightArrow, Key::D) - side(Key::LeftArrow, Key::A);
  if (name == "Vertical") return side(Key::UpArrow, Key::W) - side(Key::DownArrow, Key::S);
  ReportUnknown("axis", name);
  return 0.0f;
}

bool InputModule::button(std::string_view name, int what) {
  if (name == "Jump")
    return what == 0 ? key(Key::Space) : what == 1 ? keyDown(Key::Space) : keyUp(Key::Space);
  ReportUnknown("button", name);
  return false;
}

// Axes and buttons share one list of reported names, so a name reported as one is not logged again
// as the other.
void InputModule::ReportUnknown(const char* kind, std::string_view name) {
  for (const std::string& n : reportedNames_)
    if (n == name) return;
  reportedNames_.emplace_back(name);
  log::Error("Input: no {} named '{}'; it reads as nothing", kind, name);
}

}  // namespace engine
