#pragma once
// Registers the interface's animatable properties with the ClipPlayer, for
// panel show/hide clips: "CanvasGroup.alpha", "RectTransform.anchoredPosition.x"
// and ".y", "RectTransform.sizeDelta.x" and ".y", "Image.color.a",
// "Image.fillAmount", "Text.color.a". A track on an object without the
// component does nothing. UIModule registers them when it is attached.
namespace engine::ui {

class UIClipProperties {
 public:
  static void Register();
};

}  // namespace engine::ui
