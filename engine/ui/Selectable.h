#pragma once
// Base of the widgets a pointer works: interactable or not (also through
// CanvasGroups above), and a colour tint on a target graphic that follows
// the state (normal, highlighted, pressed, disabled) with a short fade. A
// non-interactable selectable takes no pointer events: they go on to its
// ancestors, and nothing of it fires.
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
  glm::vec4 normalColor{1, 1, 1, 1};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // real seconds
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Selectable() = default;
  Selectable(const Selectable& o);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag and every CanvasGroup above allow interaction.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  // The graphic tinted by the transition; the one on this object by default.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  uint32_t uiKind() const override { return kUISelectable; }
  bool AcceptsEvents() const override { return IsInteractable(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void Update() override;
  void OnCloned(const CloneMap& map) override;

 protected:
  void OnUIEnable() override;
  void OnUIDisable() override;
  void ApplyTint(bool instant);

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> target_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  glm::vec4 tintFrom_{1}, tintTo_{1};
  float tintTime_ = 0.0f;
  bool tintKnown_ = false;
};

}  // namespace engine::ui
