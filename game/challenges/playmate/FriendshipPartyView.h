#pragma once
// The party's buttons on the play screen, drawn from FriendshipParty each
// frame: portrait, name, bar, progress text, power-up icon, the chest, the
// banner and glow when ready, thank-you bubbles, the pictures in flight and
// the double-release icons. With `driveParty` it also ticks the party on the
// game's time (the mode leaves it off and ticks the party itself).
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class FriendshipParty;

class FriendshipPartyView : public engine::Component {
 public:
  static constexpr float BUTTON_WIDTH = 200.0f;
  static constexpr float BUTTON_SPACING = 210.0f;
  static constexpr float HIDDEN_Y = -300.0f;

  FriendshipParty* party = nullptr;
  bool driveParty = false;
  // Where a released worm's picture starts, in the view's local units (the
  // mode turns the worm's head into a screen point); empty: above the row.
  std::function<glm::vec2(int wormId)> wormPoint;

  // The row of buttons along the bottom of `parent`.
  static FriendshipPartyView* Build(engine::ui::RectTransform* parent, FriendshipParty& party);

  void Update() override;
  // Shows the party's state now (Update does it every frame).
  void Refresh();

  struct ButtonParts {
    engine::ui::RectTransform* root = nullptr;
    engine::ui::Image* glow = nullptr;
    engine::ui::Image* banner = nullptr;
    engine::ui::Image* face = nullptr;
    engine::ui::Text* name = nullptr;
    engine::ui::Image* barBack = nullptr;
    engine::ui::Image* barFill = nullptr;
    engine::ui::Text* progress = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Image* chest = nullptr;
    engine::ui::RectTransform* bubble = nullptr;
  };
  const std::vector<ButtonParts>& Parts() const { return parts_; }
  int FlightsShown() const;
  int DoubleReleaseIconsShown() const;

 private:
  engine::ui::Image* FlightImage(size_t index);
  glm::vec2 ButtonPoint(int index) const;

  engine::ui::RectTransform* row_ = nullptr;
  std::vector<ButtonParts> parts_;
  std::vector<engine::ui::Image*> flights_;
  std::vector<engine::ui::Image*> doubleReleaseIcons_;
};

}  // namespace game
