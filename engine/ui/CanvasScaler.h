#pragma once
// Chooses the canvas scale factor. With ScaleWithScreenSize the canvas keeps
// the reference resolution's proportions: the factor blends, in log space,
// between fitting the width (match 0) and fitting the height (match 1).
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  CanvasScaler();

  ScaleMode uiScaleMode() const { return mode_; }
  glm::vec2 referenceResolution() const { return reference_; }
  float matchWidthOrHeight() const { return match_; }
  // The factor used by ConstantPixelSize.
  float constantScaleFactor() const { return constant_; }

  void SetUiScaleMode(ScaleMode m);
  void SetReferenceResolution(glm::vec2 r);
  void SetMatchWidthOrHeight(float m);
  void SetConstantScaleFactor(float f);

  // The factor for a screen of this size.
  float ScaleFactorFor(glm::vec2 screen) const;
  float scaleFactor() const;
  uint64_t version() const { return version_; }

  uint32_t uiKind() const override { return kUICanvasScaler; }

 protected:
  void OnUIEnable() override { Touch(); }
  void OnUIDisable() override { Touch(); }

 private:
  void Touch();
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  glm::vec2 reference_{1080.0f, 1920.0f};
  float match_ = 0.5f;
  float constant_ = 1.0f;
  uint64_t version_ = 0;
};

}  // namespace engine::ui
