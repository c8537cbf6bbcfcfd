#pragma once
// Tweens of interface state, over the generic Tweens::To. Each tween is owned
// by the component it moves (it dies with it) and runs on real time, so
// panels animate while the game is paused; SetUpdate(false) for game time.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITweens {
 public:
  static Tween AnchorMove(RectTransform& rt, glm::vec2 to, float duration);
  static Tween AnchorMoveX(RectTransform& rt, float to, float duration);
  static Tween AnchorMoveY(RectTransform& rt, float to, float duration);
  static Tween SizeDelta(RectTransform& rt, glm::vec2 to, float duration);
  // Image, Text or any graphic.
  static Tween Color(Graphic& g, glm::vec4 to, float duration);
  static Tween Fade(Graphic& g, float alpha, float duration);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  static Tween FillAmount(Image& image, float to, float duration);
};

}  // namespace engine::ui
