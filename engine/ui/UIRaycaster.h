#pragma once
// Hit testing: which raycast targets lie under a screen point, topmost first.
// Canvases are walked in sorting order and each tree in drawing order, so
// later siblings lie above earlier ones. Inactive objects, disabled graphics,
// points outside a mask, and subtrees under a CanvasGroup that does not block
// raycasts are never hit. A blocked UIInputBlocker is hit in place of
// everything inside it.
#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;  // null when an input blocker was hit
  Canvas* canvas = nullptr;
  int depth = 0;  // drawing order: higher is drawn later
};

class UIRaycaster {
 public:
  static void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out);
  // True when anything at all is hit (stops at the first hit).
  static bool Any(glm::vec2 screenPoint);
};

}  // namespace engine::ui
