#pragma once
// Runs layout: groups and fitters size and place the elements under them.
// Changes mark the topmost layout root they affect; marked roots are rebuilt
// once at the end of the frame (UIModule), or at once on request.
#include <cstddef>

namespace engine::ui {

class RectTransform;
class UIBehaviour;

class LayoutRebuilder {
 public:
  // Rebuilds the layout at and below `rt` now: sizes wanted bottom-up, then
  // sizes and positions top-down, horizontal before vertical (wrapped text
  // knows its width before its height is asked).
  static void ForceRebuildLayoutImmediate(RectTransform* rt);
  // Queues the layout root above `rt` for the end of the frame.
  static void MarkLayoutForRebuild(RectTransform* rt);
  // Looks for changes nothing reported (children added, moved or switched
  // on/off, a group's own size) and rebuilds every queued root.
  static void RebuildPending();
  static bool rebuilding();
  static size_t pendingCount();

  // Live layout controllers, checked each frame by RebuildPending.
  static void RegisterController(UIBehaviour* controller);
  static void UnregisterController(UIBehaviour* controller);
};

}  // namespace engine::ui
