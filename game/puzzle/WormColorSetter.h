#pragma once
// Colours its object's mesh renderer from a colour list by the worm's sibling
// index, and sets a darker outline colour ("_OutlineColor") to match.
#include "game/core/ColorArray.h"
#include "game/puzzle/WormComponent.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class WormColorSetter : public WormComponent {
 public:
  WormColorSetter() = default;
  WormColorSetter(const WormColorSetter& o)
      : WormComponent(o),
        setOutlineColor(o.setOutlineColor),
        outlineValue(o.outlineValue),
        colorArray(o.colorArray) {}

  bool setOutlineColor = true;
  float outlineValue = 0.8f;
  ColorArray colorArray;

  void Load() override;
  void SetColors(engine::MeshRenderer& renderer);
};

}  // namespace game
