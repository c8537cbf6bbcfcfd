#pragma once
// Shortcuts for building interface trees in code (scene builders, tests).
// Every element comes centred on its parent, 100 x 100 unless said otherwise.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/Fonts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Button;
class Image;
class RectTransform;
class Text;

class UIFactory {
 public:
  // An object with a RectTransform under `parent` (a root when null).
  static GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
  static GameObject* CreateUIObject(std::string name, RectTransform* parent);
  // A canvas root with a scaler for the portrait reference resolution (1080x1920).
  static GameObject* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
  // An image showing a sprite of the SpriteFactory ("" for a plain rectangle);
  // "RoundedRect" and "Shadow" come nine-sliced.
  static Image* CreateImage(std::string name, RectTransform* parent, glm::vec2 size,
                            const std::string& sprite = "", glm::vec4 color = glm::vec4(1));
  static Text* CreateText(std::string name, RectTransform* parent, glm::vec2 size, std::string text,
                          float fontSize = 40, FontStyle style = FontStyle::Normal);
  // A rounded button of `color` with a centred bold label stretched over it.
  static Button* CreateButton(std::string name, RectTransform* parent, glm::vec2 size,
                              std::string label, glm::vec4 color);
};

}  // namespace engine::ui
