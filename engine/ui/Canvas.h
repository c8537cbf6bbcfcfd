#pragma once
// The root of an interface tree, drawn over the scene as a screen-space
// overlay. Several canvases draw (and take pointers) in ascending
// `sortingOrder`; equal orders keep the order in which they were enabled.
// A canvas is always a root: one placed inside another canvas's tree is drawn
// on its own and covers the screen.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas : public UIBehaviour {
 public:
  Canvas() = default;
  Canvas(const Canvas& o) : UIBehaviour(o), sortingOrder_(o.sortingOrder_) {}

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit, from the CanvasScaler on this object (1 without one).
  float scaleFactor() const;
  // Size in canvas units: the screen divided by the scale factor.
  glm::vec2 size() const;
  // Moves on whenever the size or scale changed.
  uint64_t stamp() const;
  // Re-reads the screen and the scaler; cheap when nothing changed.
  void Refresh() const;

  // Live canvases in drawing order (lowest sortingOrder first).
  static std::vector<Canvas*> ActiveCanvases();
  // The same into `out`, reusing its storage (once a frame without allocating).
  static void ActiveCanvases(std::vector<Canvas*>& out);
  // Position among live canvases with equal sorting order.
  uint64_t enableSerial() const { return enableSerial_; }

  uint32_t uiKind() const override { return kUICanvas; }

 protected:
  void OnUIEnable() override;
  void OnUIDisable() override;

 private:
  int sortingOrder_ = 0;
  uint64_t enableSerial_ = 0;
  mutable float scale_ = 1.0f;
  mutable glm::vec2 size_{0, 0};
  mutable uint64_t stamp_ = 0;
  mutable int screenW_ = -1, screenH_ = -1;
  mutable uint64_t scalerVersion_ = ~0ull;
};

}  // namespace engine::ui
