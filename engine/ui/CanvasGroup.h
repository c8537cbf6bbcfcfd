#pragma once
// Settings for a whole subtree: its alpha multiplies down the tree, and it can
// make the selectables inside non-interactable or let pointers pass through.
// A group with `ignoreParentGroups` starts a fresh chain.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UIBehaviour {
 public:
  float alpha() const { return alpha_; }
  bool interactable() const { return interactable_; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetAlpha(float a);
  void SetInteractable(bool on) { interactable_ = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  uint32_t uiKind() const override { return kUICanvasGroup; }

  // The combined settings of the groups above and at `rt`.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Combine(const RectTransform* rt);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
