#pragma once
// Sizes its own element to what its content asks for (a text's measured
// size, a layout group's total), per axis.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ContentSizeFitter : public UIBehaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);

  void SetLayout(int axis);
  uint32_t uiKind() const override { return kUILayoutSelfController; }

 protected:
  void OnUIEnable() override;
  void OnUIDisable() override;

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
