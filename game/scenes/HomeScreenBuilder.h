#pragma once
// Builds the home screen: its banner with "Level n", the path of level items
// over drifting clouds, the level progression bar, the side buttons and the
// play button.
namespace engine::ui {
class RectTransform;
}

namespace game {

class DefaultHomeScreen;

class HomeScreenBuilder {
 public:
  // The stars of the level progression bar, along its length.
  static constexpr float STAR_PERCENTS[] = {0.1f, 0.33f, 0.66f, 1.0f};

  static DefaultHomeScreen* Build(engine::ui::RectTransform* canvas);
};

}  // namespace game
