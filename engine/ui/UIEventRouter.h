#pragma once
// Turns pointer input into handler calls, per pointer:
//   press    -> enter, OnPointerDown on the first handler up from the topmost
//               hit, OnInitializePotentialDrag on whatever would take a drag;
//   move     -> past `dragThreshold` pixels the press is no longer a click,
//               the drag begins (the pressed object gets OnPointerUp if it is
//               not the one dragged), then OnDrag on every move;
//   release  -> OnPointerUp, OnPointerClick when the same object handles the
//               click under the pointer and the press is still a click,
//               OnEndDrag, exit.
// A press anywhere but on the focused InputField ends its editing. Mouse
// hover (no button) sends enter/exit and the wheel goes to IScrollHandler.
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIInputSource.h"
#include "engine/ui/UIRaycaster.h"

namespace engine::ui {

class UIEventRouter {
 public:
  // Screen pixels a pointer may wander and still click.
  float dragThreshold = 10.0f;

  void Process(IUIInputSource& source, double now);
  // Ends every press (without clicks), e.g. when the module goes away.
  void CancelAll();
  int activePointers() const { return static_cast<int>(pointers_.size()); }

 private:
  struct PointerState {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // the entered object and its ancestors
    Ref<GameObject> press, drag;
    bool down = false;
  };
  GameObject* TopHit(glm::vec2 p);
  void Press(PointerState& s, glm::vec2 p, double now);
  void Move(PointerState& s, glm::vec2 p);
  void Release(PointerState& s, glm::vec2 p, bool canceled);
  void Hover(PointerState& s, GameObject* target);
  void Sync(PointerState& s);

  std::map<int, PointerState> pointers_;
  PointerState mouseHover_;
  std::vector<UIPointer> frame_;
  std::vector<RaycastResult> hits_;
};

}  // namespace engine::ui
