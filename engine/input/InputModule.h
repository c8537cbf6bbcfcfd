#pragma once
// The input state of a frame, built from the events the window (or a test) pushes. Game code
// reads it through the Input façade (Input.h).
//
// Events pushed at any time are applied, in order, at the start of the next frame (OnEarlyUpdate,
// before anything else reads input). A press and a release of the same finger, button or key that
// arrive in one frame are spread over two: the touch is Began (button or key down) this frame and
// Ended (up) the next, so a quick tap is never lost. Later events of that finger, button or key
// wait with it, in order; other sources go on.
//
// The mouse is finger 0: its left button makes touch 0. The wheel and a right-button drag stand
// in for pinch and two-finger pan; on a touch screen two fingers moving make the same readings.
#include <bitset>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class InputModule : public EngineModule {
 public:
  // The current engine's module, installed on first use; null without an engine.
  static InputModule* Current();
  // Queues an event for the next frame of the current engine.
  static void Push(const InputEvent& event);

  int Order() const override { return -1000; }
  void OnEarlyUpdate() override;
  // Going to the background releases every finger, button and key (next frame).
  void OnPause(bool paused) override;
  void OnDetach() override;

  void Enqueue(const InputEvent& event) { queue_.push_back(event); }

  const std::vector<Touch>& touches() const { return touches_; }
  bool mouseButton(int b) const { return ValidButton(b) && buttons_[b].held; }
  bool mouseButtonDown(int b) const { return ValidButton(b) && buttons_[b].down; }
  bool mouseButtonUp(int b) const { return ValidButton(b) && buttons_[b].up; }
  glm::vec2 mousePosition() const { return mousePosition_; }
  glm::vec2 mouseScrollDelta() const { return scroll_; }
  float pinchDelta() const { return pinch_; }
  glm::vec2 panDelta() const { return pan_; }
  bool key(Key k) const { return ValidKey(k) && keysHeld_[Index(k)]; }
  bool keyDown(Key k) const { return ValidKey(k) && keysDown_[Index(k)]; }
  bool keyUp(Key k) const { return ValidKey(k) && keysUp_[Index(k)]; }
  bool anyKey() const { return keysHeld_.any() || buttons_[0].held || buttons_[1].held; }
  bool anyKeyDown() const { return keysDown_.any() || buttons_[0].down || buttons_[1].down; }
  const std::string& inputString() const { return text_; }

  void SetPointerOverUIQuery(std::function<bool(int fingerId)> query) {
    overUI_ = std::move(query);
  }
  bool IsPointerOverUI(int fingerId) const { return overUI_ && overUI_(fingerId); }

  // The named axes and buttons (see Input.h); an unknown name reads as nothing and is reported
  // once per name.
  float axis(std::string_view name);
  bool button(std::string_view name, int what);  // 0 held, 1 down, 2 up

  // Screen pixels of change in the spread of two fingers that count as one wheel notch.
  float pinchPixelsPerNotch() const;

 private:
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct TapRecord {
    int fingerId;
    double time;
    glm::vec2 position;
    int count;
  };
  static constexpr int kButtons = 3;
  static bool ValidButton(int b) { return b >= 0 && b < kButtons; }
  static bool ValidKey(Key k) { return k > Key::None && k < Key::Count; }
  static size_t Index(Key k) { return static_cast<size_t>(k); }

  void BeginFrame();
  void ReportUnknown(const char* kind, std::string_view name);
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& e);
  bool PointerDown(const InputEvent& e);
  bool PointerUp(const InputEvent& e, bool cancel);
  void PointerMove(const InputEvent& e);
  void TwoFingerGestures();
  Touch* FindTouch(int fingerId);
  int TapCount(int fingerId, glm::vec2 position, double now) const;

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> waiting_;  // held back from an earlier frame, applied first
  std::vector<InputEvent> pending_;
  std::vector<Touch> touches_;
  std::vector<glm::vec2> frameStart_;  // per touch: its position when this frame began
  std::vector<TapRecord> taps_;
  Button buttons_[kButtons];
  std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_;
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 scroll_{0.0f};
  glm::vec2 pan_{0.0f};
  float pinch_ = 0.0f;
  std::string text_;
  std::function<bool(int)> overUI_;
  std::vector<std::string> reportedNames_;  // unknown axes and buttons already reported
};

}  // namespace engine
