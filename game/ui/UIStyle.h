#pragma once
// The interface's shared look: colours, rounded panels with a soft shadow,
// bold numbers, and buttons at least BUTTON_MIN_HEIGHT tall (at the
// 1080x1920 reference). Screens built in code use these so they match.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class UIStyle {
 public:
  static constexpr glm::vec4 kGo{0.30f, 0.69f, 0.31f, 1.0f};        // green: go on, buy
  static constexpr glm::vec4 kOffer{0.98f, 0.57f, 0.13f, 1.0f};     // orange: ads, offers
  static constexpr glm::vec4 kDisabled{0.68f, 0.68f, 0.70f, 1.0f};  // grey
  static constexpr glm::vec4 kPanel{1.0f, 0.99f, 0.96f, 1.0f};
  // Behind the level and the loading screens.
  static constexpr glm::vec4 kBackdrop{0.96f, 0.93f, 0.86f, 1.0f};
  static constexpr glm::vec4 kPill{1.0f, 1.0f, 1.0f, 0.94f};
  static constexpr glm::vec4 kDim{0.05f, 0.06f, 0.10f, 0.62f};
  static constexpr glm::vec4 kInk{0.16f, 0.18f, 0.25f, 1.0f};
  static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kCoin{1.0f, 0.76f, 0.16f, 1.0f};
  static constexpr glm::vec4 kGem{0.33f, 0.78f, 1.0f, 1.0f};
  static constexpr glm::vec4 kHeart{0.94f, 0.27f, 0.36f, 1.0f};
  static constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.32f};
  static constexpr float BUTTON_MIN_HEIGHT = 96.0f;

  struct Panel {
    engine::ui::RectTransform* root = nullptr;  // children added here draw above the body
    engine::ui::Image* body = nullptr;
  };
  // A rounded panel of `size` over a soft shadow that falls a little below it.
  static Panel RoundedPanel(const std::string& name, engine::ui::RectTransform* parent,
                            glm::vec2 size, glm::vec4 color = kPanel);
  // A rounded button with a bold label; never lower than BUTTON_MIN_HEIGHT.
  static engine::ui::Button* Button(const std::string& name, engine::ui::RectTransform* parent,
                                    glm::vec2 size, const std::string& label, glm::vec4 color);
  // Bold text for numbers and titles, centred, not taking pointers.
  static engine::ui::Text* BoldText(const std::string& name, engine::ui::RectTransform* parent,
                                    glm::vec2 size, const std::string& text, float fontSize,
                                    glm::vec4 color = kInk);
  // An icon of the sprite factory ("Coin", "Gem", "Heart"...), tinted.
  static engine::ui::Image* Icon(const std::string& name, engine::ui::RectTransform* parent,
                                 float size, const std::string& sprite, glm::vec4 color);

  // Placement helpers: anchored at a point of the parent (0..1 each way).
  static void Place(engine::ui::RectTransform* rect, glm::vec2 anchor, glm::vec2 offset);
  static void Stretch(engine::ui::RectTransform* rect);
};

}  // namespace game
