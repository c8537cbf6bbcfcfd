#pragma once
// Base of the interface's components. While live (enabled on an active
// object) each one is registered with its object's RectTransform, so layout,
// hit testing and drawing reach it without searching components.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class RectTransform;
class ILayoutElement;

// What a component is to the interface's systems (a bit set).
enum UIKind : uint32_t {
  kUIGraphic = 1u << 0,
  kUICanvas = 1u << 1,
  kUICanvasGroup = 1u << 2,
  kUIClipper = 1u << 3,
  kUIInputBlocker = 1u << 4,
  kUILayoutGroup = 1u << 5,
  kUILayoutSelfController = 1u << 6,
  kUISelectable = 1u << 7,
  kUICanvasScaler = 1u << 8,
  kUILayoutElement = 1u << 9,
};

class UIBehaviour : public Component {
 public:
  UIBehaviour() = default;
  // A copy belongs to no rect transform until it is enabled on its own object.
  UIBehaviour(const UIBehaviour& o) : Component(o) {}

  // The RectTransform of this object (null when the object has none).
  RectTransform* rectTransform() const;

  virtual uint32_t uiKind() const { return 0; }
  // Pointer events addressed to a component that declines them go to its
  // ancestors instead (a non-interactable button takes nothing).
  virtual bool AcceptsEvents() const { return true; }
  // Layout input (min/preferred/flexible sizes), or null.
  virtual ILayoutElement* layoutElement() { return nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  virtual void OnUIEnable() {}
  virtual void OnUIDisable() {}
  // Asks for the layout this object takes part in to be rebuilt at the end of the frame.
  void SetLayoutDirty() const;

 private:
  friend class RectTransform;
  mutable Ref<RectTransform> rt_;
  Ref<RectTransform> registeredWith_;
};

}  // namespace engine::ui
